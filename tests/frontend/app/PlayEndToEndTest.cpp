// The whole game headless on the generated data set, driven by key presses as a player
// makes them: the main menu's New Game, the difficulty, the story skipped with Escape
// and the world map's Continue load the first level behind the loading screen, a key
// ends its wait, the ship is flown for a few seconds, Escape opens the in-game
// menu, and its Abort, confirmed, ends the game back on the main menu.
#include "engine/core/GameException.h"
#include "engine/core/GameLog.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "platform/input/InputTestHooks.h"
#include "platform/window/Window.h"
#include "tests/frontend/app/PlayerWindow.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

constexpr int kEscape = 1;
constexpr int kReturn = 28;
constexpr int kSpace = 57;
constexpr int kUp = 200;
constexpr int kRight = 205;
constexpr int kDown = 208;
constexpr int kLeft = 203;

// The player: what to press in each state, and what was seen on the way.
class Player
{
public:
    explicit Player(CTarnixApplicationManager& app) : m_app(app) {}

    void OnPump()
    {
        const auto now = Clock::now();
        if (now - m_start > std::chrono::seconds(60))
        {
            m_app.m_quit = true; // a game that never got there
            return;
        }
        const int32_t state = m_app.GetState();
        if (state == Loading)
            PressAnyKeyOnTheLoadingScreen();
        else if (state == Playing)
            Play(now);
        else if (state == MainMenu)
            AtTheMainMenu();
        else if (state == IntroStory)
            TapOnceSettled(m_storyTapped, kEscape);
        else if (state == WorldMap)
            TapOnceSettled(m_mapTapped, kReturn);
    }

    bool sawLoading = false;
    bool sawPlaying = false;
    bool sawMenuOpen = false;
    bool backAtMainMenu = false;
    float shipTravel = 0.0f;

private:
    void Key(int key, bool down) { EXPECT_TRUE(platform::testhooks::InjectKey(key, down)) << key; }
    void Tap(int key)
    {
        Key(key, true);
        m_pendingRelease = key;
    }

    void AtTheMainMenu()
    {
        if (sawPlaying)
        {
            backAtMainMenu = true;
            m_app.m_quit = true;
            return;
        }
        ReleasePending();
        // Return chooses the selected entry, New Game, and then the selected difficulty.
        if (++m_menuPumps == 5)
            Tap(kReturn);
        else if (m_menuPumps > 5 && !m_difficultyTapped && m_pendingRelease == 0 && !CMenu::IsSwitching() &&
                 CMenu::GetActiveMenu() == &m_app.m_mainMenuScreen.m_mainMenu.m_difficultyMenu)
        {
            m_difficultyTapped = true;
            Tap(kReturn);
        }
    }

    // One tap of key once the state's screen has shown for a few passes.
    void TapOnceSettled(bool& tapped, int key)
    {
        ReleasePending();
        if (!tapped && m_pendingRelease == 0 && ++m_settlePumps > 10)
        {
            tapped = true;
            m_settlePumps = 0;
            Tap(key);
        }
    }

    void PressAnyKeyOnTheLoadingScreen()
    {
        sawLoading = true;
        ReleasePending();
        // Space goes down and up again until the loading screen, once done, takes a press.
        ++m_loadingPumps;
        if (m_loadingPumps % 8 == 0)
            Key(kSpace, true);
        else if (m_loadingPumps % 8 == 4)
            Key(kSpace, false);
    }

    void Play(Clock::time_point now)
    {
        CGameManager& game = m_app.m_gameManager;
        if (!sawPlaying)
        {
            sawPlaying = true;
            Key(kSpace, false);
            m_playStart = now;
            if (CWorldObject* ship = game.m_level.GetPlayerShip())
            {
                m_shipX = ship->m_x;
                m_shipY = ship->m_y;
            }
            return;
        }
        ReleasePending();
        const auto played = now - m_playStart;
        if (m_step == 0 && played > std::chrono::milliseconds(300))
        {
            // Fly: turn right while thrusting, for a few seconds.
            Key(kUp, true);
            Key(kRight, true);
            ++m_step;
        }
        else if (m_step == 1 && played > std::chrono::milliseconds(3300))
        {
            Key(kUp, false);
            Key(kRight, false);
            if (CWorldObject* ship = game.m_level.GetPlayerShip())
                shipTravel = std::abs(ship->m_x - m_shipX) + std::abs(ship->m_y - m_shipY);
            ++m_step;
        }
        else if (m_step == 2 && played > std::chrono::milliseconds(3500))
        {
            Tap(kEscape);
            ++m_step;
        }
        else if (m_step == 3 && game.m_menuOpen != 0 && played > std::chrono::milliseconds(3900))
        {
            sawMenuOpen = game.m_level.m_paused;
            Tap(kDown); // to Abort
            ++m_step;
        }
        else if (m_step == 4 && played > std::chrono::milliseconds(4200))
        {
            Tap(kReturn);
            ++m_step;
        }
        else if (m_step == 5 && played > std::chrono::milliseconds(4500))
        {
            Tap(kLeft); // OK
            ++m_step;
        }
        else if (m_step == 6 && played > std::chrono::milliseconds(4800))
        {
            Tap(kReturn);
            ++m_step;
        }
    }

    void ReleasePending()
    {
        if (m_pendingRelease != 0 && ++m_heldPumps >= 3)
        {
            Key(m_pendingRelease, false);
            m_pendingRelease = 0;
            m_heldPumps = 0;
        }
    }

    CTarnixApplicationManager& m_app;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_playStart;
    int m_menuPumps = 0;
    int m_settlePumps = 0;
    bool m_difficultyTapped = false;
    bool m_storyTapped = false;
    bool m_mapTapped = false;
    int m_loadingPumps = 0;
    int m_pendingRelease = 0;
    int m_heldPumps = 0;
    int m_step = 0;
    float m_shipX = 0.0f;
    float m_shipY = 0.0f;
};

TEST(PlayEndToEnd, NewGameLoadsTheFirstLevelWhichIsPlayedUntilTheInGameMenuAbortsIt)
{
    testsupport::TempDir logDir;
    const std::string logPath = logDir.File("GameLog.txt");
    auto log = std::make_unique<CGameLog>(logPath.c_str());

    auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
    Player player(*app);
    app->SetPlatformWindowFactory(
        [&player] { return std::make_unique<testsupport::PlayerWindow>([&player] { player.OnPump(); }); });
    app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    ASSERT_EQ(app->GetState(), MainMenu);
    try
    {
        app->Run();
    }
    catch (const QTRGameException& e)
    {
        FAIL() << e.GetFile() << " " << e.GetLine() << ": " << e.GetDescription();
    }

    EXPECT_TRUE(player.sawLoading);
    EXPECT_TRUE(player.sawPlaying);
    EXPECT_GT(player.shipTravel, 20.0f) << "the ship flew";
    EXPECT_TRUE(player.sawMenuOpen) << "Escape opened the menu over the paused level";
    EXPECT_TRUE(player.backAtMainMenu);
    EXPECT_EQ(app->GetState(), MainMenu);
    EXPECT_EQ(app->m_gameManager.m_level.GetPlayerShip(), nullptr) << "the level was ended";
    app.reset();
    log.reset();

    const std::string text = testsupport::TempDir::ReadAll(logPath);
    for (const char* line : {"Starting a new Game", "Loading Level 1", "Launching Loading Thread",
                             "Loading Thread Started(", "Loading Thread Finished(", "Loading Loop Broke"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("Exception Occured!"), std::string::npos);
}
} // namespace
