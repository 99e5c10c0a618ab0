/*
 * Paces a two-legged walker back and forth and has it fire a pair of rockets when the ship comes
 * into range. Update holds the whole cycle of patrolling, attacking, recovering and restarting as
 * separate tests in that order, so one update can pass through more than one state. The firing
 * animation's end, not a timer, releases the rockets through LaunchRockets.
 */
#include "game/enemies/walkers/Goliath.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/enemies/walkers/RocketLaunch.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

namespace
{
// Sprites and sounds are fetched by position in these lists, so reordering them means changing the
// indices too.
constexpr const char* kSprites[] = {"GoilathWalk", "GoliathFire"};
constexpr const char* kSounds[] = {"MECH2SEL.WAV", "MECHACK.WAV"};
constexpr size_t kWalkSprite = 0;
constexpr size_t kFireSprite = 1;
constexpr float kPi = 3.1415925f;
constexpr double kStepPerMs = 0.01;

// The two rockets' offsets in the walker's frame, by the side it faces.
constexpr float kRocketsRight[2][2] = {{-4.0f, 20.0f}, {16.0f, 20.0f}};
// The right-hand pair moved by -13, not mirrored; both pairs keep the rockets 20 apart.
constexpr float kRocketsLeft[2][2] = {{-17.0f, 20.0f}, {3.0f, 20.0f}};

void PlaceSound(CMVNAudioSource* source, float x, float y)
{
    if (source != nullptr)
        source->SetPosition(x, y, 0.0f);
}
} // namespace

CGoliath::~CGoliath()
{
    delete m_pStepSound;
    delete m_pFireSound;
}

void CGoliath::Init()
{
    CWorldObject::Init();
    m_animation.SetSprite(&Resources().Sprite(kWalkSprite));
    if (m_pStepSound == nullptr)
        m_pStepSound = Resources().Sound(0).CreateSource();
    if (m_pFireSound == nullptr)
        m_pFireSound = Resources().Sound(1).CreateSource();
}

int32_t CGoliath::GetType()
{
    return kTypeGoliath;
}

bool CGoliath::IsStepFrame(int32_t frame)
{
    return (frame > 0 && frame < 7) || (frame > 14 && frame < 21);
}

void CGoliath::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash(dt);
    PlaceSound(m_pStepSound, m_x, m_y);
    PlaceSound(m_pFireSound, m_x, m_y);

    if (m_state == kWalkerPatrolling)
    {
        // Set before the turn below, so the update that ends a leg still moves the old way
        // although m_facingRight has already flipped.
        m_dx = m_facingRight != 0 ? kSpeed : -kSpeed;
        if (m_patrolTimer > kPatrolLegMs)
        {
            m_patrolTimer = 0.0f;
            m_facingRight = m_facingRight != 0 ? 0 : 1;
        }
        if (IsStepFrame(TruncateToInt(m_animation.m_runningTime)))
        {
            m_x = static_cast<float>(m_x + dt * m_dx * kStepPerMs);
            if (m_pStepSound != nullptr && !m_pStepSound->IsPlaying())
                m_pStepSound->Play();
        }
        if (m_reload <= 0.0f && ShipInAttackRange())
        {
            m_state = kWalkerAttacking;
            m_reload = kReloadMs;
            // The IsEnded test below runs in this same update, so the sprite must change here or
            // the walk animation would be the one tested.
            m_animation.SetSprite(&Resources().Sprite(kFireSprite));
            if (m_pFireSound != nullptr)
                m_pFireSound->Play();
        }
        m_patrolTimer = static_cast<float>(m_patrolTimer + dt);
    }
    if (m_state == kWalkerAttacking && m_animation.IsEnded())
    {
        LaunchRockets();
        m_state = kWalkerRecovering;
        m_stateTimer = 0.0f;
    }
    if (m_state == kWalkerRecovering && m_stateTimer > kRecoverMs)
        m_state = kWalkerRestarting;
    // Takes no time of its own: recovery sets this state just above, and the same update returns
    // to patrolling.
    if (m_state == kWalkerRestarting)
    {
        m_state = kWalkerPatrolling;
        m_animation.SetSprite(&Resources().Sprite(kWalkSprite));
        m_stateTimer = 0.0f;
    }
    Tick(dt);
    // Advanced last, so the step and end-of-firing tests above read the frame left by the previous
    // update, unless the sprite was changed.
    m_animation.Update();
}

void CGoliath::LaunchRockets()
{
    if (m_pLevel == nullptr)
        return;
    const auto& offsets = m_facingRight != 0 ? kRocketsRight : kRocketsLeft;
    for (const auto& offset : offsets)
    {
        const SLaunchPoint at = LaunchPointOf(*this, offset[0], offset[1]);
        SRocketLaunch launch;
        launch.type = kTypeHeatSeekingRocket;
        launch.x = at.x;
        launch.y = at.y;
        launch.heading = m_angle + kPi;
        launch.owner = this;
        launch.power = kRocketPower;
        launch.dragFactor = kRocketDrag;
        launch.turnFactor = kRocketTurn;
        LaunchRocket(*m_pLevel, launch);
    }
}

void CGoliath::Draw()
{
    DrawFrame(m_angle + kPi, m_facingRight != 0 ? 1.0f : -1.0f, 1.0f);
}

CClassResources& CGoliath::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
