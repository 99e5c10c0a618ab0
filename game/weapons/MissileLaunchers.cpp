/*
 * Turns shots into world objects that the level spawns and that then act without their launcher.
 * Launch sets place, nose and velocity from the owner's frame, while Release only puts the object
 * at the owner; the caller then fills in team and shooter, and for some types power. Two launchers
 * also work between shots: the laser-guided one traces a marker and shares it with its rockets,
 * and the mines pack lays its salvo over several updates.
 */
#include "game/weapons/MissileLaunchers.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/WorldObject.h"
#include "game/objects/WorldObjectTypes.h"
#include "game/weapons/ReleasedPacks.h"

#include <cmath>

namespace
{
constexpr const char* kMarkerSprites[] = {"LaserGuidedRocketTarget"};
constexpr const char* kMinesSounds[] = {"ZR2072.WAV"};

// The class-wide resources of a launcher that loads nothing of its own.
CClassResources& NoResources()
{
    static CClassResources resources(std::span<const char* const>{});
    return resources;
}
} // namespace

// The launch.

CRocket* CLauncher::Launch(int32_t type, float u, float v, float velocityU, float velocityV)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return nullptr;
    const Vec2 at = OwnerFramePoint(u, v);
    auto* rocket = dynamic_cast<CRocket*>(level->SpawnObject(type, at.x, at.y));
    if (rocket == nullptr)
        return nullptr;
    const float a = OwnerAngle();
    const float s = std::sin(a);
    const float c = std::cos(a);
    rocket->m_angle = a + kHalfTurn;
    // In level axes forward is (s, c) and right is (-c, s). At heading 0 a velocity of (2, -4)
    // becomes x = -2, y = -4: backwards for the owner, but ahead for the rocket after its half
    // turn.
    rocket->m_velocityX = velocityV * s - velocityU * c;
    rocket->m_velocityY = velocityU * s + velocityV * c;
    CWorldObject* owner = GetOwner();
    // The velocity added below is read through the level's ship link, so it counts only when the
    // owner is that very ship.
    if (owner != nullptr && owner->GetType() == kTypePlayerShip && owner == level->GetPlayerShip())
        if (IPlayerShipLink* ship = level->GetPlayerShipLink())
        {
            const Vec2 velocity = ship->GetVelocity();
            rocket->m_velocityX += kShipVelocityShare * velocity.x;
            rocket->m_velocityY += kShipVelocityShare * velocity.y;
        }
    return rocket;
}

CWorldObject* CLauncher::Release(int32_t type)
{
    IObjectLevel* level = GetLevel();
    if (level == nullptr)
        return nullptr;
    return level->SpawnObject(type, OwnerX(), OwnerY());
}

// The rocket pods.

CRocketPods::CRocketPods(int32_t power, int32_t type, float velocityU, float velocityV)
    : m_type(type), m_velocityU(velocityU), m_velocityV(velocityV)
{
    m_power = power;
    m_coolDown = kCoolDownMs;
    m_preShotDelay = 0.0f;
    m_ammunition = 0;
}

void CRocketPods::Shoot()
{
    CWeapon::Shoot();
    // With the values of CMissilePods the left pod launches at (-20, -40) with velocity (-2, -4),
    // the right one at (20, -40) with (2, -4). If one launch fails, the other rocket still goes.
    for (const float side : {-1.0f, 1.0f})
        if (CRocket* rocket = Launch(m_type, side * 20.0f, -40.0f, side * m_velocityU, m_velocityV))
            Arm(*rocket);
}

void CRocketPods::Arm(CRocket& rocket)
{
    rocket.m_team = m_team;
    rocket.m_power = m_power;
    rocket.SetShooter(GetOwner());
}

CMissilePods::CMissilePods() : CRocketPods(kPower, kTypeRocket, 2.0f, -4.0f) {}

CClassResources& CMissilePods::Resources()
{
    return NoResources();
}

// The power of 0 does not reach the rockets, because this class's Arm leaves their power alone.
CHeatSeekingMissilePods::CHeatSeekingMissilePods() : CRocketPods(0, kTypeHeatSeekingRocket, 2.5f, -5.0f) {}

void CHeatSeekingMissilePods::Arm(CRocket& rocket)
{
    CWorldObject* owner = GetOwner();
    // The owner is asked at the shot, so a change of side counts; without an owner the weapon's
    // own team stands in.
    rocket.m_team = owner != nullptr ? owner->GetTeam() : m_team;
    rocket.SetShooter(owner);
}

CClassResources& CHeatSeekingMissilePods::Resources()
{
    return NoResources();
}

CHeatSeekingNukesPods::CHeatSeekingNukesPods() : CRocketPods(kPower, kTypeHeatSeekingNukes, 2.5f, -5.0f) {}

CClassResources& CHeatSeekingNukesPods::Resources()
{
    return NoResources();
}

// The laser-guided missiles.

CLaserGuidedMissiles::CLaserGuidedMissiles() : CRocketPods(kPower, kTypeLaserGuidedRocket, 2.5f, 0.0f) {}

void CLaserGuidedMissiles::Arm(CRocket& rocket)
{
    rocket.m_team = m_team;
    // Takes the constant rather than m_power, so a changed weapon power does not reach these
    // rockets.
    rocket.m_power = kPower;
    rocket.SetShooter(GetOwner());
    if (auto* guided = dynamic_cast<CLaserGuidedRocket*>(&rocket))
        guided->SetGuide(m_guide);
}

bool CLaserGuidedMissiles::Fire()
{
    m_markerTime = kMarkerMs;
    return CWeapon::Fire();
}

void CLaserGuidedMissiles::TraceMarker()
{
    IObjectLevel* level = GetLevel();
    CWorldObject* owner = GetOwner();
    if (level == nullptr || owner == nullptr)
        return;
    // Adopted by the leftovers holder, the weapon still aims for the side it fought for.
    const int32_t team =
        owner->GetType() == kTypeLevelLeftovers ? CWorldObject::OpposingTeam(m_team) : owner->OpposingTeam();
    const float s = std::sin(OwnerAngle());
    const float c = std::cos(OwnerAngle());
    float x = OwnerX();
    float y = OwnerY();
    m_aimLength = 0.0f;
    // Each pass steps before it tests, so the owner's own position is not sampled. An obstacle
    // first met between 10 and 15 pixels ahead ends the trace at 15; with nothing in the way, 160
    // steps reach 800.
    while (m_aimLength < kAimRange)
    {
        x += kAimStep * s;
        y += kAimStep * c;
        m_aimLength += kAimStep;
        if (level->IsWallAt(TruncateToInt(x), TruncateToInt(y)) ||
            level->FindObjectAt(team, x, y, owner) != nullptr)
            break;
    }
    m_markerX = x;
    m_markerY = y;
}

void CLaserGuidedMissiles::Update()
{
    const double dt = FrameTime();
    if (m_markerTime > 0)
    {
        TraceMarker();
        // Only whole milliseconds come off: a frame of 16.7 ms takes 16.
        m_markerTime = TruncateToInt(static_cast<double>(m_markerTime) - TruncateToInt(dt));
    }
    m_markerSpin = static_cast<float>(m_markerSpin + dt * 0.001);
    // Copied on every update, also when the marker is out, so the rockets then keep the last
    // traced point.
    m_guide->x = m_markerX;
    m_guide->y = m_markerY;
    CWeapon::Update();
}

void CLaserGuidedMissiles::Draw()
{
    IObjectLevel* level = GetLevel();
    if (m_markerTime <= 0 || level == nullptr)
        return;
    CSprite* sprite = Resources().Sprite(0).GetFrame(0);
    if (sprite == nullptr)
        return;
    // Multiplying before dividing keeps the integer fade smooth: 1000 ms left gives 1000 * 255 /
    // 2000 = 127, placed in the top byte as alpha.
    const uint32_t colour =
        m_markerTime < kMarkerFadeMs
            ? (static_cast<uint32_t>(m_markerTime * 255 / kMarkerFadeMs) << 24) | 0xFFFFFFu
            : 0xFFFFFFFFu;
    const int32_t cameraX = level->GetCameraX();
    const int32_t cameraY = level->GetCameraY();
    SetBlendMode(BlendMode::Additive);
    // The sine makes the marker swing to and fro by at most one radian instead of turning right
    // round.
    sprite->DrawTransformedRectTinted(TruncateToInt(static_cast<double>(m_markerX) - cameraX - 16.0),
                                      TruncateToInt(static_cast<double>(m_markerY) - cameraY - 16.0), 16, 16,
                                      std::sin(m_markerSpin), 1.0f, 1.0f, colour,
                                      platform::RectI{0, 1, 32, 32});
    // The source is a single row of pixels, stretched by m_aimLength so that the line reaches as
    // far as the last trace did.
    sprite->DrawTransformedRectTinted(TruncateToInt(static_cast<double>(OwnerX()) - cameraX - 2.0),
                                      TruncateToInt(static_cast<double>(OwnerY()) - cameraY), 2, 0,
                                      OwnerAngle(), 1.0f, m_aimLength, colour, platform::RectI{0, 0, 5, 1});
    SetBlendMode(BlendMode::Normal);
}

CClassResources& CLaserGuidedMissiles::Resources()
{
    static CClassResources resources(kMarkerSprites);
    return resources;
}

// The missiles pack.

CMissilesPackLauncher::CMissilesPackLauncher()
{
    m_coolDown = 1000.0f;
    m_ammunition = 5;
}

void CMissilesPackLauncher::Shoot()
{
    CWeapon::Shoot();
    // Ordered from left to right and mirrored about the centre: the further out a pack starts, the
    // further back it starts and the faster it leaves. The centre one has no offset and no launch
    // velocity of its own.
    static constexpr struct
    {
        float u, v, velocityU, velocityV;
    } kFan[kPackCount] = {{-30.0f, -60.0f, -4.0f, -8.0f}, {-20.0f, -40.0f, -2.0f, -5.0f},
                          {-10.0f, -20.0f, -1.0f, -2.0f}, {0.0f, 0.0f, 0.0f, 0.0f},
                          {10.0f, -20.0f, 1.0f, -2.0f},   {20.0f, -40.0f, 2.0f, -5.0f},
                          {30.0f, -60.0f, 4.0f, -8.0f}};
    for (const auto& p : kFan)
    {
        auto* pack =
            dynamic_cast<CItemRocketPack*>(Launch(kTypeItemRocketPack, p.u, p.v, p.velocityU, p.velocityV));
        if (pack == nullptr)
            continue;
        pack->m_team = m_team;
        pack->SetShooter(GetOwner());
        // Comparing floats exactly works here because the values are the table's own literals;
        // only the fourth entry matches.
        pack->m_soundFlag = p.u == 0.0f && p.v == 0.0f;
    }
}

CClassResources& CMissilesPackLauncher::Resources()
{
    return NoResources();
}

// The mines pack.

CMinesPackLauncher::CMinesPackLauncher()
{
    m_coolDown = 500.0f;
    m_ammunition = 0;
}

CMinesPackLauncher::~CMinesPackLauncher()
{
    delete m_pSound;
}

void CMinesPackLauncher::Shoot()
{
    CWeapon::Shoot();
    // This only sets up the salvo; Update lays the mines. A shot taken while mines are still due
    // puts the count back to three instead of adding to it.
    m_packsLeft = kPackCount;
    m_releaseCountdown = 0.0f;
    if (m_pSound == nullptr)
        m_pSound = Resources().Sound(0).CreateSource();
    m_pSound->SetPosition(OwnerX(), OwnerY(), 0.0f);
    m_pSound->Play();
}

void CMinesPackLauncher::Update()
{
    CWeapon::Update();
    if (m_pSound != nullptr)
        m_pSound->SetPosition(OwnerX(), OwnerY(), 0.0f);
    if (m_packsLeft <= 0)
        return;
    // A frame either releases or counts down, and time past zero is dropped. With 16 ms frames the
    // countdown stands at -8 after 13 frames, so the next mine comes in the 14th, 224 ms after the
    // one before.
    if (m_releaseCountdown <= 0.0f)
    {
        if (auto* mine = dynamic_cast<CItemMinesPack*>(Release(kTypeItemMinesPack)))
        {
            mine->m_team = m_team;
            mine->SetShooter(GetOwner());
        }
        // Counts the attempt even when no mine was made, so a salvo ends after three tries.
        --m_packsLeft;
        m_releaseCountdown = kReleaseMs;
    }
    else
        m_releaseCountdown = static_cast<float>(m_releaseCountdown - FrameTime());
}

CClassResources& CMinesPackLauncher::Resources()
{
    static CClassResources resources(std::span<const char* const>{}, kMinesSounds);
    return resources;
}

// The nuke bomb.

CNukeBombLauncher::CNukeBombLauncher()
{
    m_coolDown = 1500.0f;
    m_ammunition = 0;
}

void CNukeBombLauncher::Shoot()
{
    CWeapon::Shoot();
    auto* bomb = dynamic_cast<CItemNukeBomb*>(Release(kTypeItemNukeBomb));
    if (bomb == nullptr)
        return;
    bomb->m_team = m_team;
    float angle = OwnerAngle() + kHalfTurn;
    // An owner heading of 4 gives about 7.14, brought back to 0.86. One subtraction is enough
    // while the heading itself is within one turn.
    if (angle > 6.283185f)
        angle -= 6.283185f;
    bomb->m_angle = angle;
    bomb->SetShooter(GetOwner());
}

CClassResources& CNukeBombLauncher::Resources()
{
    return NoResources();
}
