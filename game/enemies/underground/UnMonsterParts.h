#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/BossPart.h"
#include "game/objects/WorldObject.h"

#include <cstdint>
#include <memory>

class CMVNAudioSource;
class CUnMonster;
class CWeapon;

// The four pieces of the Underground Monster (CUnMonster), members of the boss that it
// attaches, initialises, resets, updates and draws. Each reads the boss's fight state
// through the boss it was made for. Main thread only.

// The drill on the machine's front: shot off, the machine fights on with its flame
// thrower instead. Its hit box turns with its wobble.
class CUnMonsterDrill : public CBossPart
{
public:
    static constexpr int32_t kHealth = 2000;
    static constexpr CObjectRect kHitRect{-8, -59, 225, 9};

    explicit CUnMonsterDrill(CUnMonster& boss) : m_boss(boss) {}

    void Draw() override;
    // The animation, the wobble and the drill sound following the drill.
    void Update() override;
    // A new wobble phase (one random value).
    void Init() override;
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    // The burst and the drill's wreck (three random values).
    void OnDestroyed() override;
    void Reset() override;

    // The spinning animation and the drill sound; nothing once destroyed.
    void StartDrilling();
    void StopDrilling();

    CSpriteAnimation m_animation;
    float m_wobble = 0.0f;      // radians added to the drill's angle
    float m_wobblePhase = 0.0f; // radians

private:
    CUnMonster& m_boss;
};

// What the two turning pieces share: the turn that follows the player's ship, and the
// boss moved onto the piece and turned along it while the piece's weapons run.
class CUnMonsterAimingPart : public CBossPart
{
public:
    static constexpr float kMinTurn = -1.57079f;
    static constexpr float kMaxTurn = 3.1415925f;

    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

protected:
    CUnMonsterAimingPart(CUnMonster& boss, const CObjectRect& hitRect) : m_boss(boss), m_hitRect(hitRect) {}

    // Turns towards the ship (while it lives) from the piece's centre.
    void Aim();

    // While it lives, the boss stands at the piece's centre, then (Raise) is turned by
    // the piece's turn and a quarter turn more; its position and angle come back after.
    class COwnerShift
    {
    public:
        explicit COwnerShift(CBossPart& part);
        ~COwnerShift();
        COwnerShift(const COwnerShift&) = delete;
        COwnerShift& operator=(const COwnerShift&) = delete;

        void Raise();

    private:
        CBossPart& m_part;
        CWorldObject* m_pOwner;
        float m_x = 0.0f;
        float m_y = 0.0f;
        float m_angle = 0.0f;
    };

    CUnMonster& m_boss;

private:
    CObjectRect m_hitRect;
};

// The laser gun on the machine's top: its laser turret fires through the resting state
// before the drive, its laser cannon in the state before the drive back.
class CUnMonsterLaserGun : public CUnMonsterAimingPart
{
public:
    static constexpr int32_t kHealth = 1000;
    static constexpr CObjectRect kHitRect{-22, -13, 69, 13};

    explicit CUnMonsterLaserGun(CUnMonster& boss);
    ~CUnMonsterLaserGun() override;

    void Draw() override;
    void Update() override;
    // Both lasers, mounted on the boss.
    void Init() override;
    // The burst, both lasers to the level's leftovers holder and the gun's wreck.
    void OnDestroyed() override;
    void Reset() override;

    CWeapon* GetLaserCannon() const { return m_pLaserCannon.get(); }
    CWeapon* GetLaserTurret() const { return m_pLaserTurret.get(); }

private:
    std::unique_ptr<CWeapon> m_pLaserCannon;
    std::unique_ptr<CWeapon> m_pLaserTurret;
};

// The launcher amidships: plain rockets in one state, heat-seeking ones in another.
class CUnMonsterRocketLauncher : public CUnMonsterAimingPart
{
public:
    static constexpr int32_t kHealth = 1000;
    static constexpr CObjectRect kHitRect{-55, -18, 47, 19};
    static constexpr float kRocketPeriodMs = 400.0f;
    static constexpr float kHeatSeekingPeriodMs = 800.0f;
    static constexpr float kLaunchReach = 45.0f;

    explicit CUnMonsterRocketLauncher(CUnMonster& boss) : CUnMonsterAimingPart(boss, kHitRect) {}

    void Draw() override;
    void Update() override;
    void Init() override;
    // The burst and the launcher's wreck.
    void OnDestroyed() override;
    void Reset() override;

    float m_launchCountdown = 0.0f; // ms

private:
    void Launch(int32_t type, COwnerShift& shift);
};

// The flame thrower where the drill sits, burning in four bursts each time it starts. It
// cannot be hit or destroyed; its flame costs the ship all its health.
class CUnMonsterFlamer : public CBossPart
{
public:
    static constexpr int32_t kBurstsAfterFirst = 3;
    static constexpr float kTurn = -0.7854f;

    explicit CUnMonsterFlamer(CUnMonster& boss);
    ~CUnMonsterFlamer() override;

    void Draw() override;
    // The bursts, the flame's turn and its test against the ship.
    void Update() override;
    // Never hit.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;
    void Reset() override;

    // The first of the four bursts from the flame's first frame, with its sound.
    void StartFlame();
    // Whether point (x, y) lies in the flame as its frame f reaches.
    bool FlameHits(int32_t x, int32_t y, int32_t frame) const;
    bool IsBurning() const;

    CSpriteAnimation m_animation;
    float m_cos = 1.0f; // of minus the flame's world angle
    float m_sin = 0.0f;
    int32_t m_burstsLeft = 0;
    std::unique_ptr<CMVNAudioSource> m_pFireSound;

private:
    void BurnShip();

    CUnMonster& m_boss;
};
