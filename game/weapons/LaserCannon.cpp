/*
 * Each shot hands its pattern to FireBeam beam by beam, and StartBeam traces the beam and deals
 * its damage on the spot. The slots in m_beams then serve only to draw the fading picture, which
 * Update ages.
 */
#include "game/weapons/LaserCannon.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"

#include <span>

namespace
{
// A copy of its own of the laser turret's picture; the ship's "ShipFlame" and "Glow"
// are drawn too.
constexpr const char* kSpriteNames[] = {"LaserGun"};
constexpr const char* kSoundNames[] = {"Laser13.wav"};

// The entries are u, v, turn in radians and width; width 2 counts as narrow and stops at the first
// object, width 4 passes through.
constexpr CBeamPlacement kLevel0[] = {{0, 0, 0, 2}};
constexpr CBeamPlacement kLevel1[] = {{15, -35, 0, 2}, {-15, -35, 0, 2}};
constexpr CBeamPlacement kLevel2[] = {{0, 0, 0, 4}};
constexpr CBeamPlacement kLevel3[] = {{15, -35, 0, 2}, {0, 0, 0, 4}, {-15, -35, 0, 2}};
// The level-3 pattern with its outer beams turned by half a radian. Together with the two beams of
// kLevel1 it fills exactly the five slots.
constexpr CBeamPlacement kLevel4Toggled[] = {{15, -35, 0.5f, 2}, {0, 0, 0, 4}, {-15, -35, -0.5f, 2}};
// By level, with the toggle clear; level 4 has its toggled pattern.
constexpr std::span<const CBeamPlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel3, kLevel1};
} // namespace

bool CLaserCannon::IsSpent()
{
    return !AnyAlive(m_beams);
}

void CLaserCannon::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    for (const CBeamPlacement& b : NextPattern(kPatterns, kLevel4Toggled))
        FireBeam(b.u, b.v, b.turn, b.width);
}

// With no free slot the beam is left out along with its damage, as the trace happens inside
// StartBeam.
void CLaserCannon::FireBeam(float u, float v, float turn, float width)
{
    CLaserBeam* beam = FirstFree(m_beams);
    if (beam != nullptr)
        StartBeam(*beam, OwnerFramePoint(u, v), OwnerAngle() + turn, width, width == kNarrow, kTint);
}

void CLaserCannon::Update()
{
    CProjectileGun::Update();
    AgeBeams(m_beams);
}

void CLaserCannon::Draw()
{
    BeamSprites sprites;
    if (!GetBeamSprites(Resources().Sprite(0), sprites))
        return;
    AdditiveBlend additive;
    for (const CLaserBeam& b : m_beams)
    {
        if (!b.alive)
            continue;
        const auto age = static_cast<uint32_t>(TruncateToInt(b.age));
        // Integer arithmetic: age 250 gives 255 - 127 = 128, and age 500 gives 0.
        DrawBeam(sprites, {b.startX, b.startY}, b.angle, b, 255u - age * 255u / 500u);
    }
}

CClassResources& CLaserCannon::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
