#pragma once

#include "platform/input/InputDevices.h"

#include <memory>

class CInputLayer;
class IInputListener;

// The first attached game controller: its x and y axes in -1000..1000 and buttons 0-5
// reported to the listener once per poll. No controller is not an error: the joystick
// is then simply not found. Main thread only.
class CJoystick
{
public:
    CJoystick() = default;
    CJoystick(const CJoystick&) = delete;
    CJoystick& operator=(const CJoystick&) = delete;
    ~CJoystick();

    // Opens the first game controller that opens, bound to the foreground, exclusive or
    // shared, with every axis given the range -1000..1000. Not acquired here. Fatal when
    // the controllers cannot be enumerated or the one found cannot be set up.
    void Init(CInputLayer& layer, bool exclusive);
    void SetListener(IInputListener* listener) { m_pListener = listener; }
    // One poll: the axes when either is off centre, then for each button a press while
    // held and a release once when let go. A joystick that cannot be read is skipped
    // silently for this poll.
    void Update();

    bool IsFound() const { return m_found; }
    void Acquire();
    void Unacquire();
    void Release();

    platform::JoystickState m_state{};

private:
    std::unique_ptr<platform::IJoystickDevice> m_pDevice;
    IInputListener* m_pListener = nullptr;
    bool m_found = false;
};
