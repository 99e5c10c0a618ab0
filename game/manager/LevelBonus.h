#pragma once

#include <cstdint>

// What a finished level's statistics and bonus are made of: the enemies killed (never
// below 0, as more may be spawned than were there at the start) and their per cent of
// those at the start (0 when there were none), the whole seconds played (never below
// 0), and the efficiency, 100 at once falling to 0 after 24 minutes.
struct LevelTally
{
    int32_t killed = 0;
    int32_t killedPercent = 0;
    int32_t seconds = 0;
    int32_t efficiency = 0;
};
LevelTally TallyLevel(int32_t enemiesAtStart, int32_t enemiesLeft, float elapsedMs);

// The factor of a difficulty (1, 1.5 or 2); a difficulty outside 0-2 counts as the
// default, 1.
double DifficultyFactor(int32_t difficulty);

// The bonus of a tally: 30 points for every per cent killed and every per cent of
// efficiency, plus the level's own score, scaled by the difficulty's factor and
// truncated; limited to the range of the score.
int32_t LevelBonusOf(int32_t killedPercent, int32_t efficiency, int32_t levelScore, int32_t difficulty);

// The bonus a finished level earns, from its enemies, time, score and difficulty. The
// killed count is never below 0, so the bonus never lowers the score.
int32_t ComputeLevelBonus(int32_t enemiesAtStart, int32_t enemiesLeft, float elapsedMs, int32_t levelScore,
                          int32_t difficulty);
