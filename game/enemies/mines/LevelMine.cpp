/*
 * The common ground of the level's mines: health, a looping animation, a slow wander, the touch
 * test and the shake at the end. A derived class calls StartMine from its Init, then either Drift
 * to move at once or DriftTarget to test the place first. HitTest hands a touching player ship to
 * OnTouchedByShip, where the derived class decides the outcome.
 */
#include "game/enemies/mines/LevelMine.h"

#include "engine/graphics/Sprite.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"

#include <cmath>

namespace
{
constexpr double kTwoPi = 6.2831855;
constexpr double kPhasePerMs = 0.001;
constexpr double kAcrossPerMs = 0.005;
constexpr double kDownPerMs = 0.01;
} // namespace

CLevelMine::CLevelMine()
{
    m_radius = kRadius;
    m_radiusSquared = kRadius * kRadius;
}

void CLevelMine::Reset()
{
    CWorldObject::Reset();
    m_health = kHealth;
}

void CLevelMine::StartMine(CMVSprite& sprite)
{
    CWorldObject::Init();
    m_animation.SetSprite(&sprite);
    // A random phase keeps mines that start together from wandering in step.
    m_driftPhase = static_cast<float>(GameRandUnit() * kTwoPi);
}

Vec2 CLevelMine::DriftTarget(double dt)
{
    m_driftPhase = static_cast<float>(m_driftPhase + dt * kPhasePerMs);
    // With the phase turning 0.001 radians per ms, an unhindered mine traces an ellipse about 10
    // pixels wide and 20 high in some 6.3 seconds.
    return Vec2{static_cast<float>(m_x + std::sin(m_driftPhase) * dt * kAcrossPerMs),
                static_cast<float>(m_y + std::cos(m_driftPhase) * dt * kDownPerMs)};
}

void CLevelMine::Drift(double dt)
{
    const Vec2 to = DriftTarget(dt);
    m_x = to.x;
    m_y = to.y;
}

void CLevelMine::OnDestroyed()
{
    CWorldObject::OnDestroyed();
    if (m_pLevel != nullptr)
        m_pLevel->SetShake(kShake, kShake);
}

bool CLevelMine::HitTest(float x, float y, int32_t r, Vec2* out, CWorldObject* other)
{
    const bool hit = CWorldObject::HitTest(x, y, r, out, other);
    // Other objects that meet the circle still get the hit result, but trigger no touch.
    if (hit && other != nullptr && m_pLevel != nullptr && other == m_pLevel->GetPlayerShip())
        OnTouchedByShip(*other);
    return hit;
}

void CLevelMine::DrawFrame(uint32_t colour)
{
    CSprite* frame = m_animation.GetFrame();
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    frame->DrawOffset(effects::ToScreen(m_x, m_pLevel->GetCameraX()),
                      effects::ToScreen(m_y, m_pLevel->GetCameraY()), colour);
}
