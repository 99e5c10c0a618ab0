#pragma once

#include "engine/graphics/SpriteAnimation.h"
#include "game/objects/ClassResources.h"
#include "game/objects/KeyframeTrack.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>

struct CPhotonShot
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float directionSin = 0.0f;
    float directionCos = 0.0f;
    uint32_t age = 0; // ms
    bool alive = false;
    int32_t sparkTimer = 0; // ms
};

// Weapon 19, an enemy's: for two seconds before each shot a flame spins and pulses at the
// muzzle, then a slow glowing shot leaves for where the player's ship is now, trailing
// violet sparks, with a burst of pink flames at the muzzle. Shots hit the opponents of
// the team the weapon was given, so they still hurt the player after their owner is
// gone; the other guns' shots hit only neutral objects then.
class CPhotonGun : public CProjectileGun, public CClassResourceLoaders<CPhotonGun>
{
public:
    static constexpr int32_t kId = 19;
    static constexpr size_t kShots = 3;
    static constexpr size_t kSparks = 20;
    static constexpr size_t kFlames = 10;
    static constexpr float kSpeed = 1.0f;
    static constexpr uint32_t kLifetime = 5000;      // ms
    static constexpr uint32_t kSparkLifetime = 1000; // ms
    static constexpr uint32_t kFlameLifetime = 2000; // ms
    static constexpr int32_t kSparkPeriod = 100;     // ms

    CPhotonGun();

    // The base, then the charge flame takes the class's flame animation.
    void Attach(CWorldObject* owner, float mountX, float mountY) override;
    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;

    static CClassResources& Resources();

    CSpriteAnimation m_chargeFlame;
    CPhotonShot m_shots[kShots];
    CGunParticle m_sparks[kSparks];
    CGunParticle m_flames[kFlames];
    CKeyframeTrack m_chargeTrack;

private:
    void EmitSpark(const CPhotonShot& shot);
};
