/*
 * Runs a catapult as a three-state cycle: a ship in range starts the arm's swing, a set picture of
 * the swing fires the gun, and the gun's own readiness ends the reload. Init arms it and must run
 * before the first throw. Update moves the animation and the gun on before it looks at the state,
 * so each decision rests on this frame's values.
 */
#include "game/enemies/underground/UnFireballThrower.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/enemies/walkers/AimLaw.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"

namespace
{
constexpr const char* kSprites[] = {"Un_FireballThrower"};
constexpr const char* kSounds[] = {"TribuchetThrow.wav"};
constexpr int32_t kFireWorksGun = 22;
} // namespace

CUnFireballThrower::CUnFireballThrower() : CGroundEnemy(32) {}

CUnFireballThrower::~CUnFireballThrower()
{
    delete m_pThrowSound;
}

int32_t CUnFireballThrower::GetType()
{
    return kTypeUnFireballThrower;
}

CClassResources& CUnFireballThrower::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}

void CUnFireballThrower::Init()
{
    CGroundEnemy::Init();
    if (CWeapon* gun = Arm(kFireWorksGun, kMountX, kMountY))
    {
        gun->m_coolDown = kReloadMs;
        gun->m_coolDownCountdown = kReloadMs;
        gun->SetPower(kPower);
    }
    // A second Init would otherwise leak the source made by the first; on the first one the
    // pointer is null and the delete does nothing.
    delete m_pThrowSound;
    m_pThrowSound = Resources().Sound(0).CreateSource();
    m_pThrowSound->SetPosition(m_x, m_y, 0.0f);
    m_throwAnimation.SetSprite(&Resources().Sprite(0));
    m_throwAnimation.m_ended = 1; // the arm rests on its first picture until a throw
    m_state = static_cast<int32_t>(ThrowerState::Watching);
}

void CUnFireballThrower::Update()
{
    UpdateHitFlash();
    m_throwAnimation.Update();
    CWeapon* gun = GetWeapon();
    if (gun != nullptr)
    {
        // Scoped to this block, so the turned heading covers the gun's update and nothing after
        // it.
        const aim::CTurnedHeading turned(*this, kThrowTurn);
        gun->Update();
    }
    switch (static_cast<ThrowerState>(m_state))
    {
    case ThrowerState::Watching:
        if (aim::ShipWithin(*this, m_triggerDistanceSquared))
        {
            // Setting the sprite again starts the swing afresh, because the release test below
            // measures the running time from its beginning.
            m_throwAnimation.SetSprite(&Resources().Sprite(0));
            m_state = static_cast<int32_t>(ThrowerState::WindingUp);
        }
        break;
    case ThrowerState::WindingUp:
        // The running time counts pictures from 0, so 5.9 truncates to 5 and waits, while 6.0 is
        // the first value that releases the ball.
        if (TruncateToInt(m_throwAnimation.m_runningTime) > kReleasePicture)
        {
            m_state = static_cast<int32_t>(ThrowerState::Reloading);
            if (gun != nullptr)
                gun->Fire();
            if (m_pThrowSound != nullptr)
                m_pThrowSound->Play();
        }
        break;
    case ThrowerState::Reloading:
        // Without a gun there is nothing to wait for, so the thrower goes straight back to
        // watching.
        if (gun == nullptr || gun->m_fireState == CWeapon::kReady)
            m_state = static_cast<int32_t>(ThrowerState::Watching);
        break;
    default:
        m_state = static_cast<int32_t>(ThrowerState::Watching);
        break;
    }
}

void CUnFireballThrower::Draw()
{
    DrawTurned(m_throwAnimation.GetFrame());
    if (CWeapon* gun = GetWeapon())
        gun->Draw();
}
