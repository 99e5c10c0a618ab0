#pragma once

#include "platform/input/InputDevices.h"

#include <memory>

class CInputLayer;
class IInputListener;

// The mouse device: relative motion and buttons 0-2 reported to the listener once per
// poll. Shared while windowed; exclusive (captured, cursor hidden) in full screen.
// Main thread only.
class CMouse
{
public:
    CMouse() = default;
    CMouse(const CMouse&) = delete;
    CMouse& operator=(const CMouse&) = delete;
    ~CMouse();

    // Creates the system mouse from the layer's input system, bound to the foreground,
    // exclusive or shared. Not acquired here. Fatal when it cannot be set up.
    void Init(CInputLayer& layer, bool exclusive);
    // Switches between shared and exclusive use and acquires the mouse again. Fatal
    // when the device refuses the level.
    void SetExclusive(bool exclusive);
    void SetListener(IInputListener* listener) { m_pListener = listener; }
    // One poll: motion when there was some, then a press for each button held, then a
    // release for each button let go since the previous poll. A mouse that cannot be
    // read is skipped silently for this poll.
    void Update();

    void Acquire();
    void Unacquire();
    // Unacquires and destroys the device.
    void Release();

    // The state of the previous poll (the wheel and the fourth button are kept but never
    // reported).
    platform::MouseState m_state{};

private:
    std::unique_ptr<platform::IMouseDevice> m_pDevice;
    IInputListener* m_pListener = nullptr;
};
