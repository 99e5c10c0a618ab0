#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>

struct CLaserBolt
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t age = 0; // ms
    bool alive = false;
    float width = 1.0f; // 1 narrow, 3 wide
};

// Weapon 3: fast red bolts, narrow and wide, one to five a shot by level; at the two top
// levels the patterns alternate from shot to shot. The higher the level, the less each
// bolt deals. They hit the opponents of the owner's current team.
class CLaserTurret : public CProjectileGun, public CClassResourceLoaders<CLaserTurret>
{
public:
    static constexpr int32_t kId = 3;
    static constexpr size_t kBolts = 40;
    static constexpr float kSpeed = 6.0f;
    static constexpr float kTopLevelSpeed = 9.0f;
    static constexpr uint32_t kLifetime = 3000; // ms
    static constexpr uint32_t kTint = 0xFFD40C02;

    CLaserTurret();

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;
    void Upgrade() override;
    void Downgrade() override;

    // What one bolt deals at the current level: the power at levels 0 and 1, then the
    // power over level x 2/3, truncated.
    int32_t BoltDamage() const;

    static CClassResources& Resources();

    CLaserBolt m_bolts[kBolts];
    // Inverted by every shot at levels 3 and 4, whose pattern it picks; kept across levels.
    bool m_toggle = false;

private:
    void SpawnProjectile(float u, float v, float turn, float width);
    void SetLevelCoolDown();
};
