/*
 * Fires a straight-flying shot at the player's ship after a visible charge-up. Shoot takes a free
 * slot of the shot pool and fixes the course at that moment; Update moves the shots, sheds sparks
 * from them, lets them strike and ages the sparks and muzzle flames; Draw shows the charge and the
 * three pools. The charge picture follows the pre-shot countdown, so the key times set in the
 * constructor have to match the delay.
 */
#include "game/weapons/PhotonGun.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ClassResources.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cmath>

namespace
{
constexpr const char* kSpriteNames[] = {"PhotonGunFlame", "BasicGunParticles"};
constexpr const char* kSoundNames[] = {"s77.wav"};

// Indexes into kSpriteNames, so both must keep the same order.
enum Sprite : size_t
{
    kFlameSprite,
    kParticlesSprite,
};

constexpr double kTwoPi = 6.2831855;
constexpr uint32_t kSparkColour = 0x8C79FF;
constexpr uint32_t kFlameColour = 0xF600A2;
} // namespace

CPhotonGun::CPhotonGun()
{
    m_power = 25;
    m_coolDown = 2500.0f;
    m_preShotDelay = 2000.0f;
    m_ammunition = kUnlimited;
    // The charge: fades in over one turn, shrinks to a tenth as it whirls faster, comes
    // back at full size flashing red, and is gone as the shot leaves.
    m_chargeTrack.AddKey(0, 0, 0, 1, 1, 0.0f, 255, 255, 255, 0);
    // The whirl quickens from key to key: one turn in 1500 ms, a second in 250, two more in 125.
    m_chargeTrack.AddKey(1500, 0, 0, 1, 1, 6.2831855f, 255, 255, 255, 255);
    m_chargeTrack.AddKey(1750, 0, 0, 0.1f, 0.1f, 12.566371f, 255, 255, 255, 255);
    m_chargeTrack.AddKey(1875, 0, 0, 1, 1, 25.132742f, 255, 100, 100, 255);
    m_chargeTrack.AddKey(2000, 0, 0, 1, 1, 0.0f, 255, 255, 255, 0);
    m_chargeTrack.Sort();
}

void CPhotonGun::Attach(CWorldObject* owner, float mountX, float mountY)
{
    CWeapon::Attach(owner, mountX, mountY);
    m_chargeFlame.SetSprite(&Resources().Sprite(kFlameSprite));
}

bool CPhotonGun::IsSpent()
{
    // The muzzle flames are not asked about, so a burst alone does not keep the gun from being
    // spent.
    return !AnyAlive(m_shots) && !AnyAlive(m_sparks);
}

void CPhotonGun::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    const Vec2 muzzle = OwnerFramePoint(0.0f, 0.0f);
    // With no free slot no shot leaves, but the sound and the flames still come.
    if (CPhotonShot* shot = FirstFree(m_shots))
    {
        // Without a ship to aim at, the shot goes where the owner faces.
        float angle = OwnerAngle();
        IObjectLevel* level = GetLevel();
        // A ship 30 pixels along +x of the owner gives atan2(30, 0) = 1.57; sine 1 and cosine 0
        // then send the shot along +x. The course is not corrected afterwards.
        if (CWorldObject* ship = level != nullptr ? level->GetPlayerShip() : nullptr)
            angle = std::atan2(ship->m_x - OwnerX(), ship->m_y - OwnerY());
        *shot = {muzzle.x, muzzle.y, angle, std::sin(angle), std::cos(angle), 0, true, 0};
    }
    // Every slot is overwritten, so a new shot restarts flames that are still burning. Sine and
    // cosine of one random angle, halved, give each flame the same speed in its own direction.
    for (CGunParticle& flame : m_flames)
    {
        const double b = GameRandUnit() * kTwoPi;
        flame = {
            muzzle.x, muzzle.y, static_cast<float>(std::sin(b) * 0.5), static_cast<float>(std::cos(b) * 0.5),
            0,        true};
    }
}

void CPhotonGun::EmitSpark(const CPhotonShot& shot)
{
    CGunParticle* spark = FirstFree(m_sparks);
    if (spark == nullptr)
        return;
    const float x = shot.x + RandomHalf() * 2.0f;
    const float y = shot.y + RandomHalf() * 2.0f;
    // The spark drifts the shot's way at a fifth of its unit direction, with a separate random
    // part on each axis.
    const float vx = shot.directionSin / 5.0f + RandomHalf() * std::cos(OwnerAngle()) * 0.5f;
    const float vy = shot.directionCos / 5.0f + RandomHalf() * std::sin(OwnerAngle()) * 0.5f;
    *spark = {x, y, vx, vy, 0, true};
}

void CPhotonGun::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    const int32_t targetTeam = CWorldObject::OpposingTeam(m_team);
    for (CPhotonShot& s : m_shots)
    {
        if (!s.alive)
            continue;
        s.x = Move(s.x, s.directionSin * kSpeed, dt);
        s.y = Move(s.y, s.directionCos * kSpeed, dt);
        s.age = Age(s.age, dt);
        if (ParticleDue(s.sparkTimer, dt, kSparkPeriod))
        {
            EmitSpark(s);
            // Restarts even when EmitSpark found no free slot, so a missed spark is not made up
            // for.
            RestartParticleTimer(s.sparkTimer, kSparkPeriod);
        }
        // Expiry does not skip the strike below: a shot can still hit in its last frame.
        if (s.age > kLifetime)
            s.alive = false;
        if (Strike(targetTeam, s.x, s.y, IObjectLevel::kNoTint, m_power))
            s.alive = false;
    }
    UpdateParticles(m_sparks, dt, kSparkLifetime);
    for (CGunParticle& f : m_flames)
    {
        if (!f.alive)
            continue;
        f.x = Move(f.x, f.vx, dt);
        f.y = Move(f.y, f.vy, dt);
        f.age = Age(f.age, dt);
        if (f.age > kFlameLifetime)
            f.alive = false;
    }
    m_chargeFlame.Update();
}

void CPhotonGun::Draw()
{
    float sx = 0.0f;
    float sy = 0.0f;
    // Only the result matters here; sx and sy are written again before each use.
    if (!ToScreen(0.0f, 0.0f, sx, sy))
        return;
    CSprite* flame = m_chargeFlame.GetFrame();
    CSprite* particle = FirstFrame(Resources().Sprite(kParticlesSprite));
    AdditiveBlend additive;
    // A countdown of 500 is 1500 ms into the track, the key with full alpha after one turn. At a
    // countdown of 0 the last key applies, whose alpha of 0 hides the flame.
    const float elapsed = m_preShotDelay - m_delayCountdown;
    if (flame != nullptr && elapsed > 0.0f)
    {
        CSpriteDrawParams params;
        m_chargeTrack.Evaluate(TruncateToInt(elapsed), params);
        const Vec2 muzzle = OwnerFramePoint(0.0f, 0.0f);
        ToScreen(muzzle.x, muzzle.y, sx, sy);
        flame->DrawWithParams(TruncateToInt(sx), TruncateToInt(sy), params);
    }
    if (flame != nullptr)
        for (const CPhotonShot& s : m_shots)
            if (s.alive && ToScreen(s.x, s.y, sx, sy))
                flame->DrawOffsetScaled(TruncateToInt(sx), TruncateToInt(sy), 0.5f, 0.5f, 0xFFFFFFFFu);
    if (particle == nullptr)
        return;
    for (const CGunParticle& p : m_sparks)
    {
        if (!p.alive || !ToScreen(p.x, p.y, sx, sy))
            continue;
        // Fades evenly over 1000 ms: age 0 gives 255, age 500 gives 127.
        const uint32_t alpha = static_cast<uint32_t>(TruncateToInt((1000.0 - p.age) * 0.255)) & 0xFFu;
        particle->DrawOffsetRotated(TruncateToInt(sx), TruncateToInt(sy), 0.0f, (alpha << 24) | kSparkColour);
    }
    for (const CGunParticle& p : m_flames)
    {
        if (!p.alive || !ToScreen(p.x, p.y, sx, sy))
            continue;
        // The same fade stretched over 2000 ms: age 1000 gives 127.
        const uint32_t alpha = static_cast<uint32_t>(TruncateToInt((2000.0 - p.age) * 0.1275)) & 0xFFu;
        particle->DrawOffsetScaled(TruncateToInt(sx), TruncateToInt(sy), 0.75f, 0.75f,
                                   (alpha << 24) | kFlameColour);
    }
}

CClassResources& CPhotonGun::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
