/*
 * Flies an enemy ship by turning its current situation into thrust and heading, then into
 * movement. Each Update normalises the angle, lets Steer choose a state and adjust m_angle and
 * m_thrust, lets Fly turn thrust into velocity, reverses velocity at walls, and only then moves
 * the ship. m_pCurrentPoint ties planning to steering: it borrows a point from m_patrolRoute or
 * m_plannedRoute, so code that clears either list must also replace or null it. Init must follow
 * the loading of the patrol route, because it starts the ship on that route's first point.
 */
#include "game/enemies/walkers/PathFollower.h"

#include "engine/core/DetailSettings.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "game/objects/GameRandom.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"

#include <algorithm>
#include <cmath>

namespace
{
// The game's single-precision angle constants.
constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415925f;
constexpr float kWrapTurn = 6.283185f;
constexpr float kTiny = 1.1920929e-7f;

constexpr double kThrustPerMs = 0.001 * 0.4;
constexpr double kGlowPerMs = 0.001 * 255.0;
constexpr double kSpeedPerMs = 0.001 * 200.0; // k: the frame's step factor
constexpr double kDrag = 0.04;
constexpr double kVelocityDrag = 0.85;
constexpr double kGlowFade = 0.008;
constexpr double kSink = 0.014285714;
constexpr double kTurnPerMs = 0.004;
constexpr float kMinTurn = 0.01f;
constexpr float kBrakeShare = 0.75f;
constexpr double kMoveShare = 0.75;
constexpr float kCoasting = 0.001f;
constexpr float kProbe = 22.0f;
constexpr int32_t kSplinters = 5;
constexpr float kPushForce = 0.1f;
constexpr float kCellsPerPixel = 0.015625f;
constexpr float kCellSize = 64.0f;

// The steps are 20, 10 and 5 degrees in radians, so a full turn has 18, 36 or 72 distinct
// headings.
float RotationStepForDetail(int32_t detail)
{
    if (detail == 0)
        return 0.3490658f;
    if (detail == 1)
        return 0.1745329f;
    return 0.0872665f;
}

// One correction is enough for BearingTo: atan2 lies within half a turn of zero and the angle in
// [0, 2 pi), so their difference stays above -3 pi. For example, -4.0 becomes about 2.283.
float WrapOnce(float bearing)
{
    if (bearing > kPi)
        bearing -= kWrapTurn;
    else if (bearing < -kPi)
        bearing += kWrapTurn;
    return bearing;
}

float Distance(float dx, float dy)
{
    return std::sqrt(dx * dx + dy * dy);
}
} // namespace

CPathFollower::CPathFollower() : m_rotationStep(RotationStepForDetail(g_graphicsDetail))
{
    m_radius = kRadius;
    m_radiusSquared = kRadius * kRadius;
}

CPathFollower::~CPathFollower() = default;

bool CPathFollower::Damage(int32_t amount, Vec2* point, float force)
{
    // The knock-back and the damage tally below happen whatever the base returns; its answer is
    // only passed on to the caller.
    const bool taken = CWorldObject::Damage(amount, point, force);
    // Without a point the hit comes from the ship's own position, so dx and dy are zero and the
    // velocity stays as it is.
    const Vec2 from = point != nullptr ? *point : Vec2{m_x, m_y};
    float dx = m_x - from.x;
    float dy = m_y - from.y;
    if (dx != 0.0f || dy != 0.0f)
    {
        // Squaring can overflow to infinity or underflow to zero, and the negated comparison also
        // catches NaN. Dividing by such a length would spoil the velocity for good.
        const float length = Distance(dx, dy);
        // A point beyond any real distance gives no direction to be knocked in.
        if (!(length > 0.0f) || !std::isfinite(length))
        {
            dx = 0.0f;
            dy = 0.0f;
        }
        else
        {
            dx /= length;
            dy /= length;
        }
    }
    // A negative product means the ship moves towards the hit on this axis. With dx = 1, velocity
    // -3 and force 2, the velocity first becomes 3 and then 5, so the push is not spent on
    // cancelling the approach.
    if (m_velocityX * dx < 0.0f)
        m_velocityX = -m_velocityX;
    if (m_velocityY * dy < 0.0f)
        m_velocityY = -m_velocityY;
    // A negative amount cast to unsigned would become huge and exceed the dodge tolerance at once.
    if (amount > 0)
        m_damageTaken += static_cast<uint32_t>(amount);
    m_velocityX += dx * force;
    m_velocityY += dy * force;
    return taken;
}

void CPathFollower::OnDestroyed()
{
    CWorldObject::OnDestroyed();
    // release empties m_pWeapon before the holder receives the pointer, so the ship's destructor
    // does not delete the weapon too. Without a level the ship keeps ownership.
    if (m_pLevel != nullptr)
        m_pLevel->GetLeftovers().AdoptWeapon(m_pWeapon.release());
}

void CPathFollower::Init()
{
    CWorldObject::Init();
    m_thrust = 0.0f;
    m_velocityX = 0.0f;
    m_velocityY = 0.0f;
    m_damageFx.Bind(m_pLevel, this);
    m_glow = 0;
    m_state = kPathPatrol;
    m_damageTaken = 0;
    m_dodgeCountdown = 0;
    m_routeTimer = 0.0f;
    // This may delete the point m_pCurrentPoint refers to; the pointer is set anew further down
    // before anything reads it.
    m_plannedRoute.Clear();
    const SBlockedGrid grid = m_pLevel != nullptr ? m_pLevel->GetBlockedGrid() : SBlockedGrid{};
    KeepPatrolInsideMap(grid);
    m_pCurrentPoint = m_patrolRoute.First();
    m_tracer.Init(grid.cells, grid.width, grid.height);
}

void CPathFollower::KeepPatrolInsideMap(const SBlockedGrid& grid)
{
    // A point off the map could never be reached, and the ship would chase it into the
    // wall that surrounds every level.
    if (grid.width <= 0 || grid.height <= 0)
        return;
    // Grid sizes are in cells and points in pixels: a map 100 cells wide ends at 6400, so a point
    // at x = 7000 moves to 6400 and one at -20 moves to 0.
    const float right = static_cast<float>(grid.width) * kCellSize;
    const float bottom = static_cast<float>(grid.height) * kCellSize;
    for (SPathPoint* point = m_patrolRoute.First(); point != nullptr; point = point->next)
    {
        point->x = std::clamp(point->x, 0.0f, right);
        point->y = std::clamp(point->y, 0.0f, bottom);
    }
}

void CPathFollower::Reset()
{
    CWorldObject::Reset();
    m_patrolRoute.Clear();
    m_plannedRoute.Clear();
    // Both lists have just freed their points, so the borrowed pointer must go with them.
    m_pCurrentPoint = nullptr;
    m_glow = 0;
    m_routeTimer = 0.0f;
}

bool CPathFollower::Save(CGameFile* file)
{
    // The base record comes first and the route second; Load reads in the same order, and a failed
    // base record stops either before the route.
    return CWorldObject::Save(file) && m_patrolRoute.Save(file);
}

bool CPathFollower::Load(CGameFile* file)
{
    return CWorldObject::Load(file) && m_patrolRoute.Load(file);
}

// Thrust has no explicit cap: it gains 0.0004 per ms while drag in Fly takes 0.008 of it per ms,
// so steady acceleration levels off near 0.05. The glow may step past kMaxGlow here; Fly trims it
// in the same Update.
void CPathFollower::Accelerate(double dt)
{
    m_thrust = static_cast<float>(m_thrust + dt * kThrustPerMs);
    if (m_glow < kMaxGlow)
        m_glow = TruncateToInt(m_glow + dt * kGlowPerMs);
}

void CPathFollower::Brake(double dt)
{
    // Thrust may fall below zero, which pushes the ship backwards along its heading.
    m_thrust = static_cast<float>(m_thrust - dt * kThrustPerMs);
}

void CPathFollower::Fire()
{
    if (m_pWeapon)
        m_pWeapon->Fire();
}

CWeapon* CPathFollower::Arm(int32_t weaponId, float mountX, float mountY)
{
    SetWeapon(CreateWeapon(weaponId), mountX, mountY);
    return m_pWeapon.get();
}

void CPathFollower::SetWeapon(CWeapon* weapon, float mountX, float mountY)
{
    // The previous weapon is deleted here, so the argument must not be the weapon already held,
    // and pointers obtained from GetWeapon earlier become invalid.
    m_pWeapon.reset(weapon);
    if (m_pWeapon)
        m_pWeapon->Attach(this, mountX, mountY);
}

void CPathFollower::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);

    // Into [0, 2 pi) whatever the file held, so that world ships pick a picture inside
    // their tables.
    if (!std::isfinite(m_angle))
        m_angle = 0.0f;
    // fmod keeps the sign, so -1 stays -1 and needs a turn added, giving about 5.283. The second
    // fmod brings an exact 2 pi back to 0, which arises from an angle of 0 or from a tiny negative
    // one that rounds up.
    m_angle = std::fmod(m_angle, kTwoPi);
    if (m_angle <= 0.0f)
        m_angle += kTwoPi;
    m_angle = std::fmod(m_angle, kTwoPi);

    if (m_pLevel != nullptr)
        Steer(dt);
    // A 16 ms frame gives k = 3.2; flight, wall probes and movement all scale by it.
    const double k = dt * kSpeedPerMs;
    Fly(k);
    if (m_pLevel != nullptr)
    {
        // Walls are tested before the move, so a reversed velocity already applies to this frame's
        // step.
        BounceOffWalls(k);
        m_pLevel->PushApart(this);
    }
    // The ship moves three quarters of the distance the wall probes look ahead. At velocity 4 and
    // k = 3.2 they test 12.8 pixels ahead while the ship moves 9.6.
    m_x = static_cast<float>(m_x + k * m_velocityX * kMoveShare);
    m_y = static_cast<float>(m_y + k * m_velocityY * kMoveShare);

    if (m_pWeapon)
        m_pWeapon->Update();
    m_damageFx.Update(dt);
}

void CPathFollower::Fly(double k)
{
    // Drag removes a share of the speed: with k = 3.2, velocity loses about 10.9 percent a frame
    // and thrust 12.8 percent. Values within kTiny of zero are left alone.
    if (std::fabs(m_velocityX) > kTiny)
        m_velocityX = static_cast<float>(m_velocityX - m_velocityX * kDrag * k * kVelocityDrag);
    if (std::fabs(m_velocityY) > kTiny)
        m_velocityY = static_cast<float>(m_velocityY - m_velocityY * kDrag * k * kVelocityDrag);
    if (std::fabs(m_thrust) > kTiny)
        m_thrust = static_cast<float>(m_thrust - m_thrust * kDrag * k);

    const double acceleration = IsCruising() ? m_patrolAcceleration : m_engagedAcceleration;
    // Sine drives x and cosine drives y because angle 0 points down the screen; BearingTo passes
    // atan2 its arguments in the matching order.
    m_velocityX = static_cast<float>(m_velocityX + std::sin(m_angle) * m_thrust * acceleration * k);
    m_velocityY = static_cast<float>(m_velocityY + std::cos(m_angle) * m_thrust * acceleration * k);

    if (m_thrust < kCoasting)
    {
        // Truncation makes the glow drop by at least 1 whenever time passes, so it does reach 0:
        // 255 at k = 3.2 becomes 248. The lower bound matters on very long frames, where the share
        // removed exceeds the whole.
        m_glow = std::max(TruncateToInt(m_glow - m_glow * kGlowFade * k), 0);
        // Sinking needs thrust close to zero from both sides; a ship braking into reverse loses
        // glow but does not sink.
        if (m_thrust > -kCoasting)
            m_velocityY = static_cast<float>(m_velocityY + k * kSink);
    }
    m_glow = std::min(m_glow, kMaxGlow);
    if (std::fabs(m_thrust) <= kTiny)
        m_thrust = 0.0f;
}

void CPathFollower::BounceOffWalls(double k)
{
    const float dx = static_cast<float>(k * m_velocityX);
    const float dy = static_cast<float>(k * m_velocityY);
    // The probes sit left, above, right and below, 22 pixels out and so just inside the default
    // radius of 24.
    const Vec2 probes[] = {
        {m_x - kProbe, m_y}, {m_x, m_y - kProbe}, {m_x + kProbe, m_y}, {m_x, m_y + kProbe}};
    for (const Vec2& probe : probes)
    {
        bool bounced = false;
        // The axes are tested apart, so a wall at the side reverses only the sideways speed and
        // the ship can slide along it. With velocity 0.2 and k = 3.2 the step is 0.64, under a
        // pixel, so the velocity becomes -0.4.
        if (m_pLevel->IsWallAt(TruncateToInt(probe.x + dx), TruncateToInt(probe.y)))
        {
            // A slow ship pressed against the wall is thrown clear.
            m_velocityX = std::fabs(dx) < 1.0f ? -2.0f * m_velocityX : -m_velocityX;
            m_damageFx.Hit(probe.x, probe.y, kSplinters);
            bounced = true;
        }
        if (m_pLevel->IsWallAt(TruncateToInt(probe.x), TruncateToInt(probe.y + dy)))
        {
            m_velocityY = std::fabs(dy) < 1.0f ? -2.0f * m_velocityY : -m_velocityY;
            m_damageFx.Hit(probe.x, probe.y, kSplinters);
            bounced = true;
        }
        // Stopping at the first probe that touches keeps a second one from reversing the same
        // velocity back into the wall.
        if (bounced)
            return;
    }
}

float CPathFollower::BearingTo(float x, float y) const
{
    // The result is what must be added to m_angle to face the point: at angle 0, a point directly
    // to the right gives about 1.571.
    return WrapOnce(std::atan2(x - m_x, y - m_y) - m_angle);
}

CPathFollower::STarget CPathFollower::FindTarget()
{
    STarget target;
    const float range = static_cast<float>(IsCruising() ? m_sightRange : m_pursuitRange);
    float distanceSquared = 0.0f;
    // The state at the start of the frame sets the range, so a ship that is already engaged
    // searches much farther than a cruising one.
    target.object = m_pLevel->FindNearestTarget(OpposingTeam(), Vec2{m_x, m_y}, range, this, &distanceSquared,
                                                -1.0f, true);
    if (target.object != nullptr)
    {
        // A found target is at least 1 pixel away, while no target leaves distance and bearing at
        // 0. Distance tests therefore pass without a target, and Steer has to check the object as
        // well.
        target.distance = std::max(std::sqrt(distanceSquared), 1.0f);
        target.bearing = BearingTo(target.object->m_x, target.object->m_y);
    }
    return target;
}

void CPathFollower::Turn(double dt, float bearing, float sense)
{
    // The turn is a share of the remaining bearing and slows as the ship lines up: 16 ms covers
    // 6.4 percent, so 1 radian off turns it by 0.064. Below kMinTurn the heading is left alone.
    if (std::fabs(bearing) > kMinTurn)
        m_angle = static_cast<float>(m_angle + sense * dt * bearing * kTurnPerMs);
}

// Works in two passes: the state is settled first, then acted on. The order of the tests matters,
// since one frame can go from patrol through chase and attack to dodge.
void CPathFollower::Steer(double dt)
{
    const STarget target = FindTarget();
    const bool seen = target.object != nullptr;

    if (IsCruising())
    {
        if (m_damageTaken > 0)
            m_state = kPathChase;
        else if (seen && (std::fabs(target.bearing) < m_frontCone ||
                          static_cast<float>(m_nearRange) > target.distance))
            m_state = kPathChase;
    }
    if (m_state == kPathChase)
    {
        if (static_cast<float>(m_attackRange) > target.distance)
            m_state = kPathAttack;
    }
    else if (m_state == kPathAttack)
    {
        if (target.distance > static_cast<float>(m_attackRange))
            m_state = kPathChase;
    }
    // Must follow the range tests above, which read a missing target's distance of 0 as close;
    // this overrides their choice. Nulling the current point is what makes the return route get
    // planned below.
    if (!seen && !IsCruising())
    {
        m_state = kPathReturn;
        m_damageTaken = 0;
        m_pCurrentPoint = nullptr;
    }
    if ((m_state == kPathChase || m_state == kPathAttack) && m_damageTaken > m_damageTolerance)
    {
        m_state = kPathDodge;
        const int32_t draw = GameRand();
        // The unsigned cast keeps a negative draw from giving a negative remainder, and the zero
        // test avoids dividing by zero. The defaults give 1000 to 3999 ms.
        m_dodgeCountdown = static_cast<int32_t>(
            (m_dodgeSpan > 0 ? static_cast<uint32_t>(draw) % m_dodgeSpan : 0) + m_dodgeBase);
        m_damageTaken = 0;
    }
    if (m_state == kPathDodge)
    {
        if (m_dodgeCountdown <= 0)
            m_state = kPathChase;
        else
            m_dodgeCountdown = TruncateToInt(m_dodgeCountdown - dt);
    }
    SPathPoint* home = m_patrolRoute.First();
    // Home counts as reached at twice the distance of an ordinary point, so patrol can resume
    // before the planned route has been flown to its end.
    if (m_state == kPathReturn && home != nullptr && Distance(home->x - m_x, home->y - m_y) < kHomeReach)
    {
        m_state = kPathPatrol;
        m_pCurrentPoint = home;
        m_damageTaken = 0;
    }

    if (m_state == kPathChase)
    {
        // The timer is not restarted when a chase begins, so the first one after Init plans at
        // once. With 16 ms frames, 16 of them use up the 250 ms and the next plans again.
        if (m_routeTimer > 0.0f)
            m_routeTimer = static_cast<float>(m_routeTimer - dt);
        else
        {
            m_routeTimer = kReplanMs;
            if (CWorldObject* ship = m_pLevel->GetPlayerShip())
                PlanRoute(ship->m_x, ship->m_y);
        }
    }
    else if (m_state == kPathReturn && m_pCurrentPoint == nullptr && home != nullptr)
        PlanRoute(home->x, home->y);

    if (m_state == kPathAttack)
    {
        Turn(dt, target.bearing, 1.0f);
        // Attacking adds no forward thrust; with the default range of 220 the ship brakes inside
        // 165 pixels.
        if (target.distance < kBrakeShare * static_cast<float>(m_attackRange))
            Brake(dt);
    }
    if (m_state == kPathAttack ||
        (m_state == kPathChase && target.distance < static_cast<float>(m_firingRange)))
        Fire();
    if (m_state == kPathDodge)
    {
        Turn(dt, target.bearing, -1.0f);
        Accelerate(dt);
    }
    if ((m_state == kPathPatrol || m_state == kPathReturn || m_state == kPathChase) &&
        m_pCurrentPoint != nullptr)
        FlyToCurrentPoint(dt);
}

void CPathFollower::FlyToCurrentPoint(double dt)
{
    SPathPoint* point = m_pCurrentPoint;
    Turn(dt, BearingTo(point->x, point->y), 1.0f);
    if (Distance(point->x - m_x, point->y - m_y) <= kPointReach)
    {
        // A patrol loops back to its first point, but a planned route ends with null. A chase then
        // coasts until the next replan, and a return plans afresh on the next frame.
        m_pCurrentPoint = point->next;
        if (m_pCurrentPoint == nullptr && m_state == kPathPatrol)
            m_pCurrentPoint = m_patrolRoute.First();
    }
    else
        Accelerate(dt);
}

void CPathFollower::PlanRoute(float goalX, float goalY)
{
    m_plannedRoute.Clear();
    m_pCurrentPoint = nullptr;
    // Truncating pixels / 64 gives the cell, and the loop below aims at cell centres: x = 100 lies
    // in cell 1, whose centre is 96.
    m_tracer.m_start = SGridCell{TruncateToInt(m_x * kCellsPerPixel), TruncateToInt(m_y * kCellsPerPixel)};
    m_tracer.m_goal = SGridCell{TruncateToInt(goalX * kCellsPerPixel), TruncateToInt(goalY * kCellsPerPixel)};
    m_tracer.FindPath();
    for (int32_t i = 0; i < m_tracer.m_count; ++i)
    {
        SPathPoint* point = m_plannedRoute.Append();
        point->x = (static_cast<float>(m_tracer.m_cells[i].x) + 0.5f) * kCellSize;
        point->y = (static_cast<float>(m_tracer.m_cells[i].y) + 0.5f) * kCellSize;
    }
    // With no cells traced the list is empty and this is null, so FlyToCurrentPoint is not called.
    m_pCurrentPoint = m_plannedRoute.First();
}
