#include "game/weapons/GuidedLaser.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cmath>
#include <span>

namespace
{
// The ship's "ShipFlame" and "Glow" are drawn too.
constexpr const char* kSpriteNames[] = {"GuidedLaser"};
// A copy of its own of the laser cannon's sound.
constexpr const char* kSoundNames[] = {"Laser13.wav"};

constexpr CBeamPlacement kLevel0[] = {{0, 0, 0, 1}};
constexpr CBeamPlacement kLevel1[] = {{15, -35, 0, 1}, {-15, -35, 0, 1}};
constexpr CBeamPlacement kLevel2[] = {{15, -35, -0.5f, 1}, {0, 0, 0, 3}, {-15, -35, 0.5f, 1}};
constexpr CBeamPlacement kLevel3[] = {{25, -40, -1, 1}, {-10, 0, 0, 3}, {10, 0, 0, 3}, {-25, -40, 1, 1}};
constexpr CBeamPlacement kLevel4[] = {{-15, -35, 0.2f, 1}, {15, -35, -0.2f, 1}};
// By level, with the toggle clear; level 4 with the toggle set fires the level-3 pattern.
constexpr std::span<const CBeamPlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel3, kLevel4};

// The strip across the beam in the "GuidedLaser" picture, stretched along the beam.
constexpr platform::RectI kStripRect{8, 16, 22, 17};
} // namespace

bool CGuidedLaser::IsSpent()
{
    return !AnyAlive(m_beams);
}

void CGuidedLaser::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    std::span<const CBeamPlacement> pattern = PatternOf(kPatterns, m_level);
    if (m_level == kMaxLevel)
    {
        m_toggle = !m_toggle;
        if (m_toggle)
            pattern = kLevel3;
    }
    for (const CBeamPlacement& b : pattern)
        FireBeam(b.u, b.v, b.turn, b.width);
}

void CGuidedLaser::FireBeam(float u, float v, float turn, float width)
{
    CGuidedBeam* beam = FirstFree(m_beams);
    IObjectLevel* level = GetLevel();
    if (beam == nullptr || level == nullptr)
        return;
    const Vec2 start = OwnerFramePoint(u, v);
    float angle = OwnerAngle() + turn;
    const bool narrow = width == kNarrow;
    beam->locked = false;
    if (narrow)
        if (CWorldObject* target = level->FindNearestTarget(OwnersOpposingTeam(), start, kAimRange,
                                                            GetOwner(), nullptr, 0.0f, true))
        {
            angle = std::atan2(target->m_x - start.x, target->m_y - start.y);
            beam->locked = true;
            beam->targetX = target->m_x;
            beam->targetY = target->m_y;
        }
    beam->startX = start.x;
    beam->startY = start.y;
    beam->angle = angle;
    beam->u = u;
    beam->v = v;
    beam->age = 0.0f;
    beam->alive = true;
    beam->width = width;
    const Trace trace = TraceBeam(start, angle, narrow, kTint);
    beam->endX = trace.end.x;
    beam->endY = trace.end.y;
    beam->length = trace.length;
}

void CGuidedLaser::Update()
{
    CProjectileGun::Update();
    const double dt = FrameTime();
    for (CGuidedBeam& b : m_beams)
    {
        if (!b.alive)
            continue;
        b.age = static_cast<float>(b.age + dt);
        if (b.age > kBeamLife)
            b.alive = false;
    }
}

void CGuidedLaser::Draw()
{
    CSprite* strip = FirstFrame(Resources().Sprite(0));
    IObjectLevel* level = GetLevel();
    if (strip == nullptr || level == nullptr)
        return;
    CSprite* flame = level->GetShipFlame();
    CSprite* glow = level->GetShipGlow();
    AdditiveBlend additive;
    for (const CGuidedBeam& b : m_beams)
    {
        if (!b.alive)
            continue;
        Vec2 start{b.startX, b.startY};
        float angle = b.angle;
        if (b.locked)
        {
            // The beam swings with the owner: from its muzzle now towards the spot.
            start = OwnerFramePoint(b.u, b.v);
            angle = std::atan2(b.targetX - OwnerX(), b.targetY - OwnerY());
        }
        float bx = 0.0f;
        float by = 0.0f;
        float ex = 0.0f;
        float ey = 0.0f;
        if (!ToScreen(start.x, start.y, bx, by) || !ToScreen(b.endX, b.endY, ex, ey))
            continue;
        const uint32_t alpha = static_cast<uint32_t>(TruncateToInt(255.0f - b.age * 0.51f)) & 0xFFu;
        const uint32_t colour = (alpha << 24) | 0xFFFFFFu;
        strip->DrawTransformedRectTinted(TruncateToInt(bx - 7.0f * b.width), TruncateToInt(by),
                                         TruncateToInt(7.0f * b.width), 0, angle, b.width, b.length, colour,
                                         kStripRect);
        if (flame != nullptr)
            flame->DrawOffsetTransformed(TruncateToInt(bx), TruncateToInt(by), angle, 3.0f, -3.0f, colour);
        if (glow != nullptr)
            glow->DrawOffsetScaled(TruncateToInt(ex), TruncateToInt(ey), 1.0f, 1.0f, colour);
    }
}

CClassResources& CGuidedLaser::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
