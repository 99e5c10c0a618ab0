// The question bars (message box and prompt) as children of a menu, typed text, and
// the check box's clicks and drawing.
#include "frontend/menu/MenuCheckBox.h"
#include "frontend/menu/MenuMessageBox.h"
#include "frontend/menu/MenuPrompt.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

constexpr int kKeyA = 30;
constexpr int kKeyB = 48;
constexpr int kKeyC = 46;
constexpr int kKey1 = 2;

// Records the sounds of a bar, which are otherwise unobservable.
template <class Bar> class ListenedBar final : public Bar
{
public:
    explicit ListenedBar(Log& log) : m_log(log) {}

protected:
    void PlaySound(CMVNAudioBuffer& sound) override
    {
        m_log.push_back(&sound == &this->m_selectionSound ? "selection sound" : "activation sound");
    }

private:
    Log& m_log;
};

class WidgetsTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        parent.Load();
        box.SetParent(&parent);
        box.Load();
        prompt.SetParent(&parent);
        prompt.Load();
        parent.handleChildClose = true; // no fades in between
        g_pGraphicsLayer->m_pFont = &font;
        font.Load();
    }
    void TearDown() override
    {
        g_pGraphicsLayer->m_pFont = nullptr;
        font.GetSprite()->Release();
        prompt.Unload();
        box.Unload();
        parent.Unload();
        MenuFixture::TearDown();
    }
    void Open(CMenu& bar)
    {
        CMenu::SwitchTo(&parent, false);
        CMenu::SwitchTo(&bar, false);
        log.clear();
    }
    void Press(int key)
    {
        CMenu::ForwardKeyDown(key);
        CMenu::ForwardKeyUp(key);
    }
    void Type(const std::vector<int>& keys)
    {
        for (const int key : keys)
            Press(key);
    }
    std::string Typed() { return prompt.m_typed.Length() != 0 ? prompt.m_typed.Get() : ""; }

    Log log;
    LoggingMenu parent{"parent", log};
    ListenedBar<CMenuMessageBox> box{log};
    ListenedBar<CMenuPrompt> prompt{log};
    CFontImpact font;
};

TEST_F(WidgetsTest, TheMessageBoxAnswersOkOrCancelAndEscapeMeansCancel)
{
    box.m_message.Assign("Are you sure?");
    box.m_question = 7;
    Open(box);
    EXPECT_EQ(box.m_result, CMenuQuestionBar::kResultCancel);
    int32_t width = 0, height = 0;
    g_pGraphicsLayer->GetTextExtent("Are you sure?", &width, &height);
    EXPECT_EQ(box.m_messageX, 400 - width / 2);
    EXPECT_EQ(box.m_pItems[0].m_x, 460);
    EXPECT_EQ(box.m_pItems[1].m_x, 630);

    // Left and Right move without a sound, once per press; Up and Down through the base.
    CMenu::ForwardKeyDown(CMenu::kKeyRight);
    CMenu::ForwardKeyDown(CMenu::kKeyRight);
    EXPECT_EQ(box.m_selected, 1);
    CMenu::ForwardKeyUp(CMenu::kKeyRight);
    Press(CMenu::kKeyRight);
    EXPECT_EQ(box.m_selected, 1);
    Press(CMenu::kKeyLeft);
    EXPECT_EQ(box.m_selected, 0);
    EXPECT_TRUE(log.empty());
    Press(CMenu::kKeyDown);
    EXPECT_EQ(box.m_selected, 1);
    EXPECT_EQ(log, (Log{"selection sound"}));

    // CANCEL chosen.
    Press(CMenu::kKeyReturn);
    EXPECT_EQ(box.m_result, CMenuQuestionBar::kResultCancel);
    EXPECT_EQ(log.back(), "parent: child closed");
    // OK chosen with the mouse.
    Open(box);
    app->m_fullScreen = true;
    CMenu::ForwardMouseMove(470 - CMenu::GetPointerX(), 390 - CMenu::GetPointerY());
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    app->m_fullScreen = false;
    EXPECT_EQ(box.m_result, CMenuQuestionBar::kResultOk);
    EXPECT_EQ(box.m_question, 7);
    // Escape after moving to OK still means CANCEL.
    Open(box);
    box.m_selected = 0;
    Press(CMenu::kKeyEscape);
    EXPECT_EQ(box.m_result, CMenuQuestionBar::kResultCancel);
    EXPECT_EQ(log, (Log{"parent: child closed"}));
}

TEST_F(WidgetsTest, ThePromptTypesWithShiftTakesBackspaceAndNeedsTextForOk)
{
    prompt.m_message.Assign("Your name:");
    Open(prompt);
    // Return with nothing typed does nothing; Backspace on nothing does nothing.
    Press(CMenu::kKeyReturn);
    Press(CMenu::kKeyBackspace);
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(CMenu::GetActiveMenu(), &prompt);
    EXPECT_TRUE(log.empty());

    // Shift held (it never becomes the last key) gives upper case.
    HoldKey(CMenu::kKeyLeftShift, true);
    CMenu::ForwardKeyDown(CMenu::kKeyLeftShift);
    Press(kKeyA);
    CMenu::ForwardKeyDown(CMenu::kKeyLeftShift);
    Press(kKeyB);
    HoldKey(CMenu::kKeyLeftShift, false);
    CMenu::ForwardKeyUp(CMenu::kKeyLeftShift);
    Type({kKeyC, kKey1});
    EXPECT_EQ(Typed(), "ABc1");
    // A held key types once; arrows type nothing and move nothing.
    for (int i = 0; i < 4; ++i)
        CMenu::ForwardKeyDown(kKeyA);
    CMenu::ForwardKeyUp(kKeyA);
    Type({CMenu::kKeyRight, CMenu::kKeyDown});
    EXPECT_EQ(Typed(), "ABc1a");
    EXPECT_EQ(prompt.m_selected, 0);
    // A second key pressed while the first is held is dropped.
    CMenu::ForwardKeyDown(kKeyB);
    CMenu::ForwardKeyDown(kKeyC);
    CMenu::ForwardKeyUp(kKeyB);
    CMenu::ForwardKeyUp(kKeyC);
    EXPECT_EQ(Typed(), "ABc1ab");
    Type({CMenu::kKeyBackspace, CMenu::kKeyBackspace});
    EXPECT_EQ(Typed(), "ABc1");
    EXPECT_TRUE(log.empty());

    Press(CMenu::kKeyReturn);
    EXPECT_EQ(prompt.m_result, CMenuQuestionBar::kResultOk);
    EXPECT_EQ(log, (Log{"parent: child closed"}));

    // Entering again starts empty; Escape gives OK with what was typed.
    Open(prompt);
    EXPECT_EQ(Typed(), "");
    Type({kKeyB});
    Press(CMenu::kKeyEscape);
    EXPECT_EQ(prompt.m_result, CMenuQuestionBar::kResultOk);
    EXPECT_EQ(Typed(), "b");
    // CANCEL is the mouse's (the keys only type).
    Open(prompt);
    app->m_fullScreen = true;
    CMenu::ForwardMouseMove(640 - CMenu::GetPointerX(), 390 - CMenu::GetPointerY());
    CMenu::ForwardMouseDown(0);
    app->m_fullScreen = false;
    EXPECT_EQ(prompt.m_result, CMenuQuestionBar::kResultCancel);
    EXPECT_EQ(log, (Log{"selection sound", "activation sound", "parent: child closed"}));
}

TEST_F(WidgetsTest, ThePromptKeepsAtMostItsLimitWhenOneIsSet)
{
    const struct
    {
        int32_t limit;
        size_t kept;
    } cases[] = {{0, 30}, {19, 19}, {1, 1}};
    for (const auto& c : cases)
    {
        prompt.m_maxLength = c.limit;
        Open(prompt);
        for (int i = 0; i < 30; ++i)
            Press(kKeyA);
        EXPECT_EQ(Typed().size(), c.kept) << c.limit;
        // Room again after Backspace.
        Type({CMenu::kKeyBackspace, kKeyB});
        EXPECT_EQ(Typed().size(), c.kept) << c.limit;
        EXPECT_EQ(Typed().back(), 'b') << c.limit;
    }
}

TEST_F(WidgetsTest, ThePromptDrawsTheTextInItsOwnFontAndTheCaretAfterIt)
{
    prompt.m_message.Assign("Name");
    Open(prompt);
    Type({kKeyA, kKeyB});
    ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
    recording->ClearLog();
    prompt.Draw();
    g_pGraphicsLayer->EndScene();
    // The screen's font is back afterwards.
    EXPECT_EQ(g_pGraphicsLayer->m_pFont, &font);
    // Bar, message (4 glyphs), text (2 glyphs), caret, two buttons with captions
    // (2 + 6 glyphs).
    EXPECT_EQ(recording->quads.size(), 1u + 4u + 2u + 1u + 2u + 8u);
    EXPECT_FLOAT_EQ(recording->quads[0].corners[0].y, 184.0f);
}

TEST_F(WidgetsTest, ACheckBoxTogglesOncePerPressStrictlyInsideTheBoxAndNotWhenDisabled)
{
    CMenuCheckBox check;
    check.Load();
    for (const bool boxLeft : {true, false})
    {
        SCOPED_TRACE(boxLeft ? "box left" : "box right");
        check.Init(100, 50, "Vertical Sync", boxLeft);
        check.m_enabled = true;
        check.SetChecked(false);
        check.m_labelWidth = 0;
        ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
        recording->ClearLog();
        check.Draw();
        g_pGraphicsLayer->EndScene();
        int32_t labelWidth = 0, height = 0;
        g_pGraphicsLayer->GetTextExtent("Vertical Sync", &labelWidth, &height);
        const int32_t boxX = boxLeft ? 100 : 100 + labelWidth + 10;
        EXPECT_EQ(check.m_labelWidth, boxLeft ? 0 : labelWidth);
        // The box picture is the first quad with the box left, the last with it right.
        const platform::RecordedQuad& quad = boxLeft ? recording->quads.front() : recording->quads.back();
        EXPECT_FLOAT_EQ(quad.corners[0].x, static_cast<float>(boxX));
        EXPECT_FLOAT_EQ(quad.corners[0].y, 54.0f);
        EXPECT_EQ(quad.source.left, 0);
        EXPECT_EQ(quad.colour, 0xFFFFFFFFu);

        // The border does not count.
        EXPECT_FALSE(check.OnMouseDown(0, boxX, 60));
        EXPECT_FALSE(check.OnMouseDown(0, boxX + 16, 60));
        EXPECT_FALSE(check.OnMouseDown(0, boxX + 8, 54));
        EXPECT_FALSE(check.OnMouseDown(0, boxX + 8, 70));
        EXPECT_FALSE(check.OnMouseDown(1, boxX + 8, 60));
        EXPECT_FALSE(check.IsChecked());
        // Held: toggles once; again after the release.
        EXPECT_TRUE(check.OnMouseDown(0, boxX + 1, 55));
        EXPECT_FALSE(check.OnMouseDown(0, boxX + 1, 55));
        EXPECT_TRUE(check.IsChecked());
        check.OnMouseUp(0, boxX + 1, 55);
        EXPECT_TRUE(check.OnMouseDown(0, boxX + 15, 69));
        EXPECT_FALSE(check.IsChecked());
        check.OnMouseUp(0, 0, 0);

        // Disabled: no clicks, drawn half transparent, the checked half.
        check.SetChecked(true);
        check.m_enabled = false;
        EXPECT_FALSE(check.OnMouseDown(0, boxX + 8, 60));
        EXPECT_TRUE(check.IsChecked());
        ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
        recording->ClearLog();
        check.Draw();
        g_pGraphicsLayer->EndScene();
        const platform::RecordedQuad& dim = boxLeft ? recording->quads.front() : recording->quads.back();
        EXPECT_EQ(dim.colour, 0x80FFFFFFu);
        EXPECT_EQ(dim.source.left, 16);
    }
    check.Unload();
}
} // namespace
