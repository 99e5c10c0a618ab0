/*
 * Gives the effects their frame time, a saturating millisecond clock and the conversion from level
 * to screen coordinates.
 */
#include "game/objects/EffectDrawing.h"

#include "engine/core/FloatToInt.h"
#include "engine/core/FrameClock.h"

#include <cmath>

namespace effects
{
double FrameTimeMs()
{
    return FrameClock().FrameTimeMs();
}

uint32_t AddMs(uint32_t ms, double dt)
{
    const double sum = static_cast<double>(ms) + dt;
    // Tested before the cast, since converting a NaN or an out-of-range double to an integer is
    // undefined.
    if (std::isnan(sum) || sum <= 0.0)
        return 0;
    if (sum >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(sum);
}

int32_t ToScreen(float level, int32_t camera)
{
    return TruncateToInt(level - static_cast<float>(camera));
}
} // namespace effects
