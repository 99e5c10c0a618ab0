#pragma once

#include "engine/app/LoadingThread.h"

#include <cstdint>

class CBitmapFont;
class CMVSprite;

// The screen a level load runs behind: the load runs on the loading thread while the
// main thread pumps the window, draws the splash picture and a turning spinner, and,
// once the load is done, a pulsing "Press Any Key to continue" until a key is pressed
// (or at once when no key is waited for). Main thread only; the callback runs on the
// loading thread and must not touch what this screen draws.
//
// Texture builds on the loading thread and scenes on the main thread never overlap:
// no scene begins while a build has raised the texture-creation flag, and a scene whose
// begin met a build raised at that same moment is given up undrawn (the build waits for
// the in-scene flag to drop). A failed load raises its game exception here, on the main
// thread, after the worker has ended.
class CLoadingScreen
{
public:
    static constexpr int32_t kSpinnerX = 750;
    static constexpr int32_t kSpinnerY = 550;
    static constexpr int32_t kPromptX = 750; // right end of the prompt
    static constexpr int32_t kPromptY = 560;
    static constexpr int32_t kPassMs = 25;
    static constexpr float kSpinnerStep = 0.25f; // radians a pass while loading
    static constexpr float kPulseStep = 0.025f;  // radians a pass while waiting
    static constexpr const char* kPrompt = "Press Any Key to continue";

    struct Pictures
    {
        CMVSprite* splash = nullptr; // drawn at (0, splashY); none when null
        int32_t splashY = 0;
        CMVSprite* spinner = nullptr; // turned about its reference point at the spinner place
        CBitmapFont* promptFont = nullptr;
    };

    // Starts callback(argument) on the loading thread and shows the screen until it has
    // finished and then, when waitForKey, until a key goes down that was not already
    // held when the load finished, or the application's quit flag is set. The keyboard
    // sends no notifications meanwhile.
    static void Run(LoadingCallback callback, void* argument, const Pictures& pictures, bool waitForKey);

    // The spinner's angle, kept from one loading screen to the next (radians).
    static float SpinnerAngle() { return s_angle; }

private:
    static void DrawPass(const Pictures& pictures, bool finished);
    // Polls the input devices; true once a key is pressed that was released since the
    // load finished.
    static bool KeyPressed(bool& released);

    static float s_angle;
};
