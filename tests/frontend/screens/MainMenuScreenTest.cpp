// The main-menu screen as the application runs it: set up on a scripted window with
// the recording device and the generated data set, entered by the main-menu state,
// with its input routed through the application object.
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"
#include "engine/sound/MVNAudioStream.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "frontend/screens/MenuScreen.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/ScriptedWindow.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

namespace
{
// These tests run a whole application on a recording render device and a scripted window, then
// read back the menu, idle timer and drawing state it leaves. A fixture builds a fresh application
// for each test; keys and mouse go in through the application's handlers, and frames run with a
// frame time the test sets. The active menu, the pointer and the graphics and input layers are
// reached through statics and globals, so a test that moves the active menu to an object of its
// own has to move it back.
constexpr int kKeyReturn = CMenu::kKeyReturn;
constexpr int kKeyEscape = CMenu::kKeyEscape;
constexpr int kKeyDown = CMenu::kKeyDown;
constexpr int kKeyRight = CMenu::kKeyRight;
constexpr int kKeyLeftShift = CMenu::kKeyLeftShift;

class MainMenuScreenTest : public ::testing::Test
{
protected:
    // The recording factory is installed before the application is built and the window factory
    // before Setup, so that Setup runs on the recording device and the scripted window.
    void SetUp() override
    {
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
        app = std::make_unique<CTarnixApplicationManager>(nullptr);
        app->SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
        app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
        // The idle action is replaced by a counter, so a test sees how often the timer fired while
        // the main menu stays as it was.
        screen().SetIdleAction([this] { ++idleActions; });
    }
    void TearDown() override
    {
        // The application goes before the factory it was set up with is taken away. A test that
        // already destroyed it is fine here, as resetting an empty pointer does nothing. The empty
        // factory keeps the recording one from reaching later tests.
        app.reset();
        platform::SetRenderSystemFactory({});
    }
    CMainMenuScreen& screen() { return app->m_mainMenuScreen; }
    CMainMenu& mainMenu() { return app->m_mainMenuScreen.m_mainMenu; }
    // Time is simulated: the frame time is set first and the frame then uses it, so Pass(1000.0)
    // counts as a full second without waiting for one.
    void Pass(double frameMs)
    {
        FrameClock().SetFrameTimeMs(frameMs);
        app->OnFrame();
    }
    // No frame runs between the two calls, so what a test checks right after a Press was done by
    // the key handlers themselves.
    void Press(int key)
    {
        app->OnKeyDown(key);
        app->OnKeyUp(key);
    }
    // Passes until a faded switch is over (at most a second).
    void SettleSwitch()
    {
        // Both the menu switch and the layer's fade have to be over. The limit of 20 passes keeps
        // a fade that never ends from hanging the test; the check after the call fails instead.
        for (int i = 0; i < 20 && (CMenu::IsSwitching() || g_pGraphicsLayer->m_fadeRunning); ++i)
            Pass(50.0);
    }

    // Shared with the render system factory: the device writes into it and the tests read it. It
    // exists before SetUp runs, which hands it on.
    std::shared_ptr<platform::RenderRecording> recording = std::make_shared<platform::RenderRecording>();
    std::unique_ptr<CTarnixApplicationManager> app;
    int idleActions = 0;
};

TEST_F(MainMenuScreenTest, SetupEndsOnTheLoadedMainMenuWithItsFontMusicAndPointer)
{
    EXPECT_EQ(app->GetState(), MainMenu);
    EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu());
    ASSERT_EQ(mainMenu().m_itemCount, 7);
    // The first six items stand in a column at x 300, 45 pixels apart, from 200 to 200 + 5 * 45 =
    // 425. The seventh stands apart at the lower left.
    const int32_t positions[7][2] = {{300, 200}, {300, 245}, {300, 290}, {300, 335},
                                     {300, 380}, {300, 425}, {0, 550}};
    for (int32_t i = 0; i < 7; ++i)
    {
        EXPECT_EQ(mainMenu().m_pItems[i].m_x, positions[i][0]) << i;
        EXPECT_EQ(mainMenu().m_pItems[i].m_y, positions[i][1]) << i;
        EXPECT_EQ(mainMenu().m_pItems[i].m_width, 185);
        EXPECT_EQ(mainMenu().m_pItems[i].m_height, 43);
    }
    EXPECT_EQ(g_pGraphicsLayer->m_pFont, &screen().m_font);
    EXPECT_TRUE(screen().m_music.IsLoaded());
    EXPECT_TRUE(screen().m_music.IsInPlayingList());
    EXPECT_EQ(CMenu::GetPointerX(), 507);
    EXPECT_EQ(CMenu::GetPointerY(), 390);

    // Leaving the state releases everything; entering again loads it all again.
    app->SetState(MainMenu);
    EXPECT_EQ(mainMenu().m_itemCount, 7);
    EXPECT_EQ(g_pGraphicsLayer->m_pFont, &screen().m_font);
    app->SetState(Loading);
    // Entering a different state shows the release on its own; going from MainMenu to MainMenu
    // above releases and reloads in one call, so only the reloaded result can be seen.
    EXPECT_EQ(mainMenu().m_itemCount, 0);
    EXPECT_EQ(mainMenu().m_messageBox.m_itemCount, 0);
    EXPECT_EQ(g_pGraphicsLayer->m_pFont, nullptr);
    EXPECT_FALSE(screen().m_music.IsLoaded());
    EXPECT_EQ(screen().m_background.m_pFirstFrame, nullptr);
}

TEST_F(MainMenuScreenTest, TheIdleTimerStartsNothingUntilMoreThan60SecondsWithoutInput)
{
    // 60 passes of 1000 ms give exactly 60000, which must not fire yet. The extra 1 ms makes
    // 60001, which fires once and sets the count back to zero.
    for (int i = 0; i < 60; ++i)
        Pass(1000.0);
    EXPECT_DOUBLE_EQ(screen().m_idleTime, 60000.0);
    EXPECT_EQ(idleActions, 0);
    Pass(1.0);
    EXPECT_EQ(idleActions, 1);
    EXPECT_DOUBLE_EQ(screen().m_idleTime, 0.0);

    // Every kind of input restarts the count, also while the Exit question is open.
    Press(kKeyEscape);
    ASSERT_EQ(CMenu::GetActiveMenu(), &mainMenu().m_messageBox);
    const std::function<void()> inputs[] = {
        [this] { app->OnKeyDown(kKeyLeftShift); }, [this] { app->OnKeyUp(kKeyLeftShift); },
        [this] { app->OnMouseMove(1, 0); }, [this] { app->OnMouseButtonDown(2); },
        [this] { app->OnMouseButtonUp(2); }};
    // Each round adds 59000 ms, just short of the limit. An input that failed to restart the count
    // would let the next round reach 118000 and fire.
    for (const auto& input : inputs)
    {
        Pass(59000.0);
        input();
    }
    EXPECT_EQ(idleActions, 1);
    // Joystick input is not the menu's and does not count.
    Pass(59000.0);
    // The count stands at 59000 here. If the button restarted it, the next pass would only reach
    // 1001; since it does not, 59000 + 1001 = 60001 fires the action a second time.
    app->OnJoystickButtonDown(0);
    Pass(1001.0);
    EXPECT_EQ(idleActions, 2);
}

TEST_F(MainMenuScreenTest, AnOnlineUpdateHoldsTheIdleTimerAndQuittingDuringItEndsIt)
{
    // Straight to the loopback server, whatever proxy the machine has.
    testsupport::ScopedEnv httpProxy("http_proxy", nullptr);
    testsupport::ScopedEnv allProxy("all_proxy", nullptr);
    testsupport::ScopedEnv allProxyUpper("ALL_PROXY", nullptr);
    testsupport::ScopedEnv noProxy("no_proxy", nullptr);
    testsupport::ScopedEnv noProxyUpper("NO_PROXY", nullptr);
    // The handler returns no reply, so the request stays under way and the menu stays busy for the
    // rest of the test.
    testsupport::LoopbackHttpServer silent([](const std::string&) { return std::optional<std::string>(); });
    CNetSettings net;
    net.scoreServer = silent.Url("");
    net.timeouts = platform::HttpTimeouts{2000, 600000};
    CTopScoresMenu& topScores = mainMenu().m_topScoresMenu;
    COnlineScoresMenu& online = topScores.m_onlineScoresMenu;
    // The settings have to be in place before the Update entry is chosen, as that starts the
    // request.
    online.SetNetSettings(net);

    mainMenu().OnItemSelected(CMainMenu::kTopScores);
    SettleSwitch();
    ASSERT_EQ(CMenu::GetActiveMenu(), &topScores);
    topScores.OnItemSelected(CTopScoresMenu::kOnline);
    SettleSwitch();
    ASSERT_EQ(CMenu::GetActiveMenu(), &online);
    online.OnItemSelected(COnlineScoresMenu::kUpdate);
    ASSERT_TRUE(online.IsBusy());
    // Taken only after the request has started, because the passes that settled the two fades may
    // have added to the count. The 120 seconds that follow are twice the idle limit and must leave
    // it unchanged.
    const double idleBefore = screen().m_idleTime;
    for (int i = 0; i < 120; ++i)
        Pass(1000.0);
    EXPECT_EQ(idleActions, 0);
    EXPECT_DOUBLE_EQ(screen().m_idleTime, idleBefore);
    EXPECT_EQ(CMenu::GetActiveMenu(), &online);
    EXPECT_TRUE(online.IsBusy());

    // The window closes while the request waits on the server: the application goes at
    // once, the worker with it.
    const auto start = std::chrono::steady_clock::now();
    // Measured on the real clock, unlike the frame times. A destructor that waited for the
    // unanswered request to time out would go past the five seconds.
    app.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(MainMenuScreenTest, ExitAsksFirstCancelFadesBackAndOkSetsTheQuitFlag)
{
    // Escape asks the Exit question at once, without a fade.
    Press(kKeyEscape);
    CMenuMessageBox& box = mainMenu().m_messageBox;
    ASSERT_EQ(CMenu::GetActiveMenu(), &box);
    EXPECT_FALSE(CMenu::IsSwitching());
    EXPECT_STREQ(box.m_message.Get(), "Are you sure you wish to Exit to Windows?");
    EXPECT_EQ(box.m_question, CMainMenu::kExitQuestion);
    // Escape in the box: CANCEL, back to the main menu with a fade.
    Press(kKeyEscape);
    EXPECT_TRUE(CMenu::IsSwitching());
    SettleSwitch();
    EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu());
    EXPECT_FALSE(app->m_quit);
    // CANCEL chosen: the same.
    mainMenu().OnItemSelected(CMainMenu::kExit);
    // Selection 0 is OK, so one step right lands on CANCEL. Setting it first makes the result
    // independent of where the box's selection was left.
    box.m_selected = 0;
    Press(kKeyRight);
    Press(kKeyReturn);
    SettleSwitch();
    EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu());
    EXPECT_FALSE(app->m_quit);

    // Down to Exit, Return, OK: the quit flag, and no fade back.
    for (int i = 0; i < 5; ++i)
        Press(kKeyDown);
    EXPECT_EQ(mainMenu().m_selected, CMainMenu::kExit);
    Press(kKeyReturn);
    ASSERT_EQ(CMenu::GetActiveMenu(), &box);
    box.m_selected = 0;
    Press(kKeyReturn);
    EXPECT_TRUE(app->m_quit);
    // CANCEL starts a switch back to the main menu; OK must not, so the quit flag is the only
    // outcome.
    EXPECT_FALSE(CMenu::IsSwitching());
}

TEST_F(MainMenuScreenTest, EntriesOutsideTheMenuChooseNothing)
{
    // The two values just outside the valid range, one below the first entry and one past the
    // last.
    for (const int32_t entry : std::initializer_list<int32_t>{-1, CMainMenu::kEntryCount})
    {
        mainMenu().OnItemSelected(entry);
        EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu()) << entry;
        EXPECT_FALSE(CMenu::IsSwitching()) << entry;
    }
    EXPECT_EQ(app->GetState(), MainMenu);
}

TEST_F(MainMenuScreenTest, OptionsAndCreditsOpenTheirDialogsWithAFade)
{
    struct Case
    {
        int32_t entry;
        CMenu* dialog;
    };
    const Case cases[] = {{CMainMenu::kNew, &mainMenu().m_difficultyMenu},
                          {CMainMenu::kLoadGame, &mainMenu().m_loadGameMenu},
                          {CMainMenu::kOptions, &mainMenu().m_settingsMenu},
                          {CMainMenu::kHelp, &mainMenu().m_helpMenu},
                          {CMainMenu::kTopScores, &mainMenu().m_topScoresMenu},
                          {CMainMenu::kCredits, &mainMenu().m_creditsMenu}};
    for (const Case& c : cases)
    {
        mainMenu().OnItemSelected(c.entry);
        EXPECT_TRUE(CMenu::IsSwitching()) << c.entry;
        // No frame runs after the choice, so the fade is still under way and the dialog is the
        // next menu, not yet the active one.
        EXPECT_EQ(CMenu::GetNextMenu(), c.dialog) << c.entry;
        EXPECT_EQ(c.dialog->GetParent(), &mainMenu());
        // Drop the switch under way and make the main menu active again for the next case.
        CMenu::ResetFramework();
        CMenu::SwitchTo(&mainMenu(), false);
    }
}

TEST_F(MainMenuScreenTest, AKeyHeldAcrossTheStateChangeActsOnlyAfterItsRelease)
{
    // Return held from the screen before (the keyboard repeats it every poll).
    for (int i = 0; i < 5; ++i)
        Press(kKeyDown);
    // Return is marked as down before the state is entered, so the menu starts with the key
    // already held. The three key-downs after it stand for the keyboard's repeats and must be
    // ignored.
    g_pInputLayer->m_keyboard.m_keyState[kKeyReturn] = 0x80;
    app->SetState(MainMenu);
    for (int i = 0; i < 3; ++i)
        app->OnKeyDown(kKeyReturn);
    EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu());
    g_pInputLayer->m_keyboard.m_keyState[kKeyReturn] = 0;
    app->OnKeyUp(kKeyReturn);
    // Exit is selected because its question opens without a fade, so the active menu shows at once
    // that the new key-down was acted on.
    mainMenu().m_selected = CMainMenu::kExit;
    app->OnKeyDown(kKeyReturn);
    EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu().m_messageBox);
}

TEST_F(MainMenuScreenTest, DrawsTheTurningStarTilesThenTheMenuThenThePointerAndFrameRateOnlyWithF11)
{
    Pass(16.0);
    // The log is cleared after the warm-up frame, so the quads start at index 0 with the first
    // tile of the one Draw call below.
    recording->ClearLog();
    screen().m_backgroundAngle = 0.0;
    screen().Draw();
    ASSERT_GE(recording->quads.size(), 5u);
    // The centre tile centred on the screen, its neighbours below, above, right, left.
    const float corners[5][2] = {{16, -84}, {16, 684}, {16, -852}, {784, -84}, {-752, -84}};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(recording->quads[i].corners[0].x, corners[i][0], 0.01) << i;
        EXPECT_NEAR(recording->quads[i].corners[0].y, corners[i][1], 0.01) << i;
        EXPECT_NEAR(recording->quads[i].corners[2].x - recording->quads[i].corners[0].x, 768.0, 0.01) << i;
    }
    // Turned, every tile turns about the screen centre: the centre tile's corner stays
    // 543 pixels from it.
    screen().m_backgroundAngle = 0.5;
    recording->ClearLog();
    screen().Draw();
    for (size_t i = 0; i < 5; ++i)
    {
        const platform::Vec2 c = recording->quads[i].corners[0];
        // The distance to the centre (400, 300) is the same before and after a turn. For the
        // centre tile it is hypot(-384, -384), about 543; for the tile above, hypot(-384, -1152),
        // about 1214.
        const float expected = std::hypot(corners[i][0] - 400.0f, corners[i][1] - 300.0f);
        EXPECT_NEAR(std::hypot(c.x - 400.0f, c.y - 300.0f), expected, 0.1) << i;
    }
    // Equal distances would also hold for tiles that had not turned at all, so this checks that
    // the corner really moved.
    EXPECT_GT(std::abs(recording->quads[0].corners[0].x - 16.0f), 1.0f);

    // Full screen, so the pointer is the last picture; F11 adds the frame rate after it.
    const size_t plain = recording->quads.size();
    // Copied, not referenced, because the log is cleared and refilled before the test ends.
    const platform::RecordedQuad pointer = recording->quads.back();
    EXPECT_FLOAT_EQ(pointer.corners[0].x, 507.0f);
    EXPECT_FLOAT_EQ(pointer.corners[0].y, 390.0f);
    g_pInputLayer->m_keyboard.m_keyState[CMainMenuScreen::kKeyFrameRate] = 0x80;
    recording->ClearLog();
    screen().Draw();
    EXPECT_GT(recording->quads.size(), plain + 10);
    g_pInputLayer->m_keyboard.m_keyState[CMainMenuScreen::kKeyFrameRate] = 0;
    // The log was last cleared just before a single Draw, so one Draw presents exactly once.
    EXPECT_EQ(recording->Count("Present"), 1u);
}

TEST_F(MainMenuScreenTest, TheUpdateSelectsTheFirstItemWhenTheActiveMenuHasNone)
{
    mainMenu().m_selected = -1;
    Pass(16.0);
    EXPECT_EQ(mainMenu().m_selected, 0);
}

TEST_F(MainMenuScreenTest, TheMenuScreenHostsOneRootMenuOnBlack)
{
    // Declared before the host, which is given its address, so it is destroyed after the host.
    CMenuMessageBox root;
    CMenuScreen host(&root);
    host.Enter();
    EXPECT_EQ(CMenu::GetActiveMenu(), &root);
    EXPECT_EQ(root.m_itemCount, 2);
    EXPECT_EQ(g_pGraphicsLayer->m_pFont, &host.m_font);
    EXPECT_TRUE(host.m_music.IsLoaded());
    root.m_selected = -1;
    host.Update();
    EXPECT_EQ(root.m_selected, 0);
    recording->ClearLog();
    host.Draw();
    EXPECT_EQ(recording->Count("Clear"), 1u);
    EXPECT_EQ(recording->Count("Present"), 1u);
    // Leave and Release undo different things: the music is unloaded after Leave, while the menu's
    // items and the layer's font are checked as gone after Release.
    host.Leave();
    EXPECT_FALSE(host.m_music.IsLoaded());
    host.Release();
    EXPECT_EQ(root.m_itemCount, 0);
    EXPECT_EQ(g_pGraphicsLayer->m_pFont, nullptr);
    // The root is a local object, so the active menu is moved back to the main menu before the
    // root is destroyed.
    CMenu::SwitchTo(&mainMenu(), false);
}
} // namespace

TEST_F(MainMenuScreenTest, AFinishedGameWhoseTotalEarnsAPlaceAsksForTheNameOnTheMainMenu)
{
    struct Case
    {
        const char* name;
        int32_t total;
        bool asks;
    } cases[] = {
        {"a total above every entry", 2'000'000'000, true},
        {"a total of nothing", 0, false},
        {"a negative total", -5, false},
    };
    // The cases share one application, and the first leaves the name prompt open without entering
    // a name. The switch back at the end of each round lets the next one start from the main menu.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        app->OnGameFinished(c.total);
        EXPECT_EQ(app->GetState(), MainMenu);
        CTopScoresMenu& scores = mainMenu().m_topScoresMenu;
        SettleSwitch();
        if (c.asks)
        {
            EXPECT_EQ(CMenu::GetActiveMenu(), &scores.m_namePrompt);
            // The prompt alone does not show which score it is for; the total has to be kept until
            // the name is given.
            EXPECT_EQ(scores.m_scoreToEnter, c.total);
        }
        else
        {
            EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu());
        }
        CMenu::SwitchTo(&mainMenu(), false);
        SettleSwitch();
    }
}
