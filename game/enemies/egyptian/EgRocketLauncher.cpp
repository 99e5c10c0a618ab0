/*
 * A launcher that runs on a single timer: Update counts m_reload down and, once it has run out,
 * looks for a living ship that is near enough while the launcher is on screen. If all of that
 * holds, it restarts the timer and Launch fills in a rocket request for LaunchRocket. With no
 * target the timer stays run out, so a ship that comes into range is fired on at once.
 */
#include "game/enemies/egyptian/EgRocketLauncher.h"

#include "engine/core/FrameClock.h"
#include "engine/graphics/MVSprite.h"
#include "game/enemies/walkers/RocketLaunch.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

namespace
{
constexpr const char* kSprites[] = {"EG_RocketLauncher"};
} // namespace

CEgRocketLauncher::CEgRocketLauncher() : CGroundEnemy(kRadius) {}

int32_t CEgRocketLauncher::GetType()
{
    return kTypeEgRocketLauncher;
}

void CEgRocketLauncher::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    if (m_reload > 0.0f)
    {
        // The update that uses up the last of the reload still returns, so the launch comes at the
        // next one at the earliest.
        m_reload = static_cast<float>(m_reload - dt);
        return;
    }
    if (m_pLevel == nullptr)
        return;
    CWorldObject* ship = m_pLevel->GetPlayerShip();
    if (ship == nullptr || ship->m_health == -1 || !m_pLevel->IsOnScreen(this) ||
        !(m_pLevel->DistanceSquaredToPlayer(this) < kTriggerRangeSquared))
        return;
    m_reload = kReloadMs;
    Launch();
}

void CEgRocketLauncher::Launch()
{
    // Launch dereferences m_pLevel without a test and relies on Update having checked it.
    const SLaunchPoint at = LaunchPointOf(*this, 0.0f, kLaunchAhead);
    SRocketLaunch launch;
    launch.type = kTypeHeatSeekingRocket;
    launch.x = at.x;
    launch.y = at.y;
    launch.heading = m_angle + kHalfTurn;
    launch.owner = this;
    launch.power = kRocketPower;
    launch.dragFactor = kRocketDrag;
    launch.turnFactor = kRocketTurn;
    LaunchRocket(*m_pLevel, launch);
}

void CEgRocketLauncher::Draw()
{
    if (m_pLevel != nullptr)
        DrawTurned(Resources().Sprite(0).GetFrame(0));
}

CClassResources& CEgRocketLauncher::Resources()
{
    static CClassResources resources(kSprites);
    return resources;
}
