/*
 * Builds SDL events by hand and pushes them onto SDL's queue, and drives a virtual joystick
 * through SDL's virtual device calls. The key and button hooks translate their argument first and
 * refuse one that has no SDL counterpart; all three event hooks address the window with keyboard
 * focus. VirtualJoystick holds one reference to SDL's joystick subsystem from a successful
 * construction to its destruction, and its setters do nothing when construction failed.
 */
#include "platform/input/InputTestHooks.h"

#include "platform/input/ScanCodeMap.h"

#include <SDL.h>

namespace platform::testhooks
{
namespace
{
uint32_t FocusWindowId()
{
    // Without a focused window the event carries window ID 0, which names no window.
    SDL_Window* window = SDL_GetKeyboardFocus();
    return window != nullptr ? SDL_GetWindowID(window) : 0;
}

SDL_Joystick* Handle(void* joystick)
{
    return static_cast<SDL_Joystick*>(joystick);
}
} // namespace

bool InjectKey(int dik, bool down)
{
    const int scancode = SdlScancodeFromDik(dik);
    if (scancode == SDL_SCANCODE_UNKNOWN)
        return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = FocusWindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    event.key.keysym.sym = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, so a filtered event counts as refused.
    return SDL_PushEvent(&event) == 1;
}

bool InjectMouseMotion(int dx, int dy)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = FocusWindowId();
    event.motion.xrel = dx;
    // Only the relative motion is filled in; the absolute position stays 0.
    event.motion.yrel = dy;
    return SDL_PushEvent(&event) == 1;
}

bool InjectMouseButton(int button, bool down)
{
    // The order differs from SDL's own, where middle is 2 and right is 3: button 1 here becomes
    // SDL_BUTTON_RIGHT, which is 3.
    static constexpr uint8_t kSdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                              SDL_BUTTON_X1};
    if (button < 0 || button > 3)
        return false;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = FocusWindowId();
    event.button.button = kSdlButtons[button];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    return SDL_PushEvent(&event) == 1;
}

VirtualJoystick::VirtualJoystick(int axes, int buttons)
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return;
    m_deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, 0);
    if (m_deviceIndex >= 0)
        m_joystick = SDL_JoystickOpen(m_deviceIndex);
    // Reached when attaching or opening failed. The subsystem reference must be given back here,
    // because the destructor returns early on a null joystick.
    if (m_joystick == nullptr)
    {
        if (m_deviceIndex >= 0)
            SDL_JoystickDetachVirtual(m_deviceIndex);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
}

VirtualJoystick::~VirtualJoystick()
{
    if (m_joystick == nullptr)
        return;
    // Undone in reverse order of the constructor: the handle, then the device, then the subsystem
    // both depend on.
    SDL_JoystickClose(Handle(m_joystick));
    SDL_JoystickDetachVirtual(m_deviceIndex);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void VirtualJoystick::SetAxis(int axis, int16_t value)
{
    if (m_joystick != nullptr)
        SDL_JoystickSetVirtualAxis(Handle(m_joystick), axis, value);
}

void VirtualJoystick::SetButton(int button, bool down)
{
    if (m_joystick != nullptr)
        SDL_JoystickSetVirtualButton(Handle(m_joystick), button, down ? 1 : 0);
}
} // namespace platform::testhooks
