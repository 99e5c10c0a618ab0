/*
 * A turret driven by one number, m_opening: Update raises it while the ship is in range and lowers
 * it otherwise, and Draw truncates it to the picture to show. The gun fires only once the opening
 * has reached 29, and its state feeds back, since closing waits until the gun is ready. Init has
 * to come first, as it mounts the gun and creates the sound that Update plays.
 */
#include "game/enemies/egyptian/EgPhotonTurret.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/MVSprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/Weapon.h"

#include <algorithm>

namespace
{
constexpr const char* kSprites[] = {"EG_PhotonC"};
constexpr const char* kSounds[] = {"MECH1SEL.WAV"};
constexpr float kMountY = 34.0f;
constexpr float kFullyOpening = 30.0f;
} // namespace

CEgPhotonTurret::CEgPhotonTurret() : CGroundEnemy(kRadius) {}

CEgPhotonTurret::~CEgPhotonTurret()
{
    delete m_pOpeningSound;
}

void CEgPhotonTurret::Init()
{
    CGroundEnemy::Init();
    m_opening = 0.0f;
    if (CWeapon* gun = Arm(kPhotonGunId, 0.0f, kMountY))
        gun->SetPower(kPower);
    // The source survives a second Init, which then only moves it to the turret's present
    // position.
    if (m_pOpeningSound == nullptr)
        m_pOpeningSound = Resources().Sound(0).CreateSource();
    if (m_pOpeningSound != nullptr)
        m_pOpeningSound->SetPosition(m_x, m_y, 0.0f);
}

int32_t CEgPhotonTurret::GetType()
{
    return kTypeEgPhotonTurret;
}

bool CEgPhotonTurret::IsShipInRange() const
{
    if (m_pLevel == nullptr)
        return false;
    CWorldObject* ship = m_pLevel->GetPlayerShip();
    // A ship whose health is -1 counts as absent. Distances are compared squared, so 90000 stands
    // for 300 pixels.
    return ship != nullptr && ship->m_health != -1 &&
           m_pLevel->DistanceSquaredToPlayer(this) < kTriggerRangeSquared;
}

void CEgPhotonTurret::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    CWeapon* gun = GetWeapon();
    if (gun != nullptr)
        gun->Update();

    if (IsShipInRange())
    {
        if (m_opening < kFullyOpening)
        {
            m_opening = static_cast<float>(m_opening + dt * kOpeningPerMs);
            if (!m_soundPlayed)
            {
                if (m_pOpeningSound != nullptr)
                    m_pOpeningSound->Play();
                m_soundPlayed = true;
            }
        }
        // At 0.03 per ms the way from 0 to 29 takes about 967 ms, and no shot starts before that.
        if (m_opening >= kOpen && gun != nullptr)
            gun->Fire();
    }
    else if (gun == nullptr || gun->m_fireState == CWeapon::kReady)
    {
        // The sound is re-armed only by an update that finds the turret already at 0, so a ship
        // returning while it is half closed reopens it silently.
        if (m_opening > 0.0f)
            m_opening = static_cast<float>(m_opening - dt * kOpeningPerMs);
        else
            m_soundPlayed = false;
    }
    // Keeps the picture index within 0 to 29: from 28.5 a 40 ms frame reaches 29.7, which is cut
    // back to 29.
    m_opening = std::clamp(m_opening, 0.0f, kOpen);
}

void CEgPhotonTurret::Draw()
{
    if (m_pLevel == nullptr)
        return;
    DrawTurned(Resources().Sprite(0).GetFrame(TruncateToInt(m_opening)));
    if (CWeapon* gun = GetWeapon())
        gun->Draw();
}

CClassResources& CEgPhotonTurret::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
