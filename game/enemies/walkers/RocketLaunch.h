#pragma once

#include <cstdint>

class CWorldObject;
class IObjectLevel;

// One rocket an enemy sends off: where it starts, the heading it is given (the rocket
// flies along its own convention of that angle) and what it is armed with. Unset tuning
// keeps the rocket class's own value.
struct SRocketLaunch
{
    int32_t type = 0; // a rocket type id (the plain or the heat-seeking rocket)
    float x = 0.0f;
    float y = 0.0f;
    float heading = 0.0f;
    CWorldObject* owner = nullptr; // the launcher: the rocket's team and the one it spares
    int32_t power = -1;            // -1: the class's power
    float dragFactor = -1.0f;      // heat-seeking rockets only; below 0: the class's
    float turnFactor = -1.0f;      // heat-seeking rockets only; below 0: the class's
    bool append = false;           // at the end of its list (it then flies this frame), not the front
};

// Where an owner of position (x, y) and angle a puts a launch offset (ox, oy) of its
// frame: (x + sin a oy - cos a ox, y + cos a oy + sin a ox).
struct SLaunchPoint
{
    float x;
    float y;
};
SLaunchPoint LaunchPointOf(const CWorldObject& owner, float offsetX, float offsetY);

// Spawns the rocket of launch into level (at the front of its list, or its end when the
// launch says so; initialised) with the owner's team and the owner as its shooter; the
// rocket, or null when the level makes none of that type.
CWorldObject* LaunchRocket(IObjectLevel& level, const SRocketLaunch& launch);
