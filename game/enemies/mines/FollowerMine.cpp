/*
 * A mine with two modes, chosen afresh at each Update from the distance to the ship. Out of range
 * it wanders by the base class's DriftTarget and keeps its trail gathered on itself; in range Home
 * moves it towards the ship and lets the trail stretch out behind. Both modes test the new
 * position before taking it, so a blocked mine stays where it is. m_engaged remembers the mode
 * between updates, so that the sound marks only the change to homing.
 */
#include "game/enemies/mines/FollowerMine.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <cmath>

namespace
{
constexpr const char* kSprites[] = {"FollowerMine"};
constexpr const char* kSounds[] = {"MineEngaged.WAV"};
constexpr int32_t kNeutral = 2;
constexpr double kHomingPerMs = 0.001 * 0.5;
constexpr double kTrailPullPerMs = 0.02;
constexpr uint32_t kGhostAlphaStep = 5;
} // namespace

CFollowerMine::~CFollowerMine()
{
    delete m_pEngageSound;
}

void CFollowerMine::Init()
{
    StartMine(Resources().Sprite(0));
    m_trail.fill(Vec2{m_x, m_y});
    delete m_pEngageSound;
    m_pEngageSound = Resources().Sound(0).CreateSource();
}

int32_t CFollowerMine::GetType()
{
    return kTypeFollowerMine;
}

bool CFollowerMine::IsBlockedAt(float x, float y)
{
    // Needs a level; Update returns before either caller can get here without one.
    return m_pLevel->IsWallAt(TruncateToInt(x), TruncateToInt(y));
}

void CFollowerMine::Update()
{
    const double dt = FrameClock().FrameTimeMs();
    UpdateHitFlash();
    m_animation.Update();
    if (m_pEngageSound != nullptr)
        m_pEngageSound->SetPosition(m_x, m_y, 0.0f);
    if (m_pLevel == nullptr)
        return;

    CWorldObject* ship = m_pLevel->GetPlayerShip();
    // Starting at the full range makes a missing ship count as out of range.
    float distance = kRange;
    if (ship != nullptr)
    {
        const float dx = ship->m_x - m_x;
        const float dy = ship->m_y - m_y;
        distance = std::sqrt(dx * dx + dy * dy);
    }
    if (ship == nullptr || !(distance < kRange) || ship->m_health == -1)
    {
        // The drift phase advances even when the step is refused, so the direction keeps turning
        // until it leads away from the wall.
        const Vec2 to = DriftTarget(dt);
        if (!IsBlockedAt(to.x, to.y))
        {
            m_x = to.x;
            m_y = to.y;
        }
        m_trail.fill(Vec2{m_x, m_y});
        m_engaged = 0;
        return;
    }
    Home(*ship, distance, dt);
}

void CFollowerMine::Home(const CWorldObject& ship, float distance, double dt)
{
    // At distance 0 the division has no answer, so the last heading is kept.
    if (distance > 0.0f)
        m_heading = Vec2{(ship.m_x - m_x) / distance, (ship.m_y - m_y) / distance};
    // The step grows as the gap closes: in a 16 ms frame it is 0.08 pixels at distance 340 and 1.6
    // at distance 150.
    const double step = dt * kHomingPerMs * (kRange - distance);
    const float x = static_cast<float>(m_x + m_heading.x * step);
    const float y = static_cast<float>(m_y + m_heading.y * step);
    if (!IsBlockedAt(x, y) && m_pLevel->FindObjectAt(kNeutral, x, y, this) == nullptr)
    {
        m_x = x;
        m_y = y;
    }
    const float pull = static_cast<float>(dt * kTrailPullPerMs);
    // Each ghost moves a share of the way to the one before it, 0.32 of it in a 16 ms frame. Point
    // 0 is set to the mine only afterwards, so the ghosts chase the place where it was at the last
    // update.
    for (size_t i = 1; i < kTrailPoints; ++i)
    {
        m_trail[i].x += (m_trail[i - 1].x - m_trail[i].x) * pull;
        m_trail[i].y += (m_trail[i - 1].y - m_trail[i].y) * pull;
    }
    m_trail[0] = Vec2{m_x, m_y};
    // Plays once per engagement, as m_engaged goes back to 0 only when the mine returns to
    // drifting.
    if (!m_engaged)
    {
        if (m_pEngageSound != nullptr)
            m_pEngageSound->Play();
        m_engaged = 1;
    }
}

void CFollowerMine::OnTouchedByShip(CWorldObject& ship)
{
    Vec2 at{m_x, m_y};
    ship.Damage(kTouchDamage, &at, kTouchForce);
    m_health = 0;
}

void CFollowerMine::Draw()
{
    CSprite* frame = m_animation.GetFrame();
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    const int32_t cameraX = m_pLevel->GetCameraX();
    const int32_t cameraY = m_pLevel->GetCameraY();
    // Drawn from the farthest ghost to the nearest, so the stronger ones lie on top: alpha is 5
    // for point 9 and 50 for point 0. The decrement inside the condition lets the unsigned index
    // stop after 0.
    for (size_t i = kTrailPoints; i-- > 0;)
    {
        const uint32_t alpha = static_cast<uint32_t>(kTrailPoints - i) * kGhostAlphaStep;
        frame->DrawOffset(effects::ToScreen(m_trail[i].x, cameraX), effects::ToScreen(m_trail[i].y, cameraY),
                          (alpha << 24) | 0x00FFFFFFu);
    }
    DrawFrame(HitFlashColor());
}

CClassResources& CFollowerMine::Resources()
{
    static CClassResources resources(kSprites, kSounds);
    return resources;
}
