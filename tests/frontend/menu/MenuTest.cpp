// The menu framework: keys and mouse on a menu of buttons from the generated art, the
// switch between menus with its two 150 ms fades, going back to a parent, and the
// menus' input memory across a state change.
#include "engine/core/FrameClock.h"
#include "frontend/menu/MenuDialog.h"
#include "frontend/menu/MenuForwarder.h"
#include "game/hud/FontImpact.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <cmath>

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

class MenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        menu.Load();
        CMenu::SwitchTo(&menu, false);
        log.clear();
    }
    void TearDown() override
    {
        menu.Unload();
        MenuFixture::TearDown();
    }
    // Hands the keys to the active menu as the keyboard's polls do: a held key is
    // reported again on every poll, a released one once.
    void Press(int key, int polls = 1)
    {
        for (int i = 0; i < polls; ++i)
            CMenu::ForwardKeyDown(key);
        CMenu::ForwardKeyUp(key);
    }
    Log Take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }

    Log log;
    LoggingMenu menu{"main", log};
};

TEST_F(MenuTest, KeysMoveTheSelectionOncePerPressAndChooseOnlyEnabledItems)
{
    Press(CMenu::kKeyDown, 5);
    EXPECT_EQ(menu.m_selected, 1);
    EXPECT_EQ(Take(), (Log{"main: selection sound"}));
    Press(CMenu::kKeyDown);
    EXPECT_EQ(menu.m_selected, 2);
    Take();
    // No wrap at the end, and no sound.
    Press(CMenu::kKeyDown);
    EXPECT_EQ(menu.m_selected, 2);
    EXPECT_TRUE(Take().empty());

    // A disabled item can be selected but not chosen.
    menu.m_pItems[2].m_enabled = false;
    Press(CMenu::kKeyReturn, 3);
    EXPECT_TRUE(Take().empty());
    Press(CMenu::kKeyUp);
    Press(CMenu::kKeyPadEnter, 4);
    EXPECT_EQ(Take(), (Log{"main: selection sound", "main: activation sound", "main: selected 1"}));
    Press(CMenu::kKeyReturn);
    EXPECT_EQ(Take(), (Log{"main: activation sound", "main: selected 1"}));

    // A root menu ignores Escape; other keys do nothing.
    Press(CMenu::kKeyEscape);
    Press(30);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(CMenu::GetActiveMenu(), &menu);
}

TEST_F(MenuTest, AKeyPressedWhileAnotherIsHeldStillActs)
{
    CMenu::ForwardKeyDown(CMenu::kKeyDown);
    CMenu::ForwardKeyDown(CMenu::kKeyDown);
    CMenu::ForwardKeyDown(CMenu::kKeyUp);
    EXPECT_EQ(menu.m_selected, 0);
    // Releasing the first key does not forget the second.
    CMenu::ForwardKeyUp(CMenu::kKeyDown);
    CMenu::ForwardKeyDown(CMenu::kKeyUp);
    EXPECT_EQ(menu.m_selected, 0);
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(MenuTest, ThePointerFollowsTheCursorWindowedAndTheMotionInFullScreen)
{
    // Windowed: the cursor in the client area scaled to the back buffer and kept on it.
    window->clientWidth = 400;
    window->clientHeight = 300;
    const struct
    {
        int cursorX, cursorY, pointerX, pointerY;
    } cases[] = {{60, 60, 120, 120}, {-50, -3, 0, 0}, {2000, 400, 768, 568}, {399, 299, 768, 568}};
    for (const auto& c : cases)
    {
        window->cursor = {c.cursorX, c.cursorY};
        CMenu::ForwardMouseMove(0, 0);
        EXPECT_EQ(CMenu::GetPointerX(), c.pointerX) << c.cursorX;
        EXPECT_EQ(CMenu::GetPointerY(), c.pointerY) << c.cursorY;
    }
    // A client area of no size keeps that coordinate.
    window->clientWidth = 0;
    window->cursor = {10, 10};
    CMenu::ForwardMouseMove(0, 0);
    EXPECT_EQ(CMenu::GetPointerX(), 768);
    EXPECT_EQ(CMenu::GetPointerY(), 20);

    // Full screen: the motion adds up, clamped.
    app->m_fullScreen = true;
    CMenu::PlacePointer(10, 10);
    CMenu::ForwardMouseMove(-30, 25);
    EXPECT_EQ(CMenu::GetPointerX(), 0);
    EXPECT_EQ(CMenu::GetPointerY(), 35);
    app->m_fullScreen = false;
}

TEST_F(MenuTest, TheMouseSelectsOnHoverAndClicksOncePerPress)
{
    app->m_fullScreen = true; // the pointer moves by the motion given
    const auto moveTo = [](int x, int y)
    { CMenu::ForwardMouseMove(x - CMenu::GetPointerX(), y - CMenu::GetPointerY()); };
    // Over item 1 (x 100-258, y 140-167): selected with the selection sound.
    moveTo(150, 150);
    EXPECT_EQ(menu.m_selected, 1);
    EXPECT_EQ(Take(), (Log{"main: selection sound"}));
    // Moving inside it, or into the gap below it, changes nothing.
    moveTo(151, 160);
    moveTo(150, 175);
    EXPECT_EQ(menu.m_selected, 1);
    EXPECT_TRUE(Take().empty());
    // The item's edges do not count.
    moveTo(100, 190);
    moveTo(150, 180);
    EXPECT_EQ(menu.m_selected, 1);

    // A held button clicks once; the click on the gap reports -1 without a sound.
    for (int i = 0; i < 3; ++i)
        CMenu::ForwardMouseDown(0);
    EXPECT_EQ(Take(), (Log{"main: selected -1"}));
    CMenu::ForwardMouseUp(0);
    moveTo(150, 190);
    Take();
    for (int i = 0; i < 3; ++i)
        CMenu::ForwardMouseDown(0);
    EXPECT_EQ(Take(), (Log{"main: activation sound", "main: selected 2"}));
    // Other buttons do not click.
    CMenu::ForwardMouseUp(0);
    CMenu::ForwardMouseDown(1);
    EXPECT_TRUE(Take().empty());

    // A disabled item is not hit: no hover, and a click reports -1 silently.
    menu.m_pItems[0].m_enabled = false;
    moveTo(150, 110);
    EXPECT_EQ(menu.m_selected, 2);
    CMenu::ForwardMouseDown(0);
    EXPECT_EQ(Take(), (Log{"main: selected -1"}));
    EXPECT_EQ(menu.HitTest(150, 110), -1);
    EXPECT_EQ(menu.HitTest(101, 181), 2);
    EXPECT_EQ(menu.HitTest(258, 190), -1);
    app->m_fullScreen = false;
}

TEST_F(MenuTest, ASwitchFadesOutForAbout150MsThenChangesMenusAndFadesIn)
{
    LoggingMenu other("other", log, 2);
    other.Load();
    // To the active menu: nothing, not even a fade.
    CMenu::SwitchTo(&menu, true);
    EXPECT_FALSE(g_pGraphicsLayer->m_fadeRunning);
    EXPECT_FALSE(CMenu::IsSwitching());

    CMenu::SwitchTo(&other, true);
    EXPECT_TRUE(CMenu::IsSwitching());
    EXPECT_TRUE(g_pGraphicsLayer->m_fadeRunning);
    EXPECT_FALSE(g_pGraphicsLayer->m_fadeIn);
    // While it fades out the old menu is active and gets the input.
    for (int i = 0; i < 3; ++i)
    {
        Frame(50.0);
        EXPECT_EQ(CMenu::GetActiveMenu(), &menu) << "after " << 50 * (i + 1) << " ms";
    }
    Press(CMenu::kKeyDown);
    EXPECT_EQ(menu.m_selected, 1);
    EXPECT_EQ(Take(), (Log{"main: selection sound"}));
    Frame(50.0); // 200 ms: the fade-out is over at the end of this pass
    EXPECT_EQ(CMenu::GetActiveMenu(), &menu);
    Frame(16.0);
    EXPECT_EQ(CMenu::GetActiveMenu(), &other);
    EXPECT_FALSE(CMenu::IsSwitching());
    EXPECT_EQ(Take(), (Log{"main: leave", "other: enter"}));
    EXPECT_TRUE(g_pGraphicsLayer->m_fadeRunning);
    EXPECT_TRUE(g_pGraphicsLayer->m_fadeIn);
    EXPECT_FLOAT_EQ(g_pGraphicsLayer->m_fadeDuration, 150.0f);
    Frame(130.0); // 146 ms of fade-in
    EXPECT_TRUE(g_pGraphicsLayer->m_fadeRunning);
    Frame(10.0);
    EXPECT_FALSE(g_pGraphicsLayer->m_fadeRunning);

    // Without fade: at once, with no leave of the old menu.
    CMenu::SwitchTo(&menu, false);
    EXPECT_EQ(CMenu::GetActiveMenu(), &menu);
    EXPECT_EQ(Take(), (Log{"main: enter"}));
    other.Unload();
}

TEST_F(MenuTest, EscapeInAChildGoesBackToItsParentWithAFadeUnlessTheParentHandlesIt)
{
    LoggingMenu child("child", log, 2);
    child.SetParent(&menu);
    child.Load();
    CMenu::SwitchTo(&child, false);
    Take();
    Press(CMenu::kKeyEscape);
    EXPECT_EQ(Take(), (Log{"main: child closed"}));
    EXPECT_TRUE(CMenu::IsSwitching());
    for (int i = 0; i < 5; ++i)
        Frame(50.0);
    EXPECT_EQ(CMenu::GetActiveMenu(), &menu);

    CMenu::SwitchTo(&child, false);
    menu.handleChildClose = true;
    Take();
    Press(CMenu::kKeyEscape);
    EXPECT_EQ(Take(), (Log{"main: child closed"}));
    EXPECT_FALSE(CMenu::IsSwitching());
    EXPECT_EQ(CMenu::GetActiveMenu(), &child);
    child.Unload();
}

TEST_F(MenuTest, AKeyHeldAcrossAStateChangeCountsOnlyAfterItWasReleased)
{
    CMenuForwarder forwarder;
    // Return chose something on the screen before and is still held at the change.
    HoldKey(CMenu::kKeyReturn, true);
    CMenu::ForwardMouseDown(0);
    Take();
    forwarder.ResetInput();
    for (int i = 0; i < 3; ++i)
        forwarder.OnKeyDown(CMenu::kKeyReturn);
    EXPECT_TRUE(Take().empty());
    // Other keys act meanwhile, and the mouse buttons were forgotten.
    forwarder.OnKeyDown(CMenu::kKeyDown);
    EXPECT_EQ(menu.m_selected, 1);
    forwarder.OnMouseButtonDown(0);
    EXPECT_EQ(Take(), (Log{"main: selection sound", "main: selected -1"}));
    // Released and pressed again: now it counts.
    HoldKey(CMenu::kKeyReturn, false);
    forwarder.OnKeyUp(CMenu::kKeyReturn);
    forwarder.OnKeyDown(CMenu::kKeyReturn);
    EXPECT_EQ(Take(), (Log{"main: activation sound", "main: selected 1"}));
}

const char* const kButtonNames[1] = {"GenericButton"};

TEST_F(MenuTest, ADialogDrawsItsFrameInNinePiecesThenTheTitleAndItsItems)
{
    class Dialog final : public CMenuDialog
    {
    public:
        const char* const* GetSpriteNames() override { return kButtonNames; }
        const char* const* GetHighlightSpriteNames() override { return kButtonNames; }
        int32_t GetItemCount() override { return 1; }
        void GetItemSize(int32_t& width, int32_t& height) override
        {
            width = 158;
            height = 27;
        }
        void OnItemSelected(int32_t) override {}
    } dialog;
    dialog.Load();
    dialog.SetRect(100, 50, 300, 200);
    g_pGraphicsLayer->BeginScene();
    recording->ClearLog();
    dialog.Draw();
    g_pGraphicsLayer->EndScene();
    ASSERT_EQ(recording->quads.size(), 10u);
    const struct
    {
        platform::RectI source;
        float left, top, right, bottom;
    } pieces[] = {
        {{0, 0, 32, 32}, 100, 50, 132, 82},    {{32, 0, 64, 32}, 368, 50, 400, 82},
        {{0, 32, 32, 64}, 100, 218, 132, 250}, {{32, 32, 64, 64}, 368, 218, 400, 250},
        {{32, 0, 33, 32}, 132, 50, 368, 82},   {{32, 32, 33, 64}, 132, 218, 368, 250},
        {{0, 31, 32, 32}, 100, 82, 132, 218},  {{32, 31, 64, 32}, 368, 82, 400, 218},
        {{32, 31, 33, 32}, 132, 82, 368, 218},
    };
    for (size_t i = 0; i < 9; ++i)
    {
        const platform::RecordedQuad& quad = recording->quads[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(quad.source.left, pieces[i].source.left);
        EXPECT_EQ(quad.source.top, pieces[i].source.top);
        EXPECT_EQ(quad.source.right, pieces[i].source.right);
        EXPECT_EQ(quad.source.bottom, pieces[i].source.bottom);
        EXPECT_FLOAT_EQ(quad.corners[0].x, pieces[i].left);
        EXPECT_FLOAT_EQ(quad.corners[0].y, pieces[i].top);
        EXPECT_FLOAT_EQ(quad.corners[2].x, pieces[i].right);
        EXPECT_FLOAT_EQ(quad.corners[2].y, pieces[i].bottom);
    }
    dialog.Unload();
}
} // namespace

namespace
{
TEST_F(MenuTest, ItemsPulseWhenSelectedShowHalfWhenDisabledAndCentreTheirCaptionOnce)
{
    CFontImpact font;
    font.Load();
    g_pGraphicsLayer->m_pFont = &font;
    menu.m_pItems[0].m_caption.Assign("OK");
    menu.m_pItems[2].m_enabled = false;
    CMenuItem::RestartHighlightPulse();
    FrameClock().SetFrameTimeMs(1000.0); // one second of pulse per draw
    ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
    recording->ClearLog();
    menu.Draw();
    g_pGraphicsLayer->EndScene();
    // Item 0 highlighted with its caption (2 glyphs), item 1 plain, item 2 disabled.
    ASSERT_EQ(recording->quads.size(), 5u);
    const auto pulse = static_cast<uint32_t>(std::fabs(std::cos(1.0)) * 200.0 + 55.0);
    EXPECT_EQ(recording->quads[0].colour, (pulse << 24) | 0x00FFFFFFu);
    EXPECT_EQ(recording->quads[3].colour, 0xFFFFFFFFu);
    EXPECT_EQ(recording->quads[4].colour, 0x80FFFFFFu);
    // Centred on the 158 x 27 cell once, kept when the text changes.
    int32_t width = 0, height = 0;
    g_pGraphicsLayer->GetTextExtent("OK", &width, &height);
    EXPECT_EQ(menu.m_pItems[0].m_captionX, 79 - width / 2);
    EXPECT_EQ(menu.m_pItems[0].m_captionY, 13 - height / 2);
    const int32_t centredX = menu.m_pItems[0].m_captionX;
    menu.m_pItems[0].m_caption.Assign("A much longer caption");
    menu.Draw();
    EXPECT_EQ(menu.m_pItems[0].m_captionX, centredX);
    g_pGraphicsLayer->m_pFont = nullptr;
    font.GetSprite()->Release();
}
} // namespace
