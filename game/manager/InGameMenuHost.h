#pragma once

#include "engine/app/AppScreen.h"

#include <cstdint>

// The in-game menu as the game manager drives it: entered when Escape pauses play,
// updated and drawn every frame it is open, given the input of play, and left when
// play resumes or ends. The manager reads its answer every frame. It lives in the
// front end (the menus are there); the application hands it to the manager.
// Main thread only.
class IInGameMenuHost : public CAppScreen
{
public:
    // The answers of GetMenuResult.
    static constexpr int32_t kResultResume = 0;
    static constexpr int32_t kResultAbort = 1;
    static constexpr int32_t kResultUndecided = 7;

    virtual int32_t GetMenuResult() const = 0;
};
