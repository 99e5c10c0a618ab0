#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>

struct CPlasmaShot
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t age = 0;          // ms
    int32_t particleTimer = 0; // ms
    bool alive = false;
};

// Weapon 2: glowing blue bolts with a tail, shedding sparks to both sides, one to four a
// shot by level. They hit the opponents of the owner's current team.
class CPlasmaCannon : public CProjectileGun, public CClassResourceLoaders<CPlasmaCannon>
{
public:
    static constexpr int32_t kId = 2;
    static constexpr size_t kShots = 40;
    static constexpr size_t kParticles = 80;
    static constexpr float kSpeed = 3.0f;
    static constexpr uint32_t kLifetime = 3000;        // ms
    static constexpr int32_t kParticlePeriod = 50;     // ms
    static constexpr uint32_t kParticleLifetime = 500; // ms
    static constexpr uint32_t kTint = 0xFF06E0FD;

    CPlasmaCannon();

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;
    void Upgrade() override;
    void Downgrade() override;

    static CClassResources& Resources();

    CPlasmaShot m_shots[kShots];
    CGunParticle m_particles[kParticles];

private:
    void SpawnProjectile(float u, float v, float turn);
    void SpawnParticle(size_t shot);
};
