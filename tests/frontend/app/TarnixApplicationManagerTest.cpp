/*
 * Drives the application manager with recording screens and a recording menu input that append
 * each call as "owner.Call" text to one shared list. The fixture registers a screen for each state
 * and the menu input, then empties the list. A test then changes the state, runs a frame or sends
 * an input notification, and compares the whole list, so a missing, extra or misplaced call fails.
 * Tests must clear the list after their own preparation, because SetState records calls too. The
 * last test builds its own manager and runs the real Setup on a scripted window.
 */
#include "frontend/app/TarnixApplicationManager.h"
#include "frontend/app/InputRouting.h"
#include "platform/window/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every call a state owner or the menu input receives, as text, in order.
std::vector<std::string> g_calls;

class RecordingScreen final : public CAppScreen
{
public:
    explicit RecordingScreen(std::string name) : m_name(std::move(name)) {}
    void Update() override
    {
        Record("Update");
        // The hook runs after "Update" is recorded and inside the manager's frame, so the calls of
        // a state change made in it follow "Update" in the list. Without a hook the screen only
        // records.
        if (onUpdate)
            onUpdate();
    }
    void Draw() override { Record("Draw"); }
    void Enter() override { Record("Enter"); }
    void Leave() override { Record("Leave"); }
    void OnKeyDown(int) override { Record("KeyDown"); }
    void OnKeyUp(int) override { Record("KeyUp"); }
    void OnMouseMove(int, int) override { Record("MouseMove"); }
    void OnMouseButtonDown(int) override { Record("MouseButtonDown"); }
    void OnMouseButtonUp(int) override { Record("MouseButtonUp"); }
    void OnJoystickMove(int, int) override { Record("JoystickMove"); }
    void OnJoystickButtonDown(int) override { Record("JoystickButtonDown"); }
    void OnJoystickButtonUp(int) override { Record("JoystickButtonUp"); }

    std::function<void()> onUpdate;

private:
    void Record(const char* what) { g_calls.push_back(m_name + "." + what); }
    std::string m_name;
};

// The fixed "menu." prefix matches the "menu" receiver in the routing table, which keeps shared
// menu input apart from "mainMenu", the screen of one state.
class RecordingMenuInput final : public CMenuInput
{
public:
    void ResetInput() override { g_calls.push_back("menu.ResetInput"); }
    void OnKeyDown(int) override { g_calls.push_back("menu.KeyDown"); }
    void OnKeyUp(int) override { g_calls.push_back("menu.KeyUp"); }
    void OnMouseMove(int, int) override { g_calls.push_back("menu.MouseMove"); }
    void OnMouseButtonDown(int) override { g_calls.push_back("menu.MouseButtonDown"); }
    void OnMouseButtonUp(int) override { g_calls.push_back("menu.MouseButtonUp"); }
};

// Indexed by state number, so the order must follow the AppState values: entry s names the screen
// registered for state s. The test tables spell these names, for example "story" for IntroStory.
const char* const kOwnerNames[kAppStateCount] = {"mainMenu",   "worldMap", "loading", "game",
                                                 "statistics", "demo",     "story",   "end"};

struct AppFixture : ::testing::Test
{
    AppFixture()
    {
        for (int32_t s = 0; s < kAppStateCount; ++s)
        {
            owners.emplace_back(std::make_unique<RecordingScreen>(kOwnerNames[s]));
            // The manager gets a raw pointer while the vector keeps ownership. When the vector
            // grows it moves the unique_ptrs, not the screens, so pointers registered earlier stay
            // valid.
            app.SetStateOwner(s, owners.back().get());
        }
        app.SetMenuInput(&menu);
        g_calls.clear();
    }

    CTarnixApplicationManager app{nullptr};
    RecordingMenuInput menu;
    std::vector<std::unique_ptr<RecordingScreen>> owners;
};

TEST_F(AppFixture, StateChangesRunTheLeaveAndEnterActions)
{
    struct Case
    {
        int32_t from; // kNoAppState: the first change
        int32_t to;
        std::vector<std::string> calls;
    };
    // Each change starts with the menu input's reset, then the old owner's Leave, then the new
    // owner's Enter. Changing to the current state still leaves and enters it again. Loading, the
    // game and the demo get neither Enter nor Leave, so Loading to Playing leaves the reset alone
    // in the list.
    const Case cases[] = {
        {kNoAppState, MainMenu, {"menu.ResetInput", "mainMenu.Enter"}},
        {MainMenu, MainMenu, {"menu.ResetInput", "mainMenu.Leave", "mainMenu.Enter"}},
        {MainMenu, IntroStory, {"menu.ResetInput", "mainMenu.Leave", "story.Enter"}},
        {IntroStory, WorldMap, {"menu.ResetInput", "story.Leave", "worldMap.Enter"}},
        {WorldMap, Loading, {"menu.ResetInput", "worldMap.Leave"}},
        {Loading, Playing, {"menu.ResetInput"}},
        {Playing, LevelStatistics, {"menu.ResetInput", "statistics.Enter"}},
        {LevelStatistics, WorldMap, {"menu.ResetInput", "statistics.Leave", "worldMap.Enter"}},
        {Playing, EndScreen, {"menu.ResetInput", "end.Enter"}},
        {EndScreen, MainMenu, {"menu.ResetInput", "end.Leave", "mainMenu.Enter"}},
        {MainMenu, AttractDemo, {"menu.ResetInput", "mainMenu.Leave"}},
        {AttractDemo, MainMenu, {"menu.ResetInput", "mainMenu.Enter"}},
        {Playing, MainMenu, {"menu.ResetInput", "mainMenu.Enter"}},
    };
    for (const Case& c : cases)
    {
        // A new manager for each row keeps rows independent, and lets the kNoAppState row test a
        // first change, which has no old owner to leave.
        CTarnixApplicationManager fresh(nullptr);
        for (int32_t s = 0; s < kAppStateCount; ++s)
            fresh.SetStateOwner(s, owners[static_cast<size_t>(s)].get());
        fresh.SetMenuInput(&menu);
        if (c.from != kNoAppState)
            fresh.SetState(c.from);
        // Drops the calls made while reaching the starting state, so only the change under test is
        // compared.
        g_calls.clear();
        fresh.SetState(c.to);
        EXPECT_EQ(g_calls, c.calls) << c.from << " -> " << c.to;
        EXPECT_EQ(fresh.GetState(), c.to);
    }
}

TEST_F(AppFixture, FrameDispatchUpdatesThenDrawsUnlessTheStateChanged)
{
    app.SetState(MainMenu);
    g_calls.clear();
    app.OnFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"mainMenu.Update", "mainMenu.Draw"}));

    // Changes the state in the middle of a frame. Neither screen may draw in that pass: the demo
    // gets its first Update and Draw in the next one.
    owners[MainMenu]->onUpdate = [this] { app.SetState(AttractDemo); };
    g_calls.clear();
    app.OnFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"mainMenu.Update", "menu.ResetInput", "mainMenu.Leave"}))
        << "the old state's draw is skipped";
    g_calls.clear();
    app.OnFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"demo.Update", "demo.Draw"}));

    app.SetState(Loading);
    // Must come after SetState, which records the menu input's reset even on the way into Loading.
    g_calls.clear();
    app.OnFrame();
    EXPECT_TRUE(g_calls.empty()) << "a load runs its own loop";
}

TEST_F(AppFixture, NoStateDispatchesNothing)
{
    // No SetState has run here, so the manager has no owner to call, and input must not fall
    // through to the menu input either.
    app.OnFrame();
    app.OnKeyDown(1);
    app.OnJoystickMove(1, 1);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(AppFixture, InputRoutingTable)
{
    // One row a state: the receiver of each notification in the order
    // key down, key up, mouse move, button down, button up, joystick move, joystick down, joystick up.
    struct Row
    {
        AppState state;
        std::vector<std::string> receivers;
    };
    const std::string none;
    const Row rows[] = {
        {MainMenu, {"mainMenu", "mainMenu", "mainMenu", "mainMenu", "mainMenu", none, none, none}},
        {WorldMap, {"menu", "menu", "menu", "worldMap", "menu", none, none, none}},
        {Loading, {none, none, none, none, none, none, none, none}},
        {Playing, {"game", "game", "game", "game", "game", "game", "game", "game"}},
        {LevelStatistics, {"menu", "menu", "menu", "menu", "menu", none, none, none}},
        {AttractDemo, {"demo", none, none, "demo", none, none, none, none}},
        {IntroStory, {"story", "story", none, none, none, none, none, none}},
        {EndScreen, {"menu", "menu", "menu", "menu", "menu", none, none, none}},
    };
    // The index n ties together this list, the switch below and the columns of each row, so all
    // three must keep the same order.
    const char* const notifications[] = {
        "KeyDown",       "KeyUp",        "MouseMove",          "MouseButtonDown",
        "MouseButtonUp", "JoystickMove", "JoystickButtonDown", "JoystickButtonUp"};
    for (const Row& row : rows)
    {
        app.SetState(row.state);
        for (size_t n = 0; n < 8; ++n)
        {
            // Cleared before each notification, which also removes the calls SetState recorded for
            // the row.
            g_calls.clear();
            switch (n)
            {
            case 0:
                app.OnKeyDown(28);
                break;
            case 1:
                app.OnKeyUp(28);
                break;
            case 2:
                app.OnMouseMove(3, -2);
                break;
            case 3:
                app.OnMouseButtonDown(0);
                break;
            case 4:
                app.OnMouseButtonUp(0);
                break;
            case 5:
                app.OnJoystickMove(1000, 0);
                break;
            case 6:
                app.OnJoystickButtonDown(2);
                break;
            case 7:
                app.OnJoystickButtonUp(2);
                break;
            }
            // Stays empty when the row names no receiver, so a stray call fails as well. For
            // WorldMap, n = 3 expects "worldMap.MouseButtonDown", while n = 4 expects
            // "menu.MouseButtonUp".
            std::vector<std::string> expected;
            if (!row.receivers[n].empty())
                expected.push_back(row.receivers[n] + "." + notifications[n]);
            EXPECT_EQ(g_calls, expected) << "state " << row.state << ", " << notifications[n];
        }
    }
    // A number outside the eight states must give no receiver.
    EXPECT_EQ(RouteInput(42, InputNotification::KeyDown), InputReceiver::None);
}

TEST(TarnixApplication, SetupEndsOnTheMainMenu)
{
    CTarnixApplicationManager app(nullptr);
    // Set before Setup so that the window it makes is a scripted one and the test needs no
    // display.
    app.SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
    RecordingScreen mainMenu("mainMenu");
    app.SetStateOwner(MainMenu, &mainMenu);
    g_calls.clear();
    app.Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    EXPECT_EQ(app.GetState(), MainMenu);
    // The recording menu input is not registered here, so the list lacks the "menu.ResetInput"
    // that the fixture sees on a first change.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"mainMenu.Enter"}));
    EXPECT_NE(app.m_pWindow, nullptr);
}
} // namespace
