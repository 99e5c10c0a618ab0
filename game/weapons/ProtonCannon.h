#pragma once

#include "game/objects/ClassResources.h"
#include "game/weapons/ProjectileGun.h"

#include <cstdint>

struct CProtonTrailPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    bool visible = false;
};

struct CProtonShot
{
    static constexpr size_t kTrailPoints = 30;

    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float speed = 2.5f;
    uint32_t age = 0; // ms
    bool alive = false;
    bool dying = false;
    int32_t fade = 1000; // ms left of the dying shot
    // Point 0 is the shot; each further point follows the one before it.
    CProtonTrailPoint trail[kTrailPoints];
};

// Weapon 4: slow green shots that home in on the nearest opponent on screen and pull a
// trail of lights behind them, one to five a shot by level. A shot that strikes, or that
// has flown its time, stays where it is and fades out. They hit the opponents of the
// owner's current team.
class CProtonCannon : public CProjectileGun, public CClassResourceLoaders<CProtonCannon>
{
public:
    static constexpr int32_t kId = 4;
    static constexpr size_t kShots = 40;
    static constexpr float kSpeed = 2.5f;
    static constexpr uint32_t kLifetime = 15000; // ms, then the fade
    static constexpr int32_t kFadeTime = 1000;   // ms
    static constexpr float kHomingRange = 800.0f;
    static constexpr uint32_t kTint = 0xFF01DD1B;

    CProtonCannon();

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;

    static CClassResources& Resources();

    CProtonShot m_shots[kShots];

private:
    void SpawnProjectile(float u, float v, float turn);
    // Turns the shot towards the nearest opponent on screen within range, if any.
    void Home(CProtonShot& shot, int32_t team, double dt);
    static void FollowTrail(CProtonShot& shot);
};
