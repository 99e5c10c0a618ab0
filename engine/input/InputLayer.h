#pragma once

#include "engine/input/Joystick.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "platform/input/InputDevices.h"

#include <functional>
#include <memory>

namespace platform
{
class IWindow;
}
class IInputListener;

// The engine's one owner of the input devices: it makes the input system and up to
// three devices (keyboard, mouse, joystick), polls them once per pass of the main loop,
// and lets each report to one listener, the application object. Its constructor sets
// g_pInputLayer and its destructor clears it. Main thread only.
class CInputLayer
{
public:
    // Makes the input system for the window the devices are bound to; null when it
    // cannot be made.
    using SystemFactory = std::function<std::unique_ptr<platform::IInputSystem>(platform::IWindow* window)>;

    CInputLayer();
    CInputLayer(const CInputLayer&) = delete;
    CInputLayer& operator=(const CInputLayer&) = delete;
    virtual ~CInputLayer();

    // For tests and tools, before Init: how the input system is made (the SDL one,
    // foreground while the window is, by default).
    void SetSystemFactory(SystemFactory factory) { m_createSystem = std::move(factory); }

    // Makes the input system and the wanted devices on the window and makes listener
    // their listener. A machine without a joystick never polls one. Fatal when the
    // input system or a device cannot be set up.
    void Init(IInputListener* listener, platform::IWindow* window, bool exclusive, bool useKeyboard,
              bool useMouse, bool useJoystick);
    // Polls the keyboard, the mouse and the joystick, in this order, each only when used.
    void Update();
    // On focus gain: all keys up, the mouse and the joystick acquired. The keyboard is
    // acquired by its next poll.
    void AcquireAll();
    // On focus loss: all keys up, the mouse and the joystick unacquired.
    void UnacquireAll();
    // Exclusive in full screen, shared when windowed.
    void SetMouseExclusive(bool exclusive);

    // The input system the devices are made from; valid after Init.
    platform::IInputSystem& GetSystem() { return *m_pSystem; }

    CKeyboard m_keyboard;
    CMouse m_mouse;
    CJoystick m_joystick;
    bool m_useKeyboard = false;
    bool m_useMouse = false;
    bool m_useJoystick = false;

private:
    std::unique_ptr<platform::IInputSystem> m_pSystem;
    SystemFactory m_createSystem;
};

// The one input layer (null while none exists).
extern CInputLayer* g_pInputLayer;
