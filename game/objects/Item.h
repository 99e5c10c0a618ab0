#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/ClassResources.h"
#include "game/objects/WorldObject.h"

#include <cstdint>
#include <string>

class CGameFile;

// A floating pick-up of one of 23 kinds: the seven primary weapons, six secondary
// weapons and five item weapons, a repair, shield points, an invulnerable shield, an
// extra life and score points. It hovers in front of a turning star, is pulled towards
// the living ship once within 150 pixels, and is collected when the ship's centre comes
// within 12 pixels: the effect applies at once, a sound plays, the HUD's info line
// names it, and the star shrinks away within a second. An item that is not permanent
// vanishes 16 s after it appeared, blinking during the last four. Indestructible and
// neutral; touching it never harms or pushes the ship.
//
// Level-file record after the common one: u32 kind (0-22), i32 amount (0 or more), f32
// age (ms), u8 permanent; anything else fails the read. Main thread only.
class CItem : public CWorldObject, public CClassResourceLoaders<CItem>
{
public:
    // The kinds, in the order of their sprites.
    enum Kind : uint32_t
    {
        kBasicGun = 0,
        kPlasmaCannon,
        kLaserTurrets,
        kLaserCannon,
        kProtonCannon,
        kSonicPulser,
        kGuidedLasers,
        kMissiles,
        kHeatSeekingMissiles,
        kHeatSeekingNukes,
        kLaserGuidedMissiles,
        kTeslaCoil,
        kFireBalls,
        kNukeBombs,
        kTeslaBalls,
        kArmageddonDevice,
        kMinesPack,
        kMissilesPack,
        kRepair,
        kShield,
        kInvulnerability,
        kExtraLife,
        kScore,
        kKindCount,
    };

    static constexpr int32_t kDefaultAmount = 10;
    static constexpr int32_t kVanishMs = 1000;
    static constexpr float kLifeMs = 16000.0f;
    static constexpr float kBlinkFromMs = 12000.0f;
    static constexpr float kPullRange = 150.0f;
    static constexpr int32_t kSecondaryCap = 25;
    static constexpr int32_t kItemCap = 10;
    static constexpr int32_t kMaxHealth = 250;
    static constexpr int32_t kMaxShield = 250;
    static constexpr int32_t kSmokeStopsAbove = 125; // health above which a repair ends the ship's smoke
    static constexpr float kInvulnerableMs = 20000.0f;

    CItem();

    // Starts the kind's animation; draws the hover phase (one random value).
    void Init() override;
    int32_t GetType() override;
    void Update() override;
    // Base reset, health -1, age 0, not permanent.
    void Reset() override;
    bool Save(CGameFile* file) override;
    bool Load(CGameFile* file) override;
    void Draw() override;
    // Only the level's living ship, and only while the item lies: when the ship's circle
    // of radius r / 2 reaches the item, it is collected. Always false.
    bool HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other) override;

    // What the kind does to the level's ship and the player's record; the HUD's info
    // line shows the message.
    void ApplyPickup();
    // The info-line message of kind (below kKindCount): again when the ship already had
    // the weapon, amount the rounds added.
    static std::string PickupMessage(uint32_t kind, bool again, int32_t amount);

    static CClassResources& Resources();

    CSpriteAnimation m_animation;
    uint32_t m_kind = kBasicGun;           // below kKindCount
    int32_t m_amount = kDefaultAmount;     // rounds, repair points or score points; 0 or more
    uint8_t m_permanent = 0;               // never ages
    uint8_t m_collected = 0;               // taken or expired: leaving
    int32_t m_vanishCountdown = kVanishMs; // ms; runs once collected
    float m_age = 0.0f;                    // ms, up to kLifeMs
    float m_hoverPhase = 0.0f;

private:
    void RemoveFromLevel();
};
