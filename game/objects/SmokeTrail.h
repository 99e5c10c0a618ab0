#pragma once

#include <cstdint>

// A trail of puffs that an object emits behind itself, as the world objects see it:
// set up once, moved and advanced every frame, drawn, and stopped when its owner ends
// so that its puffs only fade. The level makes concrete trails (they draw through its
// camera); their owner deletes them. Main thread only.
class ISmokeTrail
{
public:
    virtual ~ISmokeTrail() = default;

    // puffCount puffs living lifeMs each, a new one every interval (50 units a second),
    // mode 0 darkening, 1 colour, 2 glowing; spin turns and rise lifts the puffs.
    virtual void Setup(int32_t puffCount, uint32_t lifeMs, float interval, int32_t mode, bool spin,
                       bool rise) = 0;
    // colour: 0x..RRGGBB; phaseMs: the time over which a puff turns from it to grey.
    virtual void SetColour(uint32_t colour, uint32_t phaseMs) = 0;
    // Advances by the frame time and, while emitting, emits at (x, y), level pixels.
    virtual void Update(float x, float y) = 0;
    virtual void Draw() = 0;
    // True when no puff is alive.
    virtual bool IsEmpty() const = 0;
    // Emits no new puffs from now on.
    virtual void Stop() = 0;
};
