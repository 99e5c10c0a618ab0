#include "frontend/app/InputRouting.h"

InputReceiver RouteInput(int32_t state, InputNotification notification)
{
    const bool joystick = notification == InputNotification::JoystickMove ||
                          notification == InputNotification::JoystickButtonDown ||
                          notification == InputNotification::JoystickButtonUp;
    switch (state)
    {
    case Playing:
        // Everything goes to the game manager; joystick input nowhere else.
        return InputReceiver::StateOwner;
    case MainMenu:
        // The main-menu screen forwards to the active menu and restarts its idle timer.
        return joystick ? InputReceiver::None : InputReceiver::StateOwner;
    case WorldMap:
        if (joystick)
            return InputReceiver::None;
        return notification == InputNotification::MouseButtonDown ? InputReceiver::StateOwner
                                                                  : InputReceiver::ActiveMenu;
    case LevelStatistics:
    case EndScreen:
        return joystick ? InputReceiver::None : InputReceiver::ActiveMenu;
    case AttractDemo:
        // A key or a mouse button ends the replay.
        return notification == InputNotification::KeyDown ||
                       notification == InputNotification::MouseButtonDown
                   ? InputReceiver::StateOwner
                   : InputReceiver::None;
    case IntroStory:
        return notification == InputNotification::KeyDown || notification == InputNotification::KeyUp
                   ? InputReceiver::StateOwner
                   : InputReceiver::None;
    case Loading:
    default:
        return InputReceiver::None;
    }
}
