#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>

struct CGunBullet
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t age = 0; // ms
    bool alive = false;
    int32_t particleTimer = 0; // ms
};

// Weapon 1, the ship's first gun: yellow slugs with a trail of sparks, one to five a
// shot by level. Its bullets hit the opponents of the team it was attached with, also
// after its owner was destroyed.
class CBasicGun : public CProjectileGun, public CClassResourceLoaders<CBasicGun>
{
public:
    static constexpr int32_t kId = 1;
    static constexpr size_t kBullets = 20;
    static constexpr size_t kParticles = 40;
    static constexpr float kSpeed = 4.0f;
    static constexpr uint32_t kLifetime = 1500;         // ms
    static constexpr int32_t kParticlePeriod = 100;     // ms
    static constexpr uint32_t kParticleLifetime = 1000; // ms

    CBasicGun();

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;
    void Upgrade() override;
    void Downgrade() override;

    // One bullet at point (u to the right, v forward) of the owner's frame, heading the
    // owner's angle + turn; nothing when the pool is full. Mines use it for their rings.
    void SpawnProjectile(float u, float v, float turn);

    static CClassResources& Resources();

    CGunBullet m_bullets[kBullets];
    CGunParticle m_particles[kParticles];

private:
    void SpawnParticle(size_t bullet);
};
