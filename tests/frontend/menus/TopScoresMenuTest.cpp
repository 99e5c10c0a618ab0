// The top-scores dialog: the local table it draws, the name entry a qualifying total
// opens, and the way to the online dialog and back.
#include "frontend/menus/TopScoresMenu.h"
#include "game/hud/FontImpact.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
// Key codes rather than characters: the prompt turns 30 into 'a', or into 'A' while Shift is held.
constexpr int kKeyA = 30;
constexpr int kKeyB = 48;
constexpr int kKeyComma = 51;

// Each test starts with parent as the active menu and topScores loaded as its child, so "nothing
// opened" is checked as parent still being active. The settings are fresh, which puts 15000 at
// place 0 of the local table and 1000 at place 14, in steps of 1000; the totals below are chosen
// against those numbers.
class TopScoresMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The global layer borrows the fixture's own font, so TearDown has to clear this pointer
        // before the font is destroyed.
        g_pGraphicsLayer->m_pFont = &font;
        font.Load();
        parent.Load();
        topScores.SetParent(&parent);
        topScores.SetSettings(&settings);
        topScores.Load();
        CMenu::SwitchTo(&parent, false);
    }
    void TearDown() override
    {
        // The base fixture is torn down last, because the steps before it still go through
        // g_pGraphicsLayer and the font's sprite.
        topScores.Unload();
        parent.Unload();
        g_pGraphicsLayer->m_pFont = nullptr;
        font.GetSprite()->Release();
        MenuFixture::TearDown();
    }
    void Press(int key)
    {
        CMenu::ForwardKeyDown(key);
        CMenu::ForwardKeyUp(key);
    }
    // Types keys into the prompt; shifted ones with Shift held.
    void Type(std::initializer_list<std::pair<int, bool>> keys)
    {
        for (const auto& [key, shifted] : keys)
        {
            // Shift is set anew for each key, so a shifted A followed by a plain B gives "Ab".
            HoldKey(CMenu::kKeyLeftShift, shifted);
            Press(key);
        }
        // Left held, Shift would carry over into the next Press.
        HoldKey(CMenu::kKeyLeftShift, false);
    }
    std::vector<std::string> LocalNames() const
    {
        // Takes the names in table order, so two snapshots differ once a typed name gets in; a
        // changed score alone would not show.
        std::vector<std::string> names;
        for (const CHighScoreEntry& entry : settings.m_localScores)
            names.emplace_back(entry.name);
        return names;
    }

    // Must stay above parent, which is built with it: members are constructed in the order they
    // are declared.
    std::vector<std::string> log;
    LoggingMenu parent{"parent", log};
    CGameSettings settings;
    CTopScoresMenu topScores;
    CFontImpact font;
};

} // namespace

TEST_F(TopScoresMenuTest, LoadSetsTheFrameButtonsAndPrompt)
{
    EXPECT_EQ(topScores.m_left, 200);
    EXPECT_EQ(topScores.m_top, 60);
    EXPECT_EQ(topScores.m_right, 660);
    EXPECT_EQ(topScores.m_bottom, 570);
    EXPECT_STREQ(topScores.m_title.Get(), "Local High Scores");
    ASSERT_EQ(topScores.m_itemCount, 2);
    EXPECT_EQ(topScores.m_pItems[0].m_x, 220);
    EXPECT_EQ(topScores.m_pItems[0].m_y, 505);
    EXPECT_STREQ(topScores.m_pItems[0].m_caption.Get(), "Online");
    EXPECT_EQ(topScores.m_pItems[1].m_x, 465);
    EXPECT_EQ(topScores.m_pItems[1].m_y, 505);
    EXPECT_STREQ(topScores.m_pItems[1].m_caption.Get(), "Ok");
    EXPECT_STREQ(topScores.m_namePrompt.m_message.Get(),
                 "Congratulations you achieved a top score, please type in your name!");
    EXPECT_EQ(topScores.m_namePrompt.GetParent(), &topScores);
    EXPECT_EQ(topScores.m_onlineScoresMenu.GetParent(), &topScores);
    EXPECT_EQ(topScores.m_onlineScoresMenu.m_itemCount, 3);
    // -1 means that no row holds a new entry.
    EXPECT_EQ(topScores.m_newEntryPlace, -1);
}

TEST_F(TopScoresMenuTest, OnlyAQualifyingTotalOpensTheNamePrompt)
{
    // A total has to beat the lowest entry, 1000, and equalling it is not enough. -5 guards the
    // sign: the table keeps unsigned scores, where -5 would turn into a huge number and qualify.
    for (const int32_t total : {0, 999, 1000, -5})
    {
        EXPECT_FALSE(topScores.StartNameEntry(total)) << total;
        EXPECT_EQ(CMenu::GetActiveMenu(), &parent) << total;
        EXPECT_FALSE(topScores.m_nameEntryPending);
    }
    EXPECT_TRUE(topScores.StartNameEntry(1001));
    EXPECT_EQ(CMenu::GetActiveMenu(), &topScores.m_namePrompt);
    // The prompt is active at once, with no fade to wait for.
    EXPECT_FALSE(CMenu::IsSwitching());
    EXPECT_FALSE(topScores.m_nameEntryPending);
    EXPECT_EQ(topScores.m_scoreToEnter, 1001);
}

TEST_F(TopScoresMenuTest, TheNameTypedGoesIntoTheTableAndItsRowPulses)
{
    // 5000 equals the default entry at place 10, so this also covers a tie.
    ASSERT_TRUE(topScores.StartNameEntry(5000));
    // "Ab," then Backspace, then Return.
    Type({{kKeyA, true}, {kKeyB, false}, {kKeyComma, false}});
    Press(CMenu::kKeyBackspace);
    EXPECT_STREQ(topScores.m_namePrompt.m_typed.Get(), "Ab");
    Press(CMenu::kKeyReturn);
    // 5000 replaced the 1000 at the bottom: the first 5000 is at place 10 (15000 at 0).
    EXPECT_EQ(topScores.m_newEntryPlace, 10);
    // The two 5000 entries keep no particular order.
    EXPECT_EQ(settings.m_localScores[10].score, 5000u);
    EXPECT_EQ(settings.m_localScores[11].score, 5000u);
    EXPECT_TRUE(std::string(settings.m_localScores[10].name) == "Ab" ||
                std::string(settings.m_localScores[11].name) == "Ab");
    // The 2000 that stood at place 13 has moved down one row, into the place of the dropped 1000.
    EXPECT_EQ(settings.m_localScores[14].score, 2000u);
    EXPECT_EQ(CMenu::GetNextMenu(), &topScores);

    // The row pulses: white with the alpha of |sin(phase)|, the phase advancing by the
    // frame time in seconds x 10; the other rows opaque.
    CMenu::ResetFramework();
    // With the pending switch thrown away, the table can be made active at once instead of after a
    // fade.
    CMenu::SwitchTo(&topScores, false);
    // Starting from 0, a frame of 100 ms moves the phase by 0.1 x 10 = 1, which is why the
    // expected alpha uses sin(1).
    topScores.m_pulsePhase = 0.0f;
    recording->ClearLog();
    Frame(100.0);
    EXPECT_FLOAT_EQ(topScores.m_pulsePhase, 1.0f);
    // |sin(1)| is about 0.841, times 255 gives 214.6, cut to 214 or 0xD6, so the expected colour
    // is 0xD6FFFFFF. The shift binds tighter than the OR.
    const uint32_t pulsing = static_cast<uint32_t>(std::fabs(std::sin(1.0f)) * 255.0f) << 24 | 0xFFFFFFu;
    std::map<int, uint32_t> rowColours;
    for (const platform::RecordedQuad& quad : recording->quads)
    {
        const int y = static_cast<int>(quad.corners[0].y);
        // Picks out the text of the rows from all the quads of the frame: x from 230 to 606 and a
        // top edge exactly on a row line, 100 + 25 x row. A top edge at y 350 is row 10. Where a
        // row has several quads, the last one drawn sets its colour in the map.
        if (quad.corners[0].x >= 200 + 30 && quad.corners[1].x <= 200 + 406 && y >= 100 &&
            y < 100 + 25 * 15 && (y - 100) % 25 == 0)
            rowColours[(y - 100) / 25] = quad.colour;
    }
    // Without this count the loop below would pass on an empty map.
    ASSERT_EQ(rowColours.size(), 15u);
    for (const auto& [row, colour] : rowColours)
        EXPECT_EQ(colour, row == 10 ? pulsing : 0xFFFFFFFFu) << row;
}

TEST_F(TopScoresMenuTest, AnEmptyNameOrCancelAddsNothing)
{
    const std::vector<std::string> before = LocalNames();
    ASSERT_TRUE(topScores.StartNameEntry(5000));
    Press(CMenu::kKeyReturn); // nothing typed: the prompt stays
    EXPECT_EQ(CMenu::GetActiveMenu(), &topScores.m_namePrompt);
    topScores.m_namePrompt.OnItemSelected(1); // Cancel
    EXPECT_EQ(LocalNames(), before);
    EXPECT_EQ(topScores.m_newEntryPlace, -1);

    // Cancel with a name typed keeps the table too; an earlier entry keeps pulsing.
    topScores.m_newEntryPlace = 3;
    // The cancelled prompt has left the framework on its way elsewhere; the second round needs the
    // same start as the first.
    CMenu::ResetFramework();
    CMenu::SwitchTo(&parent, false);
    ASSERT_TRUE(topScores.StartNameEntry(5000));
    Type({{kKeyA, false}});
    topScores.m_namePrompt.OnItemSelected(1);
    EXPECT_EQ(LocalNames(), before);
    EXPECT_EQ(topScores.m_newEntryPlace, 3);
}

TEST_F(TopScoresMenuTest, EscapeInThePromptKeepsTheTypedName)
{
    // 3500 falls between 4000 at place 11 and 3000, so it takes place 12. Escape with a name typed
    // enters it, unlike the Cancel button.
    ASSERT_TRUE(topScores.StartNameEntry(3500));
    Type({{kKeyB, true}});
    Press(CMenu::kKeyEscape);
    EXPECT_STREQ(settings.m_localScores[12].name, "B");
    EXPECT_EQ(topScores.m_newEntryPlace, 12);
}

TEST_F(TopScoresMenuTest, TypedNamesStopAt19Characters)
{
    ASSERT_TRUE(topScores.StartNameEntry(20000));
    // Six of the 25 key presses must be dropped: a name field has 20 bytes and the last is for the
    // terminator.
    for (int i = 0; i < 25; ++i)
        Press(kKeyA);
    EXPECT_EQ(topScores.m_namePrompt.TypedLength(), 19);
    Press(CMenu::kKeyReturn);
    EXPECT_EQ(topScores.m_newEntryPlace, 0);
    EXPECT_EQ(std::string(settings.m_localScores[0].name), std::string(19, 'a'));
}

TEST_F(TopScoresMenuTest, OnlineOpensWithAFadeAndOkGoesBack)
{
    CMenu::SwitchTo(&topScores, false);
    topScores.OnItemSelected(CTopScoresMenu::kOnline);
    EXPECT_TRUE(CMenu::IsSwitching());
    EXPECT_EQ(CMenu::GetNextMenu(), &topScores.m_onlineScoresMenu);

    CMenu::ResetFramework();
    CMenu::SwitchTo(&topScores, false);
    // Clears what the set-up logged, so the comparison below sees the messages of this one
    // selection.
    log.clear();
    topScores.OnItemSelected(CTopScoresMenu::kOk);
    EXPECT_EQ(CMenu::GetNextMenu(), &parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent: child closed"}));

    CMenu::ResetFramework();
    CMenu::SwitchTo(&topScores, false);
    // -1 is no item, and selecting it must neither close the dialog nor start a switch.
    topScores.OnItemSelected(-1);
    EXPECT_EQ(CMenu::GetActiveMenu(), &topScores);
    EXPECT_FALSE(CMenu::IsSwitching());
}
