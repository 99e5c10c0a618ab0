#pragma once

#include <cstdint>

// The application state word: the only record of what the program is doing. It
// changes only through CTarnixApplicationManager::SetState.
enum AppState : int32_t
{
    MainMenu = 0,
    WorldMap = 1,
    Loading = 2,
    Playing = 3,
    LevelStatistics = 4,
    AttractDemo = 5,
    IntroStory = 6,
    EndScreen = 7,
};

inline constexpr int32_t kAppStateCount = 8;
// What the word holds before the first change: no state, so that first change runs
// no leave action.
inline constexpr int32_t kNoAppState = -1;

inline bool IsAppState(int32_t value)
{
    return value >= 0 && value < kAppStateCount;
}
