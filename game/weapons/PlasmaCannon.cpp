/*
 * Fires straight bolts in a pattern chosen by the weapon's level and sheds sparks behind them.
 * Shoot puts each bolt of the pattern into the shot pool; Update flies the bolts, adds sparks to a
 * second pool and ends bolts on age or on a strike; Draw only reads both pools. A slot is in use
 * while its alive flag is set, so clearing the flag is all it takes to end a bolt or a spark.
 */
#include "game/weapons/PlasmaCannon.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ClassResources.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"

#include <cmath>

namespace
{
// The sparks are the class's own copy of the basic gun's picture. The ship's "Glow" is
// drawn too: it loads before these and is released after them.
constexpr const char* kSpriteNames[] = {"Plasma", "BasicGunParticles"};
constexpr const char* kSoundNames[] = {"LASER12.WAV"};

// The values index kSpriteNames, so the two orders must match.
enum Sprite : size_t
{
    kPlasmaSprite,
    kParticlesSprite,
};

constexpr CShotPlacement kLevel0[] = {{0, 0, 0}};
constexpr CShotPlacement kLevel1[] = {{-10, 0, 0}, {10, 0, 0}};
constexpr CShotPlacement kLevel2[] = {{-10, -10, 0.1f}, {0, 0, 0}, {10, -10, -0.1f}};
// The outer pair start 60 px behind the owner and turn 2.3 radians, about 132 degrees, so they
// leave backwards and outwards.
constexpr CShotPlacement kLevel3[] = {{-40, -60, 2.3f}, {-10, 0, 0}, {10, 0, 0}, {40, -60, -2.3f}};
// PatternOf takes exactly five entries. Level 4 repeats the pattern of level 3; its gain is the
// shorter cool-down set in Upgrade.
constexpr std::span<const CShotPlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel3, kLevel3};

// The head and the tail of a shot in the "Plasma" picture.
constexpr platform::RectI kHeadRect{9, 2, 14, 15};
constexpr platform::RectI kTailRect{2, 2, 7, 32};
} // namespace

CPlasmaCannon::CPlasmaCannon()
{
    m_power = 5;
    m_coolDown = 400.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = kUnlimited;
}

bool CPlasmaCannon::IsSpent()
{
    // Sparks count too, so the weapon is not spent while the last ones are still fading.
    return !AnyAlive(m_shots) && !AnyAlive(m_particles);
}

void CPlasmaCannon::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    for (const CShotPlacement& t : PatternOf(kPatterns, m_level))
        SpawnProjectile(t.u, t.v, t.turn);
}

void CPlasmaCannon::SpawnProjectile(float u, float v, float turn)
{
    // LaunchStraight leaves this timer alone, and a reused slot would go on with the count of its
    // previous bolt.
    if (CPlasmaShot* s = LaunchStraight(m_shots, u, v, turn, kSpeed))
        s->particleTimer = 0;
}

void CPlasmaCannon::SpawnParticle(size_t shot)
{
    CGunParticle* p = FirstFree(m_particles);
    if (p == nullptr)
        return;
    const CPlasmaShot& s = m_shots[shot];
    p->x = s.x;
    p->y = s.y;
    // Pushed off to one side of the owner's heading at unit speed.
    const float side = GameRand() % 2 == 0 ? -1.57079f : 1.57079f;
    // The added half turn and the minus signs below cancel out. With the owner at angle 0 a bolt
    // flying (0, 3) gives a spark of about (1, 3) or (-1, 3).
    const float away = side + OwnerAngle() + 3.1415925f;
    p->vx = s.vx - std::sin(away);
    p->vy = s.vy - std::cos(away);
    p->age = 0;
    p->alive = true;
}

void CPlasmaCannon::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    const int32_t targetTeam = OwnersOpposingTeam();
    for (size_t i = 0; i < kShots; ++i)
    {
        CPlasmaShot& s = m_shots[i];
        if (!s.alive)
            continue;
        Fly(s, dt);
        if (ParticleDue(s.particleTimer, dt, kParticlePeriod))
        {
            SpawnParticle(i);
            RestartParticleTimer(s.particleTimer, kParticlePeriod);
        }
        if (s.age > kLifetime)
            s.alive = false;
        // Tested even in the frame in which the age runs out, so a bolt can still hit on its last
        // step.
        if (Strike(targetTeam, s.x, s.y, kTint, m_power))
            s.alive = false;
    }
    UpdateParticles(m_particles, dt, kParticleLifetime);
}

void CPlasmaCannon::Draw()
{
    CSprite* plasma = FirstFrame(Resources().Sprite(kPlasmaSprite));
    CSprite* spark = FirstFrame(Resources().Sprite(kParticlesSprite));
    IObjectLevel* level = GetLevel();
    CSprite* glow = level != nullptr ? level->GetShipGlow() : nullptr;
    float sx = 0.0f;
    float sy = 0.0f;
    if (plasma == nullptr || spark == nullptr || glow == nullptr || !ToScreen(0.0f, 0.0f, sx, sy))
        return;
    AdditiveBlend additive;
    for (const CPlasmaShot& s : m_shots)
    {
        if (!s.alive || !ToScreen(s.x, s.y, sx, sy))
            continue;
        plasma->DrawRotatedRect(TruncateToInt(sx - 3.0f), TruncateToInt(sy - 7.0f), 3, 7, s.angle, kHeadRect);
        // The tail, stretched out behind the shot.
        plasma->DrawTransformedRectTinted(TruncateToInt(sx - 3.0f), TruncateToInt(sy), 3, 0, s.angle, 1.0f,
                                          -3.0f, 0xFFFFFFFF, kTailRect);
        glow->DrawOffsetScaled(TruncateToInt(sx), TruncateToInt(sy), 1.0f, 1.0f, 0xFFFFFFFF);
    }
    for (const CGunParticle& p : m_particles)
    {
        if (!p.alive || !ToScreen(p.x, p.y, sx, sy))
            continue;
        // Age 0 gives 255, 250 gives 127 and 500 gives 0. The 500 has to match kParticleLifetime:
        // at age 600 the result would be -51, which the mask turns into a bright 205.
        const uint32_t alpha = static_cast<uint32_t>(TruncateToInt((500.0 - p.age) * 0.51)) & 0xFFu;
        spark->DrawTransformed(TruncateToInt(sx - 6.0f), TruncateToInt(sy - 6.0f), 6, 6, 0.0f, 0.75f, 0.75f,
                               (alpha << 24) | 0x5BBCFFu);
    }
}

void CPlasmaCannon::Upgrade()
{
    CWeapon::Upgrade();
    // SetCoolDown also sets the running countdown, so reaching level 4 starts a full 200 ms count.
    if (m_level == 4)
        SetCoolDown(200.0f);
}

void CPlasmaCannon::Downgrade()
{
    CWeapon::Downgrade();
    if (m_level <= 3)
        SetCoolDown(400.0f);
}

CClassResources& CPlasmaCannon::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
