/*
 * Turns a shape into two keyframe tracks once, then samples both at the same moment for each draw.
 * The constructor sorts the tracks, as Evaluate requires, and Draw leaves them unchanged.
 */
#include "game/objects/NukeBlast.h"

#include "engine/graphics/BlendMode.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"

CNukeBlast::CNukeBlast(const Shape& shape)
{
    m_glowTrack.AddKey(0, 0, 0, 0.1f, 0.1f, 0, 255, 255, 255, 255);
    m_glowTrack.AddKey(1000, 0, 0, shape.glowScaleX, shape.glowScaleY, 0, 255, 255, 255, 255);
    // endMs has to lie above 1000, or sorting would put the faded key before the full-size one.
    m_glowTrack.AddKey(shape.endMs, 0, 0, shape.endScaleX, shape.endScaleY, 0, 255, 255, 0, 0);
    m_glowTrack.Sort();
    m_waveTrack.AddKey(0, 0, 0, 0.1f, 0.1f, 0, 0, 255, 0, 255);
    m_waveTrack.AddKey(1000, 0, 0, shape.waveScaleX, shape.waveScaleY, 0, 0, 255, 0, 0);
    m_waveTrack.Sort();
}

void CNukeBlast::Draw(const CMVSprite& glow, const CMVSprite& wave, int32_t x, int32_t y, int32_t ms) const
{
    SetBlendMode(BlendMode::Additive);
    if (CSprite* frame = glow.GetFrame(0))
    {
        CSpriteDrawParams params;
        m_glowTrack.Evaluate(ms, params);
        frame->DrawWithParams(x, y, params);
    }
    if (CSprite* frame = wave.GetFrame(0))
    {
        CSpriteDrawParams params;
        // Past 1000 ms this keeps returning the last key, with alpha 0.
        m_waveTrack.Evaluate(ms, params);
        frame->DrawWithParams(x, y, params);
    }
    // Sets Normal whatever mode was active before the call.
    SetBlendMode(BlendMode::Normal);
}
