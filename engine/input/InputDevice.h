#pragma once

#include "platform/input/InputDevices.h"

#include <memory>

// The device steps the keyboard, the mouse and the joystick share. Each tolerates a
// missing device.

// Acquires the device; the result is not needed (a failed acquisition is retried by
// the next poll).
inline void AcquireInputDevice(platform::IInputDevice* device)
{
    if (device != nullptr)
        device->Acquire();
}

inline void UnacquireInputDevice(platform::IInputDevice* device)
{
    if (device != nullptr)
        device->Unacquire();
}

// Polls and reads the device; one that cannot be read (not acquired, or lost with the
// focus) is acquired and read once more. False when there is no device or both reads
// failed; state is then as it was.
template <class Device, class State> bool ReadInputDevice(Device* device, State& state)
{
    if (device == nullptr)
        return false;
    if (device->Read(state))
        return true;
    return device->Acquire() && device->Read(state);
}

// Unacquires and destroys the device and clears the pointer.
template <class Device> void ReleaseInputDevice(std::unique_ptr<Device>& device)
{
    if (device)
    {
        device->Unacquire();
        device.reset();
    }
}
