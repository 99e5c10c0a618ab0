#include "game/manager/LevelBonus.h"

#include "engine/core/FloatToInt.h"

#include <algorithm>

namespace
{
// One 1440th, in single precision: at 720 s the product is slightly above one half,
// which the efficiency's truncation depends on (49, not 50).
constexpr float kPerSecond = 0.00069444446f;
constexpr double kDifficultyFactors[] = {1.0, 1.5, 2.0};
constexpr int32_t kDefaultDifficulty = 1;
} // namespace

LevelTally TallyLevel(int32_t enemiesAtStart, int32_t enemiesLeft, float elapsedMs)
{
    LevelTally tally;
    const int64_t killed = std::max<int64_t>(0, int64_t{enemiesAtStart} - enemiesLeft);
    tally.killed = static_cast<int32_t>(std::min<int64_t>(killed, INT32_MAX));
    tally.killedPercent =
        killed == 0 || enemiesAtStart <= 0 ? 0 : static_cast<int32_t>(killed * 100 / enemiesAtStart);

    // A negative time (from a damaged saved game) would rate above 100 per cent.
    tally.seconds = std::max(0, TruncateToInt(elapsedMs * 0.001));
    // The product is kept wider than the constant.
    double ratio = tally.seconds * static_cast<double>(kPerSecond);
    if (ratio > 1.0)
        ratio = 1.0;
    tally.efficiency = -TruncateToInt(ratio * 100.0 - 100.0);
    return tally;
}

double DifficultyFactor(int32_t difficulty)
{
    if (difficulty < 0 || difficulty > 2)
        difficulty = kDefaultDifficulty;
    return kDifficultyFactors[difficulty];
}

int32_t LevelBonusOf(int32_t killedPercent, int32_t efficiency, int32_t levelScore, int32_t difficulty)
{
    const int64_t points = (int64_t{killedPercent} + efficiency) * 30 + levelScore;
    return TruncateToInt(static_cast<double>(points) * DifficultyFactor(difficulty));
}

int32_t ComputeLevelBonus(int32_t enemiesAtStart, int32_t enemiesLeft, float elapsedMs, int32_t levelScore,
                          int32_t difficulty)
{
    const LevelTally tally = TallyLevel(enemiesAtStart, enemiesLeft, elapsedMs);
    return LevelBonusOf(tally.killedPercent, tally.efficiency, levelScore, difficulty);
}
