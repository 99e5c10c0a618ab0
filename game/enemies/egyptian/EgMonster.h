#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/enemies/walkers/BossObject.h"
#include "game/objects/BossPart.h"
#include "game/objects/ClassResources.h"
#include "game/objects/WorldObject.h"

#include <array>
#include <cstdint>
#include <memory>

class CEgMonster;
class CGameFile;
class CMVSprite;
class CWeapon;

// A part of the Egyptian monster: a box of its own frame (mirrored across for the parts
// on the boss's left) that a probe point hits, and a wreck it throws off when destroyed.
class CEgMonsterPart : public CBossPart
{
public:
    CEgMonsterPart(CEgMonster& boss, const CObjectRect& rect, bool mirrored);

    // The box at the part's angle; with an out point and a prober the four points r away
    // (right, left, below, above, each written to out first) and then (x, y) itself,
    // without them (x, y) alone.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    bool IsMirrored() const { return m_mirrored != 0; }
    const CObjectRect& GetRect() const { return m_rect; }

protected:
    // The angle the box is turned by: the part's world angle.
    virtual float BoxAngle() const { return m_worldAngle; }
    // The base burst, then the wreck showing sprite.
    void Burst(CMVSprite& sprite);
    // The part's sprite at the part's place (the truncated offset from the boss's
    // screen position), turned by angle, mirrored across when the part is.
    void DrawAtPart(CMVSprite& sprite, float angle, uint32_t colour, bool mirror) const;

    CEgMonster& m_boss;
    CObjectRect m_rect;
    uint8_t m_mirrored = 0;
};

// The head: the boss's three guns, fired by mode while it lives and the boss is awake.
class CEgMonsterHead : public CEgMonsterPart
{
public:
    explicit CEgMonsterHead(CEgMonster& boss);
    ~CEgMonsterHead() override;

    void Init() override;
    void Update() override;
    void Draw() override;
    void OnDestroyed() override;

    CWeapon* GetLaser() const { return m_pLaser.get(); }
    CWeapon* GetBasicGun() const { return m_pBasicGun.get(); }
    CWeapon* GetPlasma() const { return m_pPlasma.get(); }

private:
    std::unique_ptr<CWeapon> m_pLaser;
    std::unique_ptr<CWeapon> m_pBasicGun;
    std::unique_ptr<CWeapon> m_pPlasma;
};

// A leg, swinging slowly about its root.
class CEgMonsterLeg : public CEgMonsterPart
{
public:
    CEgMonsterLeg(CEgMonster& boss, int32_t spriteChoice, bool mirrored);

    // A random swing phase (one value).
    void Init() override;
    void Update() override;
    void Draw() override;
    void OnDestroyed() override;
    void Reset() override;

    int32_t m_spriteChoice = 0; // 0 "Eg_MnstrLeg1", 1 "Eg_MnstrLeg2"
    float m_swing = 0.0f;       // radians added to the drawn and tested angle
    float m_swingPhase = 0.0f;

protected:
    float BoxAngle() const override { return m_worldAngle + m_swing; }
};

// A rocket pod on the boss's back: plain rockets every 400 ms in mode 3, heat-seeking
// ones every 3 s in mode 5.
class CEgMonsterRocketLauncher : public CEgMonsterPart
{
public:
    static constexpr float kPlainReloadMs = 400.0f;
    static constexpr float kSeekingReloadMs = 3000.0f;
    static constexpr float kMuzzle = 78.0f;

    CEgMonsterRocketLauncher(CEgMonster& boss, bool mirrored);

    void Init() override;
    void Update() override;
    void Draw() override;
    void OnDestroyed() override;

    float m_reload = 0.0f; // ms

private:
    void Launch(int32_t type);
};

// Type 21: the Monster that ends the Egyptian world, a six-legged creature with a head
// and two rocket pods on its back. Asleep until the player's ship first comes within 500
// pixels, then it walks a slow circle about its home while turning to face the ship, and
// while the ship stays in range runs its seven-mode attack cycle: plasma, laser, machine
// gun, rockets, a walk, heat-seekers and a burst of the gun; leaving the last mode it
// throws out two Archanoids. Its nine parts shield the body; destroying the body ends
// the level.
//
// Record after the common one (70 bytes): mode (i32), dormant (u8), mode timer, walk
// phase, home x, home y, home angle (f32), then for the head, legs 0-5 and pods 0-1 in
// this order alive (u8) and health (i32). A mode outside 0-6, a value that is not finite
// or a negative part health fails the load.
class CEgMonster : public CBossObject, public CClassResourceLoaders<CEgMonster>
{
public:
    static constexpr int32_t kHealth = 1500;
    static constexpr int32_t kRadius = 34;
    static constexpr int32_t kModeCount = 7;
    static constexpr std::array<float, kModeCount> kModeLengths = {3000.0f, 1500.0f, 3000.0f, 3000.0f,
                                                                   4000.0f, 1500.0f, 1500.0f};
    static constexpr int32_t kBossBarMaximum = 6 * 1500;
    static constexpr int32_t kHeadHealth = 1500;
    static constexpr int32_t kLimbHealth = 750;
    static constexpr int32_t kDroppedKind = 14;
    static constexpr int32_t kDroppedAmount = 3;
    static constexpr float kWalkRadius = 50.0f;
    static constexpr int32_t kLegCount = 6;
    static constexpr int32_t kPodCount = 2;

    // The sprites of the class's table.
    enum Sprite : size_t
    {
        kBodySprite,
        kTentaclesSprite,
        kHeadSprite,
        kHeadCrackedSprite,
        kLeg1Sprite,
        kLeg2Sprite,
        kLegCrackedSprite,
        kRocketSprite,
        kRocketCrackedSprite,
    };

    CEgMonster();
    ~CEgMonster() override;

    // The base binding; the home from the position and angle when the record gave none;
    // the tentacles; the parts attached and initialised (the head's guns, the legs'
    // swing phases in leg order, the pods unloaded).
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    // The base reset, full health, every part whole again, asleep in mode 0 with its
    // home where it stands, and three of item kind 14 to drop.
    void Reset() override;
    void Draw() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;

    bool WalksInMode() const { return m_mode == 0 || m_mode == 2 || m_mode == 4; }
    CEgMonsterHead& GetHead() { return m_head; }
    CEgMonsterLeg& GetLeg(int32_t i) { return m_legs[static_cast<size_t>(i)]; }
    CEgMonsterRocketLauncher& GetPod(int32_t i) { return m_pods[static_cast<size_t>(i)]; }
    bool AnyLegAlive() const;
    // The wreck a destroyed part throws off (ThrowPartWreck).
    void ThrowWreck(const CBossPart& part, CMVSprite& sprite, float angle)
    {
        ThrowPartWreck(part, sprite, angle);
    }

    // "Eg_MnstrBody", "Eg_MnstrBTenta", "Eg_MnstrHead", "Eg_MnstrHeadCracked",
    // "Eg_MnstrLeg1", "Eg_MnstrLeg2", "Eg_MnstrLegCracked", "Eg_MnstrRocket",
    // "Eg_MnstrRocketCracked".
    static CClassResources& Resources();

    float m_walkPhase = 0.0f;
    CSpriteAnimation m_tentacles;

private:
    void AttachParts();
    void ReleaseWalkers();
    void TurnToShip(double dt);

    CEgMonsterHead m_head;
    std::array<CEgMonsterLeg, kLegCount> m_legs;
    std::array<CEgMonsterRocketLauncher, kPodCount> m_pods;
};

// Type 22: the net the level hangs about the Monster's arena: scenery that is never hit,
// drawn at its place and angle.
class CEgMonsterNet : public CWorldObject, public CClassResourceLoaders<CEgMonsterNet>
{
public:
    int32_t GetType() override;
    void Update() override {}
    bool HitTest(float /*x*/, float /*y*/, int32_t /*r*/, Vec2* /*out*/, CWorldObject* /*other*/) override
    {
        return false;
    }
    void Draw() override;

    // "EG_MnstrNet".
    static CClassResources& Resources();
};
