#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/LightningBolt.h"
#include "game/weapons/ProjectileGun.h"

#include <cstddef>
#include <cstdint>

struct CTeslaSpark
{
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float age = 0.0f; // ms
    bool alive = false;
};

struct CTeslaBolt
{
    static constexpr size_t kSparks = 20;

    // The bolt's point of the owner's frame, or for a chained bolt its start in the level.
    float argX = 0.0f;
    float argY = 0.0f;
    float startX = 0.0f; // where the bolt started when it was last shaped
    float startY = 0.0f;
    float targetX = 0.0f; // where the struck object stood when the bolt was made
    float targetY = 0.0f;
    // ms; kept in fractions of a millisecond, so that bolts jump and die on time whatever
    // the frame time.
    float age = 0.0f;
    bool alive = false;
    int32_t segmentCount = 0;
    float reshapeCountdown = 0.0f; // ms
    bool chained = false;          // jumped from an earlier target
    bool childMade = false;        // has jumped on
    int32_t depth = 0;             // 0 for the bolts of a shot
    CBoltPoint points[CLightningBolt::kPoints];
    CTeslaSpark sparks[kSparks];
};

// Weapon 12, the electric lightning: fires only while an opponent is on screen within 500
// pixels. A shot strikes the nearest target from two points of the owner's frame; the
// damage is dealt as the bolt is made. After half a second each bolt jumps once to the
// nearest other opponent within 500 pixels of its target, up to five jumps deep. Bolts
// are re-shaped every 50 ms while the owner lives, throw falling sparks at their target
// and die after a second.
class CTeslaCoil : public CProjectileGun, public CClassResourceLoaders<CTeslaCoil>
{
public:
    static constexpr int32_t kId = 12;
    static constexpr size_t kBolts = 20;
    static constexpr float kRange = 500.0f;        // px
    static constexpr float kBoltLife = 1000.0f;    // ms
    static constexpr float kJumpAge = 500.0f;      // ms
    static constexpr float kReshapePeriod = 50.0f; // ms
    static constexpr int32_t kMaxDepth = 5;
    static constexpr float kChainMinDistance = 5.0f; // squared px: never the object struck

    CTeslaCoil();

    int32_t GetId() override { return kId; }
    // The base request, only while an opponent of the owner is on screen within 500 px of it.
    bool Fire() override;
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;
    // The base step; at level 4 the cool-down becomes 400 ms, and no downgrade restores it.
    void Upgrade() override;

    // Strikes the nearest opponent on screen within 500 px of (x, y): absolute (x, y) in
    // the level (its own target never struck again), else the point of the owner's frame.
    void Strike(float x, float y, bool absolute, int32_t depth);

    static CClassResources& Resources();

    CTeslaBolt m_bolts[kBolts];

private:
    void Reshape(CTeslaBolt& bolt);
    bool IsAdopted() const;

    std::unique_ptr<CMVNAudioSource> m_pSource;
};
