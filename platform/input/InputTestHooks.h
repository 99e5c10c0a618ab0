#pragma once

#include <cstdint>

// Test hooks that drive the real SDL input path without hardware: events are queued on
// SDL's event queue exactly as the keyboard and mouse drivers queue theirs, so they
// reach the input system's devices (and the window's pump) the same way. SDL's event
// system must be running (an input system or a window exists). Main thread only.
namespace platform::testhooks
{
// Queues a key press or release of a DirectInput key code; false for a code without an
// SDL key or when SDL refused the event.
bool InjectKey(int dik, bool down);
// Queues a mouse move by (dx, dy) counts.
bool InjectMouseMotion(int dx, int dy);
// Queues a press or release of a mouse button in DirectInput's numbering (0 left,
// 1 right, 2 middle, 3 first extra).
bool InjectMouseButton(int button, bool down);

// A virtual game controller attached to SDL for as long as the object lives; the input
// system finds it like a real one. Axis values are SDL's raw -32768..32767.
class VirtualJoystick
{
public:
    VirtualJoystick(int axes, int buttons);
    ~VirtualJoystick();
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    bool IsAttached() const { return m_joystick != nullptr; }
    void SetAxis(int axis, int16_t value);
    void SetButton(int button, bool down);

private:
    void* m_joystick = nullptr; // SDL_Joystick*, opened on the virtual device
    int m_deviceIndex = -1;
};
} // namespace platform::testhooks
