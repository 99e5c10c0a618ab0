#include "game/manager/LevelBonus.h"

#include "engine/core/FloatToInt.h"

namespace
{
// One 1440th, in single precision: at 720 s the product is slightly above one half,
// which the efficiency's truncation depends on (49, not 50).
constexpr float kPerSecond = 0.00069444446f;
constexpr double kDifficultyFactors[] = {1.0, 1.5, 2.0};
constexpr int32_t kDefaultDifficulty = 1;
} // namespace

int32_t ComputeLevelBonus(int32_t enemiesAtStart, int32_t enemiesLeft, float elapsedMs, int32_t levelScore,
                          int32_t difficulty)
{
    int32_t killed = enemiesAtStart - enemiesLeft;
    if (killed < 0)
        killed = 0;
    const int32_t percent =
        killed == 0 || enemiesAtStart <= 0 ? 0 : static_cast<int32_t>(int64_t{killed} * 100 / enemiesAtStart);

    const int32_t seconds = TruncateToInt(elapsedMs * 0.001);
    // The product is kept wider than the constant.
    double ratio = seconds * static_cast<double>(kPerSecond);
    if (ratio > 1.0)
        ratio = 1.0;
    const int32_t efficiency = -TruncateToInt(ratio * 100.0 - 100.0);

    if (difficulty < 0 || difficulty > 2)
        difficulty = kDefaultDifficulty;
    const int64_t points = int64_t{percent + efficiency} * 30 + levelScore;
    return TruncateToInt(static_cast<double>(points) * kDifficultyFactors[difficulty]);
}
