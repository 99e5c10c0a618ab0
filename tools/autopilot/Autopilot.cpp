#include "tools/autopilot/Autopilot.h"

#include "engine/core/FrameClock.h"
#include "game/level/Level.h"
#include "game/manager/GameManager.h"
#include "game/objects/Gate.h"
#include "game/objects/GateButton.h"
#include "game/objects/VortexHole.h"
#include "game/player/PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools
{
namespace
{
constexpr float kCell = 64.0f;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kHoleType = 19;
constexpr float kShipClearance = 28.0f; // the hull and a little, kept off the walls
constexpr float kProbeStep = 8.0f;
constexpr float kCruise = 1.6f; // near the ship's top speed of about 1.85
constexpr float kTowing = 0.9f; // slow enough for the hatch to follow round corners
constexpr float kApproach = 0.7f;
constexpr float kFaceTolerance = 0.5f; // radians off the target that still thrust
constexpr float kHatchHover = 40.0f;   // above the hatch, within the chain's reach
constexpr float kHoleHover = 30.0f;    // the hatch this far above the hole closes it
constexpr float kHoleClimb = 60.0f;    // and comes in from the side this much higher
constexpr float kDropWindowX = 28.0f;
constexpr float kDropWindowY = 90.0f;

float Heading(float dx, float dy)
{
    return std::atan2(dx, dy);
}

// The turn from a to b, in (-pi, pi].
float TurnBetween(float a, float b)
{
    return std::remainder(b - a, 2.0f * kPi);
}

float CellCentre(int32_t cell)
{
    return (static_cast<float>(cell) + 0.5f) * kCell;
}

int32_t CellOf(float pixel)
{
    return static_cast<int32_t>(std::floor(pixel / kCell));
}

// The gate nearest to a point.
const CGate* NearestGate(CLevel& level, float x, float y)
{
    const CGate* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (CWorldObject* object = level.GetListHead(0); object != nullptr; object = object->m_pNext)
        if (const auto* gate = dynamic_cast<const CGate*>(object))
        {
            const float distance = std::hypot(gate->m_x - x, gate->m_y - y);
            if (nearest == nullptr || distance < nearestDistance)
            {
                nearest = gate;
                nearestDistance = distance;
            }
        }
    return nearest;
}

CVortexHole* FindHole(CLevel& level)
{
    for (CWorldObject* object = level.GetListHead(0); object != nullptr; object = object->m_pNext)
        if (object->GetType() == kHoleType)
            return static_cast<CVortexHole*>(object);
    return nullptr;
}
} // namespace

Autopilot::Autopilot(std::span<const FlightStep> route) : m_route(route.begin(), route.end()) {}

bool Autopilot::IsClear(CLevel& level, float x0, float y0, float x1, float y1, float halfWidth)
{
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::hypot(dx, dy);
    const int32_t steps = std::max(1, static_cast<int32_t>(length / kProbeStep));
    // The side lines run halfWidth off the centre line, square to it.
    const float sideX = length > 0.0f ? -dy / length * halfWidth : 0.0f;
    const float sideY = length > 0.0f ? dx / length * halfWidth : 0.0f;
    for (int32_t i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float x = x0 + dx * t;
        const float y = y0 + dy * t;
        const int32_t lines = halfWidth > 0.0f ? 3 : 1;
        for (int32_t line = 0; line < lines; ++line)
        {
            const float side = line == 0 ? 0.0f : line == 1 ? 1.0f : -1.0f;
            if (level.IsWallAt(static_cast<int32_t>(std::floor(x + side * sideX)),
                               static_cast<int32_t>(std::floor(y + side * sideY))))
                return false;
        }
    }
    return true;
}

int32_t Autopilot::TurnTowards(float heading, float angularSpeed, float dx, float dy)
{
    const float error = TurnBetween(heading, Heading(dx, dy));
    // A held turn first speeds the turn up, then turns by it: the step the next frame takes.
    const double dt = FrameClock().FrameTimeMs();
    double speed = std::fabs(angularSpeed);
    if (speed < CPlayerShip::kMaxTurnSpeed)
        speed += dt * 0.001 * 6.0;
    const auto step = static_cast<float>(dt * 0.001 * speed * kPi);
    if (std::fabs(error) <= step * 0.5f)
        return 0;
    return error > 0.0f ? kHoldLeft : kHoldRight;
}

int32_t Autopilot::Decide(CLevel& level)
{
    auto* ship = static_cast<CPlayerShip*>(level.GetPlayerShip());
    if (ship == nullptr || ship->m_health == -1)
        return 0;
    const SBlockedGrid grid = level.GetBlockedGrid();
    if (grid.cells.data() != m_tracedGrid)
    {
        m_tracer.Init(grid.cells, grid.width, grid.height);
        m_tracedGrid = grid.cells.data();
    }

    Target target;
    while (!IsDone() && LegTarget(level, *ship, target))
        ++m_leg;
    if (IsDone())
        return 0;
    const FlightStep& leg = m_route[m_leg];
    int32_t held = leg.fire ? kHoldFire : 0;

    CWorldObject* enemy = EnemyInSight(level, *ship);
    if (enemy != m_foe)
    {
        m_foe = enemy;
        m_foeMs = 0.0;
    }
    else if (enemy != nullptr)
    {
        m_foeMs += FrameClock().FrameTimeMs();
        // One it cannot hit or bring down in that time (behind cover, too tough) is
        // left alone, so that the flight goes on.
        if (m_foeMs > kFightLimitMs)
        {
            m_passed.push_back(enemy);
            m_foe = nullptr;
            enemy = nullptr;
        }
    }
    const bool towing = ship->GetCarriedHatch() != nullptr;
    if (enemy != nullptr && towing)
    {
        // With the hatch in tow it flies on, a moving target, and fires whenever the
        // enemy happens to be ahead.
        if (std::fabs(TurnBetween(ship->m_angle, Heading(enemy->m_x - ship->m_x, enemy->m_y - ship->m_y))) <
            2.0f * kAimTolerance)
            held |= kHoldFire;
    }
    else if (enemy != nullptr)
    {
        // Stand and shoot: the turn only, so that the ship drifts to a stop meanwhile.
        const float dx = enemy->m_x - ship->m_x;
        const float dy = enemy->m_y - ship->m_y;
        held |= TurnTowards(ship->m_angle, ship->m_angularSpeed, dx, dy);
        if (std::fabs(TurnBetween(ship->m_angle, Heading(dx, dy))) < kAimTolerance)
            held |= kHoldFire;
        return held;
    }

    Waypoint(level, *ship, target);
    held |= Steer(*ship, target);
    if (leg.goal == FlightGoal::Hole && ship->GetCarriedHatch() != nullptr)
    {
        const CWorldObject* hatch = level.GetHatch();
        const CVortexHole* hole = FindHole(level);
        if (hatch != nullptr && hole != nullptr && std::fabs(hatch->m_x - hole->m_x) < kDropWindowX &&
            hatch->m_y < hole->m_y && hole->m_y - hatch->m_y < kDropWindowY)
            held |= kHoldDropHatch;
    }
    return held;
}

bool Autopilot::LegTarget(CLevel& level, CPlayerShip& ship, Target& target)
{
    const FlightStep& leg = m_route[m_leg];
    const bool towing = ship.GetCarriedHatch() != nullptr;
    const CWorldObject* hatch = level.GetHatch();
    auto fetchHatch = [&]
    {
        target.x = hatch->m_x;
        target.y = hatch->m_y - kHatchHover;
        target.speed = kApproach;
    };
    switch (leg.goal)
    {
    case FlightGoal::Pass:
        target.x = CellCentre(leg.column);
        target.y = CellCentre(leg.row);
        target.speed = towing ? kTowing : kCruise;
        return std::hypot(target.x - ship.m_x, target.y - ship.m_y) < kPassRadius;
    case FlightGoal::Hatch:
        if (towing || hatch == nullptr)
            return true;
        fetchHatch();
        return false;
    case FlightGoal::Hole:
    {
        const CVortexHole* hole = FindHole(level);
        if (hole == nullptr || hole->IsClosed() || hatch == nullptr)
            return true;
        if (!towing)
        {
            // Let go too early, or knocked off: fetch it again once it can hook on.
            fetchHatch();
            return false;
        }
        // Where the ship must be for the hatch, hanging as it does now, to come down
        // just above the hole; from the side it comes in high, clear of the hole's ledge.
        const bool over = std::fabs(hatch->m_x - hole->m_x) < static_cast<float>(CVortexHole::kHalfWidth);
        const float hover = over ? kHoleHover : kHoleHover + kHoleClimb;
        target.x = ship.m_x + (hole->m_x - hatch->m_x);
        target.y = ship.m_y + (hole->m_y - hover - hatch->m_y);
        target.speed = kApproach;
        return false;
    }
    case FlightGoal::Gate:
    {
        target.x = CellCentre(leg.column);
        target.y = CellCentre(leg.row);
        target.speed = kApproach;
        const CGate* gate = NearestGate(level, target.x, target.y);
        return gate == nullptr || gate->GetState() == GateState::Open;
    }
    case FlightGoal::Hold:
        target.x = CellCentre(leg.column);
        target.y = CellCentre(leg.row);
        target.speed = kApproach;
        return false;
    }
    return true;
}

void Autopilot::Waypoint(CLevel& level, const CPlayerShip& ship, Target& target)
{
    if (IsClear(level, ship.m_x, ship.m_y, target.x, target.y, kShipClearance))
    {
        m_plan.clear();
        return;
    }
    const SGridCell goal{CellOf(target.x), CellOf(target.y)};
    auto visible = [&](const SGridCell& cell)
    { return IsClear(level, ship.m_x, ship.m_y, CellCentre(cell.x), CellCentre(cell.y), kShipClearance); };
    // The route is kept while the ship can see a cell of it: traced again from every
    // cell the ship enters, a greedy route may turn back and forth between two ways.
    for (int32_t attempt = 0; attempt < 2; ++attempt)
    {
        if (attempt == 1 || m_plan.empty() || m_planGoal != goal)
        {
            m_tracer.m_start = SGridCell{CellOf(ship.m_x), CellOf(ship.m_y)};
            m_tracer.m_goal = goal;
            m_tracer.FindPath();
            m_plan.assign(m_tracer.m_cells, m_tracer.m_cells + std::max(0, m_tracer.m_count));
            m_planGoal = goal;
        }
        // The farthest cell in plain sight; the ones before it are behind the ship.
        for (size_t i = m_plan.size(); i-- > 0;)
            if (visible(m_plan[i]))
            {
                m_plan.erase(m_plan.begin(), m_plan.begin() + static_cast<std::ptrdiff_t>(i));
                target.x = CellCentre(m_plan.front().x);
                target.y = CellCentre(m_plan.front().y);
                return;
            }
    }
    // Scraping a corner, nothing in sight: the route's first cell is next door.
    if (!m_plan.empty())
    {
        target.x = CellCentre(m_plan.front().x);
        target.y = CellCentre(m_plan.front().y);
    }
}

CWorldObject* Autopilot::EnemyInSight(CLevel& level, const CPlayerShip& ship) const
{
    CWorldObject* nearest = nullptr;
    float nearestDistance = kFightRange;
    for (CWorldObject* object = level.GetListHead(0); object != nullptr; object = object->m_pNext)
    {
        // Buttons stand indestructible; a shot presses one, and a pressed one is done with.
        const auto* button = dynamic_cast<const CGateButton*>(object);
        if (object->GetTeam() != 1 || (button == nullptr && object->m_health <= 0) ||
            (button != nullptr && button->IsPressed()) || !level.IsOnScreen(object))
            continue;
        if (std::find(m_passed.begin(), m_passed.end(), object) != m_passed.end())
            continue;
        const float dx = object->m_x - ship.m_x;
        const float dy = object->m_y - ship.m_y;
        const float distance = std::hypot(dx, dy);
        if (distance >= nearestDistance || distance <= 0.0f)
            continue;
        // Up to the enemy's hull: ground enemies stand on or in the walls.
        const float reach = std::max(0.0f, (distance - kCell * 0.5f) / distance);
        if (IsClear(level, ship.m_x, ship.m_y, ship.m_x + dx * reach, ship.m_y + dy * reach, 0.0f))
        {
            nearest = object;
            nearestDistance = distance;
        }
    }
    return nearest;
}

int32_t Autopilot::Steer(const CPlayerShip& ship, const Target& target)
{
    const float dx = target.x - ship.m_x;
    const float dy = target.y - ship.m_y;
    const float distance = std::hypot(dx, dy);
    if (distance < 1.0f)
        return 0;
    // The velocity wanted: towards the target, as fast as the ship can still shed
    // before it (its damping stops it from full speed in about 70 pixels).
    const float allowed = std::min(target.speed, 0.1f + distance * 0.012f);
    const float wantX = dx / distance * allowed;
    const float wantY = dy / distance * allowed;
    // Pointing past the wanted velocity by the drift takes the drift out as it flies.
    const float aimX = 2.0f * wantX - ship.m_velocityX;
    const float aimY = 2.0f * wantY - ship.m_velocityY;
    int32_t held = TurnTowards(ship.m_angle, ship.m_angularSpeed, aimX, aimY);
    if (std::fabs(TurnBetween(ship.m_angle, Heading(aimX, aimY))) < kFaceTolerance)
    {
        const float gain = (wantX - ship.m_velocityX) * std::sin(ship.m_angle) +
                           (wantY - ship.m_velocityY) * std::cos(ship.m_angle);
        if (gain > 0.0f)
            held |= kHoldForward;
        else if (gain < -0.4f)
            held |= kHoldBackward;
    }
    return held;
}

void PressBindings(CGameManager& game, std::span<const int32_t> keys, int32_t held, int32_t& wasHeld)
{
    for (size_t b = 0; b < keys.size() && b < 31; ++b)
    {
        const int32_t bit = 1 << b;
        if ((held & bit) != 0)
            game.OnKeyDown(keys[b]);
        else if ((wasHeld & bit) != 0)
            game.OnKeyUp(keys[b]);
    }
    wasHeld = held;
}
} // namespace tools
