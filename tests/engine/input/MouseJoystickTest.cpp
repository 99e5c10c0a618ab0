/*
 * Changes the simulated mouse and joystick, polls the input layer and compares the words that come
 * out. Nonzero motion and held buttons are reported on each poll and a release once, so the tests
 * poll repeatedly without changing anything as well as after a change.
 */
#include "tests/engine/input/InputLayerFixture.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MouseJoystick : public InputLayerFixture
{
};

TEST_F(MouseJoystick, MouseButtonsAndMotion)
{
    Init();
    EXPECT_THAT(Poll(), IsEmpty()) << "no motion, no move";
    m_hw->SetMouseButton(0, true);
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_THAT(Poll(), ElementsAre("mdown 0")) << poll;
    // One poll that moves, presses button 1 and lets go of button 0.
    m_hw->mouse.x = 5;
    m_hw->mouse.y = -3;
    m_hw->SetMouseButton(0, false);
    m_hw->SetMouseButton(1, true);
    // The press of button 1 comes before the release of button 0, so the mouse does not go button
    // by button as the joystick does.
    EXPECT_THAT(Poll(), ElementsAre("move 5 -3", "mdown 1", "mup 0"));
    // The wheel and the fourth button are stored, never reported.
    m_hw->SetMouseButton(1, false);
    m_hw->SetMouseButton(3, true);
    m_hw->mouse.z = 120;
    EXPECT_THAT(Poll(), ElementsAre("mup 1"));
    EXPECT_EQ(m_layer->m_mouse.m_state.buttons[3], platform::kInputDown);
    EXPECT_EQ(m_layer->m_mouse.m_state.z, 120);
    // Only y is set, and x comes out as 0: the poll that read the earlier motion of 5 used it up.
    m_hw->mouse.y = 2;
    EXPECT_THAT(Poll(), ElementsAre("move 0 2"));
}

TEST_F(MouseJoystick, JoystickAxesAndButtonsZeroToFive)
{
    m_hw->joystickAttached = true;
    Init();
    // Setting up gives the device its axis range, so centre is 0 and full tilt is 1000 either way.
    EXPECT_EQ(m_hw->axisMin, -1000);
    EXPECT_EQ(m_hw->axisMax, 1000);
    EXPECT_THAT(Poll(), IsEmpty()) << "centred";
    m_hw->joystick.x = -1000;
    EXPECT_THAT(Poll(), ElementsAre("joy -1000 0"));
    EXPECT_THAT(Poll(), ElementsAre("joy -1000 0")) << "held off centre: every poll";
    m_hw->joystick.x = 0;
    m_hw->joystick.y = 1000;
    m_hw->SetJoystickButton(0, true);
    m_hw->SetJoystickButton(5, true);
    m_hw->SetJoystickButton(6, true);
    m_hw->SetJoystickButton(40, true);
    // Buttons 6 and 40 are down as well but give no word, as reports stop at button 5.
    EXPECT_THAT(Poll(), ElementsAre("joy 0 1000", "jdown 0", "jdown 5"));
    m_hw->joystick.y = 0;
    m_hw->SetJoystickButton(0, false);
    m_hw->SetJoystickButton(2, true);
    m_hw->SetJoystickButton(6, false);
    // Per button: its press, then its release.
    EXPECT_THAT(Poll(), ElementsAre("jup 0", "jdown 2", "jdown 5"));
}

TEST_F(MouseJoystick, WithoutAJoystickSetUpSucceedsAndItStaysSilent)
{
    Init();
    EXPECT_FALSE(m_layer->m_joystick.IsFound());
    EXPECT_FALSE(m_layer->m_useJoystick);
    m_hw->joystickAttached = true; // plugged in later: not looked at again
    m_hw->SetJoystickButton(0, true);
    EXPECT_THAT(Poll(), IsEmpty());
    // No reading was even tried, so the late joystick is not just filtered out of the reports.
    EXPECT_EQ(m_hw->joystickReads, 0);
}

TEST_F(MouseJoystick, UnreadableDevicesAreSkippedSilently)
{
    m_hw->joystickAttached = true;
    Init(false, true, true);
    m_hw->SetMouseButton(2, true);
    m_hw->SetJoystickButton(1, true);
    EXPECT_THAT(Poll(), ElementsAre("mdown 2", "jdown 1"));
    m_hw->foreground = false;
    m_hw->SetMouseButton(2, false);
    ::testing::internal::CaptureStderr();
    EXPECT_THAT(Poll(), IsEmpty());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    m_hw->foreground = true;
    // Button 2 was let go while readings failed. The state still had it down, so the first good
    // reading finds the change and the release comes late instead of being lost.
    EXPECT_THAT(Poll(), ElementsAre("mup 2", "jdown 1")) << "the stored state was kept";
}
} // namespace
