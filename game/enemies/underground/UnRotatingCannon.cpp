/*
 * Runs a ground cannon whose barrel swings within a limit on a fixed mount. While the ship is in
 * range, Update measures the aiming gap, turns the barrel unless the gun is cooling down, and asks
 * the gun to fire. The gun's own update then runs under a turned heading, and the looping motor
 * sound follows whether the barrel moved. Draw takes the barrel's kick and the muzzle flash from
 * the gun's cool-down, so no separate animation state is kept.
 */
#include "game/enemies/underground/UnRotatingCannon.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/enemies/walkers/AimLaw.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

namespace
{
// The values index kSprites, so both lists must keep the same order.
enum Sprites : size_t
{
    kHeadSprite,
    kStillSprite,
    kFlameSprite,
};
constexpr const char* kSprites[] = {"Un_RotatCanAnim", "Un_RotatCanStill", "CannonFlame"};
constexpr const char* kSounds[] = {"ROTATINGCANNON.WAV"};
constexpr int32_t kFireBalls = 13;
constexpr float kQuarterTurn = 1.57079f;
// Where the barrel and the plate lie in "Un_RotatCanStill".
constexpr platform::RectI kBarrelRect{11, 14, 51, 25};
constexpr platform::RectI kPlateRect{0, 51, 68, 65};
// The muzzle flash sits this much lower than its picture's own offset says.
constexpr int32_t kFlameDrop = 22;

// Alters the shared sprite itself, and the subtraction adds up, so it may run only once per load.
void LowerTheFlame(CClassResources& resources)
{
    if (CSprite* flame = resources.Sprite(kFlameSprite).m_pFirstFrame)
        flame->m_offsetY -= kFlameDrop;
}
} // namespace

CUnRotatingCannon::CUnRotatingCannon() : CGroundEnemy(36) {}

CUnRotatingCannon::~CUnRotatingCannon()
{
    delete m_pTurnSound;
}

int32_t CUnRotatingCannon::GetType()
{
    return kTypeUnRotatingCannon;
}

CClassResources& CUnRotatingCannon::Resources()
{
    static CClassResources resources(kSprites, kSounds, nullptr, nullptr, nullptr, &LowerTheFlame);
    return resources;
}

void CUnRotatingCannon::Init()
{
    CGroundEnemy::Init();
    if (CWeapon* gun = Arm(kFireBalls, kMountX, kMountY))
    {
        gun->m_coolDown = kCoolDownMs;
        gun->m_coolDownCountdown = kCoolDownMs;
        gun->m_ammunition = CWeapon::kUnlimited;
        gun->SetPower(kPower);
    }
    // The source is owned through a raw pointer, so a repeated Init must free the earlier one
    // first.
    delete m_pTurnSound;
    m_pTurnSound = Resources().Sound(0).CreateSource();
    m_pTurnSound->SetLooping(true);
    m_pTurnSound->SetPosition(m_x, m_y, 0.0f);
    // Centred on zero: a random value of 0.5 leaves the barrel straight, and 0.75 turns it by a
    // quarter of kStartTurnSpan.
    m_turn = static_cast<float>((GameRandUnit() - 0.5) * kStartTurnSpan);
    m_engaged = 0;
}

void CUnRotatingCannon::Update()
{
    UpdateHitFlash();
    CWeapon* gun = GetWeapon();
    bool turned = false;
    if (!aim::ShipWithin(*this, m_triggerDistanceSquared))
        m_engaged = 0;
    else
    {
        CWorldObject* ship = m_pLevel->GetPlayerShip();
        // Measured before the barrel moves, so the firing test below judges the gap at the start
        // of the update. Reading the ship unchecked relies on ShipWithin having found one.
        const float d = aim::AimGap(m_angle + m_turn, m_x, m_y, ship->m_x, ship->m_y, -aim::kPi);
        // The barrel holds still while the gun cools down, which also silences the motor.
        if (gun == nullptr || gun->m_fireState != CWeapon::kCoolingDown)
            turned = aim::StepTurn(m_turn, d, FrameClock().FrameTimeMs());
        // Fires when d lies outside the band of kFireZone around zero, not inside it.
        if ((d > aim::kFireZone || d < -aim::kFireZone) && gun != nullptr)
            gun->Fire();
        m_turn = std::clamp(m_turn, -kTurnLimit, kTurnLimit);
        m_engaged = 1;
    }
    if (gun != nullptr)
    {
        // Lives only to the end of this block, so it covers the gun's update but not the Fire call
        // above.
        const aim::CTurnedHeading turnedHeading(*this, m_turn);
        gun->Update();
    }
    if (m_pTurnSound == nullptr)
        return;
    if (!turned)
    {
        if (m_pTurnSound->HasSource())
            m_pTurnSound->Stop();
    }
    else if (!m_pTurnSound->IsPlaying())
        m_pTurnSound->Play();
}

int32_t CUnRotatingCannon::HeadFrameFor(float turn)
{
    // 0.31831 is 1/pi, so each picture covers pi/11, about 0.286 radians. A turn 1.0 above the
    // lower limit gives 3.5, hence frame 3; the clamp keeps the ends inside the strip.
    const int32_t frame = TruncateToInt((turn + kTurnLimit) * 0.31831f * 11.0f);
    return std::clamp(frame, 0, kHeadFrames - 1);
}

float CUnRotatingCannon::Recoil() const
{
    const CWeapon* gun = GetWeapon();
    if (gun == nullptr || gun->m_fireState != CWeapon::kCoolingDown || gun->m_coolDown <= 0.0f)
        return 0.0f;
    // The kick fades over the first half of the cool-down. With a cool-down of 1000, a countdown
    // of 1000 gives half of kRecoil, 750 a quarter, and 500 or less none.
    const float half = gun->m_coolDown / 2.0f;
    if (gun->m_coolDownCountdown <= half)
        return 0.0f;
    return (gun->m_coolDownCountdown - half) / gun->m_coolDown * kRecoil;
}

void CUnRotatingCannon::Draw()
{
    if (CWeapon* gun = GetWeapon())
        gun->Draw();
    if (m_pLevel == nullptr)
        return;
    const int32_t sx = ScreenX();
    const int32_t sy = ScreenY();
    const uint32_t tint = HitFlashColor();
    const float recoil = Recoil();
    if (CSprite* still = Resources().Sprite(kStillSprite).m_pFirstFrame)
    {
        // The barrel turns about the cannon's centre, however far it is kicked back.
        still->DrawRotatedRect(TruncateToInt(static_cast<float>(sx + 4) - recoil), sy - 5,
                               TruncateToInt(recoil - 4.0f), 5, m_angle + m_turn - kQuarterTurn, kBarrelRect);
        // The plate and the head turn with the mount only; the barrel's swing shows in the head
        // through the choice of frame.
        still->DrawTransformedRectTinted(sx - 32, sy + 29, 32, -29, m_angle + kHalfTurn, 1.0f, 1.0f, tint,
                                         kPlateRect);
    }
    if (CSprite* head = Resources().Sprite(kHeadSprite).GetFrame(HeadFrameFor(m_turn)))
        head->DrawOffsetRotated(sx, sy, m_angle + kHalfTurn, tint);
    const CWeapon* gun = GetWeapon();
    CSprite* flame = Resources().Sprite(kFlameSprite).m_pFirstFrame;
    if (flame == nullptr || gun == nullptr || gun->m_fireState != CWeapon::kCoolingDown ||
        gun->m_coolDown <= 0.0f)
        return;
    // The flash fades over the whole cool-down, longer than the kick: half the countdown left
    // gives an alpha of 127.
    const auto alpha = static_cast<uint32_t>(
        std::clamp(TruncateToInt(gun->m_coolDownCountdown / gun->m_coolDown * 255.0f), 0, 255));
    SetBlendMode(BlendMode::Additive);
    flame->DrawOffsetTransformed(sx, sy, m_angle + m_turn, 1.5f, -2.0f, (alpha << 24) | 0xFFFFFFu);
    // Blending is shared drawing state, so it is put back for whatever is drawn next.
    SetBlendMode(BlendMode::Normal);
}
