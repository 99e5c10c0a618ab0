// The level-statistics dialog on the generated art: the seven lines and the bonus
// from the level's figures, the reveal and the count-up over time, and Next Level
// (advancing the player, the full bonus, the automatic save) and Restart Level.
#include "frontend/menus/StatisticsMenu.h"
#include "engine/core/GameFile.h"
#include "frontend/persist/BmpImage.h"
#include "frontend/persist/SaveGameManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/LevelBonus.h"
#include "tests/frontend/menu/MenuFixture.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
// Feeds level figures to the statistics dialog and checks the text, the bonus, the timed reveal
// and what its two buttons do to the player and the save folder. Fill computes the lines and the
// bonus at once, while frames only advance what is shown, so a button may be pressed before the
// count-up ends. The dialog works on the fixture's game object, asks a callback for the save
// folder and reports leaving through another, which counts here. Each test calls Fill before it
// relies on lines or bonus.
class StatisticsMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        font.Load();
        g_pGraphicsLayer->m_pFont = &font;
        menu.SetGame(&game);
        // Handed over as a callback, so the folder is looked up when the dialog asks for it; the
        // temporary folder keeps the saves of the tests apart from real ones.
        menu.SetSaveFolderSource([this] { return CGameString(saves.Path().c_str()); });
        menu.SetLeaveAction([this] { ++leaves; });
        menu.Load();
        CMenu::SwitchTo(&menu, false);
    }
    void TearDown() override
    {
        // The dialog is unloaded while the font is still set, and the base fixture is torn down
        // last because the graphics layer is needed until then.
        menu.Unload();
        g_pGraphicsLayer->m_pFont = nullptr;
        font.GetSprite()->Release();
        MenuFixture::TearDown();
    }
    // Gathers the text of all lines whether or not they have been revealed, so no frames have to
    // run first.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < CStatisticsMenu::kLineCount; ++i)
            lines.push_back(menu.LineText(i));
        return lines;
    }

    CFontImpact font;
    CGameManager game;
    CStatisticsMenu menu;
    testsupport::TempDir saves;
    int leaves = 0;
};

TEST_F(StatisticsMenuTest, TheSevenLinesAndTheBonusFromTheLevelsFigures)
{
    const struct
    {
        int32_t levelIndex, atStart, left;
        float seconds;
        int32_t score, difficulty;
        std::vector<std::string> lines;
    } cases[] = {
        {0,
         20,
         5,
         300.0f,
         2000,
         1,
         {"Level 1 Completed!", "Rank: Private", "Level Score: 2000", "Efficiency: 79% - Smooth",
          "Monsters Killed: 75% - 15 monsters", "Difficulty: Normal x 150%", "Elapsed Time: 0:5:0"}},
        {1,
         0,
         0,
         3725.0f,
         0,
         0,
         {"Level 2 Completed!", "Rank: Private", "Level Score: 0", "Efficiency: 0% - Disaster",
          "Monsters Killed: 0% - 0 monsters", "Difficulty: Easy x 100%", "Elapsed Time: 1:2:5"}},
        {0,
         4,
         2,
         0.0f,
         10,
         2,
         {"Level 1 Completed!", "Rank: Private", "Level Score: 10", "Efficiency: 100% - Astounding",
          "Monsters Killed: 50% - 2 monsters", "Difficulty: Hard x 200%", "Elapsed Time: 0:0:0"}},
        // Half of 24 minutes, in single precision a little over: 49.
        {0,
         3,
         9,
         720.0f,
         0,
         1,
         {"Level 1 Completed!", "Rank: Private", "Level Score: 0", "Efficiency: 49% - Bad",
          "Monsters Killed: 0% - 0 monsters", "Difficulty: Normal x 150%", "Elapsed Time: 0:12:0"}},
        // A damaged saved game's negative time rates no better than at once.
        {0,
         1,
         1,
         -5000.0f,
         0,
         0,
         {"Level 1 Completed!", "Rank: Private", "Level Score: 0", "Efficiency: 100% - Astounding",
          "Monsters Killed: 0% - 0 monsters", "Difficulty: Easy x 100%", "Elapsed Time: 0:0:0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lines[0] + " " + std::to_string(c.seconds));
        // Fill takes milliseconds. Efficiency is the unused share of 24 minutes: 300 of 1440
        // seconds leaves 79%, and 3725 seconds is past the limit and gives 0%. Kills are start
        // minus left, so 20 and 5 give 15 or 75%; no monsters at all, or 9 left of 3, gives 0.
        menu.Fill(c.levelIndex, c.atStart, c.left, c.seconds * 1000.0f, c.score, c.difficulty);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(menu.LevelBonus(),
                  ComputeLevelBonus(c.atStart, c.left, c.seconds * 1000.0f, c.score, c.difficulty));
        // Holds even for the negative time and for more monsters left than there were at the
        // start.
        EXPECT_GE(menu.LevelBonus(), 0);
        // Fill leaves the running total at zero; only frames make it climb.
        EXPECT_EQ(menu.m_displayedTotal, 0.0f);
    }
    // The ratings by efficiency x 8 / 100.
    const std::pair<float, const char*> ratings[] = {
        {0.0f, "100% - Astounding"}, {719.0f, "50% - Not bad"}, {1267.0f, "12% - Disaster"}};
    for (const auto& [seconds, rating] : ratings)
    {
        // The rating index is a whole number: 50 * 8 / 100 = 4 is Not bad, 49 gives 3, which is
        // Bad, and 12 gives 0, the same Disaster as 0%.
        menu.Fill(0, 0, 0, seconds * 1000.0f, 0, 0);
        EXPECT_NE(menu.LineText(3).find(rating), std::string::npos) << menu.LineText(3);
    }
}

TEST_F(StatisticsMenuTest, LinesAppearOneASecondAfterAPauseAndTheTotalClimbsToTheBonus)
{
    menu.Fill(0, 20, 5, 300000.0f, 2000, 1);
    const int32_t bonus = menu.LevelBonus();
    EXPECT_EQ(bonus, 9930);
    const double dt = 20.0;
    std::vector<double> shownAt;
    // 800 frames of 20 ms are 16 seconds. The last line is due at 1020 + 6 * 2040 = 13260 ms and
    // its climb takes about one more second, so everything has finished by then.
    for (int frame = 1; frame <= 800; ++frame)
    {
        const int32_t before = menu.m_linesShown;
        Frame(dt);
        if (menu.m_linesShown != before)
            shownAt.push_back(frame * dt);
    }
    // Fatal, because the loop below expects one time for each of the seven lines; two lines
    // appearing in one frame would leave too few entries.
    ASSERT_EQ(shownAt.size(), 7u);
    for (size_t i = 0; i < shownAt.size(); ++i)
        EXPECT_NEAR(shownAt[i], 1020.0 + 2040.0 * static_cast<double>(i), 40.0) << i;
    // Each step climbs for a second and a frame: near the bonus, a little above.
    EXPECT_GE(menu.m_displayedTotal, bonus);
    // 51 frames of 20 ms make 1020 ms, about 2% more than the second a climb is meant to last, so
    // 3% leaves a little room.
    EXPECT_NEAR(menu.m_displayedTotal, bonus, bonus * 0.03);
}

TEST_F(StatisticsMenuTest, NextLevelAdvancesThePlayerAddsTheWholeBonusAndSavesAutomatically)
{
    for (const int32_t levelIndex : {0, 1})
    {
        SCOPED_TRACE(levelIndex);
        // Emptied for each pass, so the file list further down holds only what this pass wrote.
        std::filesystem::remove_all(saves.Path());
        std::filesystem::create_directory(saves.Path());
        CPlayerSettings& player = game.m_playerSettings;
        player = CPlayerSettings();
        player.m_levelIndex = levelIndex;
        player.m_difficulty = 2;
        player.m_totalScore = 500;
        // Starts at 0 so that the 2 expected later must come from the button.
        player.m_savesLeft = 0;
        player.m_primaryWeapons = {{1, 3, 0}, {4, 2, 0}};
        player.m_currentPrimary = 1;
        game.m_level.m_levelScore = 1234;
        menu.Fill(levelIndex, 20, 5, 300000.0f, 1234, 2);
        const int32_t bonus = menu.LevelBonus();
        // The counter runs on across both passes, so the check is for one more, not for a fixed
        // number.
        const int before = leaves;

        // Pressed before the count-up has even begun.
        menu.OnItemSelected(CStatisticsMenu::kNextLevel);
        EXPECT_EQ(leaves, before + 1);
        EXPECT_EQ(player.m_levelIndex, levelIndex + 1);
        // The whole bonus is added although no frame has run and the displayed total is still 0.
        EXPECT_EQ(player.m_totalScore, 500 + bonus);
        EXPECT_EQ(player.m_savesLeft, 2);
        EXPECT_EQ(game.m_level.m_levelScore, 0);
        // Only the first level's loadout is taken away.
        EXPECT_EQ(player.m_primaryWeapons.size(), levelIndex == 0 ? 1u : 2u);

        std::set<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(saves.Path()))
            files.insert(entry.path().filename().string());
        // The set must match exactly: the slot record names game7.dat, yet no such file is written
        // by this save.
        EXPECT_EQ(files, (std::set<std::string>{"slot7.dat", "screenshot7.dat"}));
        CGameFile slotFile(saves.File("slot7.dat").c_str(), "rb");
        CSaveSlot slot;
        ASSERT_TRUE(slot.Read(slotFile));
        // The saved player equals the one already advanced, so the save must come after the level,
        // score and loadout changes.
        EXPECT_EQ(slot.m_playerSettings, player);
        EXPECT_STREQ(slot.m_gameFile.Get(), "game7.dat");
        CGameFile picture(saves.File("screenshot7.dat").c_str(), "rb");
        CBmpImage image;
        ASSERT_TRUE(image.Read(picture));
        EXPECT_EQ(image.m_width, 800);
        EXPECT_EQ(image.m_height, 600);
    }
    // The screen said so while it saved.
    EXPECT_NE(std::find(recording->operations.begin(), recording->operations.end(), "GetFrontBuffer"),
              recording->operations.end());
}

TEST_F(StatisticsMenuTest, EscapeIsNextLevelAndRestartLevelKeepsTheLevelWithoutSaving)
{
    CPlayerSettings& player = game.m_playerSettings;
    player.m_levelIndex = 1;
    player.m_difficulty = 2;
    player.m_savesLeft = 0;
    game.m_level.m_levelScore = 99;
    menu.Fill(1, 0, 0, 0.0f, 99, 2);
    // Restart also refills the saves and clears the level score, but adds no bonus, moves no level
    // on and writes no file.
    menu.OnItemSelected(CStatisticsMenu::kRestartLevel);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(player.m_levelIndex, 1);
    EXPECT_EQ(player.m_totalScore, 0);
    EXPECT_EQ(player.m_savesLeft, 2);
    EXPECT_EQ(game.m_level.m_levelScore, 0);
    EXPECT_TRUE(std::filesystem::is_empty(saves.Path()));

    // Called on the same dialog without a new Fill or entry; it leaves again, moves from level
    // index 1 to 2 and writes the slot that Restart did not.
    menu.Back();
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(player.m_levelIndex, 2);
    EXPECT_TRUE(std::filesystem::exists(saves.File("slot7.dat")));
}

TEST_F(StatisticsMenuTest, TheLayoutOfTheDialog)
{
    // The dialog is a square of 475 pixels in screen coordinates. Items store screen positions
    // too, so each expected value is the dialog's corner plus an offset, and moving the dialog
    // changes them all.
    EXPECT_EQ(menu.m_left, 166);
    EXPECT_EQ(menu.m_top, 110);
    EXPECT_EQ(menu.m_right, 166 + 475);
    EXPECT_EQ(menu.m_bottom, 110 + 475);
    ASSERT_EQ(menu.m_itemCount, 2);
    EXPECT_STREQ(menu.m_pItems[0].m_caption.Get(), "Next Level");
    EXPECT_EQ(menu.m_pItems[0].m_x, 166 + 265);
    EXPECT_EQ(menu.m_pItems[0].m_y, 110 + 404);
    EXPECT_STREQ(menu.m_pItems[1].m_caption.Get(), "Restart Level");
    EXPECT_EQ(menu.m_pItems[1].m_x, 166 + 40);
    EXPECT_EQ(menu.m_pItems[1].m_y, 110 + 404);
}
} // namespace
