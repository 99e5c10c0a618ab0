#pragma once

#include "game/enemies/walkers/GridPathTracer.h"
#include "tools/sampledata/FlightRoute.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CGameManager;
class CLevel;
class CPlayerShip;
class CWorldObject;

namespace tools
{
// The game's control bindings as the autopilot holds them (bit n of a held set is
// binding n, the order of the game manager's key bindings).
enum AutopilotBinding : int32_t
{
    kHoldLeft = 1 << 0,
    kHoldRight = 1 << 1,
    kHoldForward = 1 << 2,
    kHoldBackward = 1 << 3,
    kHoldFire = 1 << 4,
    kHoldDropItem = 1 << 5,
    kHoldDropHatch = 1 << 6,
    kHoldNextItem = 1 << 7,
};

// A closed-loop pilot for the recorded flights (the whole-level replay, the attract
// mode's demo): every frame it looks at the ship and the level as they are and
// decides which bindings a player would hold, so that the flight keeps working at any
// frame time and after a change to the level or to the ship's handling.
//
// It flies its route leg by leg: it turns towards the leg's target, thrusts while it
// faces it and is slower than the distance left allows, and backs off when too fast.
// A target hidden behind walls is reached over the tile grid's route from the game's
// path tracer, through the farthest cell of that route in plain sight. An enemy in
// plain sight and in range is turned to and shot at before the flight goes on, for a
// few seconds at most; a pressed gate button is no longer shot at.
//
// Decide reads only the level's state, so the same level, frame clock and random seed
// give the same bindings frame for frame. Main thread only.
class Autopilot
{
public:
    static constexpr float kPassRadius = 48.0f;     // a Pass leg's cell counts as reached
    static constexpr float kFightRange = 420.0f;    // enemies nearer than this are fought
    static constexpr float kAimTolerance = 0.12f;   // radians off an enemy that still hit it
    static constexpr double kFightLimitMs = 6000.0; // an enemy fought longer is passed by

    explicit Autopilot(std::span<const FlightStep> route);

    // The bindings to hold through the coming update of the level. With no ship, or a
    // ship waiting to respawn, nothing is held.
    int32_t Decide(CLevel& level);

    // The leg being flown; the route's length once every leg is done.
    size_t Leg() const { return m_leg; }
    bool IsDone() const { return m_leg >= m_route.size(); }

    // Whether a body of the given half-width fits along the straight line between the
    // two points without touching a solid tile.
    static bool IsClear(CLevel& level, float x0, float y0, float x1, float y1, float halfWidth);
    // The held turn that brings heading towards the direction of (dx, dy), or none when
    // the next turn step would overshoot by more than it corrects. angularSpeed is the
    // ship's, which sets how far a step turns.
    static int32_t TurnTowards(float heading, float angularSpeed, float dx, float dy);

private:
    struct Target
    {
        float x = 0.0f;
        float y = 0.0f;
        float speed = 0.0f; // the ship's top speed towards it, in its velocity units
    };

    bool LegTarget(CLevel& level, CPlayerShip& ship, Target& target);
    void Waypoint(CLevel& level, const CPlayerShip& ship, Target& target);
    CWorldObject* EnemyInSight(CLevel& level, const CPlayerShip& ship) const;
    static int32_t Steer(const CPlayerShip& ship, const Target& target);

    std::vector<FlightStep> m_route;
    size_t m_leg = 0;
    CGridPathTracer m_tracer;
    std::vector<SGridCell> m_plan; // the cells still ahead on the way to m_planGoal
    SGridCell m_planGoal;
    const uint8_t* m_tracedGrid = nullptr;     // the grid the tracer was given
    const CWorldObject* m_foe = nullptr;       // the enemy fought now, compared only
    double m_foeMs = 0.0;                      // how long it has been fought
    std::vector<const CWorldObject*> m_passed; // enemies given up on, compared only
};

// Hands a held set to the game manager as the main loop does with the keyboard: every
// binding held is pressed again on each pass, one let go is released once. keys are
// the key codes of the bindings; wasHeld is the previous pass's set, updated.
void PressBindings(CGameManager& game, std::span<const int32_t> keys, int32_t held, int32_t& wasHeld);
} // namespace tools
