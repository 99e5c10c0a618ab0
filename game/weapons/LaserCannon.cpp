#include "game/weapons/LaserCannon.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/ObjectLevel.h"

#include <span>

namespace
{
// A copy of its own of the laser turret's picture; the ship's "ShipFlame" and "Glow"
// are drawn too.
constexpr const char* kSpriteNames[] = {"LaserGun"};
constexpr const char* kSoundNames[] = {"Laser13.wav"};

constexpr CBeamPlacement kLevel0[] = {{0, 0, 0, 2}};
constexpr CBeamPlacement kLevel1[] = {{15, -35, 0, 2}, {-15, -35, 0, 2}};
constexpr CBeamPlacement kLevel2[] = {{0, 0, 0, 4}};
constexpr CBeamPlacement kLevel3[] = {{15, -35, 0, 2}, {0, 0, 0, 4}, {-15, -35, 0, 2}};
constexpr CBeamPlacement kLevel4Toggled[] = {{15, -35, 0.5f, 2}, {0, 0, 0, 4}, {-15, -35, -0.5f, 2}};
// By level, with the toggle clear; level 4 has its toggled pattern.
constexpr std::span<const CBeamPlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel3, kLevel1};

// The strip across the beam in the "LaserGun" picture, stretched along the beam.
constexpr platform::RectI kStripRect{8, 16, 22, 17};
} // namespace

bool CLaserCannon::IsSpent()
{
    return !AnyAlive(m_beams);
}

void CLaserCannon::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    std::span<const CBeamPlacement> pattern = PatternOf(kPatterns, m_level);
    if (m_level == kMaxLevel)
    {
        m_toggle = !m_toggle;
        if (m_toggle)
            pattern = kLevel4Toggled;
    }
    for (const CBeamPlacement& b : pattern)
        FireBeam(b.u, b.v, b.turn, b.width);
}

void CLaserCannon::FireBeam(float u, float v, float turn, float width)
{
    CLaserBeam* beam = FirstFree(m_beams);
    if (beam == nullptr)
        return;
    const Vec2 start = OwnerFramePoint(u, v);
    const float angle = OwnerAngle() + turn;
    beam->startX = start.x;
    beam->startY = start.y;
    beam->angle = angle;
    beam->age = 0.0f;
    beam->alive = true;
    beam->width = width;
    const Trace trace = TraceBeam(start, angle, width == kNarrow, kTint);
    beam->endX = trace.end.x;
    beam->endY = trace.end.y;
    beam->length = trace.length;
}

void CLaserCannon::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    for (CLaserBeam& b : m_beams)
    {
        if (!b.alive)
            continue;
        b.age = static_cast<float>(b.age + dt);
        if (b.age > kBeamLife)
            b.alive = false;
    }
}

void CLaserCannon::Draw()
{
    CSprite* strip = FirstFrame(Resources().Sprite(0));
    IObjectLevel* level = GetLevel();
    if (strip == nullptr || level == nullptr)
        return;
    CSprite* flame = level->GetShipFlame();
    CSprite* glow = level->GetShipGlow();
    AdditiveBlend additive;
    for (const CLaserBeam& b : m_beams)
    {
        float bx = 0.0f;
        float by = 0.0f;
        float ex = 0.0f;
        float ey = 0.0f;
        if (!b.alive || !ToScreen(b.startX, b.startY, bx, by) || !ToScreen(b.endX, b.endY, ex, ey))
            continue;
        const auto age = static_cast<uint32_t>(TruncateToInt(b.age));
        const uint32_t alpha = (255u - age * 255u / 500u) & 0xFFu;
        const uint32_t colour = (alpha << 24) | 0xFFFFFFu;
        strip->DrawTransformedRectTinted(TruncateToInt(bx - 7.0f * b.width), TruncateToInt(by),
                                         TruncateToInt(7.0f * b.width), 0, b.angle, b.width, b.length, colour,
                                         kStripRect);
        if (flame != nullptr)
            flame->DrawOffsetTransformed(TruncateToInt(bx), TruncateToInt(by), b.angle, 3.0f, -3.0f, colour);
        if (glow != nullptr)
            glow->DrawOffsetScaled(TruncateToInt(ex), TruncateToInt(ey), 1.0f, 1.0f, colour);
    }
}

CClassResources& CLaserCannon::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
