// The settings dialog: sliders that act at once, boxes that act on OK, Cancel and
// Escape that put back the entry's values, the in-game instance and no sound device.
#include "frontend/menus/SettingsMenu.h"
#include "engine/core/DetailSettings.h"
#include "game/hud/FontImpact.h"
#include "tests/frontend/menu/MenuFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Drives the settings dialog with scripted pointer and key events and compares what its boxes and
// sliders hold with the settings record, the graphics and sound layers and the global detail
// values. A test fills the record first, since the dialog reads it on entry, then opens the
// dialog, clicks or drags, and ends with OK, Cancel, Escape or Defaults. Slider changes are
// expected in the record straight away, box changes only after OK. The choice of next menu is only
// checked: the tests make the switch themselves. Pointer positions are relative to the dialog's
// corner, given by the two offsets here.
constexpr int kLeft = 200, kTop = 72;

// The dialog with the sound device present or not.
class TestSettingsMenu final : public CSettingsMenu
{
public:
    // Set it before Open, so that loading, entry, presses and drawing all get the same answer.
    bool sound = true;

protected:
    // Replaces the real device query, so the result does not depend on the machine running the
    // tests.
    bool SoundPresent() const override { return sound; }
};

// The parent is a logging menu that stands for whatever opened the dialog; OK and Escape are
// expected to name it as the next menu.
class SettingsMenuTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The volume tests dereference this layer. A fatal failure in SetUp skips the test body,
        // so a null layer ends in a clear message instead of a crash.
        ASSERT_NE(g_pSoundLayer, nullptr);
        g_pGraphicsLayer->m_pFont = &font;
        font.Load();
        parent.Load();
        menu.SetParent(&parent);
        menu.SetSettings(&settings);
        settings.m_fullScreen = false; // the scripted window starts windowed
        // Starting from 2 makes the change to 1 in the 16 bit case visible.
        settings.m_colourDepth = 2;
    }
    void TearDown() override
    {
        // The menus go first, while the font and the layer still exist. The base fixture goes
        // last, because the lines between still use the graphics layer.
        menu.Unload();
        parent.Unload();
        g_pGraphicsLayer->m_pFont = nullptr;
        font.GetSprite()->Release();
        MenuFixture::TearDown();
    }
    // Rebuilds and re-enters the dialog, so a test may call it again after changing the record.
    // The first call unloads a dialog that was never loaded, which Unload has to accept.
    void Open(bool inGame = false)
    {
        menu.SetInGame(inGame);
        menu.Unload();
        menu.Load();
        // Going by way of the parent gives the dialog a fresh entry even if it was still the
        // active menu from an earlier Open.
        CMenu::SwitchTo(&parent, false);
        CMenu::SwitchTo(&menu, false);
        // Measures the labels of the boxes right of their labels.
        Frame(16.0);
    }
    // The pointer to (x, y) relative to the dialog, as the mouse moves it.
    void MoveTo(int x, int y)
    {
        // The flag is written directly, not through SetFullScreen, and put back after the one
        // call, so checks of the application's mode still see what the dialog did.
        const bool full = app->m_fullScreen;
        app->m_fullScreen = true;
        // The call takes a movement, not a position, so the current pointer is subtracted: with
        // the pointer at 450, x = 300 gives 200 + 300 - 450 = 50.
        CMenu::ForwardMouseMove(kLeft + x - CMenu::GetPointerX(), kTop + y - CMenu::GetPointerY());
        app->m_fullScreen = full;
    }
    void ClickAt(int x, int y)
    {
        MoveTo(x, y);
        CMenu::ForwardMouseDown(0);
        CMenu::ForwardMouseUp(0);
    }
    // Finds the square from the box's own layout. With the label first, the square starts 10
    // pixels after the label's measured width, so Open must have drawn a frame before this is
    // called.
    void ClickBox(int32_t box)
    {
        const CMenuCheckBox& b = menu.m_boxes[box];
        const int32_t boxX = b.m_boxLeft ? b.m_x : b.m_x + b.m_labelWidth + 10;
        // Aims 8 pixels right and 12 down, inside the square. The dialog's corner is subtracted
        // because MoveTo adds it again.
        ClickAt(boxX + 8 - kLeft, b.m_y + 12 - kTop);
    }

    std::vector<std::string> log;
    LoggingMenu parent{"parent", log};
    CGameSettings settings;
    TestSettingsMenu menu;
    CFontImpact font;
};

TEST_F(SettingsMenuTest, SliderValuesTruncateAndStayInRange)
{
    const struct
    {
        int32_t relX, range, value;
    } cases[] = {{211, 250, 0}, {214, 250, 0},  {300, 250, 131}, {380, 250, 250}, {386, 250, 250},
                 {0, 250, 0},   {296, 100, 50}, {378, 100, 100}, {215, 100, 0}};
    // The track starts at 214 and is 164 pixels long: 300 gives (300 - 214) * 250 / 164 = 131.09,
    // cut to 131. At 380 the same sum gives 253, held at 250, and 211 would be negative, held at
    // 0.
    for (const auto& c : cases)
        EXPECT_EQ(CSettingsMenu::SliderValue(c.relX, c.range), c.value) << c.relX << " " << c.range;
}

TEST_F(SettingsMenuTest, DraggedSlidersReachTheRecordAndTheLayersAtOnce)
{
    Open();
    // Gamma: pressed at rel x 300, dragged past both ends.
    MoveTo(300, 30);
    CMenu::ForwardMouseDown(0);
    EXPECT_EQ(settings.m_gamma, 131);
    EXPECT_EQ(g_pGraphicsLayer->GetGammaLevel(), 131u);
    // The pointer also leaves the gamma row here. A slider once pressed keeps following x wherever
    // y goes, until the button is released.
    MoveTo(100, 200);
    EXPECT_EQ(settings.m_gamma, 0);
    MoveTo(500, 30);
    EXPECT_EQ(settings.m_gamma, 250);
    EXPECT_EQ(g_pGraphicsLayer->GetGammaLevel(), 250u);
    CMenu::ForwardMouseUp(0);
    MoveTo(300, 30);
    EXPECT_EQ(settings.m_gamma, 250); // the drag ended
    // Music and effects volumes.
    MoveTo(296, 70);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    EXPECT_EQ(settings.m_musicVolume, 50);
    // The record counts volume from 0 to 100 while the layer takes a fraction, so 50 becomes 0.5.
    EXPECT_FLOAT_EQ(g_pSoundLayer->GetMusicVolume(), 0.5f);
    // 41 of the 164 track pixels are a quarter, which gives 25 of 100.
    MoveTo(214 + 41, 100);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    EXPECT_EQ(settings.m_effectsVolume, 25);
    EXPECT_FLOAT_EQ(g_pSoundLayer->GetSoundVolume(), 0.25f);
    // The knob is drawn where the value is.
    ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
    // Cleared after BeginScene, so only the quads of this one draw are searched.
    recording->ClearLog();
    menu.Draw();
    g_pGraphicsLayer->EndScene();
    bool knobFound = false;
    for (const platform::RecordedQuad& quad : recording->quads)
        knobFound |= quad.corners[0].x == kLeft + 214 + 25 * 164 / 100 && quad.corners[0].y == kTop + 88;
    EXPECT_TRUE(knobFound);
}

TEST_F(SettingsMenuTest, BoxesReachTheRecordAndTheDetailValuesOnOk)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> clicks;
        // Runs after OK, when the lambda reads the fixture through its references; it compares the
        // record and, in most cases, the live value that should follow it.
        std::function<void()> check;
    } cases[] = {
        {"particles low",
         {CSettingsMenu::kParticlesLow},
         [&]
         {
             EXPECT_EQ(settings.m_particleDetail, 1);
             EXPECT_EQ(g_particleDetail, 1);
         }},
        {"particles off, high clicked twice stays high",
         {CSettingsMenu::kParticlesOff, CSettingsMenu::kParticlesHigh, CSettingsMenu::kParticlesHigh},
         [&]
         {
             // High is on at the start and Off clears it. If a click on a checked box of the group
             // cleared it, the second click on High would leave nothing chosen.
             EXPECT_EQ(settings.m_particleDetail, 3);
             EXPECT_EQ(g_particleDetail, 3);
         }},
        {"graphics medium",
         {CSettingsMenu::kGraphicsMedium},
         [&]
         {
             // Medium is 1 here but 2 for particles, whose group also has an Off box, so the
             // numbers of one group do not fit another.
             EXPECT_EQ(settings.m_graphicsDetail, 1);
             EXPECT_EQ(g_graphicsDetail, 1);
         }},
        {"animation low",
         {CSettingsMenu::kAnimationLow},
         [&]
         {
             EXPECT_EQ(settings.m_animationDetail, 0);
             EXPECT_EQ(g_spriteDetail, 0);
         }},
        {"layers off",
         {CSettingsMenu::kMiddleLayer, CSettingsMenu::kBackground},
         [&]
         {
             // Both layers start switched on, so one click each turns them off.
             EXPECT_FALSE(settings.m_middleLayer);
             EXPECT_FALSE(g_drawMiddleLayer);
             EXPECT_FALSE(settings.m_background);
             EXPECT_FALSE(g_drawBackground);
         }},
        {"16 bit", {CSettingsMenu::kColour16}, [&] { EXPECT_EQ(settings.m_colourDepth, 1); }},
        {"gravity",
         {CSettingsMenu::kGravity},
         [&]
         {
             EXPECT_TRUE(settings.m_gravity);
             EXPECT_TRUE(g_gravity);
         }},
        {"vertical sync",
         {CSettingsMenu::kVSync},
         [&]
         {
             EXPECT_TRUE(settings.m_vsync);
             EXPECT_TRUE(g_pGraphicsLayer->m_vsync);
         }},
        {"full screen",
         {CSettingsMenu::kFullScreen},
         [&]
         {
             EXPECT_TRUE(settings.m_fullScreen);
             EXPECT_TRUE(app->m_fullScreen);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        settings = CGameSettings();
        settings.m_fullScreen = false;
        settings.m_colourDepth = 2;
        // Resetting the record does not touch the window, so the application's mode is put back
        // separately and no case depends on the one before it.
        app->SetFullScreen(false);
        Open();
        for (const int32_t box : c.clicks)
            ClickBox(box);
        // Nothing reaches the record before OK.
        EXPECT_EQ(settings.m_particleDetail, 3);
        EXPECT_FALSE(settings.m_gravity);
        EXPECT_FALSE(app->m_fullScreen);
        menu.OnItemSelected(CSettingsMenu::kOk);
        c.check();
        // OK only names the next menu; the switch itself happens in the following Open.
        EXPECT_EQ(CMenu::GetNextMenu(), &parent);
    }
}

TEST_F(SettingsMenuTest, EscapePutsBackBoxesAndSlidersAndTheNextEntryShowsTheRecord)
{
    // Differs from the default of 3, so a restore that fell back to defaults would be noticed.
    settings.SetParticleDetail(2);
    Open();
    ClickBox(CSettingsMenu::kParticlesOff);
    ClickBox(CSettingsMenu::kGravity);
    ClickBox(CSettingsMenu::kMiddleLayer);
    MoveTo(380, 30);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    // The left end of the track, so the music volume becomes 0.
    MoveTo(214, 70);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    EXPECT_EQ(settings.m_gamma, 250);
    EXPECT_EQ(settings.m_musicVolume, 0);
    CMenu::ForwardKeyDown(CMenu::kKeyEscape);
    CMenu::ForwardKeyUp(CMenu::kKeyEscape);
    EXPECT_EQ(CMenu::GetNextMenu(), &parent);
    // 128 and, below, 81 are the values the untouched record had when the dialog was entered.
    EXPECT_EQ(settings.m_gamma, 128);
    EXPECT_EQ(g_pGraphicsLayer->GetGammaLevel(), 128u);
    EXPECT_EQ(settings.m_musicVolume, 81);
    EXPECT_FLOAT_EQ(g_pSoundLayer->GetMusicVolume(), 0.81f);
    EXPECT_EQ(settings.m_particleDetail, 2);
    EXPECT_EQ(g_particleDetail, 2);
    EXPECT_FALSE(settings.m_gravity);
    EXPECT_TRUE(settings.m_middleLayer);

    // Entered again: the cancelled boxes are gone, so OK changes nothing.
    CMenu::SwitchTo(&parent, false);
    // Open is not used here, because reloading would rebuild the boxes and hide whether entry
    // alone refreshes them from the record.
    CMenu::SwitchTo(&menu, false);
    EXPECT_TRUE(menu.m_boxes[CSettingsMenu::kParticlesMedium].IsChecked());
    EXPECT_FALSE(menu.m_boxes[CSettingsMenu::kParticlesOff].IsChecked());
    EXPECT_FALSE(menu.m_boxes[CSettingsMenu::kGravity].IsChecked());
    menu.OnItemSelected(CSettingsMenu::kOk);
    EXPECT_EQ(settings.m_particleDetail, 2);
    EXPECT_TRUE(settings.m_middleLayer);
}

TEST_F(SettingsMenuTest, PendingBoxesSurviveTheControlsDialog)
{
    Open();
    ClickBox(CSettingsMenu::kAnimationMedium);
    menu.OnItemSelected(CSettingsMenu::kControls);
    EXPECT_EQ(CMenu::GetNextMenu(), &menu.m_controls);
    CMenu::SwitchTo(&menu.m_controls, false);
    menu.m_controls.OnItemSelected(CControlsMenu::kOk);
    CMenu::SwitchTo(&menu, false);
    // Coming back from the key bindings must not refill the boxes from the record, unlike an entry
    // from the parent, or choices not yet confirmed would be lost.
    EXPECT_TRUE(menu.m_boxes[CSettingsMenu::kAnimationMedium].IsChecked());
    menu.OnItemSelected(CSettingsMenu::kOk);
    EXPECT_EQ(settings.m_animationDetail, 1);
}

TEST_F(SettingsMenuTest, InGameOnlyFullScreenVSyncAndGravityTakeClicksAndDefaultsKeepTheLevelsDetails)
{
    // The three details are set to 1 so that a value kept by Defaults can be told from one
    // replaced: the usual particle detail is 3 and the recommended graphics detail is 0.
    settings.SetGraphicsDetail(1);
    settings.SetParticleDetail(1);
    settings.SetAnimationDetail(1);
    settings.m_recommendedGraphicsDetail = 0;
    settings.m_recommendedColourDepth = 1;
    Open(true);
    for (int32_t box = 0; box < CSettingsMenu::kBoxCount; ++box)
    {
        const bool enabled = box == CSettingsMenu::kFullScreen || box == CSettingsMenu::kVSync ||
                             box == CSettingsMenu::kGravity;
        EXPECT_EQ(menu.m_boxes[box].m_enabled, enabled) << box;
    }
    // This box is disabled, so the click must leave it unchecked; the gravity click after it shows
    // that clicks do arrive.
    ClickBox(CSettingsMenu::kParticlesHigh);
    ClickBox(CSettingsMenu::kGravity);
    EXPECT_FALSE(menu.m_boxes[CSettingsMenu::kParticlesHigh].IsChecked());
    EXPECT_TRUE(menu.m_boxes[CSettingsMenu::kGravity].IsChecked());
    // Defaults keeps the layers and the particle and animation details of the level;
    // graphics detail and colour depth take the recommended values, as everywhere.
    settings.m_gamma = 40;
    menu.OnItemSelected(CSettingsMenu::kDefaults);
    EXPECT_EQ(settings.m_gamma, 128);
    EXPECT_EQ(settings.m_particleDetail, 1);
    EXPECT_EQ(settings.m_animationDetail, 1);
    EXPECT_EQ(settings.m_graphicsDetail, 0);
    EXPECT_EQ(settings.m_colourDepth, 1);
    // Defaults does not close the dialog, so OK or Cancel can still follow.
    EXPECT_EQ(CMenu::GetActiveMenu(), &menu);
    menu.OnItemSelected(CSettingsMenu::kOk);
    EXPECT_EQ(settings.m_particleDetail, 1);
    // A graphics box still showing the old 1 could be written back by OK, so this also guards the
    // boxes against going stale after Defaults.
    EXPECT_EQ(g_graphicsDetail, 0);
}

// Every entry saves what Cancel puts back, the return from the key bindings too; and
// Defaults applies full screen at once, which Cancel does not undo (full screen is not
// among the saved values).
TEST_F(SettingsMenuTest, CancelPutsBackTheValuesOfTheLastEntryAndKeepsTheDefaultsFullScreen)
{
    Open();
    MoveTo(300, 30);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    ASSERT_EQ(settings.m_gamma, 131);
    menu.OnItemSelected(CSettingsMenu::kControls);
    CMenu::SwitchTo(&menu.m_controls, false);
    // Cancelling the key bindings leaves the gamma of 131 alone; the entry that follows then saves
    // it as the value to return to, in place of 128.
    menu.m_controls.OnItemSelected(CControlsMenu::kCancel);
    CMenu::SwitchTo(&menu, false);
    MoveTo(380, 30);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    ASSERT_EQ(settings.m_gamma, 250);
    menu.OnItemSelected(CSettingsMenu::kCancel);
    EXPECT_EQ(settings.m_gamma, 131) << "the value when the dialog was entered again";
    EXPECT_EQ(g_pGraphicsLayer->GetGammaLevel(), 131u);

    Open();
    // The window is still in windowed mode, so full screen can only come from this recommendation.
    settings.m_recommendedFullScreen = true;
    menu.OnItemSelected(CSettingsMenu::kDefaults);
    EXPECT_TRUE(settings.m_fullScreen);
    EXPECT_TRUE(app->m_fullScreen) << "applied at once";
    menu.OnItemSelected(CSettingsMenu::kCancel);
    EXPECT_TRUE(settings.m_fullScreen);
    EXPECT_TRUE(app->m_fullScreen);
}

TEST_F(SettingsMenuTest, WithoutSoundTheVolumeRowsIgnorePressesAndAreDimmed)
{
    menu.sound = false;
    Open();
    // With sound, x = 300 would set 86 * 100 / 164 = 52 in both rows, so an accepted press would
    // show against 81 and 69.
    MoveTo(300, 70);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    MoveTo(300, 100);
    CMenu::ForwardMouseDown(0);
    CMenu::ForwardMouseUp(0);
    EXPECT_EQ(settings.m_musicVolume, 81);
    EXPECT_EQ(settings.m_effectsVolume, 69);
    ASSERT_TRUE(g_pGraphicsLayer->BeginScene());
    recording->ClearLog();
    menu.Draw();
    g_pGraphicsLayer->EndScene();
    // Counts quads at half alpha on the track's left end. The kept volumes would put the knobs at
    // 214 + 132 and 214 + 113, so without sound the position does not follow the value.
    int dimmedAtLeftEnd = 0;
    for (const platform::RecordedQuad& quad : recording->quads)
        dimmedAtLeftEnd += quad.colour == 0x80FFFFFFu && quad.corners[0].x == kLeft + 214 ? 1 : 0;
    EXPECT_EQ(dimmedAtLeftEnd, 2); // both knobs
}
} // namespace
