/*
 * Turns a hit into an action on another object and keeps the switch down until that object
 * answers. Damage sets m_pressed and calls the target's DoAction, while the button's own DoAction
 * clears the flag, so a press and its release travel in opposite directions through the same
 * method. Draw picks the picture by that flag.
 */
#include "game/objects/GateButton.h"

#include "engine/core/GameLog.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/sound/MVNAudioBuffer.h"
#include "engine/sound/MVNAudioSource.h"
#include "game/objects/ClassResources.h"
#include "game/objects/EffectDrawing.h"
#include "game/objects/ObjectLevel.h"
#include "game/objects/ObstacleMotion.h"

#include <cmath>

namespace
{
constexpr platform::RectI kReleasedSource{193, 48, 242, 81};
constexpr platform::RectI kPressedSource{193, 112, 242, 143};
} // namespace

CGateButton::CGateButton(const SGateButtonLook& look) : m_look(look)
{
    m_radius = kRadius;
    m_radiusSquared = kRadius * kRadius;
}

CGateButton::~CGateButton()
{
    delete m_pClickSound;
}

bool CGateButton::DoAction()
{
    m_pressed = 0;
    return true;
}

bool CGateButton::Damage(int32_t /*amount*/, Vec2* /*point*/, float /*force*/)
{
    if (m_pressed != 0)
        return true;
    CWorldObject* target = GetActionTarget();
    if (target == nullptr)
        return false;
    if (m_pClickSound != nullptr)
        m_pClickSound->Play();
    // Pressed even when the target refuses (a gate that is not closed): its release comes
    // when the gate next shuts.
    m_pressed = 1;
    // Called after the flag is set, so a release that came back during this call would stand and
    // not be overwritten.
    return target->DoAction();
}

void CGateButton::Init()
{
    CWorldObject::Init();
    m_pressed = 0;
    m_health = -1;
    // The old source goes first, so a repeated Init still leaves one owned source.
    delete m_pClickSound;
    m_pClickSound = nullptr;
    if (m_look.click != nullptr)
    {
        m_pClickSound = m_look.click().Sound(0).CreateSource();
        m_pClickSound->SetPosition(m_x, m_y, 0.0f);
    }
}

void CGateButton::Draw()
{
    CSprite* frame = m_look.sprite().Sprite(0).GetFrame(0);
    if (frame == nullptr || m_pLevel == nullptr)
        return;
    const int64_t sx = effects::ToScreen(m_x, m_pLevel->GetCameraX());
    const int64_t sy = effects::ToScreen(m_y, m_pLevel->GetCameraY());
    // The pivot is taken off to get the corner: a button at screen 400, 300 is drawn from 382,
    // 292.
    frame->DrawRotatedRect(obstacle::ClampToInt(sx - kPivotX), obstacle::ClampToInt(sy - kPivotY), kPivotX,
                           kPivotY, m_angle, m_pressed != 0 ? kPressedSource : kReleasedSource);
}

bool CGateButton::Load(CGameFile* file)
{
    if (!CWorldObject::Load(file))
        return false;
    // Catches NaN and both infinities; the rest of the record is kept.
    if (!std::isfinite(m_angle))
    {
        LogLinef("CGateButton::Load: button \"%s\" has a turn that is no number; it stands upright\n",
                 m_name.Get() != nullptr ? m_name.Get() : "");
        m_angle = 0.0f;
    }
    return true;
}
