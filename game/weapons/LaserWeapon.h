#pragma once

#include "game/weapons/ProjectileGun.h"

#include <cstdint>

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
    CLaserWeapon();

    // Inverted by every level-4 shot, whose pattern it picks; false at construction.
    bool m_toggle = false;
};
