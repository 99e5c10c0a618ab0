#pragma once

#include "engine/graphics/Sprite.h"

#include <cstdint>
#include <vector>

// Animation of a sprite's transform and colour: keys (a draw-parameter record whose
// time word is the key's time in milliseconds) interpolated linearly per channel and
// clamped at both ends. The owner keeps its own clock and passes it to Evaluate.
class CKeyframeTrack
{
public:
    // Channel flags: which parts of the record Evaluate interpolates between keys.
    static constexpr uint32_t kPosition = 1u << 0; // dx, dy
    static constexpr uint32_t kScale = 1u << 1;    // sx, sy
    static constexpr uint32_t kRotation = 1u << 2;
    static constexpr uint32_t kColour = 1u << 3; // red, green, blue
    static constexpr uint32_t kAlpha = 1u << 4;
    static constexpr uint32_t kAllChannels = 31;

    void AddKey(int32_t time, float x, float y, float scaleX, float scaleY, float rotation, uint8_t red,
                uint8_t green, uint8_t blue, uint8_t alpha);
    // Ascending by time; keys of equal time end in no particular order.
    void Sort();
    int32_t GetKeyCount() const { return static_cast<int32_t>(m_keys.size()); }
    // Keys must be sorted. Before the first key (or at it) out becomes the first key
    // whole, after the last the last key whole; between two keys only the flagged
    // channels change and out's time is kept. Without keys out is left as it was.
    void Evaluate(int32_t time, CSpriteDrawParams& out) const;
    void Clear();

    // Set by the owner directly when only some channels are to be animated.
    uint32_t m_channels = kAllChannels;

private:
    std::vector<CSpriteDrawParams> m_keys;
};
