// The help pages: turning them with keys and mouse within the first and last page, the
// way back, and what a page draws where.
#include "frontend/menus/HelpMenu.h"
#include "game/hud/FontImpact.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// The dialog's top left corner on the screen; the expected positions below are offsets from it.
constexpr int kLeft = 50, kTop = 50;

// Fixture that opens the help dialog in SetUp, so each test begins on page 0. Tests either turn
// pages through input (ClickItem, PressKey) or jump to one with DrawPage and read the recorded
// quads back.
class HelpMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        g_pGraphicsLayer->m_pFont = &font;
        font.Load();
        parent.Load();
        help.SetParent(&parent);
        help.Load();
        CMenu::SwitchTo(&parent, false);
        CMenu::SwitchTo(&help, false);
    }
    void TearDown() override
    {
        help.Unload();
        parent.Unload();
        g_pGraphicsLayer->m_pFont = nullptr;
        font.GetSprite()->Release();
        MenuFixture::TearDown();
    }
    void ClickItem(int32_t item)
    {
        const CMenuItem& it = help.m_pItems[item];
        const bool full = app->m_fullScreen;
        app->m_fullScreen = true;
        // The move is relative, hence the pointer's position is subtracted from the item's middle.
        // The left arrow, at x 110 and 19 wide, has its middle at 119; from a pointer at 100 the
        // move is 19. The full-screen flag is set just for this move and put back before the
        // click.
        CMenu::ForwardMouseMove(it.m_x + it.m_width / 2 - CMenu::GetPointerX(),
                                it.m_y + it.m_height / 2 - CMenu::GetPointerY());
        app->m_fullScreen = full;
        CMenu::ForwardMouseDown(0);
        CMenu::ForwardMouseUp(0);
    }
    void PressKey(int key)
    {
        CMenu::ForwardKeyDown(key);
        CMenu::ForwardKeyUp(key);
    }
    void DrawPage(int32_t page)
    {
        // Sets the page directly, past OnItemSelected, so the arrows' enabled flags do not follow.
        // A failed ASSERT below leaves this helper only, and the calling test runs on.
        help.m_page = page;
        ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
        recording->ClearLog();
        help.Draw();
        g_pGraphicsLayer->EndScene();
    }
    // The leftmost x of the glyphs of one colour, by row (top y). Glyphs are the quads
    // of the font's texture, which the headings use.
    std::map<int, float> RowStarts(uint32_t colour)
    {
        // The first pass learns the font's texture from a quad in the heading colour, so the page
        // drawn must have a heading. The second pass can then skip pictures that happen to share
        // the text's colour.
        uint32_t fontTexture = 0;
        for (const platform::RecordedQuad& quad : recording->quads)
            if (quad.colour == CHelpMenu::kHeadingColour)
                fontTexture = quad.textureId;
        std::map<int, float> rows;
        for (const platform::RecordedQuad& quad : recording->quads)
            if (quad.colour == colour && quad.textureId == fontTexture)
            {
                auto [it, added] = rows.try_emplace(static_cast<int>(quad.corners[0].y), quad.corners[0].x);
                if (!added)
                    it->second = std::min(it->second, quad.corners[0].x);
            }
        return rows;
    }
    int32_t Width(const char* text)
    {
        int32_t width = 0, height = 0;
        // The dialog's own font, so that expected centres match its layout.
        help.m_font.GetTextExtent(text, &width, &height);
        return width;
    }

    std::vector<std::string> log;
    LoggingMenu parent{"parent", log};
    CHelpMenu help;
    CFontImpact font;
};

TEST_F(HelpMenuTest, ArrowsTurnThePagesByMouseAndKeysAndStopAtTheFirstAndLast)
{
    EXPECT_EQ(help.m_page, 0);
    EXPECT_EQ(help.m_pItems[CHelpMenu::kLeftArrow].m_x, kLeft + 60);
    EXPECT_EQ(help.m_pItems[CHelpMenu::kLeftArrow].m_width, 19);
    EXPECT_FALSE(help.m_pItems[CHelpMenu::kLeftArrow].m_enabled);
    ClickItem(CHelpMenu::kLeftArrow); // disabled on the first page
    EXPECT_EQ(help.m_page, 0);

    // Eight turns lead through pages 1 to 8. The left arrow works from the first turn on, and the
    // right one stops working on arrival at page 8.
    for (int32_t page = 1; page <= 8; ++page)
    {
        ClickItem(CHelpMenu::kRightArrow);
        EXPECT_EQ(help.m_page, page);
        EXPECT_TRUE(help.m_pItems[CHelpMenu::kLeftArrow].m_enabled) << page;
        EXPECT_EQ(help.m_pItems[CHelpMenu::kRightArrow].m_enabled, page < 8) << page;
    }
    ClickItem(CHelpMenu::kRightArrow); // disabled on the last page
    // Calls the handler directly, past the disabled button: the handler must keep to the last page
    // by itself.
    help.OnItemSelected(CHelpMenu::kRightArrow);
    EXPECT_EQ(help.m_page, 8);

    // By keys: Up to the left arrow, Return turns back and enables the right arrow again.
    help.m_selected = CHelpMenu::kRightArrow;
    PressKey(CMenu::kKeyUp);
    ASSERT_EQ(help.m_selected, CHelpMenu::kLeftArrow);
    PressKey(CMenu::kKeyReturn);
    EXPECT_EQ(help.m_page, 7);
    EXPECT_TRUE(help.m_pItems[CHelpMenu::kRightArrow].m_enabled);
    // Seven more turns from page 7 end exactly on page 0, which disables the left arrow again.
    for (int32_t i = 0; i < 7; ++i)
        PressKey(CMenu::kKeyReturn);
    EXPECT_EQ(help.m_page, 0);
    EXPECT_FALSE(help.m_pItems[CHelpMenu::kLeftArrow].m_enabled);
    // Down leads from the left arrow to the right one, so Return now turns forward.
    PressKey(CMenu::kKeyDown);
    PressKey(CMenu::kKeyReturn);
    EXPECT_EQ(help.m_page, 1);

    // Every load starts again on the first page.
    help.Unload();
    // The dialog was on page 1 when unloaded, so page 0 here shows that loading resets both the
    // page and the arrows.
    help.Load();
    EXPECT_EQ(help.m_page, 0);
    EXPECT_FALSE(help.m_pItems[CHelpMenu::kLeftArrow].m_enabled);
    EXPECT_TRUE(help.m_pItems[CHelpMenu::kRightArrow].m_enabled);
}

TEST_F(HelpMenuTest, OkAndEscapeGoBack)
{
    EXPECT_EQ(help.m_pItems[CHelpMenu::kOk].m_x, kLeft + 500);
    EXPECT_EQ(help.m_pItems[CHelpMenu::kOk].m_y, kTop + 490);
    ClickItem(CHelpMenu::kOk);
    EXPECT_EQ(CMenu::GetNextMenu(), &parent);
    // Makes the dialog active again after the click on Ok, so that Escape is tried from an open
    // dialog.
    CMenu::SwitchTo(&help, false);
    PressKey(CMenu::kKeyEscape);
    EXPECT_EQ(CMenu::GetNextMenu(), &parent);
}

TEST_F(HelpMenuTest, TheWorldObjectsPageDrawsItsTextsAndPicturesInPlace)
{
    // Pages count from 0 here, while the "(Page 1)" in this page's heading numbers the pages of
    // its topic.
    DrawPage(7);
    // Headings, body lines 15 pixels apart, and the captions centred on their pictures.
    std::map<int, float> headings = RowStarts(CHelpMenu::kHeadingColour);
    // Compares the whole map, so a heading in any further row fails too.
    EXPECT_EQ(headings, (std::map<int, float>{{kTop + 26, kLeft + 45.0f}, {kTop + 171, kLeft + 45.0f}}));
    std::map<int, float> body;
    // Only rows between y 90 and 450, exclusive, are compared; text of this colour above or below
    // them does not count.
    for (const auto& [y, x] : RowStarts(CHelpMenu::kBodyColour))
        if (y > kTop + 40 && y < kTop + 400)
            body[y] = x;
    std::map<int, float> expected;
    // Four lines at y 116 to 161, indented to x 123. The six lines of the second section run from
    // 251 to 326 and start at x 95, level with the headings.
    for (int i = 0; i < 4; ++i)
        expected[kTop + 66 + 15 * i] = kLeft + 73.0f;
    for (int i = 0; i < 6; ++i)
        expected[kTop + 201 + 15 * i] = kLeft + 45.0f;
    EXPECT_EQ(body, expected);
    const std::map<int, float> grey = RowStarts(CHelpMenu::kCaptionColour);
    // Looks up single rows rather than the whole map, since captions and the page number share
    // this colour.
    ASSERT_EQ(grey.count(kTop + 410), 1u);
    EXPECT_FLOAT_EQ(grey.at(kTop + 410), static_cast<float>(kLeft + 226 - Width("Hatch") / 2));
    // The page number beside the right arrow.
    ASSERT_EQ(grey.count(kTop + 490), 1u);
    EXPECT_FLOAT_EQ(grey.at(kTop + 490), kLeft + 140.0f);

    // The hatch's cut-out at its place.
    const auto hatch = std::find_if(recording->quads.begin(), recording->quads.end(),
                                    [](const auto& quad)
                                    {
                                        return quad.source.left == 6 && quad.source.top == 13 &&
                                               quad.source.right == 84 && quad.source.bottom == 45;
                                    });
    // The picture is recognised by the part of its texture it shows, 78 by 32, and only then
    // checked for its place, 233, 413 on the screen.
    ASSERT_NE(hatch, recording->quads.end());
    EXPECT_FLOAT_EQ(hatch->corners[0].x, kLeft + 183.0f);
    EXPECT_FLOAT_EQ(hatch->corners[0].y, kTop + 363.0f);

    // The exact texts of the page.
    std::vector<std::string> texts;
    // Searched in any order, so moving a text within the page's list does not fail the test.
    for (const CHelpMenu::Text& text : CHelpMenu::PageTexts(7))
        texts.push_back(text.text);
    for (const char* text : {"How to play: Weapon and Item Information Details (Page 5)",
                             "How to play: World Objects (Page 1)", "Hatch", "Vortex Hole"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_EQ(CHelpMenu::PageIcons(7).size(), 1u);
}

TEST_F(HelpMenuTest, TheUpgradesPageAddsItsFanOfShotsAndRestoresTheBlend)
{
    DrawPage(1);
    int added = 0;
    // Source alpha with a destination factor of one adds light to what is behind; the quads of the
    // fan are counted by this pair.
    for (const platform::RecordedQuad& quad : recording->quads)
        if (quad.srcBlend == platform::blend::SrcAlpha && quad.destBlend == platform::blend::One)
            ++added;
    EXPECT_EQ(added, 6);
    ASSERT_FALSE(recording->quads.empty());
    // The last quad comes after the fan, so a blend left on additive would show here.
    EXPECT_EQ(recording->quads.back().destBlend, platform::blend::InvSrcAlpha); // the page number, after
    // Item 0's icon once beside the ship and five times for its upgrades.
    EXPECT_EQ(CHelpMenu::PageIcons(1).size(), 6u);
}

TEST_F(HelpMenuTest, TheKeyTableShowsTheDefaultKeys)
{
    DrawPage(8);
    const std::map<int, float> grey = RowStarts(CHelpMenu::kCaptionColour);
    // Nine rows from y 320 to 440, each starting at x 272.
    for (int k = 0; k < 9; ++k)
    {
        ASSERT_EQ(grey.count(kTop + 270 + 15 * k), 1u) << k;
        EXPECT_FLOAT_EQ(grey.at(kTop + 270 + 15 * k), kLeft + 222.0f) << k;
    }
    const std::vector<CHelpMenu::Text> texts = CHelpMenu::PageTexts(8);
    // Compared to the character, including the uneven spaces around the commas.
    EXPECT_EQ(std::string(texts.back().text), "1, 2, 3 ,4 ,5 ,6 ,7 Keys");
}
} // namespace
