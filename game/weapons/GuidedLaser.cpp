/*
 * A shot picks a pattern, and each of its beams that finds a free slot deals its damage at once
 * inside StartBeam; what Update and Draw handle afterwards is just the fading picture. FireBeam
 * settles the angle before that trace, so an aimed beam is traced towards its target. Draw works
 * out the start and angle of aimed beams anew from the owner's present place, while the others
 * stay as fired.
 */
#include "game/weapons/GuidedLaser.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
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

// The entries are u, v, turn in radians and width. Width 1 marks a beam that aims itself, so its
// turn counts only when no target is found.
constexpr CBeamPlacement kLevel0[] = {{0, 0, 0, 1}};
constexpr CBeamPlacement kLevel1[] = {{15, -35, 0, 1}, {-15, -35, 0, 1}};
constexpr CBeamPlacement kLevel2[] = {{15, -35, -0.5f, 1}, {0, 0, 0, 3}, {-15, -35, 0.5f, 1}};
constexpr CBeamPlacement kLevel3[] = {{25, -40, -1, 1}, {-10, 0, 0, 3}, {10, 0, 0, 3}, {-25, -40, 1, 1}};
constexpr CBeamPlacement kLevel4[] = {{-15, -35, 0.2f, 1}, {15, -35, -0.2f, 1}};
// By level, with the toggle clear; level 4 with the toggle set fires the level-3 pattern.
constexpr std::span<const CBeamPlacement> kPatterns[] = {kLevel0, kLevel1, kLevel2, kLevel3, kLevel4};
} // namespace

bool CGuidedLaser::IsSpent()
{
    return !AnyAlive(m_beams);
}

void CGuidedLaser::Shoot()
{
    CWeapon::Shoot();
    PlayShotSound(Resources().Sound(0));
    for (const CBeamPlacement& b : NextPattern(kPatterns, kLevel3))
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
    // Slots are reused, so a lock left by an earlier beam has to be cleared.
    beam->locked = false;
    if (narrow)
        if (CWorldObject* target = level->FindNearestTarget(OwnersOpposingTeam(), start, kAimRange,
                                                            GetOwner(), nullptr, 0.0f, true))
        {
            // The x difference comes first because angle 0 points along +y: a target 30 pixels
            // away along +x gives a quarter turn.
            angle = std::atan2(target->m_x - start.x, target->m_y - start.y);
            beam->locked = true;
            // Copied before StartBeam, whose trace may damage the target.
            beam->targetX = target->m_x;
            beam->targetY = target->m_y;
        }
    beam->u = u;
    beam->v = v;
    StartBeam(*beam, start, angle, width, narrow, kTint);
}

void CGuidedLaser::Update()
{
    CProjectileGun::Update();
    AgeBeams(m_beams);
}

void CGuidedLaser::Draw()
{
    BeamSprites sprites;
    if (!GetBeamSprites(Resources().Sprite(0), sprites))
        return;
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
        // Alpha falls from 255 at age 0 to 127 at 250 and 0 at 500. The length and the end point
        // are still those traced when the beam was fired.
        DrawBeam(sprites, start, angle, b, static_cast<uint32_t>(TruncateToInt(255.0f - b.age * 0.51f)));
    }
}

CClassResources& CGuidedLaser::Resources()
{
    static CClassResources resources(kSpriteNames, kSoundNames);
    return resources;
}
