/*
 * Sets up the input system and the wanted devices, then passes polling, focus changes and mouse
 * mode on to them. Init must come before the rest, since its use flags decide which devices later
 * calls reach.
 */
#include "engine/input/InputLayer.h"

#include "engine/core/GameException.h"
#include "platform/window/Window.h"

CInputLayer* g_pInputLayer = nullptr;

namespace
{
std::unique_ptr<platform::IInputSystem> CreateSystemOnWindow(platform::IWindow* window)
{
    // The window is captured by pointer, so it must outlive the input system. Without a window,
    // input always counts as foreground.
    return platform::CreateSdlInputSystem([window] { return window == nullptr || window->IsForeground(); });
}
} // namespace

CInputLayer::CInputLayer() : m_createSystem(&CreateSystemOnWindow)
{
    g_pInputLayer = this;
}

CInputLayer::~CInputLayer()
{
    // The input system first, then the devices made from it; the keyboard goes with
    // its member.
    m_pSystem.reset();
    m_joystick.Release();
    m_mouse.Release();
    // Leaves the pointer alone if a layer constructed later has taken it over.
    if (g_pInputLayer == this)
        g_pInputLayer = nullptr;
}

void CInputLayer::Init(IInputListener* listener, platform::IWindow* window, bool exclusive, bool useKeyboard,
                       bool useMouse, bool useJoystick)
{
    m_useKeyboard = useKeyboard;
    m_useMouse = useMouse;
    m_useJoystick = useJoystick;

    // An empty factory counts as a failed creation.
    m_pSystem = m_createSystem ? m_createSystem(window) : nullptr;
    if (!m_pSystem)
        GAME_FATAL("InputLayer", 49, "Could not create IID_IDirectInput8");

    if (useKeyboard)
    {
        m_keyboard.Init(*this);
        m_keyboard.SetListener(listener);
    }
    if (useMouse)
    {
        m_mouse.Init(*this, exclusive);
        m_mouse.SetListener(listener);
    }
    if (useJoystick)
    {
        m_joystick.Init(*this, exclusive);
        // The wish gives way to what was found, so Update and the focus calls skip an absent
        // joystick.
        m_useJoystick = m_joystick.IsFound();
        m_joystick.SetListener(listener);
    }
}

void CInputLayer::Update()
{
    if (m_useKeyboard)
        m_keyboard.Update();
    if (m_useMouse)
        m_mouse.Update();
    if (m_useJoystick)
        m_joystick.Update();
}

void CInputLayer::AcquireAll()
{
    if (m_useKeyboard)
        m_keyboard.ClearState();
    if (m_useMouse)
        m_mouse.Acquire();
    if (m_useJoystick)
        m_joystick.Acquire();
}

void CInputLayer::UnacquireAll()
{
    // Clearing here keeps a key held during the focus change from staying down.
    if (m_useKeyboard)
        m_keyboard.ClearState();
    if (m_useMouse)
        m_mouse.Unacquire();
    if (m_useJoystick)
        m_joystick.Unacquire();
}

void CInputLayer::SetMouseExclusive(bool exclusive)
{
    if (m_useMouse)
        m_mouse.SetExclusive(exclusive);
}
