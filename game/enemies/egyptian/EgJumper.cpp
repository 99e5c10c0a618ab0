/*
 * Moves a jumper through a cycle of four states: it bobs, leaps straight up, bobs again, then
 * flips to one side, with the side changing after each flip. Update calls Bob on the ground and
 * Fly in the air; TakeOff and the landing in Fly are the links between them. The picture number
 * m_frame also drives the bobbing, so its range matters to the movement and not only to Draw. The
 * home height is the ground that ends a jump.
 */
#include "game/enemies/egyptian/EgJumper.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameFile.h"
#include "engine/core/GameLog.h"
#include "engine/graphics/MVSprite.h"
#include "game/objects/GameRandom.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/LaserTurret.h"
#include "game/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr const char* kSprites[] = {"Eg_Jumper"};
constexpr float kMountY = 10.0f;
constexpr double kBobPerMs = 0.001 * 33.0;
constexpr double kLeapFramesPerMs = 0.001 * 66.0;
constexpr double kFlipTurnPerMs = 0.001 * 6.0;
constexpr double kGravityPerMs = 0.01;
constexpr double kMovePerMs = 0.1;
constexpr float kFoldHeight = 40.0f;
constexpr int32_t kStartBobs = 3;
constexpr int32_t kStartFrames = 20;

const char* NameOf(const CGameString& name)
{
    // Gives the log's %s an empty text in place of a null pointer.
    return name.Get() != nullptr ? name.Get() : "";
}

bool IsAirborne(int32_t state)
{
    return state == kJumperLeaping || state == kJumperFlipping;
}
} // namespace

CEgJumper::CEgJumper() : CGroundEnemy(kRadius) {}

void CEgJumper::Init()
{
    CGroundEnemy::Init();
    if (CWeapon* gun = Arm(CLaserTurret::kId, 0.0f, kMountY))
        gun->SetPower(kPower);
    // A home of 0, 0 counts as not yet set; one that is already set is kept when Init runs again.
    if (m_homeX == 0.0f && m_homeY == 0.0f)
    {
        m_homeX = m_x;
        m_homeY = m_y;
        m_homeAngle = m_angle;
    }
}

int32_t CEgJumper::GetType()
{
    return kTypeEgJumper;
}

void CEgJumper::Reset()
{
    CGroundEnemy::Reset();
    m_state = kJumperBobbing;
    // A random bob count (0 to 2) and picture (0 to 19) keep jumpers placed together from moving
    // in step.
    m_bobs = GameRand() % kStartBobs;
    m_rising = true;
    m_flipRight = false;
    m_frame = static_cast<float>(GameRand() % kStartFrames);
    m_homeX = m_x;
    m_homeY = m_y;
    m_homeAngle = m_angle;
    m_velocityX = 0.0f;
    m_velocityY = 0.0f;
}

// The picture is limited after the movement, so Draw gets a value from 0 to kTopFrame. A NaN fails
// the >= test and becomes 0 too.
void CEgJumper::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    if (CWeapon* gun = GetWeapon())
        gun->Update();
    if (IsAirborne(m_state))
        Fly(dt);
    else
        Bob(dt);
    // A frame gone wild never picks a picture outside the table.
    m_frame = m_frame >= 0.0f ? std::min(m_frame, kTopFrame) : 0.0f;
}

// One bob climbs to the crouch picture and sinks back to 0, where it is counted. The count is
// tested only at the crouch, so a jump starts from there and never from the standing picture.
void CEgJumper::Bob(double dt)
{
    if (!m_rising)
    {
        if (m_frame <= 0.0f)
        {
            ++m_bobs;
            m_rising = true;
        }
        else
            m_frame = static_cast<float>(m_frame - dt * kBobPerMs);
        return;
    }
    if (m_frame < kCrouchFrame)
        m_frame = static_cast<float>(m_frame + dt * kBobPerMs);
    else if (m_bobs >= kBobs)
        TakeOff();
    else
        m_rising = false;
}

void CEgJumper::TakeOff()
{
    // The state left behind picks the jump: plain bobbing leads to a leap with no sideways speed,
    // the other bobbing state to a flip with its own cool-down.
    m_bobs = 0;
    m_velocityY = kLeapSpeed;
    float coolDown = kLeapCoolDown;
    if (m_state == kJumperBobbing)
    {
        m_state = kJumperLeaping;
        m_velocityX = 0.0f;
    }
    else
    {
        m_state = kJumperFlipping;
        m_velocityX = m_flipRight ? 1.0f : -1.0f;
        coolDown = kFlipCoolDown;
    }
    if (CWeapon* gun = GetWeapon())
    {
        gun->m_coolDown = coolDown;
        gun->m_coolDownCountdown = coolDown;
        gun->Fire();
    }
}

// Y grows downwards, so a negative speed climbs. In a 20 ms frame gravity adds 0.2 to the speed,
// and a sideways speed of 1 moves the jumper 2 pixels. On the way down the picture runs back only
// while the jumper is more than kFoldHeight above home.
void CEgJumper::Fly(double dt)
{
    if (m_velocityY < 0.0f && m_frame < kTopFrame)
        m_frame = static_cast<float>(m_frame + dt * kLeapFramesPerMs);
    else if (m_velocityY >= 0.0f && m_frame > 0.0f && m_y < m_homeY - kFoldHeight)
        m_frame = static_cast<float>(m_frame - dt * kLeapFramesPerMs);
    if (m_state == kJumperFlipping)
        m_angle = static_cast<float>(m_angle + (m_flipRight ? -dt : dt) * kFlipTurnPerMs);
    m_velocityY = static_cast<float>(m_velocityY + dt * kGravityPerMs);
    m_y = static_cast<float>(m_y + dt * m_velocityY * kMovePerMs);
    m_x = static_cast<float>(m_x + dt * m_velocityX * kMovePerMs);
    if (m_y > m_homeY)
    {
        m_bobs = 0;
        if (m_state == kJumperLeaping)
        {
            m_state = kJumperBobbingBeforeFlip;
            m_rising = false;
        }
        else
        {
            m_state = kJumperBobbing;
            m_flipRight = !m_flipRight;
        }
        // Height and angle snap back to home, so overshoot does not add up from jump to jump. X
        // keeps its new value; the next flip goes the other way.
        m_y = m_homeY;
        m_angle = m_homeAngle;
    }
    if (CWeapon* gun = GetWeapon())
        gun->Fire();
}

void CEgJumper::Draw()
{
    if (m_pLevel == nullptr)
        return;
    DrawTurned(Resources().Sprite(0).GetFrame(TruncateToInt(m_frame)));
    if (CWeapon* gun = GetWeapon())
        gun->Draw();
}

// Load reads the fields in this same order and size, with each flag as one byte; a change here
// needs the same change there.
bool CEgJumper::Save(CGameFile* file)
{
    const uint8_t rising = m_rising ? 1 : 0;
    const uint8_t flipRight = m_flipRight ? 1 : 0;
    return CGroundEnemy::Save(file) && file->WriteI32(m_state) && file->WriteF32(m_frame) &&
           file->WriteI32(m_bobs) && file->Write(&rising, 1) && file->Write(&flipRight, 1) &&
           file->WriteF32(m_homeAngle) && file->WriteF32(m_homeX) && file->WriteF32(m_homeY) &&
           file->WriteF32(m_velocityX) && file->WriteF32(m_velocityY);
}

bool CEgJumper::Load(CGameFile* file)
{
    uint8_t rising = 0;
    uint8_t flipRight = 0;
    if (!(CGroundEnemy::Load(file) && file->ReadI32(m_state) && file->ReadF32(m_frame) &&
          file->ReadI32(m_bobs) && file->Read(&rising, 1) && file->Read(&flipRight, 1) &&
          file->ReadF32(m_homeAngle) && file->ReadF32(m_homeX) && file->ReadF32(m_homeY) &&
          file->ReadF32(m_velocityX) && file->ReadF32(m_velocityY)))
        return false;
    m_rising = rising != 0;
    m_flipRight = flipRight != 0;
    // The test relies on the four states being consecutive numbers from kJumperBobbing to
    // kJumperFlipping.
    if (m_state < kJumperBobbing || m_state > kJumperFlipping)
    {
        LogLinef("CEgJumper::Load: jumper \"%s\" has no state %d\n", NameOf(m_name), m_state);
        Reset();
        return false;
    }
    // Checked before the clamp below, because std::clamp lets a NaN through. A bad value resets
    // the jumper to bobbing at its loaded position and reports failure.
    const float numbers[] = {m_frame, m_homeAngle, m_homeX, m_homeY, m_velocityX, m_velocityY};
    if (!std::all_of(std::begin(numbers), std::end(numbers),
                     [](float value) { return std::isfinite(value); }))
    {
        LogLinef("CEgJumper::Load: jumper \"%s\" has a frame, home or speed that is no number\n",
                 NameOf(m_name));
        Reset();
        return false;
    }
    m_frame = std::clamp(m_frame, 0.0f, kTopFrame);
    m_bobs = std::clamp(m_bobs, 0, kBobs);
    return true;
}

CClassResources& CEgJumper::Resources()
{
    static CClassResources resources(kSprites);
    return resources;
}
