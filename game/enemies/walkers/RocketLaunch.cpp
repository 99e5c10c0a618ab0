/*
 * Creates a rocket from a launch description and computes where on the launcher it starts.
 * LaunchRocket places the object first, then overrides only the settings the description supplies.
 */
#include "game/enemies/walkers/RocketLaunch.h"

#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"
#include "game/weapons/Rockets.h"

#include <cmath>

SLaunchPoint LaunchPointOf(const CWorldObject& owner, float offsetX, float offsetY)
{
    const float s = std::sin(owner.m_angle);
    const float c = std::cos(owner.m_angle);
    // At angle 0 an offset of (10, 20) lands 10 left of the owner and 20 below it.
    return SLaunchPoint{owner.m_x + s * offsetY - c * offsetX, owner.m_y + c * offsetY + s * offsetX};
}

CWorldObject* LaunchRocket(IObjectLevel& level, const SRocketLaunch& launch)
{
    CWorldObject* rocket = nullptr;
    if (!launch.append)
        rocket = level.SpawnObject(launch.type, launch.x, launch.y);
    else if ((rocket = level.CreateObject(launch.type)) != nullptr)
    {
        // The position is set before Init, so that Init already finds the rocket in place.
        rocket->m_x = launch.x;
        rocket->m_y = launch.y;
        level.AddObject(rocket, false);
        rocket->Init();
    }
    if (rocket == nullptr)
        return nullptr;
    // Set after initialisation, so that Init cannot overwrite it. An object that is not a CRocket
    // gets this heading and nothing more.
    rocket->m_angle = launch.heading;
    auto* armed = dynamic_cast<CRocket*>(rocket);
    if (armed == nullptr)
        return rocket;
    if (launch.owner != nullptr)
    {
        armed->m_team = launch.owner->GetTeam();
        armed->SetShooter(launch.owner);
    }
    // Zero is a real setting here; only negative values keep the class's own.
    if (launch.power >= 0)
        armed->m_power = launch.power;
    if (auto* seeker = dynamic_cast<CHeatSeekingRocket*>(rocket))
    {
        if (launch.dragFactor >= 0.0f)
            seeker->m_dragFactor = launch.dragFactor;
        if (launch.turnFactor >= 0.0f)
            seeker->m_turnFactor = launch.turnFactor;
    }
    return rocket;
}
