/*
 * Plays a CMVSprite by stepping a pointer along its frame list as time passes. The pointer refers
 * to frames the sprite owns, so SetSprite must be called again once the sprite has been released
 * or reloaded, before the next Update.
 */
#include "engine/graphics/SpriteAnimation.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"

void CSpriteAnimation::SetSprite(CMVSprite* sprite)
{
    m_pSprite = sprite;
    m_frameIndex = 0;
    m_runningTime = 0.0f;
    if (sprite == nullptr)
    {
        m_pCurrentFrame = nullptr;
        m_ended = 0;
        return;
    }
    m_pCurrentFrame = sprite->m_pFirstFrame;
    if (sprite->m_frameCount < 2)
    {
        // A sprite of fewer than two frames counts as ended at once, so Update leaves its frame in
        // place.
        m_ended = 1;
        return;
    }
    m_ended = 0;
    m_framePeriod = 1000.0f / static_cast<float>(sprite->m_framesPerSecond);
}

void CSpriteAnimation::Update()
{
    if (m_pSprite == nullptr || m_ended != 0)
        return;
    const double frameTime = FrameClock().FrameTimeMs();
    // Running time is counted in frames, not milliseconds: at 25 frames per second the period is
    // 40, and a pass of 20 ms adds 0.5.
    m_runningTime = static_cast<float>(m_runningTime + frameTime / m_framePeriod);

    const int32_t whole = TruncateToInt(m_runningTime);
    if (whole != m_frameIndex)
    {
        // One step per pass, however far the time moved.
        if (m_pCurrentFrame != nullptr)
            m_pCurrentFrame = m_pCurrentFrame->m_pNext;
        m_frameIndex = whole;
    }

    // The list can run out before the time does, so either one ends the round.
    if (m_runningTime > static_cast<float>(m_pSprite->m_frameCount) || m_pCurrentFrame == nullptr)
    {
        if (m_pSprite->m_loop != 0)
        {
            m_runningTime = 0.0f;
            m_pCurrentFrame = m_pSprite->m_pFirstFrame;
            m_frameIndex = 0;
        }
        else
        {
            m_runningTime = static_cast<float>(m_pSprite->m_frameCount);
            m_ended = 1;
            m_pCurrentFrame = m_pSprite->m_pFirstFrame;
            while (m_pCurrentFrame != nullptr && m_pCurrentFrame->m_pNext != nullptr)
                m_pCurrentFrame = m_pCurrentFrame->m_pNext;
        }
    }
}
