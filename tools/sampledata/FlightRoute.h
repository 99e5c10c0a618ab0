#pragma once

#include <cstdint>

namespace tools
{
// What a leg of a pilot's route through a sample level is for.
enum class FlightGoal : uint8_t
{
    Pass,  // fly through the centre of the leg's cell
    Hatch, // fetch the level's vortex hatch onto the tractor chain
    Hole,  // bring the carried hatch to the level's vortex hole and let it go there
    Gate,  // stay in the leg's cell, fighting what comes, until the nearest gate is open
    Hold,  // stay in the leg's cell, fighting what comes, until the level has ended
};

// One leg of the route, in the level's 64-pixel tile cells (x to the right, y
// downwards). The hatch and the hole are found in the level itself, so their legs
// need no cell. fire holds the trigger down along the leg, enemies or not.
struct FlightStep
{
    FlightGoal goal = FlightGoal::Pass;
    int32_t column = 0;
    int32_t row = 0;
    bool fire = false;
};
} // namespace tools
