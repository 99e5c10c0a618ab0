#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation towards zero of a float value that becomes an integer (a position on the
// screen, a frame index, a step count). NaN gives 0 and values beyond the 32-bit range
// give its nearest end, so a bad value never makes the conversion undefined.
inline int32_t TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
