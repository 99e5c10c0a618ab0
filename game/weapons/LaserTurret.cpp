/*
 * Fires bolts that travel and hit later, unlike the laser beams that strike at once. Shoot chooses
 * a pattern by level and toggle, SpawnProjectile puts its bolts into the pool, and Update flies
 * them until they strike or grow too old. Speed is fixed at launch, but damage is worked out at
 * the moment of the hit, so a change of level also affects bolts already in flight.
 */
#include "game/weapons/LaserTurret.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ClassResources.h"

#include <cmath>

namespace
{
constexpr const char* kSpriteNames[] = {"LaserGun"};
constexpr const char* kSoundNames[] = {"Laser21.wav"};

enum Sprite : size_t
{
    kLaserSprite,
};

// The width is the drawn scale across the bolt; it does not change the damage.
struct BoltPlacement
{
    CShotPlacement at;
    float width;
};
constexpr BoltPlacement kLevel0[] = {{{0, 0, 0}, 1}};
constexpr BoltPlacement kLevel1[] = {{{-10, 0, 0}, 1}, {{10, 0, 0}, 1}};
constexpr BoltPlacement kLevel2[] = {{{-10, -4, 0}, 1}, {{0, 0, 0}, 3}, {{10, -4, 0}, 1}};
// Replaces the kLevel2 pattern on every other shot at level 3.
constexpr BoltPlacement kLevel3Toggled[] = {{{-15, -10, 0}, 1}, {{15, -10, 0}, 1}};
constexpr BoltPlacement kLevel4Toggled[] = {{{-15, -10, 0}, 1}, {{0, 0, 0}, 3}, {{15, -10, 0}, 1}};
constexpr BoltPlacement kLevel4[] = {
    {{-20, -4, 0}, 1}, {{-10, -4, 0}, 1}, {{0, 0, 0}, 3}, {{10, -4, 0}, 1}, {{20, -4, 0}, 1}};
// By level, with the toggle clear; levels 3 and 4 have their toggled patterns.
constexpr std::span<const BoltPlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel2, kLevel4};

// The bolt in the "LaserGun" picture.
constexpr platform::RectI kBoltRect{8, 0, 22, 32};
} // namespace

CLaserTurret::CLaserTurret()
{
    m_power = 10;
    m_coolDown = 400.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = kUnlimited;
}

bool CLaserTurret::IsSpent()
{
    return !AnyAlive(m_bolts);
}

void CLaserTurret::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    std::span<const BoltPlacement> pattern = PatternOf(kPatterns, m_level);
    // The toggle flips before it is read, so with its initial false the first shot at level 3 uses
    // the toggled pattern.
    if (m_level >= 3)
    {
        m_toggle = !m_toggle;
        if (m_toggle)
            pattern = m_level == 3 ? std::span<const BoltPlacement>(kLevel3Toggled) : kLevel4Toggled;
    }
    for (const BoltPlacement& b : pattern)
        SpawnProjectile(b.at.u, b.at.v, b.at.turn, b.width);
}

void CLaserTurret::SpawnProjectile(float u, float v, float turn, float width)
{
    const float speed = m_level == 4 ? kTopLevelSpeed : kSpeed;
    if (CLaserBolt* b = LaunchStraight(m_bolts, u, v, turn, speed))
        b->width = width;
}

// With the power at 10, level 2 gives 10 / 1.33 = 7, level 3 gives 5 and level 4 gives 10 / 2.67 =
// 3. The early return also keeps level 0 from dividing by zero and level 1 from raising the damage
// to 15.
int32_t CLaserTurret::BoltDamage() const
{
    if (m_level < 2)
        return m_power;
    return TruncateToInt(m_power / (static_cast<float>(m_level) * 2.0f / 3.0f));
}

void CLaserTurret::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    const int32_t targetTeam = OwnersOpposingTeam();
    for (CLaserBolt& b : m_bolts)
    {
        if (!b.alive)
            continue;
        Fly(b, dt);
        if (b.age > kLifetime)
            b.alive = false;
        // Tested even when the bolt has just expired, so it can still hit in its last frame.
        if (Strike(targetTeam, b.x, b.y, kTint, BoltDamage()))
            b.alive = false;
    }
}

void CLaserTurret::Draw()
{
    CSprite* laser = FirstFrame(Resources().Sprite(kLaserSprite));
    float sx = 0.0f;
    float sy = 0.0f;
    // The origin serves only as a probe: if it cannot be converted nothing is drawn, and each bolt
    // overwrites sx and sy anyway.
    if (laser == nullptr || !ToScreen(0.0f, 0.0f, sx, sy))
        return;
    AdditiveBlend additive;
    for (const CLaserBolt& b : m_bolts)
    {
        if (!b.alive || !ToScreen(b.x, b.y, sx, sy))
            continue;
        // The picture part is 14 pixels wide, so 7 times the width is half the drawn bolt. A wide
        // bolt is 42 across and turns about 21, which lies on its position.
        laser->DrawTransformedRect(TruncateToInt(sx - 7.0f * b.width), TruncateToInt(sy - 3.0f),
                                   TruncateToInt(7.0f * b.width), 3, b.angle, b.width, 1.0f, kBoltRect);
    }
}

void CLaserTurret::SetLevelCoolDown()
{
    if (m_level == 4)
        SetCoolDown(300.0f);
    else if (m_level == 3)
        SetCoolDown(350.0f);
    else
        SetCoolDown(400.0f);
}

// Levels below 3 share the constructor's 400 ms, so going up needs no change before level 3.
void CLaserTurret::Upgrade()
{
    CWeapon::Upgrade();
    if (m_level >= 3)
        SetLevelCoolDown();
}

// Dropping from 4 to 3 sets 350 ms, and from 3 to 2 goes back to 400.
void CLaserTurret::Downgrade()
{
    CWeapon::Downgrade();
    if (m_level <= 3)
        SetLevelCoolDown();
}

CClassResources& CLaserTurret::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
