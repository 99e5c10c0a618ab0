/*
 * Runs a walker as a small state machine: patrolling, attacking, recovering and, when thrown,
 * falling. Patrol computes the position afresh from the home and the leg timer, while Fall adds up
 * velocity and tests the level's walls. A landing makes the spot the new home, returns the walker
 * to patrolling and starts its age, which ends its life in Update. The weapon and the sound are
 * created in Init, and the code elsewhere copes with either being absent.
 */
#include "game/enemies/walkers/Archanoid.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/LevelLeftovers.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFactory.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kSprites[] = {"Harpoon"};
constexpr const char* kSounds[] = {"insects.wav"};
constexpr int32_t kLaserCannonId = 6;
constexpr float kMountForward = 10.0f;
constexpr float kQuarterTurn = 1.57079f;
constexpr double kPatrolShare = 0.0002; // of a 5000 ms leg
constexpr double kFallStep = 0.001 * 200.0;
constexpr double kGravityPerMs = 0.001;
constexpr float kBounce = -0.5f;
} // namespace

CArchanoid::CArchanoid() = default;

CArchanoid::~CArchanoid()
{
    delete m_pSound;
}

void CArchanoid::Init()
{
    CWorldObject::Init();
    RestartWalk();
    m_pWeapon.reset(CreateWeapon(kLaserCannonId));
    if (m_pWeapon)
    {
        m_pWeapon->Attach(this, 0.0f, kMountForward);
        m_pWeapon->SetPower(kLaserPower);
    }
    // A home of exactly (0, 0) counts as not set, so a home read from a record is kept while a
    // freshly placed walker takes its own position.
    if (m_homeX == 0.0f && m_homeY == 0.0f)
    {
        m_homeX = m_x;
        m_homeY = m_y;
    }
    // The check lets Init run again without losing the source already owned.
    if (m_pSound == nullptr)
        m_pSound = Resources().Sound(0).CreateSource();
}

int32_t CArchanoid::GetType()
{
    return kTypeArchanoid;
}

void CArchanoid::Reset()
{
    CWalker::Reset();
    m_age = 0.0f;
    m_homeX = m_x;
    m_homeY = m_y;
}

void CArchanoid::RestartWalk()
{
    m_animation.SetSprite(&Resources().Sprite(0));
    m_animationStopped = false;
}

void CArchanoid::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    if (m_pWeapon)
        m_pWeapon->Update();
    if (m_pSound != nullptr)
        m_pSound->SetPosition(m_x, m_y, 0.0f);

    switch (m_state)
    {
    case kWalkerPatrolling:
        Patrol(dt);
        break;
    case kWalkerAttacking:
        if (m_stateTimer > kAimMs)
        {
            if (m_pWeapon)
                m_pWeapon->Fire();
            m_state = kWalkerRecovering;
            m_stateTimer = 0.0f;
        }
        break;
    case kWalkerRecovering:
        if (m_stateTimer > kRecoverMs)
        {
            // Patrol stopped the animation when the attack began; RestartWalk sets it going again,
            // so leaving this state without it would let the walker slide along frozen.
            m_state = kWalkerPatrolling;
            RestartWalk();
            m_stateTimer = 0.0f;
        }
        break;
    case kWalkerFalling:
        Fall(dt);
        break;
    default:
        break;
    }

    Tick(dt);
    if (!m_animationStopped)
        m_animation.Update();
    // An age of 0 means no limit. A landing sets it to 1, which lets the count start here in the
    // same frame: with a 16 ms frame it reads 17 afterwards.
    if (m_age != 0.0f)
    {
        m_age = static_cast<float>(m_age + dt);
        if (m_age > kLifeAfterLandingMs)
        {
            // Its time is up: it goes at the level's next update, leaving nothing.
            m_droppedItemKind = -1;
            m_health = 0;
        }
    }
}

void CArchanoid::Patrol(double dt)
{
    // The line of patrol lies across the heading: at angle 0 this gives (1, 0), so the walker
    // moves along x. The unit vector replaces any velocity left over from a fall.
    m_dx = std::sin(m_angle + kQuarterTurn);
    m_dy = std::cos(m_angle + kQuarterTurn);
    if (m_patrolTimer > kPatrolLegMs)
    {
        m_patrolTimer = 0.0f;
        m_facingRight = m_facingRight != 0 ? 0 : 1;
        if (m_pSound != nullptr)
            m_pSound->Play();
    }
    // On the outward leg 1250 ms gives t = 0.25, 64 pixels from home; on the way back the same
    // time gives 0.75, or 192 pixels. Resetting the timer and flipping the direction together
    // keeps the position continuous at the ends, and working from the home lets no rounding error
    // pile up.
    double t = m_patrolTimer * kPatrolShare;
    if (m_facingRight == 0)
        t = 1.0 - t;
    m_x = static_cast<float>(m_homeX + t * m_dx * kPatrolLength);
    m_y = static_cast<float>(m_homeY + t * m_dy * kPatrolLength);
    if (m_reload <= 0.0f && ShipInAttackRange())
    {
        if (m_pSound != nullptr)
            m_pSound->Play();
        m_state = kWalkerAttacking;
        // The reload is set as the aim begins and not at the shot, so the wait covers the aiming
        // time too.
        m_reload = kReloadMs;
        m_stateTimer = 0.0f;
        m_animationStopped = true;
    }
    m_patrolTimer = static_cast<float>(m_patrolTimer + dt);
}

void CArchanoid::Fall(double dt)
{
    // Velocities are scaled by 0.2 per ms: at the limit of 5, a 16 ms frame moves it 3.2 x 5 = 16
    // pixels. Gravity is added after the clamp, so the downward speed may pass the limit by one
    // frame's worth.
    const double k = dt * kFallStep;
    m_dx = std::clamp(m_dx, -kMaxFallSpeed, kMaxFallSpeed);
    m_dy = std::clamp(m_dy, -kMaxFallSpeed, kMaxFallSpeed);
    m_dy = static_cast<float>(m_dy + dt * kGravityPerMs);
    if (m_pLevel != nullptr)
    {
        const float stepX = static_cast<float>(k * m_dx);
        const float stepY = static_cast<float>(k * m_dy);
        const Vec2 probes[] = {
            {m_x - kProbe, m_y}, {m_x, m_y - kProbe}, {m_x + kProbe, m_y}, {m_x, m_y + kProbe}};
        // Four points 5 pixels from the centre are tested, each axis on its own, so that a wall
        // turns back only the velocity that runs into it. The loop ends at the first point that
        // touches; otherwise a second point on the same wall could reverse the velocity again.
        for (const Vec2& probe : probes)
        {
            bool contact = false;
            if (m_pLevel->IsWallAt(TruncateToInt(probe.x + stepX), TruncateToInt(probe.y)))
            {
                m_dx *= kBounce;
                contact = true;
            }
            if (m_pLevel->IsWallAt(TruncateToInt(probe.x), TruncateToInt(probe.y + stepY)))
            {
                contact = true;
                // Gravity raises m_dy, so positive is downward: a value of 0 or less met a ceiling
                // and bounces, anything else met the floor.
                if (m_dy <= 0.0f)
                    m_dy *= kBounce;
                else
                {
                    // Landed: it patrols from here on and its minute starts.
                    m_dx = 0.0f;
                    m_dy = 0.0f;
                    // The home is the probe point and not the centre, so the next Patrol measures
                    // its line from up to 5 pixels away. With both velocities at 0, the move at
                    // the end of Fall adds nothing.
                    m_homeX = probe.x;
                    m_homeY = probe.y;
                    m_state = kWalkerPatrolling;
                    m_age = 1.0f;
                }
            }
            if (contact)
                break;
        }
    }
    m_x = static_cast<float>(m_x + k * m_dx);
    m_y = static_cast<float>(m_y + k * m_dy);
}

void CArchanoid::OnDestroyed()
{
    CWorldObject::OnDestroyed();
    // release empties m_pWeapon, handing over ownership so that the walker's destructor does not
    // delete the laser. Without a level, the walker keeps the weapon and deletes it itself.
    if (m_pLevel != nullptr)
        m_pLevel->GetLeftovers().AdoptWeapon(m_pWeapon.release());
}

void CArchanoid::Draw()
{
    DrawFrame(m_angle - kQuarterTurn, 1.0f, m_facingRight != 0 ? 1.0f : -1.0f);
    if (m_pWeapon)
        m_pWeapon->Draw();
}

bool CArchanoid::Save(CGameFile* file)
{
    return CWalker::Save(file) && file->WriteF32(m_homeX) && file->WriteF32(m_homeY);
}

bool CArchanoid::Load(CGameFile* file)
{
    // The reads follow the order of Save. A home that is not finite is refused, because Patrol
    // derives every position from it.
    return CWalker::Load(file) && file->ReadF32(m_homeX) && file->ReadF32(m_homeY) &&
           std::isfinite(m_homeX) && std::isfinite(m_homeY);
}

CClassResources& CArchanoid::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
