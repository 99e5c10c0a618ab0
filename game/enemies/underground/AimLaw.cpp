/*
 * Measures how far a gun is off its target and moves its turn by one frame's step; StepTurn takes
 * the gap that AimGap returns.
 */
#include "game/enemies/underground/AimLaw.h"

#include <algorithm>
#include <cmath>

namespace aimlaw
{
namespace
{
constexpr float kQuarterTurn = 1.57079f;
constexpr float kPi = 3.1415925f;
} // namespace

float AimGap(float gunAngle, float x, float y, float targetX, float targetY)
{
    // At gunAngle 0 a target straight to the right gives 0 - (1.57 + 1.57), about -pi, which is
    // the aimed value.
    float gap = gunAngle - (std::atan2(targetX - x, targetY - y) + kQuarterTurn);
    if (gap > kPi)
        gap -= 2.0f * kPi;
    else if (gap < -kPi)
        gap += 2.0f * kPi;
    return gap;
}

float StepTurn(float turn, float gap, double dtMs, float minTurn, float maxTurn)
{
    const float step = static_cast<float>(kTurnRate * dtMs);
    if (gap < -kDeadBand)
        turn -= step;
    else if (gap > kDeadBand)
        turn += step;
    return std::clamp(turn, minTurn, maxTurn);
}
} // namespace aimlaw
