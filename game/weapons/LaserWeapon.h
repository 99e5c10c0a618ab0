#pragma once

#include "game/weapons/ProjectileGun.h"
#include "platform/render/RenderTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

// One beam of a laser's firing pattern: at point (u to the right, v forward) of the
// owner's frame, the owner's heading turned by turn (radians, positive to the left),
// width times the strip of the class sprite wide.
struct CBeamPlacement
{
    float u;
    float v;
    float turn;
    float width;
};

// What a laser keeps of a beam it fired, while the beam fades out.
struct CLaserBeam
{
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    float angle = 0.0f;
    // ms; kept in fractions of a millisecond, so that a beam fades out in its 500 ms
    // whatever the frame time.
    float age = 0.0f;
    bool alive = false;
    float width = 0.0f; // times the strip of the class sprite, set at the shot
    float length = 0.0f;
};

// The base of the instant-hit lasers: a shot traces each beam of its pattern at once in
// 5-pixel steps up to 800 pixels, damages what the beam crosses, leaves a small
// explosion where it ends and then only shows the beam fading out for 500 ms. Narrow
// beams stop at the first object they damage; wide ones go on through every object on
// their line, each damaged once. Beams hit the opponents of the owner's current team.
// The upper levels fire faster and deal less a hit.
class CLaserWeapon : public CProjectileGun
{
public:
    static constexpr float kStep = 5.0f;       // px between two samples of a trace
    static constexpr float kRange = 800.0f;    // px
    static constexpr float kBeamLife = 500.0f; // ms a beam is shown

    // The base step, then at level 4 the cool-down becomes 250 ms and the pre-shot delay
    // 50 ms (with their countdowns).
    void Upgrade() override;
    // The base step, then below level 4 the cool-down becomes 500 ms and the pre-shot
    // delay 100 ms again.
    void Downgrade() override;

    // What one hit deals at the current level: the power at levels 0 and 1, the power
    // over level x 0.5 above (truncated).
    int32_t BeamDamage() const;

    // Where a trace ended and how long it was.
    struct Trace
    {
        Vec2 end;
        float length;
    };
    // Traces a beam from start along angle: it stops in a wall, at the first object a
    // narrow beam damages, or once 800 px are covered; every object of the owner's
    // opponents it meets takes BeamDamage (force 0.5) where it was met. A small
    // explosion of tint is left at the end.
    Trace TraceBeam(Vec2 start, float angle, bool narrow, uint32_t tint);

protected:
    // The strip across the beam in both lasers' pictures, stretched along the beam.
    static constexpr platform::RectI kStripRect{8, 16, 22, 17};

    // What a beam is drawn with: the class sprite's strip and the ship's flame and glow.
    struct BeamSprites
    {
        CSprite* strip = nullptr;
        CSprite* flame = nullptr;
        CSprite* glow = nullptr;
    };

    CLaserWeapon();

    // The pattern of this shot, by level from patterns; at level 4 every shot inverts the
    // toggle and, when it is set, fires toggled instead.
    std::span<const CBeamPlacement> NextPattern(const std::span<const CBeamPlacement> (&patterns)[5],
                                                std::span<const CBeamPlacement> toggled);
    // Makes beam alive and new, from start along angle width wide, and traces it (see
    // TraceBeam) to keep its end and length.
    void StartBeam(CLaserBeam& beam, Vec2 start, float angle, float width, bool narrow, uint32_t tint);
    // Ages every live beam of pool by the frame time; past kBeamLife a beam is gone.
    template <typename T, size_t N> static void AgeBeams(T (&pool)[N])
    {
        const double dt = FrameTime();
        for (CLaserBeam& beam : pool)
        {
            if (!beam.alive)
                continue;
            beam.age = static_cast<float>(beam.age + dt);
            if (beam.age > kBeamLife)
                beam.alive = false;
        }
    }
    // The strip (the first frame of the class sprite strip) with the ship's flame and
    // glow; false without the strip or a level, when nothing is drawn.
    bool GetBeamSprites(const CMVSprite& strip, BeamSprites& sprites) const;
    // Draws a beam from start along angle to its end, in white of alpha: the strip
    // stretched over its length, the ship's flame at the start and glow at the end. A
    // beam whose start or end has no screen position is not drawn.
    void DrawBeam(const BeamSprites& sprites, Vec2 start, float angle, const CLaserBeam& beam,
                  uint32_t alpha) const;

    // Inverted by every level-4 shot, whose pattern it picks; false at construction.
    bool m_toggle = false;
};
