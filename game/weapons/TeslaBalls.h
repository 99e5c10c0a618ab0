#pragma once

#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/weapons/LightningBolt.h"
#include "game/weapons/ProjectileGun.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CWorldObject;

struct CBallBolt
{
    float startX = 0.0f;
    float startY = 0.0f;
    float targetX = 0.0f;
    float targetY = 0.0f;
    // The object struck, only ever compared with the objects a zap finds, never reached
    // through: it may be destroyed while the bolt shows.
    const CWorldObject* target = nullptr;
    float age = 0.0f; // ms
    bool alive = false;
    int32_t segmentCount = 0;
    CBoltPoint points[CLightningBolt::kPoints];
};

struct CTeslaBall
{
    static constexpr size_t kBolts = 5;

    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    // ms; kept in fractions of a millisecond, so that a ball dies after its ten seconds
    // whatever the frame time.
    float age = 0.0f;
    bool alive = false;
    float spin = 0.0f;                       // radians
    std::unique_ptr<CMVNAudioSource> source; // while the ball flies
    CBallBolt bolts[kBolts];
};

// Weapon 17, the lightning ball: an item that launches slow balls of lightning which, for
// ten seconds, zap the nearest opponents on screen within 500 pixels around them, up to
// five a frame. A bolt shows for 50 ms; while the nearest target is still under one,
// nothing else is zapped. A ball dies in a wall with one small explosion.
class CTeslaBalls : public CProjectileGun, public CClassResourceLoaders<CTeslaBalls>
{
public:
    static constexpr int32_t kId = 17;
    static constexpr size_t kBalls = 5;
    static constexpr float kSpeed = 1.5f;
    static constexpr float kBallLife = 10000.0f; // ms
    static constexpr float kFadeFrom = 8000.0f;  // ms
    static constexpr float kBoltLife = 50.0f;    // ms
    static constexpr float kRange = 500.0f;      // px
    static constexpr int32_t kTries = 5;
    static constexpr uint32_t kWallTint = 0xFF5A71F7;

    CTeslaBalls();

    int32_t GetId() override { return kId; }
    bool IsSpent() override;
    void Update() override;
    void Draw() override;
    void Shoot() override;

    static CClassResources& Resources();

    CTeslaBall m_balls[kBalls];

private:
    void Launch();
    void Zap(CTeslaBall& ball);
    static void Kill(CTeslaBall& ball);
};
