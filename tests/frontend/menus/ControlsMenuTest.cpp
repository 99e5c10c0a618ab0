// Key bindings through the controls dialog: swaps, waits, Defaults, OK and Cancel,
// keys held when the dialog opened and codes that cannot be bindings.
#include "frontend/menus/ControlsMenu.h"
#include "engine/input/Keyboard.h"
#include "game/hud/FontImpact.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;
using Keys = std::array<int32_t, kKeyBindingCount>;
// The bindings in item order, so kDefaults[kLeft] is 203 and kDefaults[kFire] is 29. It has to
// equal what SetDefaultKeys() writes, since a case that binds nothing expects it back unchanged.
// CControlsMenu::kDefaults is something else: the index of the Defaults item.
constexpr Keys kDefaults = {203, 205, 200, 208, 29, 57, 42, 15};
constexpr int kKeyA = 30;
constexpr int kKeyB = 48;
constexpr int kLeft = 0, kRight = 1, kFire = 4;

// Fixture that opens the dialog over a logging parent and feeds it through CMenu's static key
// functions. Key changes show up in settings, which the dialog gets by pointer. The log is
// declared before parent because members are constructed in that order and parent's initializer
// uses it.
class ControlsMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        g_pGraphicsLayer->m_pFont = &font;
        font.Load();
        parent.Load();
        controls.SetParent(&parent);
        controls.SetSettings(&settings);
        controls.Load();
    }
    void TearDown() override
    {
        controls.Unload();
        parent.Unload();
        // Cleared while font still exists, because font is a member of this fixture and the
        // graphics layer would otherwise keep a pointer to a dead object.
        g_pGraphicsLayer->m_pFont = nullptr;
        font.GetSprite()->Release();
        MenuFixture::TearDown();
    }
    // Goes through the parent first, so that closing the dialog has a menu to go back to. Each
    // call is a new entry, and the bindings in settings at that moment are the ones Cancel and
    // Escape restore.
    void Open()
    {
        CMenu::SwitchTo(&parent, false);
        CMenu::SwitchTo(&controls, false);
    }
    // Down and up together, so the key no longer counts as held when the next one comes. The test
    // of held keys sends the two halves itself.
    void Press(int key)
    {
        CMenu::ForwardKeyDown(key);
        CMenu::ForwardKeyUp(key);
    }
    std::string Caption(int32_t item) { return controls.m_pItems[static_cast<size_t>(item)].m_caption.Get(); }

    Log log;
    LoggingMenu parent{"parent", log};
    CGameSettings settings;
    CControlsMenu controls;
    CFontImpact font;
};

TEST_F(ControlsMenuTest, ItemsSitInTheDialogCaptionedWithTheKeyNames)
{
    Open();
    EXPECT_EQ(controls.m_left, 200);
    // The sums keep the dialog's top, 141, apart from the offset inside it.
    EXPECT_EQ(controls.m_bottom, 141 + 362);
    for (int32_t i = 0; i < kKeyBindingCount; ++i)
    {
        EXPECT_EQ(controls.m_pItems[static_cast<size_t>(i)].m_x, 370);
        // Rows are 30 apart: item 0 at 161, item 7 at 371.
        EXPECT_EQ(controls.m_pItems[static_cast<size_t>(i)].m_y, 161 + 30 * i);
        EXPECT_EQ(Caption(i), CKeyboard::GetKeyName(kDefaults[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(Caption(CControlsMenu::kDefaults), "Defaults");
    EXPECT_EQ(controls.m_pItems[CControlsMenu::kOk].m_x, 414);
    EXPECT_EQ(controls.m_pItems[CControlsMenu::kCancel].m_y, 141 + 297);
}

// One step of a sequence: choose an item (>= 0) or press a key (key != 0).
struct Step
{
    // This field alone decides the kind of step: {-1, -1} presses the key code -1, while {kFire,
    // 0} chooses Fire and never looks at the key.
    int32_t item;
    int key;
};

// Each case starts from the defaults, runs its steps, closes the dialog and compares the whole
// record, so a change to a binding the case does not mention fails as well.
TEST_F(ControlsMenuTest, BindingsSwapSoNoKeyIsEverBoundTwice)
{
    Keys fireOnLeft = kDefaults;
    // The complete swap gives {29, 205, 200, 208, 203, 57, 42, 15}: Left receives the key that
    // Fire gave up.
    fireOnLeft[kFire] = 203;
    fireOnLeft[kLeft] = 29;
    Keys aOnRight = kDefaults;
    // Key 30 belongs to no action, so nothing is swapped and 205 ends up bound to nothing.
    aOnRight[kRight] = kKeyA;
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        bool ok;       // finished with OK, else with Cancel
        Keys expected; // in the settings record afterwards
    } cases[] = {
        {"Fire takes Left's key, Left takes Fire's", {{kFire, 0}, {-1, 203}}, true, fireOnLeft},
        {"a free key", {{kRight, 0}, {-1, kKeyA}}, true, aOnRight},
        {"the wait moves to the later choice", {{kFire, 0}, {kRight, 0}, {-1, kKeyA}}, true, aOnRight},
        {"a key without a wait binds nothing", {{-1, kKeyA}}, true, kDefaults},
        {"codes out of range are refused",
         {{kRight, 0}, {-1, 256}, {-1, -1}, {-1, 1000}, {-1, kKeyA}},
         true,
         aOnRight},
        {"Cancel puts back the bindings of the entry",
         {{kFire, 0}, {-1, 203}, {kRight, 0}, {-1, kKeyA}},
         false,
         kDefaults},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Must come before Open(), which fixes what Cancel restores. The other way round, the
        // Cancel case would return to the bindings left by the case before it, with 30 on Right.
        settings.SetDefaultKeys();
        Open();
        for (const Step& step : c.steps)
        {
            if (step.item >= 0)
                controls.OnItemSelected(step.item);
            else
                Press(step.key);
        }
        controls.OnItemSelected(c.ok ? CControlsMenu::kOk : CControlsMenu::kCancel);
        EXPECT_EQ(settings.m_keys, c.expected);
        // Eight distinct values for eight actions: a key bound twice would shrink the set to 7.
        EXPECT_EQ(std::set<int32_t>(settings.m_keys.begin(), settings.m_keys.end()).size(), 8u);
        EXPECT_EQ(CMenu::GetNextMenu(), &parent); // going back
    }
}

TEST_F(ControlsMenuTest, WaitingShowsThePromptAndAnotherChoiceMovesIt)
{
    Open();
    controls.OnItemSelected(kFire);
    EXPECT_TRUE(controls.m_waiting);
    EXPECT_EQ(Caption(kFire), CControlsMenu::kWaitingCaption);
    controls.OnItemSelected(kRight);
    // The abandoned item shows its own key again, as its binding was never touched.
    EXPECT_EQ(Caption(kFire), CKeyboard::GetKeyName(29));
    EXPECT_EQ(Caption(kRight), CControlsMenu::kWaitingCaption);
    EXPECT_EQ(controls.m_waitingIndex, kRight);
    // An out-of-range code keeps the wait.
    Press(300);
    EXPECT_TRUE(controls.m_waiting);
    Press(kKeyB);
    EXPECT_FALSE(controls.m_waiting);
    EXPECT_EQ(Caption(kRight), CKeyboard::GetKeyName(kKeyB));
}

TEST_F(ControlsMenuTest, EscapeWhileWaitingEndsWithTheEntryBindingsAndOkKeepsDefaults)
{
    // Left and Right differ from the defaults here, so that restoring the entry bindings cannot be
    // mistaken for loading the defaults.
    settings.m_keys = {kKeyA, kKeyB, 200, 208, 29, 57, 42, 15};
    Open();
    controls.OnItemSelected(kFire);
    // Escape is not taken as Fire's new key; it closes the dialog as Cancel does.
    Press(CMenu::kKeyEscape);
    EXPECT_EQ(settings.m_keys, (Keys{kKeyA, kKeyB, 200, 208, 29, 57, 42, 15}));
    EXPECT_EQ(CMenu::GetNextMenu(), &parent); // going back

    Open();
    controls.OnItemSelected(kFire);
    // Resets the bindings but leaves the wait on Fire running, which is why the Return below lands
    // on Fire.
    controls.OnItemSelected(CControlsMenu::kDefaults);
    EXPECT_EQ(Caption(kLeft), CKeyboard::GetKeyName(203));
    // Return binds and then, as in every menu, chooses the selected item: a new wait.
    controls.m_selected = kRight;
    Press(CMenu::kKeyReturn);
    EXPECT_EQ(settings.m_keys[kFire], CMenu::kKeyReturn);
    EXPECT_TRUE(controls.m_waiting);
    EXPECT_EQ(controls.m_waitingIndex, kRight);
    // OK with the wait on Right still open: Right keeps 205, and only Fire differs from the
    // defaults.
    controls.OnItemSelected(CControlsMenu::kOk);
    Keys expected = kDefaults;
    expected[kFire] = CMenu::kKeyReturn;
    EXPECT_EQ(settings.m_keys, expected);
}

TEST_F(ControlsMenuTest, AKeyHeldWhenTheDialogOpenedBindsOnlyAfterItsRelease)
{
    // Set before Open(), so that the key is already down when the dialog is entered.
    HoldKey(kKeyA, true);
    Open();
    controls.OnItemSelected(kRight);
    // Reported on every poll while held: ignored.
    CMenu::ForwardKeyDown(kKeyA);
    CMenu::ForwardKeyDown(kKeyA);
    EXPECT_TRUE(controls.m_waiting);
    EXPECT_EQ(settings.m_keys, kDefaults);
    // Both the reported key state and the key-up event have to say released before the next press
    // can bind.
    HoldKey(kKeyA, false);
    CMenu::ForwardKeyUp(kKeyA);
    CMenu::ForwardKeyDown(kKeyA);
    EXPECT_FALSE(controls.m_waiting);
    EXPECT_EQ(settings.m_keys[kRight], kKeyA);
    // The key that chose the action (Return, still held) does not bind either.
    CMenu::ForwardKeyUp(kKeyA);
    controls.m_selected = kLeft;
    // This one press chooses Left and starts its wait. The repeat below comes without a release in
    // between, so Left keeps 203.
    CMenu::ForwardKeyDown(CMenu::kKeyReturn);
    EXPECT_TRUE(controls.m_waiting);
    CMenu::ForwardKeyDown(CMenu::kKeyReturn);
    EXPECT_TRUE(controls.m_waiting);
    EXPECT_EQ(settings.m_keys[kLeft], 203);
}

TEST_F(ControlsMenuTest, DrawsTheActionNamesRightAlignedBeforeTheirItems)
{
    Open();
    ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
    controls.Draw(); // centres the captions
    recording->ClearLog();
    controls.Draw();
    g_pGraphicsLayer->EndScene();
    // The last glyphs drawn are those of "Next Item", ending on x 349 in row 7.
    int32_t width = 0, height = 0;
    font.GetTextExtent("Next Item", &width, &height);
    // Start values no glyph can have: if no quad passes the filter, left stays at 1e9 and the
    // comparison below fails.
    float left = 1e9f;
    float right = 0.0f;
    // Row 7 has its top at 161 + 30 * 7 = 371, give or take a pixel. The limit at x 370 leaves out
    // the item's own caption, which begins there.
    for (const platform::RecordedQuad& quad : recording->quads)
        if (quad.corners[0].y >= 161.0f + 210.0f - 1.0f && quad.corners[0].y <= 161.0f + 210.0f + 1.0f &&
            quad.corners[0].x < 370.0f)
        {
            left = std::min(left, quad.corners[0].x);
            right = std::max(right, quad.corners[1].x);
            EXPECT_EQ(quad.colour, 0xFFFFFFFFu);
        }
    // Right alignment seen from the left edge: a text 80 wide would start at 269. The right edge
    // is only bounded, as the last glyph's quad need not fill the measured width.
    EXPECT_FLOAT_EQ(left, static_cast<float>(349 - width));
    EXPECT_LE(right, 349.0f);
}
} // namespace
