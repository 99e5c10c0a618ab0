#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>

struct CSonicPulse
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t age = 0; // ms
    bool alive = false;
    float scale = 1.0f; // across the flight
    bool grows = false;
};

// Weapon 5: pulses that widen as they fly, one to six a shot by level, some sent out
// sideways at a fixed width. A pulse strikes at its centre and at two points out along
// its width. They hit the opponents of the owner's current team.
class CSonicPulser : public CProjectileGun, public CClassResourceLoaders<CSonicPulser>
{
public:
    static constexpr int32_t kId = 5;
    static constexpr size_t kPulses = 40;
    static constexpr float kSpeed = 3.5f;
    static constexpr uint32_t kLifetime = 3000; // ms
    static constexpr float kMaxGrowth = 5.0f;   // scale at the end of the life, less one
    static constexpr float kHalfWidth = 26.0f;  // pixels at scale 1, to the outer strike points
    static constexpr uint32_t kTint = 0xFF21C8FF;

    CSonicPulser();

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;

    static CClassResources& Resources();

    CSonicPulse m_pulses[kPulses];

private:
    void SpawnProjectile(float u, float v, float turn, bool grows);
    // The object test at the centre, then at either outer point: the first object found
    // takes the damage, with the explosion at the centre. True when one was found.
    bool StrikeAcross(int32_t team, const CSonicPulse& pulse);
};
