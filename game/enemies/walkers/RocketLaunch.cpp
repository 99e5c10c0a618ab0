#include "game/enemies/walkers/RocketLaunch.h"

#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"

#include <cmath>

SLaunchPoint LaunchPointOf(const CWorldObject& owner, float offsetX, float offsetY)
{
    const float s = std::sin(owner.m_angle);
    const float c = std::cos(owner.m_angle);
    return SLaunchPoint{owner.m_x + s * offsetY - c * offsetX, owner.m_y + c * offsetY + s * offsetX};
}

CWorldObject* LaunchRocket(IObjectLevel& level, const SRocketLaunch& launch)
{
    CWorldObject* rocket = nullptr;
    if (!launch.atListEnd)
        rocket = level.SpawnObject(launch.type, launch.x, launch.y);
    else if ((rocket = level.CreateObject(launch.type)) != nullptr)
    {
        rocket->m_x = launch.x;
        rocket->m_y = launch.y;
        level.AddObject(rocket, false);
        rocket->Init();
    }
    if (rocket == nullptr)
        return nullptr;
    rocket->m_angle = launch.heading;
    // SEAM: the rocket classes' team, shooter, power and homing tuning are set here once
    // they are in this build.
    return rocket;
}
