// The scripted devices follow the same acquisition rules as the SDL ones, so tests of
// the input layer written against them hold for the real devices.
#include "platform/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace
{
TEST(ScriptedInput, DevicesFollowTheForegroundAndTheScript)
{
    auto hw = std::make_shared<platform::ScriptedInputHardware>();
    platform::ScriptedInputSystem system(hw);
    auto keyboard = system.CreateKeyboard();
    auto mouse = system.CreateMouse();
    ASSERT_TRUE(keyboard && mouse);
    ASSERT_TRUE(keyboard->SetCooperativeLevel(platform::kCoopNonExclusive | platform::kCoopForeground));
    ASSERT_TRUE(mouse->SetCooperativeLevel(platform::kCoopNonExclusive | platform::kCoopForeground));

    platform::KeyboardState keys{};
    EXPECT_FALSE(keyboard->Read(keys));
    ASSERT_TRUE(keyboard->Acquire());
    EXPECT_TRUE(hw->keyboardAcquired);
    hw->SetKey(30, true);
    ASSERT_TRUE(keyboard->Read(keys));
    EXPECT_EQ(keys[30], platform::kInputDown);

    ASSERT_TRUE(mouse->Acquire());
    hw->mouse.x = 4;
    platform::MouseState motion;
    ASSERT_TRUE(mouse->Read(motion));
    EXPECT_EQ(motion.x, 4);
    ASSERT_TRUE(mouse->Read(motion));
    EXPECT_EQ(motion.x, 0) << "motion is handed out once";

    hw->foreground = false;
    EXPECT_FALSE(keyboard->Read(keys));
    EXPECT_FALSE(hw->keyboardAcquired);
    EXPECT_FALSE(keyboard->Acquire());

    std::unique_ptr<platform::IJoystickDevice> joystick;
    EXPECT_EQ(system.CreateFirstJoystick(joystick), platform::JoystickSearch::None);
    hw->joystickAttached = true;
    EXPECT_EQ(system.CreateFirstJoystick(joystick), platform::JoystickSearch::Found);
    hw->failJoystickSearch = true;
    EXPECT_EQ(system.CreateFirstJoystick(joystick), platform::JoystickSearch::Failed);
}
} // namespace
