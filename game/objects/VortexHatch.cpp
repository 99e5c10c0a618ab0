/*
 * Simulates a lid that falls, lands, rebounds from walls and can hang from the player's ship by a
 * chain. Each update runs down the re-attach delay, tries to hook on, turns a stretched chain into
 * acceleration, tests floor and walls, and only then moves the hatch. Attach and Drop change the
 * attached flag together with the ship's carried-hatch pointer, which the destructor clears as
 * well.
 */
#include "game/objects/VortexHatch.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/PlayerShipLink.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
constexpr const char* kSprites[] = {"Hatch"};
constexpr const char* kSounds[] = {"HatchDropped.WAV", "HatchAttached.wav"};
constexpr size_t kDropSound = 0;
constexpr size_t kAttachSound = 1;

// The body's place in the first frame of "Hatch" (the chain strip lies above it).
constexpr platform::RectI kBodyRect{6, 13, 84, 45};

// Movement is per 30 ms (1/30 in single precision).
constexpr float kPerFrameOf30Ms = 0.0333333351f;
// Speeds up to this size get no friction.
constexpr float kRestingSpeed = 1.1920929e-07f;
// Share of the velocity lost per 10 ms.
constexpr float kFriction = 0.02f;
constexpr float kFloorProbe = 20.0f;
constexpr float kFloorSide = 30.0f;
constexpr float kWallProbeLow = 18.0f;
constexpr int32_t kPlayerTeam = 0;

} // namespace

CVortexHatch::~CVortexHatch()
{
    // The ship would otherwise keep a pointer to a deleted hatch. The comparison leaves the
    // pointer alone when it names another hatch.
    if (IPlayerShipLink* ship = Ship(); ship != nullptr && ship->GetCarriedHatch() == this)
        ship->SetCarriedHatch(nullptr);
    delete m_pDropSound;
    delete m_pAttachSound;
}

void CVortexHatch::OnDestroyed() {}

void CVortexHatch::Init()
{
    CWorldObject::Init();
    // Health -1 makes Damage return false at once.
    m_health = -1;
    m_attached = 0;
    m_reattachDelay = 0.0f;
    m_velocityX = 0.0f;
    m_velocityY = 0.0f;
    // Init may run more than once, so the earlier sources go first; on the first run both are
    // null.
    delete m_pDropSound;
    delete m_pAttachSound;
    m_pDropSound = Resources().Sound(kDropSound).CreateSource();
    m_pAttachSound = Resources().Sound(kAttachSound).CreateSource();
}

int32_t CVortexHatch::GetType()
{
    return kTypeVortexHatch;
}

IPlayerShipLink* CVortexHatch::Ship() const
{
    return m_pLevel != nullptr ? m_pLevel->GetPlayerShipLink() : nullptr;
}

void CVortexHatch::PlayAt(CMVNAudioSource* sound, float x, float y)
{
    if (sound == nullptr)
        return;
    sound->SetPosition(x, y, 0.0f);
    sound->Play();
}

void CVortexHatch::Attach()
{
    if (m_reattachDelay > 0.0f)
        return;
    m_attached = 1;
    if (IPlayerShipLink* ship = Ship())
        ship->SetCarriedHatch(this);
    PlayAt(m_pAttachSound, m_x, m_y);
}

void CVortexHatch::Drop()
{
    m_attached = 0;
    if (IPlayerShipLink* ship = Ship(); ship != nullptr && ship->GetCarriedHatch() == this)
        ship->SetCarriedHatch(nullptr);
    // The hatch is usually still within the chain's length here, so without the delay the next
    // update could hook it on again.
    m_reattachDelay = kReattachDelayMs;
}

bool CVortexHatch::IsBlocked(float x, float y)
{
    if (m_pLevel == nullptr)
        return false;
    // Passing this keeps the hatch from being blocked by itself.
    return m_pLevel->IsWallAt(TruncateToInt(x), TruncateToInt(y)) ||
           m_pLevel->FindObjectNotOfTeam(kPlayerTeam, x, y, this) != nullptr;
}

void CVortexHatch::Update()
{
    const float dt = static_cast<float>(FrameClock().FrameTimeMs());
    if (m_reattachDelay > 0.0f)
        m_reattachDelay -= dt;

    CWorldObject* ship = m_pLevel != nullptr ? m_pLevel->GetPlayerShip() : nullptr;
    // A null level leaves ship null, so the order of these tests guards the level call.
    if (!m_attached && ship != nullptr && m_pLevel->DistanceToPlayer(this) < kChainLength &&
        ship->m_health != -1)
        Attach();

    m_accelerationX = 0.0f;
    m_accelerationY = kGravity;
    if (m_attached && ship != nullptr)
    {
        const float d = m_pLevel->DistanceToPlayer(this);
        if (d > kChainLength)
        {
            // (nx, ny) is the unit direction from ship to hatch; d exceeds the chain length here,
            // so it cannot be 0. With the hatch 100 straight below, it is (0, 1): the hatch
            // accelerates by 0.54 - 3 = -2.46, upwards, and a 20 ms frame adds 0.04 * 20 = 0.8
            // downwards to the ship.
            const float nx = (m_x - ship->m_x) / d;
            const float ny = (m_y - ship->m_y) / d;
            m_accelerationX = -kChainPull * nx;
            m_accelerationY = kGravity - kChainPull * ny;
            if (IPlayerShipLink* link = Ship())
                link->AddVelocity(nx * kShipDrag * dt, ny * kShipDrag * dt);
        }
    }

    const float floorY = m_y + kFloorProbe;
    // Three probes 20 below the position, at the centre and 30 to either side, so a hatch resting
    // on an edge by one side still has a floor.
    if (IsBlocked(m_x, floorY) || IsBlocked(m_x - kFloorSide, floorY) || IsBlocked(m_x + kFloorSide, floorY))
    {
        // A hatch that neither moves nor accelerates downwards is left alone, so a taut chain can
        // lift it off the floor.
        if (m_velocityY > 0.0f || m_accelerationY > 0.0f)
        {
            // Must run before the velocity is cleared: the downward speed tells a landing from
            // lying still, which stays silent.
            if (!m_attached && m_velocityY > 0.0f)
                PlayAt(m_pDropSound, m_x, m_y);
            m_accelerationY = 0.0f;
            m_velocityY = 0.0f;
        }
    }

    const float left = m_x - static_cast<float>(kHalfWidth);
    const float right = m_x + static_cast<float>(kHalfWidth);
    const float low = m_y + kWallProbeLow;
    // The velocity turns only while it points into the wall. A hatch still touching the wall in
    // the next frame therefore keeps moving away instead of flipping back.
    if ((IsBlocked(left, m_y) || IsBlocked(left, low)) && m_velocityX < 0.0f)
        m_velocityX = -m_velocityX;
    else if ((IsBlocked(right, m_y) || IsBlocked(right, low)) && m_velocityX > 0.0f)
        m_velocityX = -m_velocityX;

    // Frame time in units of 10 ms: a 20 ms frame gives k = 2, and friction takes 0.02 * 2 = 4% of
    // the velocity.
    const float k = dt * 0.001f * 100.0f;
    if (std::fabs(m_velocityX) > kRestingSpeed)
        m_velocityX -= m_velocityX * kFriction * k;
    if (std::fabs(m_velocityY) > kRestingSpeed)
        m_velocityY -= m_velocityY * kFriction * k;

    // Velocity changes before position, so this frame's acceleration already counts in the move. A
    // 30 ms frame makes the factor about 1: free fall from rest gains 0.54 and moves 0.54 pixels.
    m_velocityX += dt * m_accelerationX * kPerFrameOf30Ms;
    m_velocityY += dt * m_accelerationY * kPerFrameOf30Ms;
    m_x += dt * m_velocityX * kPerFrameOf30Ms;
    m_y += dt * m_velocityY * kPerFrameOf30Ms;
}

void CVortexHatch::Draw()
{
    if (m_pLevel == nullptr)
        return;
    if (CSprite* frame = Resources().Sprite(0).GetFrame(0))
        frame->DrawRect(TruncateToInt(m_x) - m_pLevel->GetCameraX() - kHalfWidth,
                        TruncateToInt(m_y) - m_pLevel->GetCameraY(), kBodyRect);
}

bool CVortexHatch::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    // The ship never hits the hatch through this test, so it can come as close as it likes.
    if (other != nullptr && m_pLevel != nullptr && other == m_pLevel->GetPlayerShip())
        return false;
    // The box hangs from the top centre: at (100, 50) it spans x 63 to 137 and y 50 to 82.
    return HitTestBox(CObjectRect{-kHalfWidth, 0, kHalfWidth, kHeight}, x, y, r, out);
}

CClassResources& CVortexHatch::Resources()
{
    // Built on the first call and shared by all hatches.
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
