#pragma once

#include "game/objects/ClassResources.h"
#include "game/objects/SmokeTrail.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>
#include <memory>

struct CFireWorksBall
{
    float x = 0.0f;
    float y = 0.0f;
    float launchAngle = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t age = 0; // ms
    bool alive = false;
    int32_t sparkTimer = 0; // ms
    float spin = 0.0f;      // radians
};

// A star of a burst; it owns its smoke trail while it flies.
struct CFireWorksStar
{
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t age = 0; // ms
    bool alive = false;
    std::unique_ptr<ISmokeTrail> trail;
};

// Weapon 22, an enemy's: throws a spinning ball that falls, trailing sparks, and bursts
// after 1.5 s, on a wall or on an opponent into four explosions and a ring of fifteen
// falling stars, each with a smoke trail, that fly until they meet a wall or an object.
// The Underground Monster throws its balls sideways and harder. A weapon deleted with
// stars in flight deletes their trails with them.
class CFireWorksGun : public CProjectileGun, public CClassResourceLoaders<CFireWorksGun>
{
public:
    static constexpr int32_t kId = 22;
    static constexpr size_t kBalls = 20;
    static constexpr size_t kSparks = 40;
    static constexpr size_t kStars = 40;
    static constexpr int32_t kStarsPerBurst = 15;
    static constexpr int32_t kExplosionsPerBurst = 4;
    static constexpr float kThrowSpeed = 1.5f;
    static constexpr float kSidewaysThrowSpeed = 2.3f;
    static constexpr float kStarSpeed = 1.5f;
    static constexpr uint32_t kFuse = 1500;          // ms
    static constexpr uint32_t kSparkLifetime = 1000; // ms
    static constexpr int32_t kSparkPeriod = 100;     // ms

    CFireWorksGun();
    ~CFireWorksGun() override;

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;
    // At level 4 a ball every 400 ms.
    void Upgrade() override;

    static CClassResources& Resources();

    CFireWorksBall m_balls[kBalls];
    CGunParticle m_sparks[kSparks];
    CFireWorksStar m_stars[kStars];

private:
    // A ball at (u, v) of the owner's frame, thrown along its heading turned by turn.
    void LaunchBall(float u, float v, float turn);
    void EmitSpark(const CFireWorksBall& ball);
    void Burst(CFireWorksBall& ball);
    // The star dies: its trail fades out with the level's leftovers, and an explosion.
    void EndStar(CFireWorksStar& star);
    void SpawnExplosion(float x, float y, int32_t delay);
};
