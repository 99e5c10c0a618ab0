#pragma once

#include <cstdint>

class CMVSprite;
class CSprite;

// Plays a CMVSprite against the application's frame time: steps through its frames at
// its frame rate, and at the end starts again (loop flag) or stays on the last frame.
// Does not own the sprite. Main thread only.
class CSpriteAnimation
{
public:
    // Binds sprite (or none) and starts from its first frame. A sprite of fewer than two
    // frames is ended at once.
    void SetSprite(CMVSprite* sprite);
    // Once per pass: advances by the frame time, at most one frame per call.
    void Update();

    CSprite* GetFrame() const { return m_pCurrentFrame; }
    bool IsEnded() const { return m_ended != 0; }

    float m_framePeriod = 0.0f; // milliseconds a frame is shown
    float m_runningTime = 0.0f; // in frames
    int32_t m_frameIndex = 0;   // whole frames of the running time when the frame last changed
    uint8_t m_ended = 0;
    CMVSprite* m_pSprite = nullptr;
    CSprite* m_pCurrentFrame = nullptr;
};
