// The screens around play as the application runs them, on a scripted window with the
// recording device and the generated data set: the intro story's timing and keys, the
// world map's dots, clicks and Abort, the end screen's locked button and slideshow, and
// keys held across each change of state, and where a loaded automatic save resumes.
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/input/InputLayer.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "platform/render/RecordingRenderDevice.h"
#include "platform/window/ScriptedWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
constexpr int kEscape = CMenu::kKeyEscape;
constexpr int kReturn = CMenu::kKeyReturn;
constexpr int kDown = CMenu::kKeyDown;
constexpr int kSpace = 57;

class AroundPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::SetRenderSystemFactory(platform::RecordingRenderSystem::Factory(recording));
        app = std::make_unique<CTarnixApplicationManager>(nullptr);
        app->SetPlatformWindowFactory([] { return std::make_unique<platform::ScriptedWindow>(); });
        app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
        // The world map's Continue is counted here instead of loading a level.
        map().m_menu.SetContinueAction([this] { ++continues; });
    }
    void TearDown() override
    {
        if (g_pInputLayer != nullptr)
            g_pInputLayer->m_keyboard.ClearState();
        app.reset();
        platform::SetRenderSystemFactory({});
    }

    CStoryScreen& story() { return app->m_storyScreen; }
    CWorldMapScreen& map() { return app->m_worldMapScreen; }
    CEndGameScreen& end() { return app->m_endGameScreen; }
    CMainMenu& mainMenu() { return app->m_mainMenuScreen.m_mainMenu; }

    void Pass(double frameMs)
    {
        FrameClock().SetFrameTimeMs(frameMs);
        app->OnFrame();
    }
    // Passes of frameMs until ms have gone by.
    void Run(double ms, double frameMs = 50.0)
    {
        for (double t = 0.0; t < ms; t += frameMs)
            Pass(frameMs);
    }
    void Hold(int key, bool down)
    {
        g_pInputLayer->m_keyboard.m_keyState[static_cast<size_t>(key)] = down ? 0x80 : 0;
        if (down)
            app->OnKeyDown(key);
        else
            app->OnKeyUp(key);
    }
    void Press(int key)
    {
        Hold(key, true);
        Hold(key, false);
    }
    // Passes until a faded switch of menus is over.
    void SettleSwitch()
    {
        for (int i = 0; i < 20 && (CMenu::IsSwitching() || g_pGraphicsLayer->m_fadeRunning); ++i)
            Pass(50.0);
    }
    void EnterWorldMap(int32_t levelIndex)
    {
        app->m_gameManager.m_playerSettings.m_levelIndex = levelIndex;
        app->SetState(WorldMap);
        Pass(16.0);
    }
    // The box of Abort answered with the item (0 OK, 1 CANCEL).
    void AbortAnswering(int32_t answer)
    {
        map().m_menu.m_selected = CWorldMapMenu::kAbort;
        Press(kReturn);
        SettleSwitch();
        ASSERT_EQ(CMenu::GetActiveMenu(), &map().m_menu.m_messageBox);
        map().m_menu.m_messageBox.m_selected = answer;
        Press(kReturn);
    }

    std::shared_ptr<platform::RenderRecording> recording = std::make_shared<platform::RenderRecording>();
    std::unique_ptr<CTarnixApplicationManager> app;
    int continues = 0;
};

TEST_F(AroundPlayTest, WithoutInputTheStoryTellsFifteenLinesOfEightSecondsThenFadesToTheWorldMap)
{
    app->NewGame(1);
    ASSERT_EQ(app->GetState(), IntroStory);
    constexpr double kStep = 20.0;
    double elapsed = 0.0;
    int32_t linesSeen = 0;
    int32_t lastLine = -1;
    int32_t lastSlide = -1;
    while (app->GetState() == IntroStory && elapsed < 200000.0)
    {
        if (story().m_slide != lastSlide || story().m_line != lastLine)
        {
            if (story().m_slide < CStoryScreen::kSlideCount)
                ++linesSeen;
            lastSlide = story().m_slide;
            lastLine = story().m_line;
        }
        Pass(kStep);
        elapsed += kStep;
    }
    EXPECT_EQ(app->GetState(), WorldMap);
    EXPECT_EQ(linesSeen, 15);
    // 15 x 8 s, each line a step over its end, and the last 1.5 s fade-out.
    EXPECT_GE(elapsed, 15 * 8000.0 + 1500.0);
    EXPECT_LE(elapsed, 15 * (8000.0 + kStep) + 1500.0 + 3 * kStep);
}

TEST_F(AroundPlayTest, AKeyShowsTheNextLineOnceButNotWhileAPictureFadesAndEscapeEndsTheStory)
{
    struct Case
    {
        const char* what;
        double waitMs; // after the story began, before the keys
        int key;
        int repeats; // key-down notifications while held
        int32_t lineAfter;
    };
    const Case cases[] = {
        {"a press skips the line", 2000.0, kSpace, 1, 1},
        {"a held key skips once", 2000.0, kSpace, 5, 1},
        {"a press while the first picture fades in", 200.0, kSpace, 1, 0},
    };
    for (const Case& c : cases)
    {
        app->NewGame(1);
        Run(c.waitMs);
        g_pInputLayer->m_keyboard.m_keyState[static_cast<size_t>(c.key)] = 0x80;
        for (int i = 0; i < c.repeats; ++i)
        {
            app->OnKeyDown(c.key);
            Pass(20.0);
        }
        Hold(c.key, false);
        Pass(20.0);
        EXPECT_EQ(story().m_line, c.lineAfter) << c.what;
        EXPECT_EQ(story().m_slide, 0) << c.what;
        app->SetState(MainMenu);
    }

    // Escape from any line fades out over half a second to the world map.
    for (double at : {2000.0, 20000.0, 100000.0})
    {
        app->NewGame(1);
        Run(at, 100.0);
        ASSERT_EQ(app->GetState(), IntroStory) << at;
        Press(kEscape);
        Run(400.0);
        EXPECT_EQ(app->GetState(), IntroStory) << at;
        Run(200.0);
        EXPECT_EQ(app->GetState(), WorldMap) << at;
    }
}

TEST_F(AroundPlayTest, TheDifficultyDialogStartsTheGameAtTheChosenDifficultyAndEscapeMeansNormal)
{
    struct Case
    {
        int key;
        int downs; // Down presses before the key
        int32_t difficulty;
        int32_t savesLeft;
    };
    const Case cases[] = {{kEscape, 0, 1, -1}, {kReturn, 1, 2, 2}, {kReturn, 0, 1, -1}, {kEscape, 1, 1, -1}};
    for (const Case& c : cases)
    {
        app->SetState(MainMenu);
        CMenu::SwitchTo(&mainMenu(), false);
        mainMenu().m_selected = CMainMenu::kNew;
        Press(kReturn);
        SettleSwitch();
        ASSERT_EQ(CMenu::GetActiveMenu(), &mainMenu().m_difficultyMenu);
        EXPECT_EQ(mainMenu().m_difficultyMenu.m_selected, 1) << "Normal comes selected";
        for (int i = 0; i < c.downs; ++i)
            Press(kDown);
        Press(c.key);
        Pass(16.0);
        EXPECT_EQ(app->GetState(), IntroStory) << c.key << " " << c.downs;
        EXPECT_EQ(app->m_gameManager.m_playerSettings.m_difficulty, c.difficulty) << c.key << " " << c.downs;
        EXPECT_EQ(app->m_gameManager.m_playerSettings.m_savesLeft, c.savesLeft) << c.key << " " << c.downs;
    }

    // A click beside the three buttons chooses nothing.
    app->SetState(MainMenu);
    CMenu::SwitchTo(&mainMenu().m_difficultyMenu, false);
    CMenu::PlacePointer(100, 300);
    app->OnMouseButtonDown(0);
    app->OnMouseButtonUp(0);
    Pass(16.0);
    EXPECT_EQ(app->GetState(), MainMenu);
    EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu().m_difficultyMenu);
}

TEST_F(AroundPlayTest, AKeyHeldAcrossAChangeOfStateActsOnTheNextScreenOnlyAfterItsRelease)
{
    // Escape held from the difficulty dialog (Normal) into the story: no skip.
    app->SetState(MainMenu);
    CMenu::SwitchTo(&mainMenu().m_difficultyMenu, false);
    g_pInputLayer->m_keyboard.m_keyState[kEscape] = 0x80;
    app->OnKeyDown(kEscape);
    for (int i = 0; i < 5; ++i)
    {
        Pass(20.0);
        app->OnKeyDown(kEscape);
    }
    ASSERT_EQ(app->GetState(), IntroStory);
    EXPECT_FALSE(story().m_ending) << "the held Escape did not end the story";
    Hold(kEscape, false);
    Press(kEscape);
    EXPECT_TRUE(story().m_ending) << "a fresh press does";

    // Return held as the story ends, into the world map: no Continue.
    app->NewGame(1);
    Run(2000.0);
    g_pInputLayer->m_keyboard.m_keyState[kReturn] = 0x80;
    app->OnKeyDown(kReturn); // to the story: the next line
    Press(kEscape);
    Run(600.0);
    ASSERT_EQ(app->GetState(), WorldMap);
    for (int i = 0; i < 5; ++i)
    {
        app->OnKeyDown(kReturn);
        Pass(20.0);
    }
    EXPECT_EQ(continues, 0);
    Hold(kReturn, false);
    Press(kReturn);
    EXPECT_EQ(continues, 1) << "a fresh press continues";

    // Return held from the statistics' Next Level, which saves, into the world map of the
    // next level: no Continue.
    std::filesystem::copy_file("Data/Levels/Level0.MVL", "Data/Levels/Leveld1.MVL",
                               std::filesystem::copy_options::overwrite_existing);
    app->m_gameManager.m_playerSettings.m_levelIndex = 0;
    app->SetState(LevelStatistics);
    Run(200.0);
    continues = 0;
    Hold(kReturn, true);
    Pass(20.0);
    ASSERT_EQ(app->GetState(), WorldMap);
    EXPECT_EQ(map().m_menu.m_levelIndex, 1);
    for (int i = 0; i < 5; ++i)
    {
        app->OnKeyDown(kReturn);
        Pass(20.0);
    }
    EXPECT_EQ(continues, 0) << "the Return of Next Level did not go on";
    Hold(kReturn, false);
    Press(kReturn);
    EXPECT_EQ(continues, 1) << "a fresh press continues";
    std::filesystem::remove("Data/Levels/Leveld1.MVL");

    // Return held from End Game into the main menu: its selected entry is not chosen.
    app->m_gameManager.m_playerSettings.m_totalScore = 0;
    app->SetState(EndScreen);
    Run(5200.0);
    g_pInputLayer->m_keyboard.m_keyState[kReturn] = 0x80;
    app->OnKeyDown(kReturn);
    ASSERT_EQ(app->GetState(), MainMenu);
    for (int i = 0; i < 5; ++i)
    {
        app->OnKeyDown(kReturn);
        Pass(20.0);
    }
    EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu());
    EXPECT_FALSE(CMenu::IsSwitching()) << "New Game was not chosen by the held Return";
}

TEST_F(AroundPlayTest, TheWorldMapLightsThePlayedDotsTintsTheNextAndContinuesOnAClickOnIt)
{
    struct DotCase
    {
        int32_t dot;
        int32_t levelIndex;
        uint32_t colour;
    };
    const DotCase dots[] = {{0, 0, 0xFF0FFFFFu}, {1, 0, 0x80FFFFFFu}, {21, 0, 0x80FFFFFFu},
                            {0, 2, 0xFFFFFFFFu}, {1, 2, 0xFFFFFFFFu}, {2, 2, 0xFF0FFFFFu},
                            {3, 2, 0x80FFFFFFu}};
    for (const DotCase& c : dots)
        EXPECT_EQ(CWorldMapScreen::DotColour(c.dot, c.levelIndex), c.colour) << c.dot << " " << c.levelIndex;

    // Level 0: the next dot at (80, 209). A click strictly within 8 pixels continues.
    struct ClickCase
    {
        int32_t x, y;
        int continues;
    };
    const ClickCase clicks[] = {{80, 209, 1}, {87, 202, 1},  {73, 216, 1}, {88, 209, 0},
                                {80, 201, 0}, {107, 209, 0}, {481, 108, 0}};
    for (const ClickCase& c : clicks)
    {
        EnterWorldMap(0);
        continues = 0;
        CMenu::PlacePointer(c.x, c.y);
        app->OnMouseButtonDown(0);
        app->OnMouseButtonDown(0); // a held button is one click
        app->OnMouseButtonUp(0);
        EXPECT_EQ(continues, c.continues) << c.x << ", " << c.y;
    }

    // The arrow bobs over the next dot: at the start of its swing, scaled by 0.75.
    EnterWorldMap(0);
    map().m_fastClock = 0.0f;
    recording->ClearLog();
    map().Draw();
    const CSprite* arrow = map().m_arrow.m_pFirstFrame;
    ASSERT_NE(arrow, nullptr);
    bool found = false;
    for (const platform::RecordedQuad& quad : recording->quads)
    {
        const float width = quad.corners[1].x - quad.corners[0].x;
        const float centreX = (quad.corners[0].x + quad.corners[2].x) / 2.0f;
        const float centreY = (quad.corners[0].y + quad.corners[2].y) / 2.0f;
        if (std::abs(width - 14.0f * 0.75f) < 0.01f && std::abs(centreX - 85.25f) < 1.5f &&
            std::abs(centreY - 195.5f) < 1.5f)
            found = true;
    }
    EXPECT_TRUE(found) << "the arrow centred at (80 + 7 x 0.75, 209 - 18 x 0.75), whole pixels";

    // Escape is Continue.
    continues = 0;
    Press(kEscape);
    EXPECT_EQ(continues, 1);
}

TEST_F(AroundPlayTest, AbortConfirmedReturnsToTheMainMenuOrTheNameEntryAndACancelLaterStaysOnTheMap)
{
    struct Case
    {
        int32_t total;
        bool nameEntry;
    };
    for (const Case& c : {Case{500, false}, Case{50000, true}})
    {
        app->m_gameManager.m_playerSettings.m_totalScore = c.total;
        EnterWorldMap(1);
        AbortAnswering(0);
        Pass(16.0);
        EXPECT_EQ(app->GetState(), MainMenu) << c.total;
        if (c.nameEntry)
            EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu().m_topScoresMenu.m_namePrompt) << c.total;
        else
            EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu()) << c.total;

        // The next game's Abort, cancelled, comes back to the map's own menu, drawn.
        EnterWorldMap(0);
        AbortAnswering(1);
        SettleSwitch();
        EXPECT_EQ(app->GetState(), WorldMap) << c.total;
        EXPECT_EQ(CMenu::GetActiveMenu(), &map().m_menu) << c.total;
        EXPECT_EQ(map().m_menu.m_messageBox.GetParent(), &map().m_menu) << c.total;
        EXPECT_GT(map().m_menu.m_itemCount, 0) << "the map's menu is loaded";
        continues = 0;
        CMenu::PlacePointer(80, 209);
        app->OnMouseButtonUp(0);
        app->OnMouseButtonDown(0);
        EXPECT_EQ(continues, 1) << "the dot still continues";
        app->SetState(MainMenu);
    }
}

TEST_F(AroundPlayTest, ALoadedAutomaticSaveOpensTheMapOfItsLevelOrTheMainMenuWhenThatLevelIsNotThere)
{
    struct Case
    {
        int32_t levelIndex;
        int32_t state;
    };
    // Only the first level's file is in the working folder.
    for (const Case& c : {Case{0, WorldMap}, Case{1, MainMenu}, Case{2, MainMenu}})
    {
        app->SetState(MainMenu);
        CPlayerSettings player;
        player.m_levelIndex = c.levelIndex;
        app->RequestLoadGame(CSaveGameManager::kAutoSaveSlot, player, CGameString(""));
        Pass(16.0);
        EXPECT_EQ(app->GetState(), c.state) << c.levelIndex;
        if (c.state == WorldMap)
            EXPECT_EQ(CMenu::GetActiveMenu(), &map().m_menu);
        else
            EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu()) << c.levelIndex;
    }
}

TEST_F(AroundPlayTest, EndGameIsLockedForFiveSecondsThenLeadsToTheMainMenuOrTheNameEntry)
{
    struct Case
    {
        int32_t total;
        bool nameEntry;
    };
    for (const Case& c : {Case{500, false}, Case{50000, true}})
    {
        app->m_gameManager.m_playerSettings.m_totalScore = c.total;
        app->SetState(EndScreen);
        Run(4800.0);
        Press(kReturn);
        Press(kEscape);
        CMenu::PlacePointer(605 + 79, 540 + 13);
        app->OnMouseButtonDown(0);
        app->OnMouseButtonUp(0);
        EXPECT_EQ(app->GetState(), EndScreen) << "locked for five seconds";
        Run(400.0);
        Press(kReturn);
        EXPECT_EQ(app->GetState(), MainMenu) << c.total;
        if (c.nameEntry)
            EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu().m_topScoresMenu.m_namePrompt) << c.total;
        else
            EXPECT_EQ(CMenu::GetActiveMenu(), &mainMenu()) << c.total;
    }

    // Escape after five seconds is End Game too.
    app->SetState(EndScreen);
    Run(5200.0);
    Press(kEscape);
    EXPECT_EQ(app->GetState(), MainMenu);
}

TEST_F(AroundPlayTest, TheEndScreenCyclesItsSevenPicturesAndStartsTheCreditsAgainFromBelow)
{
    const struct
    {
        float time;
        int32_t alpha;
    } alphas[] = {{0.0f, 0}, {1500.0f, 127}, {3000.0f, 255}, {9000.0f, 255}, {13500.0f, 127}, {15000.0f, 0}};
    for (const auto& a : alphas)
        EXPECT_EQ(CEndGameScreen::SlideAlpha(a.time), a.alpha) << a.time;

    int32_t headers = 0;
    for (int32_t i = 0; i < CEndGameScreen::kCreditCount; ++i)
        headers += CEndGameScreen::IsCreditHeader(i) ? 1 : 0;
    EXPECT_EQ(headers, 8);

    app->SetState(EndScreen);
    Run(15000.0 * 7 - 100.0, 100.0);
    EXPECT_EQ(end().m_slide, 6);
    Run(1000.0, 100.0);
    EXPECT_EQ(end().m_slide, 0) << "after the seventh the first again";
    // The list has risen 900 pixels after 67.5 s past the start at 600: 112.5 s in all.
    app->SetState(EndScreen);
    Run(112400.0, 100.0);
    EXPECT_LT(end().m_scroll, 0.0f);
    Run(300.0, 100.0);
    EXPECT_GT(end().m_scroll, 40000.0f) << "the credits start again from below the screen";
}
} // namespace
