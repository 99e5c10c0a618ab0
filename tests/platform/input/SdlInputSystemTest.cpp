// The SDL input system driven headless through the test hooks, which queue events on
// SDL's real queue, and a virtual joystick.
#include "platform/input/InputDevices.h"
#include "platform/input/InputTestHooks.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using platform::kCoopExclusive;
using platform::kCoopForeground;
using platform::kCoopNonExclusive;
using platform::kInputDown;
namespace hooks = platform::testhooks;

constexpr int kA = 0x1E;
constexpr int kLeftArrow = 0xCB;
constexpr int kPause = 0xC5;

class SdlInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_system = platform::CreateSdlInputSystem([this] { return m_foreground; });
        ASSERT_NE(m_system, nullptr);
    }

    std::unique_ptr<platform::IKeyboardDevice> AcquiredKeyboard()
    {
        auto keyboard = m_system->CreateKeyboard();
        EXPECT_TRUE(keyboard->SetCooperativeLevel(kCoopNonExclusive | kCoopForeground));
        EXPECT_TRUE(keyboard->Acquire());
        return keyboard;
    }

    bool m_foreground = true;
    std::unique_ptr<platform::IInputSystem> m_system;
};

TEST_F(SdlInput, KeysFollowEventsAndTapsShowForOneRead)
{
    auto keyboard = AcquiredKeyboard();
    platform::KeyboardState state{};
    ASSERT_TRUE(keyboard->Read(state));
    EXPECT_EQ(state[kA], 0);

    ASSERT_TRUE(hooks::InjectKey(kA, true));
    ASSERT_TRUE(hooks::InjectKey(kLeftArrow, true));
    for (int poll = 0; poll < 3; ++poll)
    {
        ASSERT_TRUE(keyboard->Read(state));
        EXPECT_EQ(state[kA], kInputDown) << poll;
        EXPECT_EQ(state[kLeftArrow], kInputDown) << poll;
    }
    ASSERT_TRUE(hooks::InjectKey(kA, false));
    ASSERT_TRUE(keyboard->Read(state));
    EXPECT_EQ(state[kA], 0);
    EXPECT_EQ(state[kLeftArrow], kInputDown);

    // Pressed and released between two reads: down for exactly one read.
    ASSERT_TRUE(hooks::InjectKey(kPause, true));
    ASSERT_TRUE(hooks::InjectKey(kPause, false));
    ASSERT_TRUE(keyboard->Read(state));
    EXPECT_EQ(state[kPause], kInputDown);
    ASSERT_TRUE(keyboard->Read(state));
    EXPECT_EQ(state[kPause], 0);

    ASSERT_TRUE(hooks::InjectKey(kLeftArrow, false));
    ASSERT_TRUE(keyboard->Read(state));
    for (int code = 0; code < platform::kKeyCount; ++code)
        EXPECT_EQ(state[code], 0) << code;
}

TEST_F(SdlInput, ForegroundDevicesWorkOnlyWhileTheWindowIsInFront)
{
    auto keyboard = m_system->CreateKeyboard();
    ASSERT_TRUE(keyboard->SetCooperativeLevel(kCoopNonExclusive | kCoopForeground));
    platform::KeyboardState state{};
    state[5] = 0x42;
    EXPECT_FALSE(keyboard->Read(state)) << "never acquired";
    m_foreground = false;
    EXPECT_FALSE(keyboard->Acquire());
    m_foreground = true;
    ASSERT_TRUE(keyboard->Acquire());
    EXPECT_FALSE(keyboard->SetCooperativeLevel(kCoopNonExclusive | kCoopForeground))
        << "level while acquired";
    ASSERT_TRUE(keyboard->Read(state));
    EXPECT_EQ(state[5], 0);

    // Focus lost: the read fails, leaves the state alone, and the device stays lost
    // until it is acquired again in front.
    m_foreground = false;
    state[5] = 0x42;
    EXPECT_FALSE(keyboard->Read(state));
    EXPECT_EQ(state[5], 0x42);
    m_foreground = true;
    EXPECT_FALSE(keyboard->Read(state));
    ASSERT_TRUE(keyboard->Acquire());
    EXPECT_TRUE(keyboard->Read(state));

    // Presses from before the acquisition are not latched into the first read.
    keyboard->Unacquire();
    ASSERT_TRUE(hooks::InjectKey(kA, true));
    ASSERT_TRUE(hooks::InjectKey(kA, false));
    ASSERT_TRUE(keyboard->Acquire());
    ASSERT_TRUE(keyboard->Read(state));
    EXPECT_EQ(state[kA], 0);
}

TEST_F(SdlInput, MouseMotionAccumulatesAndButtonsUseDirectInputNumbers)
{
    auto mouse = m_system->CreateMouse();
    ASSERT_TRUE(mouse->SetCooperativeLevel(kCoopNonExclusive | kCoopForeground));
    ASSERT_TRUE(hooks::InjectMouseMotion(50, 50)); // before the acquisition: dropped
    ASSERT_TRUE(mouse->Acquire());
    ASSERT_TRUE(hooks::InjectMouseMotion(3, -2));
    ASSERT_TRUE(hooks::InjectMouseMotion(4, 7));
    ASSERT_TRUE(hooks::InjectMouseButton(1, true)); // right
    platform::MouseState state;
    ASSERT_TRUE(mouse->Read(state));
    EXPECT_EQ(state.x, 7);
    EXPECT_EQ(state.y, 5);
    EXPECT_EQ(state.buttons[0], 0);
    EXPECT_EQ(state.buttons[1], kInputDown);
    EXPECT_EQ(state.buttons[2], 0);

    ASSERT_TRUE(hooks::InjectMouseButton(1, false));
    ASSERT_TRUE(hooks::InjectMouseButton(2, true)); // middle, tapped
    ASSERT_TRUE(hooks::InjectMouseButton(2, false));
    ASSERT_TRUE(mouse->Read(state));
    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0);
    EXPECT_EQ(state.buttons[1], 0);
    EXPECT_EQ(state.buttons[2], kInputDown);
    ASSERT_TRUE(mouse->Read(state));
    EXPECT_EQ(state.buttons[2], 0);

    ASSERT_TRUE(hooks::InjectMouseButton(0, true));
    ASSERT_TRUE(hooks::InjectMouseButton(3, true));
    ASSERT_TRUE(mouse->Read(state));
    EXPECT_EQ(state.buttons[0], kInputDown);
    EXPECT_EQ(state.buttons[3], kInputDown);
    ASSERT_TRUE(hooks::InjectMouseButton(0, false));
    ASSERT_TRUE(hooks::InjectMouseButton(3, false));

    // Exclusive use can be set only while the mouse is not acquired.
    EXPECT_FALSE(mouse->SetCooperativeLevel(kCoopExclusive | kCoopForeground));
    mouse->Unacquire();
    EXPECT_TRUE(mouse->SetCooperativeLevel(kCoopExclusive | kCoopForeground | platform::kCoopNoWinKey));
    EXPECT_TRUE(mouse->Acquire());
}

TEST_F(SdlInput, NoJoystickIsNotAnError)
{
    std::unique_ptr<platform::IJoystickDevice> joystick;
    EXPECT_EQ(m_system->CreateFirstJoystick(joystick), platform::JoystickSearch::None);
    EXPECT_EQ(joystick, nullptr);
}

TEST_F(SdlInput, JoystickAxesAreScaledToTheRangeAndButtonsRead)
{
    hooks::VirtualJoystick pad(2, 8);
    ASSERT_TRUE(pad.IsAttached());
    std::unique_ptr<platform::IJoystickDevice> joystick;
    ASSERT_EQ(m_system->CreateFirstJoystick(joystick), platform::JoystickSearch::Found);
    EXPECT_FALSE(joystick->SetAxisRange(5, 5));
    ASSERT_TRUE(joystick->SetAxisRange(-1000, 1000));
    ASSERT_TRUE(joystick->SetCooperativeLevel(kCoopNonExclusive | kCoopForeground));
    platform::JoystickState state;
    EXPECT_FALSE(joystick->Read(state)) << "not acquired";
    ASSERT_TRUE(joystick->Acquire());

    const struct
    {
        int16_t raw;
        int32_t scaled;
    } kAxes[] = {{-32768, -1000}, {-16384, -500}, {0, 0}, {16384, 500}, {32767, 1000}};
    for (const auto& axis : kAxes)
    {
        pad.SetAxis(0, axis.raw);
        pad.SetAxis(1, static_cast<int16_t>(-1 - axis.raw));
        ASSERT_TRUE(joystick->Read(state));
        EXPECT_EQ(state.x, axis.scaled) << axis.raw;
        EXPECT_EQ(state.y, -axis.scaled) << axis.raw;
    }

    pad.SetButton(0, true);
    pad.SetButton(5, true);
    pad.SetButton(7, true);
    ASSERT_TRUE(joystick->Read(state));
    EXPECT_EQ(state.buttons[0], kInputDown);
    EXPECT_EQ(state.buttons[1], 0);
    EXPECT_EQ(state.buttons[5], kInputDown);
    EXPECT_EQ(state.buttons[7], kInputDown);

    m_foreground = false;
    EXPECT_FALSE(joystick->Read(state));
}

TEST(CooperativeLevel, ExactlyOneShareAndOneFocusFlag)
{
    const struct
    {
        uint32_t flags;
        bool valid;
    } kCases[] = {{6, true},  {5, true},  {0x15, true},  {9, true},  {0, false},
                  {3, false}, {7, false}, {0x0E, false}, {2, false}, {0x26, false}};
    for (const auto& c : kCases)
        EXPECT_EQ(platform::IsValidCooperativeLevel(c.flags), c.valid) << c.flags;
}
} // namespace
