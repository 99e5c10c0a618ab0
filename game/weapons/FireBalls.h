#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/ProjectileGun.h"

#include <cstddef>
#include <cstdint>

struct CFireBall
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t age = 0; // ms; a ball has no lifetime
    bool alive = false;
    int32_t particleTimer = 0; // ms
    float spin = 0.0f;         // radians
};

// Weapon 13: one heavy burning ball a shot, thrown along the owner's heading. Balls fall
// under gravity, trail sparks and fly until they hit a wall (the map's edge counts) or an
// opponent, where they burst into four small explosions. Thrown from the player's ship, a
// ball takes half the ship's velocity and pushes the ship back by twice its own.
class CFireBalls : public CProjectileGun, public CClassResourceLoaders<CFireBalls>
{
public:
    static constexpr int32_t kId = 13;
    static constexpr size_t kBalls = 20;
    static constexpr size_t kParticles = 40;
    static constexpr float kSpeed = 1.5f;
    static constexpr int32_t kParticlePeriod = 100;     // ms
    static constexpr uint32_t kParticleLifetime = 1000; // ms
    static constexpr int32_t kBurstExplosions = 4;

    CFireBalls();

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;
    // The base step; at level 4 the cool-down becomes 400 ms, and no downgrade restores it.
    void Upgrade() override;

    static CClassResources& Resources();

    CFireBall m_balls[kBalls];
    CGunParticle m_particles[kParticles];

private:
    void Launch(float u, float v, float turn);
    void Burst(const CFireBall& ball);
};
