/*
 * Runs a turret whose head swings between two limits while the player's ship is near. Init arms it
 * from the look and picks a random start; Update then tests the range, advances the sweep, fires
 * the gun and steps it. The sweep angle is kept apart from the placed angle, and Update and Draw
 * each add the two when they need the true direction.
 */
#include "game/enemies/space/SpSweeper.h"

#include "engine/core/FrameClock.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/ObstacleMotion.h"
#include "game/weapons/Weapon.h"

namespace
{
constexpr float kQuarterTurn = 1.57079f;
// A new sweep starts anywhere within this span, centred on the placed angle.
constexpr double kStartSpan = 2.09438;
} // namespace

// Only a reference to the look is kept, so the look must outlive the turret.
CSpSweeper::CSpSweeper(const SSweeperLook& look) : CGroundEnemy(look.radius), m_look(look) {}

CSpSweeper::~CSpSweeper()
{
    delete m_pEngageSound;
}

void CSpSweeper::Init()
{
    CGroundEnemy::Init();
    if (CWeapon* weapon = Arm(m_look.weaponId, m_look.mountX, m_look.mountY))
    {
        if (m_look.coolDown > 0.0f)
        {
            weapon->m_coolDown = m_look.coolDown;
            // The countdown starts full, so the new cycle also governs the first shot.
            weapon->m_coolDownCountdown = m_look.coolDown;
        }
        weapon->SetPower(m_look.power);
    }
    // A repeated Init reuses the source, since the destructor deletes just the one held here.
    if (m_pEngageSound == nullptr)
        m_pEngageSound = m_look.resources().Sound(0).CreateSource();
    m_pEngageSound->SetPosition(m_x, m_y, 0.0f);
    // The direction is drawn before the angle.
    m_sweepingUp = GameRand() % 2 == 1 ? 1 : 0;
    // Cleared so that a ship already in range sets off the engage sound on the next update.
    m_engaged = 0;
    // Half the span equals kSweepLimit, so the start lies within the sweep: a draw of 0.75 gives
    // 0.25 * 2.09438 = 0.5236 radians.
    m_sweepAngle = static_cast<float>((GameRandUnit() - 0.5) * kStartSpan);
}

bool CSpSweeper::IsShipInRange() const
{
    CWorldObject* ship = m_pLevel != nullptr ? m_pLevel->GetPlayerShip() : nullptr;
    // A ship found here implies a level, so the distance call needs no null check of its own.
    return ship != nullptr && ship->m_health != -1 &&
           m_pLevel->DistanceSquaredToPlayer(this) < m_look.triggerRangeSquared;
}

void CSpSweeper::Sweep(double dt)
{
    const double step = m_look.sweepPerMs * dt;
    if (m_sweepingUp == 0)
    {
        m_sweepAngle = static_cast<float>(m_sweepAngle - step);
        if (m_sweepAngle < -kSweepLimit)
        {
            // Overshoot is dropped, not reflected: from -1.04 a step of 0.016 reaches -1.056,
            // which becomes -1.04719 before the sweep turns.
            m_sweepAngle = -kSweepLimit;
            m_sweepingUp = 1;
        }
    }
    else
    {
        m_sweepAngle = static_cast<float>(m_sweepAngle + step);
        if (m_sweepAngle > kSweepLimit)
        {
            m_sweepAngle = kSweepLimit;
            m_sweepingUp = 0;
        }
    }
}

void CSpSweeper::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    CWeapon* weapon = GetWeapon();
    if (!IsShipInRange())
    {
        m_engaged = 0;
    }
    else
    {
        Sweep(dt);
        // Every frame: the gun's own cycle decides when it shoots.
        if (weapon != nullptr)
            weapon->Fire();
        if (m_engaged == 0)
        {
            if (m_pEngageSound != nullptr)
                m_pEngageSound->Play();
            m_engaged = 1;
        }
    }
    // Outside the range check, so the gun is still stepped after the ship has left.
    if (weapon != nullptr)
    {
        // The gun points where the head does for its step.
        const float placed = m_angle;
        m_angle = placed + m_sweepAngle;
        weapon->Update();
        // Restored at once; otherwise the sweep would pile up on the placed angle frame after
        // frame.
        m_angle = placed;
    }
}

void CSpSweeper::Draw()
{
    if (CWeapon* weapon = GetWeapon())
        weapon->Draw();
    CSprite* frame = m_look.resources().Sprite(0).GetFrame(0);
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    const int32_t sx = ScreenX();
    const int32_t sy = ScreenY();
    // The negated offsets put the pivot back on the turret's centre. Sums are made in 64 bits so
    // they cannot overflow before the clamp.
    frame->DrawRotatedRect(obstacle::ClampToInt(int64_t{sx} + m_look.headX),
                           obstacle::ClampToInt(int64_t{sy} + m_look.headY), -m_look.headX, -m_look.headY,
                           m_angle + m_sweepAngle - kQuarterTurn, m_look.headRect);
    frame->DrawTransformedRectTinted(
        obstacle::ClampToInt(int64_t{sx} + m_look.baseX), obstacle::ClampToInt(int64_t{sy} + m_look.baseY),
        -m_look.baseX, -m_look.baseY, m_angle + kHalfTurn, 1.0f, 1.0f, HitFlashColor(), m_look.baseRect);
}

bool CSpSweeper::Load(CGameFile* file)
{
    // The common record only: a sweeper refuses an angle that is no number rather
    // than facing it down as the other ground enemies do.
    if (!CWorldObject::Load(file))
        return false;
    if (!obstacle::AllFinite(m_x, m_y, m_angle))
    {
        LogLinef("CSpSweeper::Load: turret \"%s\" has a position or an angle that is no number\n",
                 m_name.Get() != nullptr ? m_name.Get() : "");
        Reset();
        return false;
    }
    return true;
}
