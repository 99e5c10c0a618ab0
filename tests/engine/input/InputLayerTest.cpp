/*
 * Drives the input layer through set-up, polling, focus changes and mouse mode switches, and looks
 * at what reached the scripted hardware: cooperative levels, acquired devices and read counts.
 * Failures are scripted on the hardware before the step that should meet them, and the resulting
 * exception is compared by file, line and text. Most tests use the fixture's layer, while the
 * set-up failures build a new layer and new hardware for each case.
 */
#include "engine/core/GameException.h"
#include "tests/engine/input/InputLayerFixture.h"

#include <gmock/gmock.h>

namespace
{
using platform::kCoopExclusive;
using platform::kCoopForeground;
using platform::kCoopNonExclusive;
using platform::kCoopNoWinKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InputLayer : public InputLayerFixture
{
};

TEST_F(InputLayer, SetsUpTheWantedDevicesBoundToTheForeground)
{
    // The global pointer is set by constructing the layer, before Init, and cleared again when the
    // layer is destroyed.
    EXPECT_EQ(g_pInputLayer, m_layer.get());
    m_hw->joystickAttached = true;
    Init();
    EXPECT_TRUE(m_layer->m_useKeyboard && m_layer->m_useMouse && m_layer->m_useJoystick);
    EXPECT_EQ(m_hw->keyboardLevel, kCoopNonExclusive | kCoopForeground);
    EXPECT_EQ(m_hw->mouseLevel, kCoopNonExclusive | kCoopForeground);
    EXPECT_EQ(m_hw->joystickLevel, kCoopNonExclusive | kCoopForeground);
    EXPECT_FALSE(m_hw->keyboardAcquired || m_hw->mouseAcquired || m_hw->joystickAcquired)
        << "acquired lazily";
    Poll();
    EXPECT_TRUE(m_hw->keyboardAcquired && m_hw->mouseAcquired && m_hw->joystickAcquired);

    m_layer.reset();
    EXPECT_EQ(g_pInputLayer, nullptr);
    EXPECT_FALSE(m_hw->keyboardAcquired || m_hw->mouseAcquired || m_hw->joystickAcquired);
}

TEST_F(InputLayer, ExclusiveJoystickAtSetUp)
{
    m_hw->joystickAttached = true;
    // The exclusive flag covers both mouse and joystick, but only the mouse also blocks the
    // Windows key.
    m_layer->Init(&m_listener, nullptr, true, false, true, true);
    EXPECT_EQ(m_hw->mouseLevel, kCoopExclusive | kCoopForeground | kCoopNoWinKey);
    EXPECT_EQ(m_hw->joystickLevel, kCoopExclusive | kCoopForeground);
}

TEST_F(InputLayer, UnusedDevicesAreNeverPolled)
{
    m_hw->joystickAttached = true;
    Init(true, false, false);
    // All three devices have something to report, so a single recorded call shows that the other
    // two were left out.
    m_hw->SetKey(1, true);
    m_hw->SetMouseButton(0, true);
    m_hw->SetJoystickButton(0, true);
    EXPECT_THAT(Poll(), ElementsAre("down 1"));
    EXPECT_EQ(m_hw->mouseReads, 0);
    EXPECT_EQ(m_hw->joystickReads, 0);
    // Neither an explicit mode switch nor regained focus may wake a device that Init was told not
    // to use.
    m_layer->SetMouseExclusive(true);
    m_layer->AcquireAll();
    EXPECT_FALSE(m_hw->mouseAcquired || m_hw->joystickAcquired);
}

TEST_F(InputLayer, FocusAcquiresAndReleasesTheDevices)
{
    m_hw->joystickAttached = true;
    Init();
    m_layer->AcquireAll();
    EXPECT_TRUE(m_hw->mouseAcquired && m_hw->joystickAcquired);
    EXPECT_FALSE(m_hw->keyboardAcquired) << "the keyboard's next poll acquires it";
    m_hw->SetKey(2, true);
    EXPECT_THAT(Poll(), ElementsAre("down 2"));
    m_layer->UnacquireAll();
    EXPECT_FALSE(m_hw->mouseAcquired || m_hw->joystickAcquired);
    // Key 2 is still held on the hardware, so the layer must have cleared its own key state on
    // release.
    EXPECT_FALSE(m_layer->m_keyboard.IsAnyKeyDown());
}

TEST_F(InputLayer, MouseSwitchesBetweenSharedAndExclusive)
{
    Init();
    m_layer->SetMouseExclusive(true);
    EXPECT_EQ(m_hw->mouseLevel, kCoopExclusive | kCoopForeground | kCoopNoWinKey);
    // There was no poll so far: the switch itself acquires the mouse.
    EXPECT_TRUE(m_hw->mouseAcquired);
    m_layer->SetMouseExclusive(false);
    EXPECT_EQ(m_hw->mouseLevel, kCoopNonExclusive | kCoopForeground);
    EXPECT_TRUE(m_hw->mouseAcquired);
}

struct FatalCase
{
    const char* name;
    // Plain function pointers, so the lambdas in the table capture nothing and act only on the
    // hardware passed in.
    void (*script)(platform::ScriptedInputHardware&);
    const char* file;
    int line;
    const char* text;
};

const FatalCase kFatalCases[] = {
    {"keyboard", [](platform::ScriptedInputHardware& hw) { hw.failCreateKeyboard = true; }, "Keyboard", 48,
     "Keyboard could not be created"},
    {"keyboard level", [](platform::ScriptedInputHardware& hw) { hw.refuseKeyboardLevel = true; }, "Keyboard",
     59, "Keyboard coop level could not be changed"},
    {"mouse", [](platform::ScriptedInputHardware& hw) { hw.failCreateMouse = true; }, "Mouse", 46,
     "[CMouse::Init]: Couldn't create the device!\n"},
    {"mouse level", [](platform::ScriptedInputHardware& hw) { hw.refuseMouseLevel = true; }, "Mouse", 73,
     "[CMouse::Init]: SetCooperativeLevel failed\n"},
    {"joystick search", [](platform::ScriptedInputHardware& hw) { hw.failJoystickSearch = true; }, "Joystick",
     91, "[CJoystick::Init]: Couldn't enumarate Joystick device!\n"},
    {"joystick level",
     [](platform::ScriptedInputHardware& hw)
     {
         // The level and the axis range are only set for a joystick that was found; without one
         // attached, Init would succeed.
         hw.joystickAttached = true;
         hw.refuseJoystickLevel = true;
     },
     "Joystick", 120, "[CJoystick::Init]: SetCooperativeLevel failed\n"},
    {"axis range",
     [](platform::ScriptedInputHardware& hw)
     {
         hw.joystickAttached = true;
         hw.refuseAxisRange = true;
     },
     "Joystick", 125, "[CJoystick::Init]: failed to set the Joystick axis range!\n"},
};

// Runs the step and expects a QTRGameException with exactly these details. A step that returns
// normally is reported as a failure, and another exception type passes through to the test
// framework.
void ExpectFatal(const std::function<void()>& step, const char* file, int line, const char* text)
{
    try
    {
        step();
        ADD_FAILURE() << "no fatal error: " << text;
    }
    catch (const QTRGameException& e)
    {
        EXPECT_EQ(e.GetFile(), file);
        EXPECT_EQ(e.GetLine(), line);
        EXPECT_EQ(e.GetDescription(), text);
    }
}

TEST_F(InputLayer, SetUpFailuresAreFatalWithTheirTexts)
{
    for (const FatalCase& c : kFatalCases)
    {
        SCOPED_TRACE(c.name);
        // New hardware for every case, so one case's scripted failure cannot trigger in the next.
        auto hw = std::make_shared<platform::ScriptedInputHardware>();
        c.script(*hw);
        CInputLayer layer;
        layer.SetSystemFactory(ScriptedSystemFactory(hw));
        ExpectFatal([&] { layer.Init(&m_listener, nullptr, false, true, true, true); }, c.file, c.line,
                    c.text);
    }

    CInputLayer noSystem;
    // A factory that returns no system stands for an input library that could not be started.
    noSystem.SetSystemFactory([](platform::IWindow*) { return std::unique_ptr<platform::IInputSystem>(); });
    ExpectFatal([&] { noSystem.Init(&m_listener, nullptr, false, true, true, true); }, "InputLayer", 49,
                "Could not create IID_IDirectInput8");
}

TEST_F(InputLayer, RefusedExclusiveSwitchIsFatal)
{
    Init();
    // Set after Init, so that set-up succeeds and only the later switch is refused.
    m_hw->refuseMouseLevel = true;
    ExpectFatal([&] { m_layer->SetMouseExclusive(true); }, "Mouse", 172,
                "[CMouse::SetExclusive]: SetCooperativeLevel failed\n");
    EXPECT_THAT(Poll(), IsEmpty()) << "the released mouse is not read";
    // Nothing polled before the failed switch, so zero covers the whole test.
    EXPECT_EQ(m_hw->mouseReads, 0);
}
} // namespace
