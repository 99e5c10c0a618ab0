#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Small steps the moving obstacles (gates, swingers, hummers) share.
namespace obstacle
{
// value moved by delta, or value as it was when the sum is no finite number (a pace of
// 0 or a huge one read from a level file): a position never becomes infinite or NaN.
inline float StepFinite(float value, double delta)
{
    const float moved = static_cast<float>(value + delta);
    return std::isfinite(moved) ? moved : value;
}

// A sum of 32-bit values kept within the 32-bit range.
inline int32_t ClampToInt(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Whether every value is a finite number.
template <class... T> bool AllFinite(T... values)
{
    return (std::isfinite(values) && ...);
}
} // namespace obstacle
