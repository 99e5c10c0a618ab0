#pragma once

#include <cstdint>

// The bonus a finished level earns: up to 30 points for every per cent of the enemies
// killed and for every per cent of efficiency (100 at once, nothing after 24 minutes),
// plus the level's own score, all scaled by the difficulty (1, 1.5 or 2). The killed
// count is never below 0, so the bonus never lowers the score; a difficulty outside 0-2
// counts as the default, 1.
int32_t ComputeLevelBonus(int32_t enemiesAtStart, int32_t enemiesLeft, float elapsedMs, int32_t levelScore,
                          int32_t difficulty);
