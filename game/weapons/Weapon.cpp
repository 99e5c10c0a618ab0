/*
 * Runs what weapons have in common: following the owner, the fire cycle, ammunition, upgrade
 * levels and difficulty scaling. Fire only records a request; Update carries it through waiting,
 * shooting and cooling down, calling the virtual Shoot once per cycle. The owner's position and
 * angle are copied, not read on demand, so after HandOver the weapon goes on from the last copy.
 */
#include "game/weapons/Weapon.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

int32_t g_levelDifficulty = 1;

namespace
{
bool IsLeftoversHolder(CWorldObject* object)
{
    return object != nullptr && object->GetType() == kTypeLevelLeftovers;
}
} // namespace

CWeapon::~CWeapon() = default;

void CWeapon::Attach(CWorldObject* owner, float mountX, float mountY)
{
    m_pOwner = owner;
    m_mountX = mountX;
    m_mountY = mountY;
    if (owner != nullptr && !IsLeftoversHolder(owner))
        m_team = owner->GetTeam();
    FollowOwner();
}

bool CWeapon::Fire()
{
    if (m_ammunition == 0 || m_fireState != kReady)
        return false;
    SetFireState(kWaiting);
    return true;
}

bool CWeapon::IsSpent()
{
    return true;
}

void CWeapon::Update()
{
    const double dt = FrameTime();
    if (!m_difficultyApplied && m_pOwner != nullptr)
        ApplyDifficulty();

    // Owner and muzzle are brought up to date before the fire cycle, so a shot leaves from this
    // frame's place. At angle 0 a mount of (10, 30) gives a muzzle of (-10, 30).
    FollowOwner();
    const float s = std::sin(m_ownerAngle);
    const float c = std::cos(m_ownerAngle);
    m_muzzleX = s * m_mountY - c * m_mountX;
    m_muzzleY = s * m_mountX + c * m_mountY;

    switch (m_fireState)
    {
    // The state changes at most once a frame. A 200 ms delay at 16 ms a frame takes 13
    // subtractions; the 14th update enters kShooting and the 15th shoots.
    case kWaiting:
        if (m_delayCountdown <= 0.0f)
            SetFireState(kShooting);
        else
            m_delayCountdown = static_cast<float>(m_delayCountdown - dt);
        break;
    case kShooting:
        Shoot();
        SetFireState(kCoolingDown);
        break;
    case kCoolingDown:
        if (m_coolDownCountdown <= 0.0f)
            SetFireState(kReady);
        else
            m_coolDownCountdown = static_cast<float>(m_coolDownCountdown - dt);
        break;
    default:
        break;
    }

    if (m_level > 0 && IsOnPlayerShip())
    {
        m_upgradeTimer = static_cast<float>(m_upgradeTimer - dt);
        if (m_upgradeTimer < 0.0f)
            Downgrade();
    }
}

void CWeapon::Draw() {}

void CWeapon::Shoot()
{
    if (m_ammunition != kUnlimited)
        --m_ammunition;
}

void CWeapon::Upgrade()
{
    if (m_level < kMaxLevel)
        ++m_level;
    StartUpgradeTimer();
}

void CWeapon::Downgrade()
{
    // The level is unsigned, so without the test it would wrap from 0 to a huge value.
    if (m_level > 0)
        --m_level;
    StartUpgradeTimer();
}

void CWeapon::SetFireState(int32_t state)
{
    // Both countdowns are reloaded at every change, so a new cool-down or delay takes effect from
    // the next change of state.
    m_coolDownCountdown = m_coolDown;
    m_delayCountdown = m_preShotDelay;
    m_fireState = state;
}

void CWeapon::StartUpgradeTimer()
{
    static constexpr float kTimers[kMaxLevel + 1] = {0.0f, 480000.0f, 240000.0f, 120000.0f, 30000.0f};
    m_upgradeTimer = kTimers[m_level <= kMaxLevel ? m_level : kMaxLevel];
}

void CWeapon::ApplyDifficulty()
{
    const float factor = g_levelDifficulty == 0 ? 0.8f : (g_levelDifficulty == 2 ? 1.2f : 1.0f);
    // The power is taken as unsigned and the quotient or product formed from the
    // single-precision factor in double precision, then truncated: on the easy setting
    // 4 stays 4 (4 / 0.800000012 is just below 5) while 5 becomes 6.
    const double power = static_cast<double>(static_cast<uint32_t>(m_power));
    const bool playerSide = m_pOwner != nullptr && m_pOwner->GetTeam() == 0;
    const double scaled =
        playerSide ? power / static_cast<double>(factor) : power * static_cast<double>(factor);
    // The fraction is dropped: on hard a power of 15 becomes 12 for the player's side (from 12.5)
    // and 18 for the others.
    m_power = TruncateToInt(scaled);
    m_difficultyApplied = true;
}

void CWeapon::HandOver(CWorldObject* holder)
{
    // Must come before the owner is replaced and while the old one still exists, since it reads
    // the last position through that pointer.
    FollowOwner();
    m_pOwner = holder;
}

IObjectLevel* CWeapon::GetLevel() const
{
    if (m_pOwner == nullptr)
        return nullptr;
    return m_pOwner->m_pLevel;
}

Vec2 CWeapon::OwnerFramePoint(float u, float v) const
{
    const float s = std::sin(m_ownerAngle);
    const float c = std::cos(m_ownerAngle);
    // At angle 0 the point (5, 20) lies at (-5, 20) from the muzzle: v runs along the facing, u
    // across it.
    return Vec2{m_ownerX + m_muzzleX + v * s - u * c, m_ownerY + m_muzzleY + u * s + v * c};
}

double CWeapon::FrameTime()
{
    return FrameClock().FrameTimeMs();
}

void CWeapon::FollowOwner()
{
    if (m_pOwner == nullptr || IsLeftoversHolder(m_pOwner))
        return;
    m_ownerX = m_pOwner->m_x;
    m_ownerY = m_pOwner->m_y;
    m_ownerAngle = m_pOwner->m_angle;
}

bool CWeapon::IsOnPlayerShip() const
{
    IObjectLevel* level = GetLevel();
    return level != nullptr && level->GetPlayerShip() == m_pOwner;
}
