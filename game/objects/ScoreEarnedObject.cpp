/*
 * Shows a number that climbs and fades in the level. Init sets the life and the upward speed,
 * SetAmount fills the text, Update spends life until the level is asked to remove the object, and
 * Draw turns what is left into opacity.
 */
#include "game/objects/ScoreEarnedObject.h"

#include "engine/core/FloatToInt.h"
#include "game/hud/GameFonts.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/WorldObjectTypes.h"

#include <cstdio>

namespace
{
constexpr double kSpeedFactor = 200.0;
constexpr float kRiseSpeed = -0.2f;
} // namespace

void CScoreEarnedObject::Init()
{
    CWorldObject::Init();
    m_life = kLifeMs;
    m_verticalSpeed = kRiseSpeed;
}

int32_t CScoreEarnedObject::GetType()
{
    return kTypeScoreEarnedObject;
}

void CScoreEarnedObject::SetAmount(int32_t amount)
{
    std::snprintf(m_text, sizeof(m_text), "%d", amount);
}

void CScoreEarnedObject::Update()
{
    const double dt = effects::FrameTimeMs();
    m_y = static_cast<float>(m_y + dt * 0.001 * m_verticalSpeed * kSpeedFactor);
    // Cutting the fraction makes a 16.7 ms frame cost 17: 2000 - 16.7 = 1983.3 becomes 1983.
    m_life = TruncateToInt(m_life - dt);
    if (m_life <= 0)
    {
        // The level deletes this object: nothing may touch it afterwards.
        if (m_pLevel != nullptr)
            m_pLevel->RemoveObject(this);
    }
}

void CScoreEarnedObject::Draw()
{
    if (m_pLevel == nullptr || m_life <= 0)
        return;
    // Multiplying first keeps the integer division from giving 0: 1000 * 255 / 2000 = 127.
    g_largeFont.DrawText(effects::ToScreen(m_x, m_pLevel->GetCameraX()),
                         effects::ToScreen(m_y, m_pLevel->GetCameraY()), m_text, m_life * 255 / kLifeMs);
}
