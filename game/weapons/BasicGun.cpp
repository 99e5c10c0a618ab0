/*
 * Keeps bullets and sparks in two fixed pools whose slots are free while alive is false. Shoot
 * launches one bullet for each entry of the level's pattern. Update moves each live bullet, sheds
 * sparks from it on a timer and frees it when it expires or strikes something. Sparks then live on
 * by themselves, and Draw paints both pools with additive blending.
 */
#include "game/weapons/BasicGun.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ClassResources.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cmath>

namespace
{
constexpr const char* kSpriteNames[] = {"YellowGunFlame", "Gun55mmAmmo", "BasicGunParticles"};
constexpr const char* kSoundNames[] = {"Zap6.wav"};

// The flame is loaded with the others but not drawn.
enum Sprite : size_t
{
    // Has to stay while its name heads kSpriteNames, since these values index that table.
    kFlameSprite,
    kAmmoSprite,
    kParticlesSprite,
};

// Each entry is u, v and turn as SpawnProjectile takes them; the wider patterns mirror their turns
// left and right.
constexpr CShotPlacement kLevel0[] = {{0, 0, 0}};
constexpr CShotPlacement kLevel1[] = {{-10, 0, 0}, {10, 0, 0}};
constexpr CShotPlacement kLevel2[] = {{-10, -10, 0.3f}, {0, 0, 0}, {10, -10, -0.3f}};
constexpr CShotPlacement kLevel3[] = {
    {-20, -30, 1}, {-10, -10, 0.3f}, {0, 0, 0}, {10, -10, -0.3f}, {20, -30, -1}};
// Level 4 repeats the five shots of level 3; its gain is the shorter cool-down set in Upgrade.
constexpr std::span<const CShotPlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel3, kLevel3};
} // namespace

CBasicGun::CBasicGun()
{
    m_power = 4;
    m_coolDown = 400.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = kUnlimited;
}

bool CBasicGun::IsSpent()
{
    // Sparks count as well, so the gun is not spent until the last trail has died out.
    return !AnyAlive(m_bullets) && !AnyAlive(m_particles);
}

void CBasicGun::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    for (const CShotPlacement& t : PatternOf(kPatterns, m_level))
        SpawnProjectile(t.u, t.v, t.turn);
}

void CBasicGun::SpawnProjectile(float u, float v, float turn)
{
    // The timer starts afresh, whatever the slot's previous bullet left in it.
    if (CGunBullet* b = LaunchStraight(m_bullets, u, v, turn, kSpeed))
        b->particleTimer = 0;
}

void CBasicGun::SpawnParticle(size_t bullet)
{
    const CGunBullet& b = m_bullets[bullet];
    EmitSpark(m_particles, b.x, b.y, b.vx, b.vy);
}

void CBasicGun::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    // The bullets hit the opponents of the team the gun was attached with.
    const int32_t targetTeam = CWorldObject::OpposingTeam(m_team);
    for (size_t i = 0; i < kBullets; ++i)
    {
        CGunBullet& b = m_bullets[i];
        if (!b.alive)
            continue;
        // Moves first, so that the spark and the strike test below use this frame's position.
        Fly(b, dt);
        if (ParticleDue(b.particleTimer, dt, kParticlePeriod))
        {
            SpawnParticle(i);
            RestartParticleTimer(b.particleTimer, kParticlePeriod);
        }
        // No skip follows: a bullet that expires here still gets its strike test in this frame.
        if (b.age > kLifetime)
            b.alive = false;
        // Both tests run: a bullet can explode at a wall and hit an object in one frame.
        if (Strike(targetTeam, b.x, b.y, IObjectLevel::kNoTint, m_power))
            b.alive = false;
    }
    // Kept outside the bullet loop, since sparks outlive the bullet that shed them.
    UpdateParticles(m_particles, dt, kParticleLifetime);
}

void CBasicGun::Draw()
{
    CSprite* ammo = FirstFrame(Resources().Sprite(kAmmoSprite));
    CSprite* spark = FirstFrame(Resources().Sprite(kParticlesSprite));
    float sx = 0.0f;
    float sy = 0.0f;
    // The call with (0, 0) is only a probe for whether conversion works at all; sx and sy are
    // overwritten for each bullet and spark.
    if (ammo == nullptr || spark == nullptr || !ToScreen(0.0f, 0.0f, sx, sy))
        return;
    AdditiveBlend additive;
    for (const CGunBullet& b : m_bullets)
    {
        if (!b.alive || !ToScreen(b.x, b.y, sx, sy))
            continue;
        // The offsets follow the scales passed along: 16 * 0.45 is 7.2 across and 16 * 1.0 is 16
        // down.
        ammo->DrawTransformed(TruncateToInt(sx - 7.2f), TruncateToInt(sy - 16.0f), 7, 16, b.angle, 0.45f,
                              1.0f, 0xFFFFFFFF);
    }
    for (const CGunParticle& p : m_particles)
    {
        if (!p.alive || !ToScreen(p.x, p.y, sx, sy))
            continue;
        // Fades over kParticleLifetime: 255 when new, 127 at 500 ms.
        const uint32_t alpha = static_cast<uint32_t>(TruncateToInt((1000.0 - p.age) * 0.255)) & 0xFFu;
        spark->DrawRotated(TruncateToInt(sx - 8.0f), TruncateToInt(sy - 8.0f), 0, 0, 0.0f,
                           (alpha << 24) | 0xFEAC22u);
    }
}

void CBasicGun::Upgrade()
{
    CWeapon::Upgrade();
    if (m_level == 4)
        SetCoolDown(300.0f);
}

void CBasicGun::Downgrade()
{
    CWeapon::Downgrade();
    // Undoes the level 4 cool-down, and is harmless at lower levels, where 400 is already the
    // constructor's value.
    if (m_level <= 3)
    {
        SetCoolDown(400.0f);
        m_preShotDelay = 0.0f;
        m_delayCountdown = 0.0f;
    }
}

CClassResources& CBasicGun::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
