/*
 * Moves a piece of wreckage once a frame and draws it over its smoke. Update limits the velocity,
 * adds gravity and probes four points around the centre with Bounce, which changes the velocity in
 * place; only then is the position advanced, so a bounce takes effect in the same frame. The trail
 * is fed the new position, and the removal comes last because the object must not be used after
 * it.
 */
#include "game/objects/Debris.h"

#include "engine/core/FloatToInt.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/EffectNames.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kSpeedFactor = 200.0;
constexpr float kMaxSpeed = 5.0f;
constexpr float kProbe = 5.0f; // pixels from the centre of each bounce experiment
constexpr int32_t kFadeMs = 1000;
} // namespace

CDebris::CDebris() : m_spriteChoice(GameRand() % 2) {}

void CDebris::Init()
{
    CWorldObject::Init();
    m_life = kLifeMs;
    m_trail.SetLevel(m_pLevel);
}

int32_t CDebris::GetType()
{
    return kTypeDebris;
}

void CDebris::Update()
{
    const double dt = effects::FrameTimeMs();
    // Motion units this frame: 16 ms give 3.2, so the top speed of 5 is 16 pixels a frame.
    const double k = dt * 0.001 * kSpeedFactor;
    m_angle = static_cast<float>(m_angle + k * m_spin);
    m_velocityX = std::clamp(m_velocityX, -kMaxSpeed, kMaxSpeed);
    m_velocityY = std::clamp(m_velocityY, -kMaxSpeed, kMaxSpeed);
    // Gravity comes after the clamp, so a falling piece may pass the limit by one frame's share,
    // 0.016 at 16 ms.
    m_velocityY = static_cast<float>(m_velocityY + dt * 0.001);

    const float dx = static_cast<float>(k * m_velocityX);
    const float dy = static_cast<float>(k * m_velocityY);
    const float probes[4][2] = {
        {m_x - kProbe, m_y}, {m_x, m_y - kProbe}, {m_x + kProbe, m_y}, {m_x, m_y + kProbe}};
    // The probes share the step computed before any bounce. The first hit ends the loop, as a
    // second one could reverse the velocity back into the wall.
    for (const auto& probe : probes)
        if (Bounce(probe[0], probe[1], dx, dy))
            break;

    m_x = static_cast<float>(m_x + k * m_velocityX);
    m_y = static_cast<float>(m_y + k * m_velocityY);
    m_life = TruncateToInt(m_life - dt);
    m_trail.Update(m_x, m_y, dt);
    if (m_life <= 0)
    {
        if (m_pLevel != nullptr)
            m_pLevel->RemoveObject(this);
    }
}

bool CDebris::Bounce(float px, float py, float dx, float dy)
{
    if (m_pLevel == nullptr)
        return false;
    bool hit = false;
    if (m_pLevel->IsWallAt(TruncateToInt(px + dx), TruncateToInt(py)))
    {
        m_velocityX *= -0.5f;
        hit = true;
    }
    // The horizontal test does not return, so a corner can turn both components in one call.
    if ((dy <= 0.0f || m_verticalTest != 0) && m_pLevel->IsWallAt(TruncateToInt(px), TruncateToInt(py + dy)))
    {
        if (std::fabs(m_velocityY) < 0.1f)
        {
            m_velocityX = 0.0f;
            m_velocityY = 0.0f;
            m_spin = 0.0f;
            m_trail.Stop();
        }
        else
        {
            m_velocityY *= -0.5f;
        }
        return true;
    }
    return hit;
}

void CDebris::Draw()
{
    m_trail.Draw();
    if (m_pLevel == nullptr)
        return;
    uint32_t colour = 0xFFFFFFFFu;
    if (m_life <= kFadeMs)
    {
        // 500 ms left give alpha 127; the lower bound keeps a negative life from wrapping to a
        // large alpha.
        const uint32_t alpha = static_cast<uint32_t>(std::max(m_life, 0) * 255 / kFadeMs) & 0xFFu;
        colour = (alpha << 24) | 0x00FFFFFFu;
        m_trail.Stop();
    }
    CMVSprite* sprite =
        m_pSprite != nullptr ? m_pSprite : &Resources().Sprite(static_cast<size_t>(m_spriteChoice & 1));
    // The mask above keeps the index within the two table entries whatever a spawner stored.
    if (CSprite* frame = sprite->GetFrame(0))
        frame->DrawOffsetRotated(effects::ToScreen(m_x, m_pLevel->GetCameraX()),
                                 effects::ToScreen(m_y, m_pLevel->GetCameraY()), m_angle, colour);
}

CClassResources& CDebris::Resources()
{
    static CClassResources resources(effectnames::kDebrisSprites);
    return resources;
}
