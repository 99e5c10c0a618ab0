// The application object as the input devices' listener: created in its set-up,
// polled by the main loop while the window is in front, switched with the display mode,
// acquired and released with the focus, and deleted by its release step.
#include "engine/app/ApplicationManager.h"
#include "engine/app/GameWindow.h"
#include "engine/input/InputLayer.h"
#include "platform/input/InputTestHooks.h"
#include "platform/input/ScriptedInput.h"
#include "platform/window/ScriptedWindow.h"
#include "tests/engine/input/InputLayerFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kA = 30;
constexpr int kEscape = 1;

// Runs the given number of passes and writes down the key and mouse notifications.
class InputApp final : public CApplicationManager
{
public:
    explicit InputApp(bool scriptedWindow) : CApplicationManager(nullptr, false)
    {
        if (scriptedWindow)
            SetPlatformWindowFactory(
                [this]
                {
                    auto window = std::make_unique<platform::ScriptedWindow>();
                    native = window.get();
                    return window;
                });
    }

    void OnKeyDown(int key) override { calls.push_back("down " + std::to_string(key)); }
    void OnKeyUp(int key) override { calls.push_back("up " + std::to_string(key)); }
    void OnMouseButtonDown(int button) override { calls.push_back("mdown " + std::to_string(button)); }
    void OnFrame() override
    {
        if (++frames >= passes)
            m_quit = true;
    }

    std::vector<std::string> RunPasses(int count)
    {
        frames = 0;
        passes = count;
        m_quit = false;
        Run();
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    platform::ScriptedWindow* native = nullptr;
    std::vector<std::string> calls;
    int frames = 0;
    int passes = 1;
};

TEST(ApplicationInput, AKeyPressedOnTheRealWindowReachesOnKeyDownWithItsCode)
{
    InputApp app(false);
    app.Setup(800, 600, 32, "input", false);
    ASSERT_NE(app.m_pInput, nullptr);
    EXPECT_EQ(g_pInputLayer, app.m_pInput);

    // The first poll acquires the devices; a press held into it is seen.
    ASSERT_TRUE(platform::testhooks::InjectKey(kEscape, true));
    ASSERT_TRUE(platform::testhooks::InjectMouseButton(0, true));
    EXPECT_THAT(app.RunPasses(1), ElementsAre("down 1", "mdown 0"));
    ASSERT_TRUE(platform::testhooks::InjectKey(kEscape, false));
    ASSERT_TRUE(platform::testhooks::InjectMouseButton(0, false));
    EXPECT_THAT(app.RunPasses(1), ElementsAre("up 1"));
    // A tap between two polls shows down for one poll.
    ASSERT_TRUE(platform::testhooks::InjectKey(kA, true));
    ASSERT_TRUE(platform::testhooks::InjectKey(kA, false));
    EXPECT_THAT(app.RunPasses(2), ElementsAre("down 30", "up 30"));

    app.Release();
    EXPECT_EQ(app.m_pInput, nullptr);
    EXPECT_EQ(g_pInputLayer, nullptr);
}

TEST(ApplicationInput, FocusReleasesAndAcquiresTheDevicesAndTheLoopPollsOnlyInFront)
{
    InputApp app(true);
    app.Setup(800, 600, 32, "focus", false);
    ASSERT_TRUE(platform::testhooks::InjectKey(kA, true));
    EXPECT_THAT(app.RunPasses(2), ElementsAre("down 30", "down 30"));

    app.native->foreground = false;
    app.native->QueueEvent(platform::WindowEventKind::FocusLost);
    EXPECT_THAT(app.RunPasses(3), IsEmpty()) << "no polls in the background";
    EXPECT_FALSE(app.m_pInput->m_keyboard.IsAnyKeyDown());

    app.native->foreground = true;
    app.native->QueueEvent(platform::WindowEventKind::FocusGained);
    EXPECT_THAT(app.RunPasses(1), ElementsAre("down 30")) << "still held: down again, no up in between";
    ASSERT_TRUE(platform::testhooks::InjectKey(kA, false));
    EXPECT_THAT(app.RunPasses(1), ElementsAre("up 30"));
}

TEST(ApplicationInput, FullScreenMakesTheMouseExclusive)
{
    InputApp app(true);
    app.Setup(800, 600, 32, "mouse", false);
    // The same layer on scripted devices, to see the levels it sets.
    auto hw = std::make_shared<platform::ScriptedInputHardware>();
    delete app.m_pInput;
    app.m_pInput = new CInputLayer();
    app.m_pInput->SetSystemFactory(ScriptedSystemFactory(hw));
    app.m_pInput->Init(&app, app.m_pWindow->GetPlatformWindow(), false, true, true, true);
    EXPECT_EQ(hw->mouseLevel, platform::kCoopNonExclusive | platform::kCoopForeground);

    app.SetFullScreen(true);
    EXPECT_EQ(hw->mouseLevel, platform::kCoopExclusive | platform::kCoopForeground | platform::kCoopNoWinKey);
    app.SetFullScreen(false);
    EXPECT_EQ(hw->mouseLevel, platform::kCoopNonExclusive | platform::kCoopForeground);
    EXPECT_TRUE(hw->mouseAcquired);
}
} // namespace
