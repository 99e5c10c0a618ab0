/*
 * Throws balls from a fixed pool and turns their impacts into clusters of explosions. Shoot
 * launches one ball, and for the player's ship Launch also trades velocity between ship and ball.
 * Update pulls each ball down, moves and spins it, sheds sparks, then tests its new place for
 * walls and opponents; a hit frees the slot and calls Burst. With no time limit, a ball holds its
 * slot until it hits something.
 */
#include "game/weapons/FireBalls.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/Explosions.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
// A copy of its own of the sparks' picture; the ship's "Glow" lights the balls.
constexpr const char* kSpriteNames[] = {"FireBallsAmmo", "BasicGunParticles"};
constexpr const char* kSoundNames[] = {"Gun3.wav"};

enum Sprite : size_t
{
    kBallSprite,
    kParticlesSprite,
};
} // namespace

CFireBalls::CFireBalls()
{
    m_power = 80;
    m_coolDown = 800.0f;
    m_preShotDelay = 0.0f;
    // The ship's loadout sets the real count.
    m_ammunition = kUnlimited;
}

bool CFireBalls::IsSpent()
{
    return !AnyAlive(m_balls) && !AnyAlive(m_particles);
}

void CFireBalls::Upgrade()
{
    CWeapon::Upgrade();
    // Half the constructor's 800 ms, so the top level throws twice as often.
    if (m_level == kMaxLevel)
        SetCoolDown(400.0f);
}

void CFireBalls::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    // Every level throws the same ball; the level changes only the cool-down.
    Launch(0.0f, 0.0f, 0.0f);
}

void CFireBalls::Launch(float u, float v, float turn)
{
    // With the pool full there is no ball and no recoil, though Shoot has already run the base
    // shot and the sound.
    CFireBall* ball = LaunchStraight(m_balls, u, v, turn, kSpeed);
    if (ball == nullptr)
        return;
    ball->spin = 0.0f;
    ball->particleTimer = 0;
    CWorldObject* owner = GetOwner();
    IObjectLevel* level = GetLevel();
    // Balls of other owners keep their plain launch velocity. The owner must also be the level's
    // current player ship, because the link fetched below comes from the level, not from the
    // owner.
    if (owner == nullptr || level == nullptr || owner->GetType() != kTypePlayerShip ||
        level->GetPlayerShip() != owner)
        return;
    if (IPlayerShipLink* ship = level->GetPlayerShipLink())
    {
        const Vec2 shipVelocity = ship->GetVelocity();
        // Half the ship's velocity goes in before the recoil is worked out, so a moving ship is
        // pushed harder. At rest, a ball with vy -1.5 gives the ship +3; with the ship at vy -1
        // the ball has -2 and the push is +4.
        ball->vx += shipVelocity.x * 0.5f;
        ball->vy += shipVelocity.y * 0.5f;
        // The recoil.
        ship->AddVelocity(-2.0f * ball->vx, -2.0f * ball->vy);
    }
}

void CFireBalls::Burst(const CFireBall& ball)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return;
    for (int32_t i = 0; i < kBurstExplosions; ++i)
    {
        // Scatters each explosion separately around the point of impact, so they don't all sit on
        // one spot.
        const float x = ball.x + RandomHalf() * 20.0f;
        const float y = ball.y + RandomHalf() * 20.0f;
        CWorldObject* explosion = level->SpawnObject(kTypeSmallExplosion, x, y);
        // The first goes off at once, the others up to a quarter of a second later.
        if (i == 0)
            continue;
        // Drawn before the cast, so the count of random numbers used doesn't depend on whether the
        // spawn succeeded.
        const int32_t delay = TruncateToInt(GameRandUnit() * 250.0);
        // The cast yields null for a missing explosion or one of another class, and the delay is
        // then left out.
        if (auto* small = dynamic_cast<CSmallExplosion*>(explosion))
            small->SetDelay(delay);
    }
}

void CFireBalls::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    IObjectLevel* level = GetLevel();
    const int32_t targetTeam = OwnersOpposingTeam();
    for (size_t i = 0; i < kBalls; ++i)
    {
        CFireBall& b = m_balls[i];
        if (!b.alive)
            continue;
        // Gravity adds 1 to vy a second, before the move, so it already counts in this frame. A
        // ball thrown straight up at -1.5 turns round after about 1500 ms.
        b.vy = static_cast<float>(b.vy + dt * 0.001);
        Fly(b, dt);
        // 5 radians a second, a full turn in about 1.26 s.
        b.spin = static_cast<float>(b.spin + dt * 0.001 * 5.0);
        if (ParticleDue(b.particleTimer, dt, kParticlePeriod))
        {
            EmitSpark(m_particles, b.x, b.y, b.vx, b.vy);
            RestartParticleTimer(b.particleTimer, kParticlePeriod);
        }
        // Without a level nothing can be hit: the ball flies on and stays alive.
        if (level == nullptr)
            continue;
        // Both tests run: a ball in a wall and on an opponent bursts twice.
        if (level->IsWallAt(TruncateToInt(b.x), TruncateToInt(b.y)))
        {
            b.alive = false;
            Burst(b);
        }
        if (CWorldObject* target = level->FindObjectAt(targetTeam, b.x, b.y, GetOwner()))
        {
            b.alive = false;
            Burst(b);
            Vec2 at{b.x, b.y};
            target->Damage(m_power, &at, 0.5f);
        }
    }
    // Sparks are updated apart from the balls, so a trail fades on after its ball has burst.
    UpdateParticles(m_particles, dt, kParticleLifetime);
}

void CFireBalls::Draw()
{
    CSprite* ballSprite = FirstFrame(Resources().Sprite(kBallSprite));
    CSprite* spark = FirstFrame(Resources().Sprite(kParticlesSprite));
    IObjectLevel* level = GetLevel();
    float sx = 0.0f;
    float sy = 0.0f;
    if (ballSprite == nullptr || spark == nullptr || level == nullptr)
        return;
    for (const CFireBall& b : m_balls)
        if (b.alive && ToScreen(b.x, b.y, sx, sy))
            ballSprite->DrawOffsetRotated(TruncateToInt(sx), TruncateToInt(sy), b.spin, 0xFFFFFFFFu);
    // Starts only after the balls are drawn, so they keep their own blending while glow and sparks
    // add light on top.
    AdditiveBlend additive;
    // A missing glow costs only the glow; the sparks below are still drawn.
    if (CSprite* glow = level->GetShipGlow())
        for (const CFireBall& b : m_balls)
            if (b.alive && ToScreen(b.x, b.y, sx, sy))
                glow->DrawOffsetTransformed(TruncateToInt(sx), TruncateToInt(sy), 0.0f, 1.5f, 1.5f,
                                            0xF0C9810Cu);
    for (const CGunParticle& p : m_particles)
    {
        if (!p.alive || !ToScreen(p.x, p.y, sx, sy))
            continue;
        // The age is converted before the subtraction, which keeps the sum out of unsigned
        // arithmetic. At 750 ms the alpha is 63.
        const auto alpha =
            static_cast<uint32_t>(TruncateToInt((1000.0f - static_cast<float>(p.age)) * 0.255f));
        spark->DrawRotated(TruncateToInt(sx - 8.0f), TruncateToInt(sy - 8.0f), 0, 0, 0.0f,
                           ((alpha & 0xFFu) << 24) | 0xFEAC22u);
    }
}

CClassResources& CFireBalls::Resources()
{
    // Built on the first call and shared by every CFireBalls from then on.
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
