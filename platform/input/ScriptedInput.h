#pragma once

#include "platform/input/InputDevices.h"

#include <memory>

// Scripted input hardware for tests: the test sets what the keys, the mouse and the
// joystick show and whether the window is in front, scripts failures, and watches how
// the devices were set up. The devices follow the same acquisition rules as the real
// ones (foreground devices acquire only in front; a read in the background loses the
// acquisition). Main thread only.
namespace platform
{
struct ScriptedInputHardware
{
    // What the hardware shows.
    bool foreground = true;
    KeyboardState keys{};
    MouseState mouse{}; // motion is handed to the next successful read, then zeroed
    bool joystickAttached = false;
    JoystickState joystick{};

    // Failures to script.
    bool failCreateKeyboard = false;
    bool failCreateMouse = false;
    bool failJoystickSearch = false;
    bool refuseKeyboardLevel = false;
    bool refuseMouseLevel = false;
    bool refuseJoystickLevel = false;
    bool refuseAxisRange = false;

    // What the devices were told; the levels start as DirectInput's default.
    bool keyboardAcquired = false;
    bool mouseAcquired = false;
    bool joystickAcquired = false;
    uint32_t keyboardLevel = kCoopNonExclusive | kCoopBackground;
    uint32_t mouseLevel = kCoopNonExclusive | kCoopBackground;
    uint32_t joystickLevel = kCoopNonExclusive | kCoopBackground;
    int32_t axisMin = 0;
    int32_t axisMax = 0;
    int mouseReads = 0;
    int joystickReads = 0;

    void SetKey(int dik, bool down) { keys[static_cast<size_t>(dik & 0xFF)] = down ? kInputDown : 0; }
    void SetMouseButton(int button, bool down) { mouse.buttons[button & 3] = down ? kInputDown : 0; }
    void SetJoystickButton(int button, bool down) { joystick.buttons[button & 127] = down ? kInputDown : 0; }
};

class ScriptedInputSystem final : public IInputSystem
{
public:
    explicit ScriptedInputSystem(std::shared_ptr<ScriptedInputHardware> hardware);

    std::unique_ptr<IKeyboardDevice> CreateKeyboard() override;
    std::unique_ptr<IMouseDevice> CreateMouse() override;
    JoystickSearch CreateFirstJoystick(std::unique_ptr<IJoystickDevice>& device) override;

private:
    std::shared_ptr<ScriptedInputHardware> m_hardware;
};
} // namespace platform
