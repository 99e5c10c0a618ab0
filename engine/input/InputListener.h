#pragma once

// The receiver of the input devices' notifications: the application object in the
// game, a recording fake in tests. Keys are DirectInput scan codes; mouse buttons
// 0 left, 1 right, 2 middle; joystick buttons 0-5; joystick axes in -1000..1000.
// Called on the main thread, from CInputLayer::Update.
class IInputListener
{
public:
    virtual ~IInputListener() = default;

    // Every poll while the key is held.
    virtual void OnKeyDown(int key) = 0;
    // Once, on the first poll that sees the key up.
    virtual void OnKeyUp(int key) = 0;
    // Relative motion since the previous poll, only when it is not zero.
    virtual void OnMouseMove(int dx, int dy) = 0;
    virtual void OnMouseButtonUp(int button) = 0;
    virtual void OnMouseButtonDown(int button) = 0;
    // Every poll while either axis is off centre.
    virtual void OnJoystickMove(int x, int y) = 0;
    virtual void OnJoystickButtonUp(int button) = 0;
    virtual void OnJoystickButtonDown(int button) = 0;
};
