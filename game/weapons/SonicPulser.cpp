/*
 * Fires patterns of pulses, some of which grow wider on their way. Shoot reads the pattern of the
 * current upgrade level and places its pulses in the fixed pool m_pulses through SpawnProjectile;
 * Update then flies, widens and tests them, and Draw shows those still alive. The alive flag links
 * these steps: clearing it ends a pulse, and IsSpent turns true once none remains.
 */
#include "game/weapons/SonicPulser.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "game/objects/ClassResources.h"

#include <cmath>

namespace
{
constexpr const char* kSpriteNames[] = {"SonicPulser"};
constexpr const char* kSoundNames[] = {"Laser20.wav"};

enum Sprite : size_t
{
    kPulseSprite,
};

struct PulsePlacement
{
    CShotPlacement at;
    bool grows;
};
// Sideways pulses turn by this much, a little less than a quarter turn.
constexpr float kSideways = 1.57079f;
constexpr PulsePlacement kLevel0[] = {{{0, 0, 0}, true}};
constexpr PulsePlacement kLevel1[] = {{{-10, 0, 0.2f}, true}, {{10, 0, -0.2f}, true}};
constexpr PulsePlacement kLevel2[] = {
    {{0, -35, kSideways}, false}, {{0, 0, 0}, true}, {{0, -35, -kSideways}, false}};
constexpr PulsePlacement kLevel3[] = {{{0, -35, 1}, true},
                                      {{0, -35, 0.5f}, true},
                                      {{0, 0, 0}, true},
                                      {{0, -35, -0.5f}, true},
                                      {{0, -35, -1}, true}};
constexpr PulsePlacement kLevel4[] = {{{0, -35, kSideways}, false}, {{0, -35, 1}, false},
                                      {{-10, 0, 0}, true},          {{10, 0, 0}, true},
                                      {{0, -35, -1}, false},        {{0, -35, -kSideways}, false}};
// Indexed by upgrade level, so the order counts: level 0 gives one pulse, level 2 three and level
// 4 six.
constexpr std::span<const PulsePlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel3, kLevel4};

// The pulse in the "SonicPulser" picture.
constexpr platform::RectI kPulseRect{3, 3, 57, 44};
} // namespace

CSonicPulser::CSonicPulser()
{
    m_power = 15;
    m_coolDown = 400.0f;
    m_preShotDelay = 0.0f;
    m_ammunition = kUnlimited;
}

bool CSonicPulser::IsSpent()
{
    return !AnyAlive(m_pulses);
}

void CSonicPulser::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    for (const PulsePlacement& p : PatternOf(kPatterns, m_level))
        SpawnProjectile(p.at.u, p.at.v, p.at.turn, p.grows);
}

void CSonicPulser::SpawnProjectile(float u, float v, float turn, bool grows)
{
    // Null means no pulse was launched, and this placement is skipped. The scale is reset because
    // the slot may still hold the width of an earlier pulse.
    if (CSonicPulse* p = LaunchStraight(m_pulses, u, v, turn, kSpeed))
    {
        p->scale = 1.0f;
        p->grows = grows;
    }
}

bool CSonicPulser::StrikeAcross(int32_t team, const CSonicPulse& pulse)
{
    // The outer points lie along (cos, sin) of the heading, at half the pulse's width.
    const float h = pulse.scale * kHalfWidth;
    const float ox = std::cos(pulse.angle) * h;
    const float oy = std::sin(pulse.angle) * h;
    // The || stops at the first hit, so a pulse deals its power at most once a frame. At angle 0
    // and scale 3 the outer points are 78 pixels to either side.
    return StrikeObject(team, pulse.x, pulse.y, kTint, m_power) ||
           StrikeObject(team, pulse.x + ox, pulse.y + oy, pulse.x, pulse.y, kTint, m_power) ||
           StrikeObject(team, pulse.x - ox, pulse.y - oy, pulse.x, pulse.y, kTint, m_power);
}

void CSonicPulser::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    const int32_t targetTeam = OwnersOpposingTeam();
    for (CSonicPulse& p : m_pulses)
    {
        if (!p.alive)
            continue;
        Fly(p, dt);
        if (p.age > kLifetime)
            p.alive = false;
        // Runs from 1 to 6 over the life: at 1500 ms it is 0.5 * 5 + 1 = 3.5. The object test
        // below uses it, so the reach grows with the picture.
        if (p.grows)
            p.scale = static_cast<float>(p.age) / static_cast<float>(kLifetime) * kMaxGrowth + 1.0f;
        if (StrikeWall(p.x, p.y, kTint))
            p.alive = false;
        // Still tested after a wall or the age limit has ended the pulse, so it can hit an object
        // on its last frame.
        if (StrikeAcross(targetTeam, p))
            p.alive = false;
    }
}

void CSonicPulser::Draw()
{
    CSprite* pulse = FirstFrame(Resources().Sprite(kPulseSprite));
    float sx = 0.0f;
    float sy = 0.0f;
    if (pulse == nullptr || !ToScreen(0.0f, 0.0f, sx, sy))
        return;
    AdditiveBlend additive;
    for (const CSonicPulse& p : m_pulses)
    {
        if (!p.alive || !ToScreen(p.x, p.y, sx, sy))
            continue;
        // Only the width follows the scale: at 3 the left offset is 84 pixels, while the upper one
        // stays 38.
        pulse->DrawTransformedRect(TruncateToInt(sx - 28.0f * p.scale), TruncateToInt(sy - 38.0f),
                                   TruncateToInt(28.0f * p.scale), 38, p.angle, p.scale, 1.0f, kPulseRect);
    }
}

CClassResources& CSonicPulser::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
