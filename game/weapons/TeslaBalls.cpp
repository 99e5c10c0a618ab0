/*
 * Launches slow balls from a fixed pool, each striking objects of the opposing team around it with
 * short-lived bolts. Shoot uses a round and Launch fills a slot; Update then moves the ball, frees
 * its expired bolts and calls Zap, which deals the damage and records the new bolts for Draw.
 * Bolts must age before Zap runs, because a target still under a live bolt is not struck again.
 * Kill leaves a ball's position and bolts readable for the rest of the frame.
 */
#include "game/weapons/TeslaBalls.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"
#include "game/weapons/TeslaCoil.h"

#include <cmath>

namespace
{
// The bolts are drawn from the electric lightning's picture, loaded with it; the ship's
// "Glow" lights the balls.
constexpr const char* kSpriteNames[] = {"LightningBall"};
// A copy of its own of the electric lightning's sound.
constexpr const char* kSoundNames[] = {"ELECT2.WAV"};

// Works out at 0.1: with speed 1.5 and a 16 ms frame a ball moves 1.5 * 16 * 0.1 = 2.4 pixels,
// about 150 a second.
constexpr double kBallSpeedScale = 0.001 * 100.0;
} // namespace

CTeslaBalls::CTeslaBalls()
{
    m_power = 1;
    m_coolDown = 800.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = 5;
}

bool CTeslaBalls::IsSpent()
{
    return !AnyAlive(m_balls);
}

void CTeslaBalls::Shoot()
{
    CWeapon::Shoot();
    Launch();
}

void CTeslaBalls::Launch()
{
    CTeslaBall* ball = FirstFree(m_balls);
    if (ball == nullptr)
        return;
    const Vec2 at = OwnerFramePoint(0.0f, 0.0f);
    ball->x = at.x;
    ball->y = at.y;
    ball->angle = OwnerAngle();
    ball->vx = std::sin(ball->angle) * kSpeed;
    ball->vy = std::cos(ball->angle) * kSpeed;
    ball->age = 0.0f;
    ball->spin = 0.0f;
    ball->alive = true;
    // Bolts of a dead ball stop ageing, so a reused slot may still hold live ones; uncleared, they
    // would show with the new ball and could hold off its first strikes.
    for (CBallBolt& b : ball->bolts)
        b.alive = false;
    // Heard from the first zap on.
    ball->source.reset(Resources().Sound(0).CreateSource());
    if (ball->source)
        ball->source->SetPosition(OwnerX(), OwnerY(), 0.0f);
}

void CTeslaBalls::Kill(CTeslaBall& ball)
{
    ball.alive = false;
    // Ends the sound with the ball. Zap may still run for it in this frame, so it has to test
    // source for null.
    ball.source.reset();
}

void CTeslaBalls::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    IObjectLevel* level = GetLevel();
    for (CTeslaBall& ball : m_balls)
    {
        if (!ball.alive)
            continue;
        ball.x = static_cast<float>(ball.x + ball.vx * dt * kBallSpeedScale);
        ball.y = static_cast<float>(ball.y + ball.vy * dt * kBallSpeedScale);
        ball.age = static_cast<float>(ball.age + dt);
        ball.spin = static_cast<float>(ball.spin + dt * 0.002);
        if (ball.source)
            ball.source->SetPosition(ball.x, ball.y, 0.0f);
        if (ball.age > kBallLife)
            Kill(ball);
        if (level != nullptr && level->IsWallAt(TruncateToInt(ball.x), TruncateToInt(ball.y)))
        {
            Kill(ball);
            const float ex = ball.x + RandomHalf() * 20.0f;
            const float ey = ball.y + RandomHalf() * 20.0f;
            level->SpawnSmallExplosion(ex, ey, kWallTint);
        }
        // A ball zaps on the frame of its death too.
        for (CBallBolt& b : ball.bolts)
        {
            if (!b.alive)
                continue;
            b.age = static_cast<float>(b.age + dt);
            // At 16 ms a frame a bolt reaches 64 ms on the fourth update after it was made and is
            // freed, so its target can be struck again in that same frame.
            if (b.age > kBoltLife)
                b.alive = false;
        }
        Zap(ball);
    }
}

void CTeslaBalls::Zap(CTeslaBall& ball)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return;
    const int32_t team = OwnersOpposingTeam();
    float nearest = 0.0f; // squared px: each zap looks only beyond the last one struck
    int32_t tries = 0;
    while (tries < kTries)
    {
        float distanceSquared = 0.0f;
        CWorldObject* target = level->FindNearestTarget(team, Vec2{ball.x, ball.y}, kRange, nullptr,
                                                        &distanceSquared, nearest, true);
        if (target == nullptr)
            return;
        if (ball.source && !ball.source->IsPlaying())
            ball.source->Play();
        bool underBolt = false;
        for (const CBallBolt& b : ball.bolts)
            underBolt = underBolt || (b.alive && b.target == target);
        // The search limit is left as it was, so the same target is found again: from 0, tries
        // goes 2, 4, 6 and the loop ends after three searches without a strike.
        if (underBolt)
        {
            tries += 2;
            continue;
        }
        // A target 100 pixels away gives 10001, which leaves it out of the next search, so the
        // strikes move outwards from the ball.
        nearest = distanceSquared + 1.0f;
        Vec2 at{target->m_x, target->m_y};
        target->Damage(m_power, &at, 0.5f);
        // The damage is already dealt, so with no slot free only the picture is missing.
        if (CBallBolt* bolt = FirstFree(ball.bolts))
        {
            bolt->startX = ball.x;
            bolt->startY = ball.y;
            bolt->targetX = at.x;
            bolt->targetY = at.y;
            bolt->target = target;
            bolt->age = 0.0f;
            bolt->alive = true;
            bolt->segmentCount = CLightningBolt::Shape(bolt->points, Vec2{ball.x, ball.y}, at);
        }
        ++tries;
    }
}

void CTeslaBalls::Draw()
{
    CSprite* ballSprite = FirstFrame(Resources().Sprite(0));
    CSprite* boltSprite = FirstFrame(CTeslaCoil::Resources().Sprite(0));
    IObjectLevel* level = GetLevel();
    if (ballSprite == nullptr || boltSprite == nullptr || level == nullptr)
        return;
    CSprite* glow = level->GetShipGlow();
    const int32_t camX = level->GetCameraX();
    const int32_t camY = level->GetCameraY();
    AdditiveBlend additive;
    for (const CTeslaBall& ball : m_balls)
    {
        if (!ball.alive)
            continue;
        int32_t alpha = 255;
        // Fades over the last two seconds: at 9000 ms it is 255 - 1000 * 255 / 2000 = 128. The
        // 8000 and 2000 repeat kFadeFrom and the time from there to kBallLife, so change them
        // together.
        if (ball.age > kFadeFrom)
            alpha = 255 - (TruncateToInt(ball.age) - 8000) * 255 / 2000;
        const auto a = static_cast<uint32_t>(alpha) & 0xFFu;
        const uint32_t colour = (a << 24) | 0xFFFFFFu;
        const int32_t sx = TruncateToInt(ball.x - static_cast<float>(camX));
        const int32_t sy = TruncateToInt(ball.y - static_cast<float>(camY));
        ballSprite->DrawOffsetRotated(sx, sy, ball.spin, colour);
        ballSprite->DrawOffsetRotated(sx, sy, -ball.spin, colour);
        if (glow != nullptr)
            glow->DrawOffsetTransformed(sx, sy, 0.0f, 2.5f, 2.5f, (a << 24) | 0x51E9FFu);
        for (const CBallBolt& b : ball.bolts)
        {
            if (!b.alive)
                continue;
            CLightningBolt::DrawSegments(*boltSprite, b.points, b.segmentCount, camX, camY, 0xFFFFFFFFu);
            CLightningBolt::DrawGlow(*boltSprite, b.targetX, b.targetY, camX, camY, 0xFFFFFFFFu);
        }
    }
}

CClassResources& CTeslaBalls::Resources()
{
    // The call to CTeslaCoil::Resources builds that set first, so it is also destroyed after this
    // one, which was given its address.
    static CClassResources resources(kSpriteNames, kSoundNames, nullptr, &CTeslaCoil::Resources());
    return resources;
}
