/*
 * Implements input devices whose state lives in one ScriptedInputHardware record that a test fills
 * and inspects. ScriptedInputSystem makes the devices unless the record scripts a failure, and
 * each device passes its level and acquisition calls to a ScriptedAcquisition working on that
 * device's own fields. A read runs Check first, which may drop the acquisition, and copies state
 * out only if it still holds. Devices share ownership of the record, so they can outlive the
 * system.
 */
#include "platform/input/ScriptedInput.h"

namespace platform
{
namespace
{
// One scripted device: where its acquisition and level live in the hardware record,
// and the rules they follow.
class ScriptedAcquisition
{
public:
    // The member pointers choose the fields to work on, so one class serves all three devices: the
    // keyboard passes keyboardAcquired, keyboardLevel and refuseKeyboardLevel.
    ScriptedAcquisition(std::shared_ptr<ScriptedInputHardware> hardware,
                        bool ScriptedInputHardware::*acquired, uint32_t ScriptedInputHardware::*level,
                        bool ScriptedInputHardware::*refuseLevel)
        : m_hardware(std::move(hardware)), m_acquired(acquired), m_level(level), m_refuseLevel(refuseLevel)
    {
    }

    bool SetLevel(uint32_t flags)
    {
        ScriptedInputHardware& hw = *m_hardware;
        // A refusal leaves the previous level in the record.
        if (hw.*m_acquired || hw.*m_refuseLevel || !IsValidCooperativeLevel(flags))
            return false;
        hw.*m_level = flags;
        return true;
    }

    bool Acquire()
    {
        if (!CanRun())
            return false;
        m_hardware.get()->*m_acquired = true;
        return true;
    }

    void Unacquire() { m_hardware.get()->*m_acquired = false; }

    bool Check()
    {
        ScriptedInputHardware& hw = *m_hardware;
        // A lost foreground is noticed here, at a read, not when it happens: keyboardAcquired
        // stays true until the next Read. Once dropped, the acquisition does not return with the
        // foreground; Acquire must be called again.
        if (hw.*m_acquired && !CanRun())
            hw.*m_acquired = false;
        return hw.*m_acquired;
    }

    ScriptedInputHardware& Hardware() { return *m_hardware; }

private:
    bool CanRun() const
    {
        // The record's starting level includes kCoopBackground, so a device can be acquired behind
        // other windows until SetLevel gives it a foreground level.
        return (m_hardware.get()->*m_level & kCoopBackground) != 0 || m_hardware->foreground;
    }

    std::shared_ptr<ScriptedInputHardware> m_hardware;
    bool ScriptedInputHardware::*m_acquired;
    uint32_t ScriptedInputHardware::*m_level;
    bool ScriptedInputHardware::*m_refuseLevel;
};

// The cooperative level and acquisition every scripted device shares.
template <class Interface> class ScriptedDevice : public Interface
{
public:
    ScriptedDevice(std::shared_ptr<ScriptedInputHardware> hw, bool ScriptedInputHardware::*acquired,
                   uint32_t ScriptedInputHardware::*level, bool ScriptedInputHardware::*refuseLevel)
        : m_acq(std::move(hw), acquired, level, refuseLevel)
    {
    }
    // Clears the flag in the record, which lets a test see the release. The flag belongs to the
    // kind of device, so two keyboards on one record would share it.
    ~ScriptedDevice() override { m_acq.Unacquire(); }
    ScriptedDevice(const ScriptedDevice&) = delete;
    ScriptedDevice& operator=(const ScriptedDevice&) = delete;

    bool SetCooperativeLevel(uint32_t flags) override { return m_acq.SetLevel(flags); }
    bool Acquire() override { return m_acq.Acquire(); }
    void Unacquire() override { m_acq.Unacquire(); }

protected:
    ScriptedAcquisition m_acq;
};

class ScriptedKeyboard final : public ScriptedDevice<IKeyboardDevice>
{
public:
    explicit ScriptedKeyboard(std::shared_ptr<ScriptedInputHardware> hw)
        : ScriptedDevice(std::move(hw), &ScriptedInputHardware::keyboardAcquired,
                         &ScriptedInputHardware::keyboardLevel, &ScriptedInputHardware::refuseKeyboardLevel)
    {
    }

    bool Read(KeyboardState& state) override
    {
        if (!m_acq.Check())
            return false;
        // Copied only after the check, so a failed read leaves the caller's state as it was.
        state = m_acq.Hardware().keys;
        return true;
    }
};

class ScriptedMouse final : public ScriptedDevice<IMouseDevice>
{
public:
    explicit ScriptedMouse(std::shared_ptr<ScriptedInputHardware> hw)
        : ScriptedDevice(std::move(hw), &ScriptedInputHardware::mouseAcquired,
                         &ScriptedInputHardware::mouseLevel, &ScriptedInputHardware::refuseMouseLevel)
    {
    }

    bool Read(MouseState& state) override
    {
        ScriptedInputHardware& hw = m_acq.Hardware();
        // Counted before the check, so reads that fail are included.
        ++hw.mouseReads;
        if (!m_acq.Check())
            return false;
        state = hw.mouse;
        // Motion is relative and handed out once: with x at 5, one read gives 5 and the next 0.
        // The buttons are held states and stay.
        hw.mouse.x = hw.mouse.y = hw.mouse.z = 0;
        return true;
    }
};

class ScriptedJoystick final : public ScriptedDevice<IJoystickDevice>
{
public:
    explicit ScriptedJoystick(std::shared_ptr<ScriptedInputHardware> hw)
        : ScriptedDevice(std::move(hw), &ScriptedInputHardware::joystickAcquired,
                         &ScriptedInputHardware::joystickLevel, &ScriptedInputHardware::refuseJoystickLevel)
    {
    }

    bool SetAxisRange(int32_t min, int32_t max) override
    {
        ScriptedInputHardware& hw = m_acq.Hardware();
        // On refusal the limits recorded earlier remain; equal ends, such as 0 and 0, are refused
        // too.
        if (hw.refuseAxisRange || min >= max)
            return false;
        hw.axisMin = min;
        hw.axisMax = max;
        return true;
    }

    bool Read(JoystickState& state) override
    {
        ScriptedInputHardware& hw = m_acq.Hardware();
        ++hw.joystickReads;
        if (!m_acq.Check())
            return false;
        // The axes go out just as the test set them. They are not scaled to axisMin..axisMax, so a
        // test must supply values already in that range.
        state = hw.joystick;
        return true;
    }
};
} // namespace

ScriptedInputSystem::ScriptedInputSystem(std::shared_ptr<ScriptedInputHardware> hardware)
    : m_hardware(std::move(hardware))
{
}

std::unique_ptr<IKeyboardDevice> ScriptedInputSystem::CreateKeyboard()
{
    if (m_hardware->failCreateKeyboard)
        return nullptr;
    return std::make_unique<ScriptedKeyboard>(m_hardware);
}

std::unique_ptr<IMouseDevice> ScriptedInputSystem::CreateMouse()
{
    if (m_hardware->failCreateMouse)
        return nullptr;
    return std::make_unique<ScriptedMouse>(m_hardware);
}

JoystickSearch ScriptedInputSystem::CreateFirstJoystick(std::unique_ptr<IJoystickDevice>& device)
{
    // Tested before joystickAttached, so a scripted search failure wins even with a joystick
    // attached. The caller's device is replaced only on Found.
    if (m_hardware->failJoystickSearch)
        return JoystickSearch::Failed;
    if (!m_hardware->joystickAttached)
        return JoystickSearch::None;
    device = std::make_unique<ScriptedJoystick>(m_hardware);
    return JoystickSearch::Found;
}
} // namespace platform
