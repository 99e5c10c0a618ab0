// The credits dialog: its lines where and in the colours they belong, and the way back.
#include "frontend/menus/CreditsMenu.h"
#include "game/hud/FontImpact.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// Fixture that checks the dialog by what it draws: a test clears the recording, draws once, and
// Rows() turns the recorded quads of one colour into text rows. Expected positions come from
// Width(), so they follow the font's measurements instead of fixed numbers.
class CreditsMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        g_pGraphicsLayer->m_pFont = &font;
        font.Load();
        parent.Load();
        credits.SetParent(&parent);
        credits.Load();
    }
    void TearDown() override
    {
        credits.Unload();
        parent.Unload();
        g_pGraphicsLayer->m_pFont = nullptr;
        font.GetSprite()->Release();
        MenuFixture::TearDown();
    }
    void Open()
    {
        CMenu::SwitchTo(&parent, false);
        CMenu::SwitchTo(&credits, false);
    }
    // The leftmost and rightmost x of the glyphs of one colour, by row (top y).
    std::map<int, std::pair<float, float>> Rows(uint32_t colour)
    {
        std::map<int, std::pair<float, float>> rows;
        for (const platform::RecordedQuad& quad : recording->quads)
        {
            if (quad.colour != colour)
                continue;
            // The first glyph of a row opens its span and later ones widen it: glyphs at 200 to
            // 210 and 215 to 222 give {200, 222}. The top y is cut to a whole number to serve as
            // the key.
            auto [it, added] =
                rows.try_emplace(static_cast<int>(quad.corners[0].y), quad.corners[0].x, quad.corners[1].x);
            if (!added)
            {
                it->second.first = std::min(it->second.first, quad.corners[0].x);
                it->second.second = std::max(it->second.second, quad.corners[1].x);
            }
        }
        return rows;
    }
    int32_t Width(const char* text)
    {
        int32_t width = 0, height = 0;
        // Measured with the dialog's own font, not with the one lent to the graphics layer.
        credits.m_font.GetTextExtent(text, &width, &height);
        return width;
    }

    std::vector<std::string> log;
    LoggingMenu parent{"parent", log};
    CCreditsMenu credits;
    CFontImpact font;
};

TEST_F(CreditsMenuTest, RolesEndOnTheirLineNamesStartBesideThemAndTheFooterIsCentred)
{
    Open();
    ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
    // Drops what was recorded earlier, so the rows below come from this one Draw().
    recording->ClearLog();
    credits.Draw();
    g_pGraphicsLayer->EndScene();
    constexpr int kLeft = 200, kTop = 160;

    const auto roles = Rows(CCreditsMenu::kRoleColour);
    ASSERT_EQ(roles.size(), 6u);
    std::map<int, float> expectedNames;
    for (const CCreditsMenu::Role& role : CCreditsMenu::kRoles)
    {
        SCOPED_TRACE(role.label);
        ASSERT_EQ(roles.count(kTop + role.y), 1u);
        // Labels end at x 380, so one that is 50 wide starts at 330.
        EXPECT_FLOAT_EQ(roles.at(kTop + role.y).first, static_cast<float>(kLeft + 180 - Width(role.label)));
        // A role can have several names: the first shares the label's row and the others follow 15
        // apart, all from x 403.
        for (int32_t i = 0; i < role.lineCount; ++i)
            expectedNames[kTop + role.y + 15 * i] = kLeft + 203;
    }
    // The white name lines (the title and the button's caption lie elsewhere).
    std::map<int, float> names;
    // Rows from y 160 to 449 that start at x 390 or further right, which takes in the name column
    // at 403.
    for (const auto& [y, span] : Rows(CCreditsMenu::kNameColour))
        if (y >= kTop && y < kTop + 290 && span.first >= kLeft + 190)
            names[y] = span.first;
    EXPECT_EQ(names, expectedNames);

    const auto footer = Rows(CCreditsMenu::kFooterColour);
    ASSERT_EQ(footer.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        const int y = kTop + (i == 0 ? 293 : 308);
        ASSERT_EQ(footer.count(y), 1u);
        // Centred on x 430 with a whole-number half: a width of 101 counts as 50 and starts at
        // 380.
        EXPECT_FLOAT_EQ(footer.at(y).first,
                        static_cast<float>(kLeft + 230 - Width(CCreditsMenu::kFooterLines[i]) / 2));
    }
    EXPECT_EQ(std::string(CCreditsMenu::kFooterLines[0]),
              "You can visit our website to find out about our other");
}

TEST_F(CreditsMenuTest, OkAndEscapeGoBack)
{
    Open();
    EXPECT_EQ(credits.m_pItems[0].m_x, 465);
    EXPECT_EQ(credits.m_pItems[0].m_y, 483);
    // No item has this index, so the dialog must stay active.
    credits.OnItemSelected(-1);
    EXPECT_EQ(CMenu::GetActiveMenu(), &credits);
    credits.OnItemSelected(0);
    EXPECT_EQ(CMenu::GetNextMenu(), &parent); // going back
    // Opened anew, because the choice above has already set the way back to the parent.
    Open();
    CMenu::ForwardKeyDown(CMenu::kKeyEscape);
    EXPECT_EQ(CMenu::GetNextMenu(), &parent); // going back
}
} // namespace
