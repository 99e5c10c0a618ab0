#pragma once

#include "platform/input/InputTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

// The raw input devices, as the input layer sees them: DirectInput's immediate-data
// model. A device bound to the foreground is acquired only while its window is the
// foreground window and loses its acquisition when the window loses it; a device that
// is not acquired cannot be read. Everything here runs on the main thread.
namespace platform
{
class IInputDevice
{
public:
    virtual ~IInputDevice() = default;

    // Sets how the device is shared (kCoop* flags). Allowed only while the device is
    // not acquired; false for an invalid or refused level.
    virtual bool SetCooperativeLevel(uint32_t flags) = 0;
    // False when the device cannot be acquired now (its window is not in front).
    virtual bool Acquire() = 0;
    virtual void Unacquire() = 0;
};

class IKeyboardDevice : public IInputDevice
{
public:
    // Polls and reads the state of every key. False when the device is not acquired
    // (or has just lost its acquisition); the output is then left as it was.
    virtual bool Read(KeyboardState& state) = 0;
};

class IMouseDevice : public IInputDevice
{
public:
    // Polls and reads the motion since the previous successful read and the buttons.
    // False when not acquired; the output is then left as it was.
    virtual bool Read(MouseState& state) = 0;
};

class IJoystickDevice : public IInputDevice
{
public:
    // Gives every axis the range min..max (inclusive); false when min >= max.
    virtual bool SetAxisRange(int32_t min, int32_t max) = 0;
    // Polls and reads the joystick. False when not acquired.
    virtual bool Read(JoystickState& state) = 0;
};

enum class JoystickSearch
{
    Found,
    None,
    Failed, // the game controllers could not be enumerated at all
};

// The input system (in place of the DirectInput object): makes the devices. Devices
// may outlive the system that made them.
class IInputSystem
{
public:
    virtual ~IInputSystem() = default;

    // The system keyboard and mouse; null when the device cannot be created.
    virtual std::unique_ptr<IKeyboardDevice> CreateKeyboard() = 0;
    virtual std::unique_ptr<IMouseDevice> CreateMouse() = 0;
    // The first attached game controller that opens, into device (Found only).
    virtual JoystickSearch CreateFirstJoystick(std::unique_ptr<IJoystickDevice>& device) = 0;
};

// Whether the window the devices are bound to is the foreground window now.
using ForegroundQuery = std::function<bool()>;

// The input system over SDL2: keys, mouse buttons and motion come from SDL's events
// (watched as they are queued, so the window's pump delivers them); the joystick is
// SDL's first joystick that opens. Null when SDL's event system cannot start.
std::unique_ptr<IInputSystem> CreateSdlInputSystem(ForegroundQuery isForeground);
} // namespace platform
