/*
 * Builds a list of timed draw records and blends between neighbouring ones for a given moment.
 * Keys may be added in any order, but Sort has to run before Evaluate, which takes the first and
 * last entries as the time limits and searches neighbouring pairs. Evaluate changes nothing in the
 * track, so one track can serve several clocks.
 */
#include "game/objects/KeyframeTrack.h"

#include <cstdlib>

void CKeyframeTrack::AddKey(int32_t time, float x, float y, float scaleX, float scaleY, float rotation,
                            uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    CSpriteDrawParams key;
    key.time = time;
    key.dx = x;
    key.dy = y;
    key.sx = scaleX;
    key.sy = scaleY;
    key.rotation = rotation;
    key.red = red;
    key.green = green;
    key.blue = blue;
    key.alpha = alpha;
    m_keys.push_back(key);
}

// qsort moves the records as raw bytes, so CSpriteDrawParams has to stay trivially copyable.
void CKeyframeTrack::Sort()
{
    // The runtime's quicksort, as the tracks were always sorted: equal times keep no order.
    std::qsort(m_keys.data(), m_keys.size(), sizeof(CSpriteDrawParams),
               [](const void* a, const void* b)
               {
                   const int32_t ta = static_cast<const CSpriteDrawParams*>(a)->time;
                   const int32_t tb = static_cast<const CSpriteDrawParams*>(b)->time;
                   // Comparing instead of subtracting keeps the sign right even for times so far
                   // apart that their difference would overflow.
                   return (ta > tb) - (ta < tb);
               });
}

namespace
{
uint8_t MixByte(float g, uint8_t a, float f, uint8_t b)
{
    // Both weights lie in [0, 1], so the mix stays within 0..255 up to rounding; truncated as the byte.
    const float mixed = g * static_cast<float>(a) + f * static_cast<float>(b);
    // Truncation rounds down: weights 0.5 and 0.5 on 255 and 0 give 127.5, stored as 127.
    return mixed >= 255.0f ? uint8_t{255} : mixed <= 0.0f ? uint8_t{0} : static_cast<uint8_t>(mixed);
}
} // namespace

void CKeyframeTrack::Evaluate(int32_t time, CSpriteDrawParams& out) const
{
    if (m_keys.empty())
        return;
    // The clamps copy whole records, so m_channels has no effect there. A track with a single key
    // always ends in one of them.
    if (time <= m_keys.front().time)
    {
        out = m_keys.front();
        return;
    }
    if (time >= m_keys.back().time)
    {
        out = m_keys.back();
        return;
    }
    for (size_t i = 0; i + 1 < m_keys.size(); ++i)
    {
        const CSpriteDrawParams& a = m_keys[i];
        const CSpriteDrawParams& b = m_keys[i + 1];
        // The half-open test passes over two keys of equal time, which would otherwise divide by
        // zero. With keys at 0, 1000 and 2400, time 1000 belongs to the second pair, with f = 0.
        if (!(a.time <= time && time < b.time))
            continue;
        // time < b.time and a.time <= time, so the span is at least 1 ms.
        const float f = static_cast<float>(time - a.time) / static_cast<float>(b.time - a.time);
        const float g = 1.0f - f;
        if (m_channels & kPosition)
        {
            out.dx = g * a.dx + f * b.dx;
            out.dy = g * a.dy + f * b.dy;
        }
        if (m_channels & kScale)
        {
            out.sx = g * a.sx + f * b.sx;
            out.sy = g * a.sy + f * b.sy;
        }
        if (m_channels & kRotation)
            out.rotation = g * a.rotation + f * b.rotation;
        if (m_channels & kColour)
        {
            out.red = MixByte(g, a.red, f, b.red);
            out.green = MixByte(g, a.green, f, b.green);
            out.blue = MixByte(g, a.blue, f, b.blue);
        }
        if (m_channels & kAlpha)
            out.alpha = MixByte(g, a.alpha, f, b.alpha);
        return;
    }
}

void CKeyframeTrack::Clear()
{
    m_keys.clear();
    // clear alone keeps the capacity; this asks for the memory back as well. m_channels keeps its
    // value.
    m_keys.shrink_to_fit();
}
