#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/ClassResources.h"
#include "game/objects/KeyframeTrack.h"
#include "game/objects/ObjectLink.h"
#include "game/objects/WorldObject.h"
#include "game/weapons/Rockets.h"

#include <cstdint>

class CGameFile;
class CMVNAudioSource;

// Type 59: the small rocket the missiles pack releases seven at a time. It flies, drags,
// thrusts and strikes as the plain rocket does, with power 20 and a dark smoke trail; only
// the one the launcher marks (the centre one of the seven) carries the engine sound,
// made on its first update. Its record is the common one and its team (0-2).
class CItemRocketPack : public CRocket
{
public:
    static constexpr int32_t kPower = 20;

    CItemRocketPack();

    // The base Init and its trail; no sound yet.
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    void Draw() override;
    bool Save(CGameFile* file) override;
    // Fails on a team outside 0-2.
    bool Load(CGameFile* file) override;

    // "MissilePack" with the flames' "ShipFlame" and "Glow", "ROCKET1.ogg".
    static CClassResources& Resources();

    bool m_soundFlag = false; // this one carries the engine sound of the seven

protected:
    CClassResources& ClassResources() override { return Resources(); }
    void SetUpTrail(ISmokeTrail& trail) override;
};

// Type 60: the bomb the nuke-bomb launcher drops. It falls straight down, turning its nose
// downwards, until it reaches a solid tile; there it detonates: a medium explosion, 250
// points to every opponent within 400 pixels (62 to the three world bosses), a strong
// shake and a green flash, and for 4800 ms a growing glow and shock wave. Its record is the
// common one: a bomb read back has no shooter and the neutral team.
class CItemNukeBomb : public CWorldObject, public CClassResourceLoaders<CItemNukeBomb>
{
public:
    static constexpr float kAfterglowMs = 4800.0f;
    static constexpr float kFlashAtMs = 4600.0f;
    static constexpr float kFlashMs = 2000.0f;
    static constexpr uint32_t kFlashColour = 0x00FF00u;
    static constexpr int32_t kBlastDamage = 250;
    static constexpr int32_t kBossDivisor = 4;
    static constexpr float kBlastRadius = 400.0f;
    static constexpr float kShake = 50.0f;

    CItemNukeBomb();
    ~CItemNukeBomb() override;

    // The base Init, the countdown and the two sounds (made once); the drop sound plays.
    void Init() override;
    int32_t GetType() override;
    int32_t GetTeam() override { return m_team; }
    // May remove the bomb from its level once its afterglow is over.
    void Update() override;
    void Draw() override;
    // Never true for the shooter.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    void SetShooter(CWorldObject* shooter) { m_shooter.Set(shooter); }
    CWorldObject* GetShooter() const { return m_shooter.Get(); }
    bool HasDetonated() const { return m_detonated; }
    bool HasFlashed() const { return m_flashed; }
    float GetCountdown() const { return m_countdown; }
    CMVNAudioSource* GetDropSound() const { return m_pDropSound; }
    CMVNAudioSource* GetDetonationSound() const { return m_pDetonationSound; }

    // "NukeBomb", "NukeGlow", "ArmageddonWave" (a copy of its own); "BombDrop.ogg",
    // "NukeBomb.ogg".
    static CClassResources& Resources();

    float m_velocityY = 0.0f;
    float m_fallAcceleration = 1.0f;
    int32_t m_team = CRocket::kNeutralTeam;

private:
    // The explosion, the blast, the shake; the detonation sound where the shooter is (at
    // the bomb when the shooter is gone).
    void Detonate();

    CObjectLink m_shooter;
    float m_countdown = kAfterglowMs; // ms after the detonation
    bool m_detonated = false;
    CKeyframeTrack m_glowTrack;
    CKeyframeTrack m_waveTrack;
    bool m_flashed = false;
    CMVNAudioSource* m_pDropSound = nullptr;       // owned
    CMVNAudioSource* m_pDetonationSound = nullptr; // owned
};

// Type 61: a mine the mines pack lays. It wanders in a slow ellipse until an opponent
// comes within 350 pixels, then homes in on it, the faster the closer, and deals it 20
// points; a solid tile or a neutral object sets it off harmlessly. 50 hit points, so the
// other side's shots can destroy it; it never reacts to the object that laid it or to its
// own side. Its record is the common one and its team (0-2).
class CItemMinesPack : public CWorldObject, public CClassResourceLoaders<CItemMinesPack>
{
public:
    static constexpr int32_t kRadius = 16;
    static constexpr int32_t kHealth = 50;
    static constexpr int32_t kPower = 20;
    static constexpr float kRange = 350.0f;
    static constexpr float kHitForce = 0.7f;

    CItemMinesPack();

    // The base Init, health 50, a random wander phase (one random value), the animation.
    void Init() override;
    int32_t GetType() override;
    int32_t GetTeam() override { return m_team; }
    // May remove the mine from its level: nothing touches it after it went off.
    void Update() override;
    void Draw() override;
    bool Save(CGameFile* file) override;
    // Fails on a team outside 0-2.
    bool Load(CGameFile* file) override;
    // Never true for the shooter or for an asking object of its own team.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    void SetShooter(CWorldObject* shooter) { m_shooter.Set(shooter); }
    CWorldObject* GetShooter() const { return m_shooter.Get(); }

    // "MinesPack".
    static CClassResources& Resources();

    CSpriteAnimation m_animation;
    int32_t m_power = kPower;
    int32_t m_team = CRocket::kNeutralTeam;
    float m_wanderPhase = 0.0f; // radians

private:
    // A medium explosion and removal.
    void Explode();

    CObjectLink m_shooter;
    Vec2 m_heading{}; // towards the target as last measured
};
