// The level bonus: kills, efficiency by whole seconds in single precision, level score
// and the difficulty's factor.
#include "game/manager/LevelBonus.h"

#include <gtest/gtest.h>

namespace
{
TEST(LevelBonus, Table)
{
    const struct
    {
        int32_t atStart;
        int32_t left;
        float seconds;
        int32_t levelScore;
        int32_t difficulty;
        int32_t bonus;
    } cases[] = {
        // 75 % killed, efficiency 79 after 300 s: ((75 + 79) x 30 + 2000) x 1.5.
        {20, 5, 300.0f, 2000, 1, 9930},
        // At 720 s the single-precision ratio is slightly above one half: efficiency 49.
        {0, 0, 720.0f, 0, 0, 49 * 30},
        {0, 0, 0.0f, 0, 0, 100 * 30},
        {0, 0, 1440.0f, 0, 0, 0},
        {0, 0, 5000.0f, 100, 2, 200},
        // Fractions of a second do not count.
        {0, 0, 0.999f, 0, 0, 100 * 30},
        // No enemies at the start: no kill percentage, whatever the level holds now.
        {0, 7, 1440.0f, 10, 0, 10},
        // More enemies now than at the start (spawned ones): never below 0 killed.
        {10, 15, 1440.0f, 10, 0, 10},
        // Every enemy killed, on the hardest difficulty.
        {3, 0, 1440.0f, 0, 2, 100 * 30 * 2},
        // One of three: 33 %, truncated.
        {3, 2, 1440.0f, 0, 0, 33 * 30},
        // A difficulty outside the table counts as the default.
        {0, 0, 1440.0f, 100, 7, 150},
        {0, 0, 1440.0f, 100, -1, 150},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeLevelBonus(c.atStart, c.left, c.seconds * 1000.0f, c.levelScore, c.difficulty),
                  c.bonus)
            << c.atStart << " " << c.left << " " << c.seconds << " " << c.levelScore << " " << c.difficulty;
}
} // namespace
