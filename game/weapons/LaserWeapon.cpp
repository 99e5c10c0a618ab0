/*
 * Holds what the beam weapons share: rates by level, the choice of pattern, the trace and the
 * drawing. StartBeam fills a slot and calls TraceBeam, which deals all the damage at that moment
 * and returns the end and length for the slot. For drawing, GetBeamSprites must succeed before its
 * result goes to DrawBeam, which takes start and angle separately so that a weapon can move a beam
 * after firing it.
 */
#include "game/weapons/LaserWeapon.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cmath>

CLaserWeapon::CLaserWeapon()
{
    m_power = 20;
    m_coolDown = 500.0f;
    m_preShotDelay = 100.0f;
    m_ammunition = kUnlimited;
}

void CLaserWeapon::Upgrade()
{
    CWeapon::Upgrade();
    if (m_level == kMaxLevel)
    {
        SetCoolDown(250.0f);
        m_preShotDelay = 50.0f;
        // The running countdown is overwritten too, so it does not keep a value from the old,
        // longer delay.
        m_delayCountdown = 50.0f;
    }
}

void CLaserWeapon::Downgrade()
{
    CWeapon::Downgrade();
    if (m_level < kMaxLevel)
    {
        SetCoolDown(500.0f);
        m_preShotDelay = 100.0f;
        m_delayCountdown = 100.0f;
    }
}

// A power of 20 stays 20 up to level 2, then becomes 20 / 1.5 = 13 at level 3 and 10 at level 4.
// Without the early return level 0 would divide by zero and level 1 would double the power.
int32_t CLaserWeapon::BeamDamage() const
{
    if (m_level < 2)
        return m_power;
    return TruncateToInt(static_cast<float>(m_power) / (static_cast<float>(m_level) * 0.5f));
}

// The start point is tested too, so a muzzle inside a wall gives length 0 and hits no object. The
// closing explosion appears wherever the beam stops, even at the end of its range; without a level
// there is neither trace nor explosion.
CLaserWeapon::Trace CLaserWeapon::TraceBeam(Vec2 start, float angle, bool narrow, uint32_t tint)
{
    Trace trace{start, 0.0f};
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return trace;
    const float stepX = std::sin(angle) * kStep;
    const float stepY = std::cos(angle) * kStep;
    const int32_t team = OwnersOpposingTeam();
    const int32_t damage = BeamDamage();
    Vec2& p = trace.end;
    // The last object damaged: a wide beam passes it on the samples that still find it.
    const CWorldObject* last = nullptr;
    while (!level->IsWallAt(TruncateToInt(p.x), TruncateToInt(p.y)))
    {
        CWorldObject* object = level->FindObjectAt(team, p.x, p.y, GetOwner());
        // The pointer is only compared, so it does no harm if the damage destroyed the object. A
        // sample that finds nothing leaves it set, so a gap within one object does not cause a
        // second blow.
        if (object != nullptr && object != last)
        {
            Vec2 at = p;
            object->Damage(damage, &at, 0.5f);
            if (narrow)
                break;
            last = object;
        }
        p.x += stepX;
        p.y += stepY;
        trace.length += kStep;
        if (trace.length >= kRange)
            break;
    }
    level->SpawnSmallExplosion(p.x, p.y, tint);
    return trace;
}

// The toggle flips only at the top level and before it is read, so lower levels leave it alone.
// The five entries stand for levels 0 to 4, and the result is a view of the caller's table.
std::span<const CBeamPlacement>
CLaserWeapon::NextPattern(const std::span<const CBeamPlacement> (&patterns)[5],
                          std::span<const CBeamPlacement> toggled)
{
    std::span<const CBeamPlacement> pattern = PatternOf(patterns, m_level);
    if (m_level == kMaxLevel)
    {
        m_toggle = !m_toggle;
        if (m_toggle)
            pattern = toggled;
    }
    return pattern;
}

// The tint goes only to the explosion at the end; DrawBeam colours the beam white, which leaves
// the picture's own colour.
void CLaserWeapon::StartBeam(CLaserBeam& beam, Vec2 start, float angle, float width, bool narrow,
                             uint32_t tint)
{
    beam.startX = start.x;
    beam.startY = start.y;
    beam.angle = angle;
    beam.age = 0.0f;
    beam.alive = true;
    beam.width = width;
    const Trace trace = TraceBeam(start, angle, narrow, tint);
    beam.endX = trace.end.x;
    beam.endY = trace.end.y;
    beam.length = trace.length;
}

// Only the strip and the level are required. The flame or glow may be null even on success, and
// DrawBeam leaves out whichever is missing.
bool CLaserWeapon::GetBeamSprites(const CMVSprite& strip, BeamSprites& sprites) const
{
    sprites.strip = FirstFrame(strip);
    IObjectLevel* level = GetLevel();
    if (sprites.strip == nullptr || level == nullptr)
        return false;
    sprites.flame = level->GetShipFlame();
    sprites.glow = level->GetShipGlow();
    return true;
}

void CLaserWeapon::DrawBeam(const BeamSprites& sprites, Vec2 start, float angle, const CLaserBeam& beam,
                            uint32_t alpha) const
{
    float bx = 0.0f;
    float by = 0.0f;
    float ex = 0.0f;
    float ey = 0.0f;
    if (!ToScreen(start.x, start.y, bx, by) || !ToScreen(beam.endX, beam.endY, ex, ey))
        return;
    const uint32_t colour = ((alpha & 0xFFu) << 24) | 0xFFFFFFu;
    // Shifting left by 7 times the width and turning about the same distance keeps the beam
    // centred on its start: 28 pixels for width 4.
    sprites.strip->DrawTransformedRectTinted(TruncateToInt(bx - 7.0f * beam.width), TruncateToInt(by),
                                             TruncateToInt(7.0f * beam.width), 0, angle, beam.width,
                                             beam.length, colour, kStripRect);
    if (sprites.flame != nullptr)
        sprites.flame->DrawOffsetTransformed(TruncateToInt(bx), TruncateToInt(by), angle, 3.0f, -3.0f,
                                             colour);
    if (sprites.glow != nullptr)
        sprites.glow->DrawOffsetScaled(TruncateToInt(ex), TruncateToInt(ey), 1.0f, 1.0f, colour);
}
