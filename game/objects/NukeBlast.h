#pragma once

#include "game/objects/KeyframeTrack.h"

#include <cstdint>

class CMVSprite;

// How a nuke's blast looks: a white glow and a green shock wave, each a sprite growing
// along its own keyframe track from a tenth of its size at the blast's start. The glow
// stays opaque white to its size at 1000 ms, then turns yellow and fades out while it
// grows on to its size at the end; the wave is green and fades out by 1000 ms.
class CNukeBlast
{
public:
    struct Shape
    {
        float glowScaleX; // at 1000 ms
        float glowScaleY;
        int32_t endMs;   // the glow is gone
        float endScaleX; // the glow at endMs
        float endScaleY;
        float waveScaleX; // at 1000 ms
        float waveScaleY;
    };

    explicit CNukeBlast(const Shape& shape);

    // The first frames of glow and wave (those loaded) at the screen point (x, y), as
    // they are ms milliseconds into the blast, added onto the scene.
    void Draw(const CMVSprite& glow, const CMVSprite& wave, int32_t x, int32_t y, int32_t ms) const;

private:
    CKeyframeTrack m_glowTrack;
    CKeyframeTrack m_waveTrack;
};
