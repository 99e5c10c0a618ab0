// The in-game menu and its host on the generated art: the seven entries where they
// belong, the Save entry by the saves left, the answers Resume and Abort, Exit ending the level and the
// program, CANCEL and Escape going back, and the host's enter and leave.
#include "frontend/menus/InGameMenu.h"
#include "engine/core/GameException.h"
#include "frontend/screens/InGameMenuHost.h"
#include "game/manager/GameManager.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <string>
#include <vector>

namespace
{
constexpr int kEscape = 1;
constexpr int kReturn = 28;
constexpr int kDown = 208;
constexpr int kLeft = 203;
constexpr int kRight = 205;

class InGameMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        host.m_menu.SetGame(&game);
        game.m_playerSettings.m_savesLeft = -1;
        // In play the graphics layer's font is the game manager's, which the message box
        // writes its question with.
        game.m_font.Load();
        g_pGraphicsLayer->m_pFont = &game.m_font;
    }
    void TearDown() override
    {
        host.Leave();
        g_pGraphicsLayer->m_pFont = nullptr;
        game.m_font.GetSprite()->Release();
        MenuFixture::TearDown();
    }
    // A key pressed and released, then the frames of any switch (the end of the scene
    // runs the fade), as the game manager runs the host.
    void Press(int key)
    {
        host.OnKeyDown(key);
        host.OnKeyUp(key);
        for (int i = 0; i < 20; ++i)
        {
            FrameClock().SetFrameTimeMs(20.0);
            host.Update();
            if (g_pGraphicsLayer->BeginScene())
            {
                host.Draw();
                g_pGraphicsLayer->EndScene();
            }
        }
    }
    void Choose(int32_t entry)
    {
        for (int32_t i = 0; i < entry; ++i)
            Press(kDown);
        Press(kReturn);
    }

    CGameManager game;
    CInGameMenuHost host;
};

TEST_F(InGameMenuTest, SevenEntriesInAColumnOfTheFrameAllEnabled)
{
    host.Enter();
    const CInGameMenu& menu = host.m_menu;
    EXPECT_EQ(CMenu::GetActiveMenu(), &host.m_menu);
    EXPECT_EQ(menu.m_result, CInGameMenu::kResultUndecided);
    EXPECT_EQ(std::string(menu.m_title.Get()), "Menu");
    EXPECT_EQ(menu.m_left, 291);
    EXPECT_EQ(menu.m_top, 175);
    EXPECT_EQ(menu.m_right, 291 + 228);
    EXPECT_EQ(menu.m_bottom, 175 + 300);
    const char* const captions[] = {"Resume", "Abort", "Save", "Load", "Settings", "Help", "Exit"};
    ASSERT_EQ(menu.m_itemCount, 7);
    for (int32_t i = 0; i < 7; ++i)
    {
        const CMenuItem& item = menu.m_pItems[static_cast<size_t>(i)];
        EXPECT_EQ(std::string(item.m_caption.Get()), captions[i]);
        EXPECT_EQ(item.m_x, 291 + 30);
        EXPECT_EQ(item.m_y, 175 + 20 + 35 * i);
        EXPECT_TRUE(item.m_enabled) << i;
    }
    EXPECT_NE(host.m_pointer.m_pFirstFrame, nullptr);
    host.Leave();
    EXPECT_EQ(host.m_pointer.m_pFirstFrame, nullptr);
    EXPECT_EQ(host.m_menu.m_itemCount, 0);
}

TEST_F(InGameMenuTest, WithoutSavesLeftTheSaveEntrySaysSo)
{
    const struct
    {
        int32_t savesLeft;
        const char* caption;
    } cases[] = {{-1, "Save"}, {2, "Save"}, {0, "0 Saves Left"}};
    for (const auto& c : cases)
    {
        game.m_playerSettings.m_savesLeft = c.savesLeft;
        host.Enter();
        EXPECT_EQ(std::string(host.m_menu.m_pItems[CInGameMenu::kSave].m_caption.Get()), c.caption);
        host.Leave();
    }
}

TEST_F(InGameMenuTest, TheAnswers)
{
    struct Case
    {
        const char* name;
        std::vector<int> keys; // after the menu was entered; in the box Left is OK, Right CANCEL
        int32_t result;
        bool quit;
    };
    const Case cases[] = {
        {"Resume", {kReturn}, 0, false},
        {"Escape resumes", {kEscape}, 0, false},
        {"Abort confirmed", {kDown, kReturn, kLeft, kReturn}, 1, false},
        {"Abort cancelled", {kDown, kReturn, kRight, kReturn}, CInGameMenu::kResultUndecided, false},
        {"Abort left with Escape", {kDown, kReturn, kEscape}, CInGameMenu::kResultUndecided, false},
        {"Exit confirmed",
         {kDown, kDown, kDown, kDown, kDown, kDown, kReturn, kLeft, kReturn},
         CInGameMenu::kResultUndecided,
         true},
        {"Exit cancelled",
         {kDown, kDown, kDown, kDown, kDown, kDown, kReturn, kRight, kReturn},
         CInGameMenu::kResultUndecided,
         false},
    };
    for (const Case& c : cases)
    {
        app->m_quit = false;
        game.m_playerSettings.m_lives = 1;
        host.Enter();
        host.m_menu.m_selected = 0; // the menu keeps its selection from one opening to the next
        // The Escape that opened the menu is still held: it does not resume at once.
        HoldKey(kEscape, true);
        CMenu::ResetInput();
        host.OnKeyDown(kEscape);
        EXPECT_EQ(host.GetMenuResult(), CInGameMenu::kResultUndecided) << c.name;
        HoldKey(kEscape, false);
        host.OnKeyUp(kEscape);
        try
        {
            for (int key : c.keys)
                Press(key);
        }
        catch (const QTRGameException& e)
        {
            ADD_FAILURE() << c.name << ": " << e.GetFile() << " " << e.GetLine() << " " << e.GetDescription();
        }
        EXPECT_EQ(host.GetMenuResult(), c.result) << c.name;
        EXPECT_EQ(app->m_quit, c.quit) << c.name;
        // An exit ends the level: the record back to its defaults; otherwise the game stays.
        EXPECT_EQ(game.m_playerSettings.m_lives, c.quit ? 3 : 1) << c.name;
        if (!c.quit)
        {
            EXPECT_TRUE(CMenu::GetActiveMenu() == &host.m_menu) << c.name << ": back in the menu";
        }
        host.Leave();
    }
    app->m_quit = false;
}
} // namespace
