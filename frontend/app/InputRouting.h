#pragma once

#include "frontend/app/AppState.h"

// The eight input notifications of the engine.
enum class InputNotification
{
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    JoystickMove,
    JoystickButtonDown,
    JoystickButtonUp,
};

// Who receives a notification in a state: nobody, the object that owns the state
// (main-menu screen, world-map screen, game manager, demo player, story screen), or
// the one active menu.
enum class InputReceiver
{
    None,
    StateOwner,
    ActiveMenu,
};

InputReceiver RouteInput(int32_t state, InputNotification notification);
