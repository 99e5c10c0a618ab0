// The HUD inside a real level on the recording device: the slide timelines of the
// panels and the info bar, the messages' fades, the mouse navigation, what each element
// draws for given ship and level states (the ship's weapons among them), and its link
// with the level.
#include "game/hud/HUD.h"
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/MVSprite.h"
#include "game/hud/GameFonts.h"
#include "game/level/Level.h"
#include "game/objects/PlayerShipLink.h"
#include "game/player/PlayerSettings.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/Weapon.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/game/level/LevelTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// The time one Update stands for. SetUp gives the same value to the frame clock, so the tests can
// turn milliseconds into a number of updates: 1000 ms are 100 of them.
constexpr double kFrameMs = 10.0;

// A quad the HUD drew, named after the picture it came from.
struct Drawn
{
    std::string name;
    platform::RecordedQuad quad;

    // Corner 0 is the top left, corner 1 the top right and corner 3 the bottom left. Rounding to
    // the nearest pixel keeps small float errors from shifting a position by one, as plain
    // truncation would.
    int32_t X() const { return static_cast<int32_t>(std::lround(quad.corners[0].x)); }
    int32_t Y() const { return static_cast<int32_t>(std::lround(quad.corners[0].y)); }
    int32_t Width() const { return static_cast<int32_t>(std::lround(quad.corners[1].x - quad.corners[0].x)); }
    int32_t Height() const
    {
        return static_cast<int32_t>(std::lround(quad.corners[3].y - quad.corners[0].y));
    }
    // Colours are ARGB with alpha in the top byte, so 0x8032F0F0 gives 128.
    uint32_t Alpha() const { return quad.colour >> 24; }
};

// A run of one font's glyphs the HUD drew, decoded back into its characters.
struct DrawnText
{
    std::string text;
    int32_t x = 0; // of the first glyph
    int32_t y = 0;
    uint32_t colour = 0;
};

// Puts a HUD into a level on the recording device and turns what it draws back into named pictures
// and text. Tests set up ship, level and HUD state, call Frames to let time pass, and then read
// the result of Draw through Named and Texts.
class HudTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        MakeLayer();
        app = std::make_unique<CApplicationManager>(nullptr, true);
        ASSERT_TRUE(app->m_artPack.Open(hudtest::WriteHudPack(dir).c_str(), "rb"));
        // The HUD makes its textures in a fixed order: its pictures, the icons, the
        // four fonts and the bar frame.
        uint32_t id = recording->texturesCreated;
        CHUD::LoadSprites();
        // The recorder numbers textures in creation order, so the id taken before loading,
        // increased once per name, matches each name to its texture. Adding a picture or changing
        // the loading order changes this mapping.
        for (const char* name : CHUD::SpriteNames())
            m_names[++id] = name;
        for (const char* name : CHUD::IconNames())
            m_names[++id] = name;
        for (const char* name : {"hud font", "large font", "small font", "info font", "bar"})
            m_names[++id] = name;
        // Stops the test if loading made more or fewer textures than there are names, since quads
        // would then be credited to the wrong picture.
        ASSERT_EQ(recording->texturesCreated, id);
        m_fonts = {{"hud font", &g_hudFont},
                   {"large font", &g_largeFont},
                   {"small font", &g_smallFont},
                   {"info font", &g_infoFont}};
        level.m_pPlayerSettings = &settings;
        // Connects both ways: the level knows its HUD, and the HUD's m_pLevel points to the level.
        // Init then puts the panels and timers in their starting state for each test.
        level.SetHud(&hud);
        hud.Init();
        FrameClock().SetFrameTimeMs(kFrameMs);
        recording->ClearLog();
    }

    void TearDown() override
    {
        // The objects leave the level first. The HUD's pictures and fonts are shared by the whole
        // process, so they are unloaded here while the application and the device remain, and the
        // next test loads them afresh.
        leveltest::RemoveAllObjects(level);
        CHUD::UnloadResources();
        app.reset();
        GraphicsFixture::TearDown();
    }

    // A player ship in the level at (x, y) with the camera at (0, 0).
    CPlayerShip* AddShip(float x = 400.0f, float y = 300.0f)
    {
        // The ship is handed to the level, and TearDown empties the level, so a test must not
        // delete it. The returned pointer is for changing the ship's state.
        auto* ship = new CPlayerShip;
        level.AddObject(ship, false);
        ship->m_x = x;
        ship->m_y = y;
        ship->m_health = 250;
        return ship;
    }

    // The panels in their places.
    void SettlePanels()
    {
        // Jumps to the end of the slide. Panels still on their way draw no contents, so tests of
        // bars, lives, scores and weapons call this first.
        hud.m_mainPanelOffset = 0.0f;
        hud.m_scorePanelOffset = 0.0f;
        hud.m_weaponsPanelOffset = 0.0f;
    }

    // Runs one Update per started 10 ms: 2500 gives 250 updates, 25 gives 3, and 0 gives none. The
    // small tolerance keeps a rounding error in the sum from adding a frame.
    void Frames(double ms)
    {
        for (double t = 0.0; t < ms - 1e-9; t += kFrameMs)
            hud.Update();
    }

    // Draws the HUD once, without advancing its time, and returns the quads in drawing order. The
    // log is cleared before and after, so nothing from elsewhere gets mixed in. A texture that
    // SetUp did not name comes back as "?".
    std::vector<Drawn> Draw()
    {
        recording->ClearLog();
        hud.Draw();
        std::vector<Drawn> drawn;
        for (const platform::RecordedQuad& quad : recording->quads)
            drawn.push_back({m_names.count(quad.textureId) != 0 ? m_names[quad.textureId] : "?", quad});
        recording->ClearLog();
        return drawn;
    }

    // Keeps the drawing order, which lets tests take the first match as the panel itself or tell
    // an arrow's head from its stem.
    static std::vector<Drawn> Named(const std::vector<Drawn>& drawn, const std::string& name)
    {
        std::vector<Drawn> found;
        for (const Drawn& d : drawn)
            if (d.name == name)
                found.push_back(d);
        return found;
    }

    // The runs of a font in drawing order; a run ends where the next glyph does not
    // follow on the same line.
    std::vector<DrawnText> Texts(const std::vector<Drawn>& drawn, const std::string& font)
    {
        // The hud and large fonts read the same image but have a texture each, so the name has
        // already separated their glyphs. Using at() makes an unknown font name throw instead of
        // quietly adding an empty entry.
        CBitmapFont* table = m_fonts.at(font);
        std::vector<DrawnText> runs;
        int32_t nextX = 0;
        for (const Drawn& d : Named(drawn, font))
        {
            char c = '?';
            // A glyph is recognised by its exact source rectangle in the font's own table. One
            // that matches nothing stays '?'. Blanks are drawn as quads too, so spaces in a text
            // survive the decoding.
            for (int code = 1; code < 255; ++code)
            {
                const BitmapGlyph& glyph = table->GetGlyph(static_cast<uint8_t>(code));
                if (glyph.Present() && glyph.x0 == d.quad.source.left && glyph.y0 == d.quad.source.top &&
                    glyph.x1 == d.quad.source.right && glyph.y1 == d.quad.source.bottom)
                {
                    c = static_cast<char>(code);
                    break;
                }
            }
            // A glyph continues the run from 1 pixel before the expected position up to 40 after
            // it. Behind an 'A' of the small font at x 40, which is 9 wide with no spacing, that
            // means x 48 to 89 on the same line. The run keeps the position and colour of its
            // first glyph.
            if (runs.empty() || d.X() < nextX - 1 || d.X() > nextX + 40 || d.Y() != runs.back().y)
                runs.push_back({"", d.X(), d.Y(), d.quad.colour});
            runs.back().text += c;
            nextX = d.X() + d.Width() + table->GetSpacing();
        }
        return runs;
    }

    // The extent of a text as the font measures it, spacing included. Tests use it to work out
    // centred and right-aligned positions instead of fixing them as numbers.
    static int32_t Width(CBitmapFont& font, const char* text)
    {
        int32_t width = 0;
        font.GetTextExtent(text, &width, nullptr);
        return width;
    }

    std::unique_ptr<CApplicationManager> app;
    CPlayerSettings settings;
    CHUD hud;
    // Declared after the settings and the HUD, and therefore destroyed before them. A level lets
    // go of its HUD in its destructor, so the HUD still has to exist then.
    CLevel level;
    std::map<uint32_t, std::string> m_names;
    std::map<std::string, CBitmapFont*> m_fonts;
};

// Timelines.

TEST_F(HudTest, TheInfoBarSlidesInHoldsTenSecondsAndSlidesOut)
{
    hud.ShowInfoBar("Find the hatch");
    EXPECT_EQ(hud.m_infoBarState, CHUD::kInfoBarSlidingIn);
    EXPECT_EQ(hud.m_infoBarOffset, CHUD::kInfoBarHidden);
    // Records when the bar enters each new state, so that the hold can be measured as the
    // difference between two entries.
    std::vector<std::pair<int32_t, double>> changes; // state, time it began
    int32_t state = hud.m_infoBarState;
    float previous = hud.m_infoBarOffset;
    // The limit of 20 seconds ends the loop even if the bar gets stuck. The number of recorded
    // changes then falls short of three and the test fails instead of hanging.
    for (double t = kFrameMs; t < 20000.0 && hud.m_infoBarState != CHUD::kInfoBarOff; t += kFrameMs)
    {
        hud.Update();
        // A frame that changes the state is left out of the steady movement checks, because its
        // offset may already belong to the next phase. Sliding in lowers the offset towards 0,
        // sliding out raises it again.
        if (hud.m_infoBarState != state)
        {
            state = hud.m_infoBarState;
            changes.emplace_back(state, t);
        }
        else if (state == CHUD::kInfoBarSlidingIn)
        {
            EXPECT_LT(hud.m_infoBarOffset, previous) << "slides in steadily, at " << t;
        }
        else if (state == CHUD::kInfoBarSlidingOut)
        {
            EXPECT_GT(hud.m_infoBarOffset, previous) << "slides out steadily, at " << t;
        }
        previous = hud.m_infoBarOffset;
    }
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].first, CHUD::kInfoBarShown);
    EXPECT_EQ(changes[1].first, CHUD::kInfoBarSlidingOut);
    EXPECT_EQ(changes[2].first, CHUD::kInfoBarOff);
    EXPECT_LT(changes[0].second, 1000.0) << "in place within a second";
    // The hold runs from the first shown frame to the first frame of sliding out. State changes
    // are seen at whole frames, hence the allowance of two frames above 10 seconds.
    const double held = changes[1].second - changes[0].second;
    EXPECT_GE(held, 10000.0);
    EXPECT_LE(held, 10000.0 + 2 * kFrameMs);
    EXPECT_LT(changes[2].second - changes[1].second, 1000.0);
    EXPECT_EQ(hud.m_infoBarOffset, CHUD::kInfoBarHidden);
}

TEST_F(HudTest, ASecondInfoBarWhileShownRestartsTheHoldWithoutSliding)
{
    hud.ShowInfoBar("first");
    Frames(1000.0);
    ASSERT_EQ(hud.m_infoBarState, CHUD::kInfoBarShown);
    // Six seconds of the first hold are used up. If the second call did not restart it, the bar
    // would leave after about four more seconds and miss the lower limit below.
    Frames(6000.0);
    hud.ShowInfoBar("second");
    EXPECT_STREQ(hud.m_infoBarText.Get(), "second");
    double shown = 0.0;
    while (hud.m_infoBarState != CHUD::kInfoBarSlidingOut && shown < 20000.0)
    {
        hud.Update();
        // This also covers the update that switches to sliding out: the offset is still 0 then and
        // starts to move on a later one.
        EXPECT_EQ(hud.m_infoBarOffset, 0.0f) << "never leaves its place, at " << shown;
        shown += kFrameMs;
    }
    EXPECT_GE(shown, 10000.0);
    EXPECT_LE(shown, 10000.0 + 3 * kFrameMs);
}

TEST_F(HudTest, AnInfoBarSlidingOutComesBackFromWhereItIsAndAHiddenOneFromBelow)
{
    hud.ShowInfoBar("first");
    Frames(1000.0);
    hud.SlideOutInfoBar();
    EXPECT_EQ(hud.m_infoBarState, CHUD::kInfoBarSlidingOut);
    // A tenth of a second leaves the bar between its two ends, which the next two checks confirm.
    // Showing it again must continue from that offset, as jumping back to the hidden position
    // would be visible.
    Frames(100.0);
    const float partly = hud.m_infoBarOffset;
    ASSERT_GT(partly, 0.0f);
    ASSERT_LT(partly, CHUD::kInfoBarHidden);
    hud.ShowInfoBar("again");
    EXPECT_EQ(hud.m_infoBarOffset, partly);
    EXPECT_EQ(hud.m_infoBarState, CHUD::kInfoBarSlidingIn);

    // A separate HUD that has neither a level nor an Init call. Its bar is off, so showing it has
    // to start from the hidden offset and overwrite the 40 left there.
    CHUD hidden;
    hidden.m_infoBarOffset = 40.0f; // a stale value from before
    hidden.SlideOutInfoBar();
    EXPECT_EQ(hidden.m_infoBarState, CHUD::kInfoBarOff) << "a hidden bar does not slide out";
    hidden.ShowInfoBar("new");
    EXPECT_EQ(hidden.m_infoBarOffset, CHUD::kInfoBarHidden);
}

TEST_F(HudTest, ThePanelsSlideIntoPlaceFastAtFirstAndStay)
{
    EXPECT_EQ(hud.m_mainPanelOffset, 256.0f);
    EXPECT_EQ(hud.m_scorePanelOffset, 33.0f);
    EXPECT_EQ(hud.m_weaponsPanelOffset, 120.0f);
    hud.Update();
    // The step grows with the distance left: (256 x 0.001 + 0.005) x 10 = 2.61 pixels in the first
    // frame. The constant part is what lets a panel reach 0, since the proportional part alone
    // would shrink with the distance and never quite arrive.
    const float firstStep = 256.0f - hud.m_mainPanelOffset;
    EXPECT_NEAR(firstStep, (256.0f * 0.001f + 0.005f) * 10.0f, 1e-4f);
    EXPECT_NEAR(33.0f - hud.m_scorePanelOffset, (33.0f * 0.0005f + 0.02f) * 10.0f, 1e-4f);
    // By the same formula the main panel needs roughly four seconds, so 4.5 are enough. The single
    // update before makes 451 frames in total, hence a clock of 4.51.
    Frames(4500.0);
    EXPECT_EQ(hud.m_mainPanelOffset, 0.0f);
    EXPECT_EQ(hud.m_scorePanelOffset, 0.0f);
    EXPECT_EQ(hud.m_weaponsPanelOffset, 0.0f);
    EXPECT_NEAR(hud.m_clock, 4.51f, 1e-3f) << "seconds since Init";
}

TEST_F(HudTest, InitResetsTheTimelinesButKeepsTextsAndThePointer)
{
    hud.ShowInfoBar("bar");
    hud.ShowInfo("line");
    hud.ShowBossBar();
    hud.OnMouseMove(30, 40);
    Frames(2000.0);
    hud.Init();
    EXPECT_EQ(hud.m_mainPanelOffset, 256.0f);
    EXPECT_EQ(hud.m_infoBarState, CHUD::kInfoBarOff);
    EXPECT_EQ(hud.m_infoBarOffset, 128.0f);
    // A message timer counts up and 3000 means finished, so the kept text is not drawn. The
    // navigation timer counts down and 0 hides the pointer, whose position is kept as well.
    EXPECT_EQ(hud.m_infoLineTimer, 3000.0f);
    EXPECT_EQ(hud.m_navigationTimer, 0.0f);
    EXPECT_EQ(hud.m_clock, 0.0f);
    EXPECT_FALSE(hud.m_bossBarShown);
    EXPECT_STREQ(hud.m_infoLineText.Get(), "line");
    EXPECT_EQ(hud.m_navigationX, 30);
    EXPECT_EQ(hud.m_navigationY, 40);
}

// Messages.

TEST_F(HudTest, MessagesFadeInAndOutOverThreeSeconds)
{
    // Alpha rises over the first 500 ms and falls over the last 1000, cut to whole numbers: 499 /
    // 500 x 255 is 254.49 and becomes 254, and at 2500 half of 255 becomes 127. At 0 and 2999 ms
    // the text is still drawn with alpha 0, whereas at 3000 there are no quads.
    const struct
    {
        float ms;
        int32_t alpha; // -1: not drawn
    } cases[] = {{0.0f, 0},      {250.0f, 127},  {499.0f, 254}, {500.0f, 255},
                 {2000.0f, 255}, {2500.0f, 127}, {2999.0f, 0},  {3000.0f, -1}};
    hud.ShowInfo("INFO");
    hud.ShowMessage("BIG");
    for (const auto& c : cases)
    {
        // Setting the timers directly gives exact times such as 499 ms, which frames of 10 ms
        // could not reach.
        hud.m_infoLineTimer = c.ms;
        hud.m_bigMessageTimer = c.ms;
        const std::vector<DrawnText> texts = Texts(Draw(), "info font");
        if (c.alpha < 0)
        {
            EXPECT_TRUE(texts.empty()) << c.ms;
            continue;
        }
        ASSERT_EQ(texts.size(), 2u) << c.ms;
        EXPECT_EQ(texts[0].text, "INFO");
        // Centred on x 400 with whole-number division, so an odd width leaves the extra pixel on
        // the right. The info line is drawn before the big message, which fixes their order in the
        // list.
        EXPECT_EQ(texts[0].x, 400 - Width(g_infoFont, "INFO") / 2);
        EXPECT_EQ(texts[0].y, 560);
        EXPECT_EQ(texts[1].text, "BIG");
        EXPECT_EQ(texts[1].x, 400 - Width(g_infoFont, "BIG") / 2);
        EXPECT_EQ(texts[1].y, 210);
        for (const DrawnText& text : texts)
            EXPECT_EQ(text.colour, static_cast<uint32_t>(c.alpha) << 24 | 0xFFFFFF) << c.ms;
    }
}

TEST_F(HudTest, AMessagePostedAgainRestartsItsFadeWithTheNewText)
{
    hud.ShowInfo("OLD");
    hud.ShowMessage("OLD");
    // The old messages are now in their fade out. One second after the repost the alpha must be
    // 255 again, which it would not be if the old timers had run on to 3500 ms.
    Frames(2500.0);
    hud.ShowInfo("NEW");
    hud.ShowMessage("NEWER");
    EXPECT_EQ(hud.m_infoLineTimer, 0.0f);
    EXPECT_EQ(hud.m_bigMessageTimer, 0.0f);
    Frames(1000.0);
    const std::vector<DrawnText> texts = Texts(Draw(), "info font");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "NEW");
    EXPECT_EQ(texts[1].text, "NEWER");
    EXPECT_EQ(texts[0].colour >> 24, 255u);
}

TEST_F(HudTest, OutsideTextIsDrawnAsItIsNeverFormatted)
{
    SettlePanels();
    // Text with percent signs must come out character for character. Used as a format string it
    // would fetch arguments that do not exist, and %n would even write to memory.
    hud.ShowInfoBar("100%d%s%n");
    hud.ShowInfo("%s%s%s");
    hud.m_infoLineTimer = 1000.0f;
    const std::vector<Drawn> drawn = Draw();
    const std::vector<DrawnText> bar = Texts(drawn, "small font");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar[0].text, "100%d%s%n");
    EXPECT_EQ(bar[0].x, 40);
    // No update has run since ShowInfoBar, so the bar is still at its hidden offset of 128. In its
    // final place the text stands at y 522.
    EXPECT_EQ(bar[0].y, 128 + 522);
    EXPECT_EQ(bar[0].colour, 0xFF0092EEu);
    EXPECT_EQ(Texts(drawn, "info font").at(0).text, "%s%s%s");
}

// The mouse navigation.

TEST_F(HudTest, ThePointerStartsAheadOfTheShipAndStaysWithin150Pixels)
{
    CPlayerShip* ship = AddShip();
    ship->m_angle = std::numbers::pi_v<float> / 2.0f; // facing right
    // The rows build on one another: each movement starts from the pointer the row before left, so
    // they cannot be reordered. In the last one (-87, 95) becomes (-287, 395), about 488 long, and
    // scaling by 150 / 488 and truncating gives (-88, 121).
    const struct
    {
        int32_t dx, dy;
        int32_t x, y; // where the pointer is afterwards
    } moves[] = {
        {0, 50, 50, 0},      // idle: the movement's length, straight ahead of the ship
        {0, 30, 50, 30},     // then it follows the mouse
        {400, 0, 149, 9},    // but never goes farther than 150 (450 x 30 cut to 150)
        {-146, -33, 3, -24}, // back near the ship
        {-90, 120, -87, 95}, // truncated towards zero from 95.99
        {-200, 300, -88, 121},
    };
    for (const auto& move : moves)
    {
        hud.OnMouseMove(move.dx, move.dy);
        EXPECT_EQ(hud.m_navigationX, move.x) << move.dx << " " << move.dy;
        EXPECT_EQ(hud.m_navigationY, move.y) << move.dx << " " << move.dy;
        EXPECT_LE(std::hypot(hud.m_navigationX, hud.m_navigationY), 150.0);
        // Each movement refills the full three seconds, even one that is cut at the limit.
        EXPECT_EQ(hud.m_navigationTimer, 3000.0f);
    }
}

TEST_F(HudTest, AfterThreeIdleSecondsThePointerGoesAndStartsAgainFromTheHeading)
{
    CPlayerShip* ship = AddShip(500.0f, 400.0f);
    level.m_cameraX = 100;
    level.m_cameraY = 50;
    // The first movement places the pointer 100 ahead of the ship, and the second adds 100
    // sideways. Angles count from straight down towards the right, which is why the check uses
    // atan2 of x over y, here a quarter of pi.
    hud.OnMouseMove(0, 100);
    hud.OnMouseMove(100, 0); // now down and to the right
    const float pointing = hud.m_navigationAngle;
    EXPECT_NEAR(pointing, std::atan2(100.0f, 100.0f), 1e-3f);
    std::vector<Drawn> pointer = Named(Draw(), "HUDMouseNavigation");
    ASSERT_EQ(pointer.size(), 1u);
    // Level position less camera gives the screen position of the ship, then the pointer's offset
    // is added and 12 taken off for the picture's corner. With offsets of 100 that is x 488 and y
    // 438.
    EXPECT_EQ(pointer[0].X(), 500 - 100 + hud.m_navigationX - 12);
    EXPECT_EQ(pointer[0].Y(), 400 - 50 + hud.m_navigationY - 12);
    EXPECT_EQ(pointer[0].Alpha(), 255u);
    // Of the three seconds, 500 ms are left. The fade covers the last 1000, so the alpha is half
    // of 255, cut to 127.
    Frames(2500.0);
    pointer = Named(Draw(), "HUDMouseNavigation");
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].Alpha(), 127u) << "fades over its last second";
    Frames(500.0);
    EXPECT_TRUE(Named(Draw(), "HUDMouseNavigation").empty());
    ship->m_angle = std::numbers::pi_v<float>; // facing up
    // A tiny movement after the pause takes the ship's heading but not a tiny distance: the
    // pointer was about 141 away before it vanished and is still more than 140 away, now straight
    // up.
    hud.OnMouseMove(1, 0);
    EXPECT_EQ(hud.m_navigationAngle, std::numbers::pi_v<float>);
    EXPECT_EQ(hud.m_navigationX, 0);
    EXPECT_LT(hud.m_navigationY, -140);
}

// What each element draws.

TEST_F(HudTest, TheMainPanelsBarsFollowHealthAndShield)
{
    // The widths fit health x 126 / 250 and shield x 256 / 500, cut to whole pixels. Health 2
    // gives 1.008 and so 1 pixel, while health 1 gives 0.504 and no bar. Negative values count as
    // empty, so the bar never gets a negative width.
    const struct
    {
        int32_t health;
        int32_t shield;
        int32_t healthWidth; // 0: no bar
        int32_t shieldWidth;
    } cases[] = {
        {0, 0, 0, 0}, {250, 250, 126, 128}, {125, 500, 63, 256}, {-1, 1, 0, 0}, {2, 3, 1, 1}, {1, -40, 0, 0},
    };
    CPlayerShip* ship = AddShip();
    SettlePanels();
    for (const auto& c : cases)
    {
        ship->m_health = c.health;
        ship->m_shield = c.shield;
        const std::vector<Drawn> main = Named(Draw(), "HUDMain");
        ASSERT_FALSE(main.empty());
        EXPECT_EQ(main[0].X(), -2);
        EXPECT_EQ(main[0].Y(), 0);
        EXPECT_EQ(main[0].quad.source.right, 256);
        EXPECT_EQ(main[0].quad.source.bottom, 193);
        int32_t healthWidth = 0;
        int32_t shieldWidth = 0;
        for (const Drawn& bar : main)
        {
            // The panel and both bars come from one picture, so the source row tells them apart:
            // 196 is health and 216 shield. Both start at column 3, which makes the width the
            // right edge less 3. A bar that is not drawn leaves its width at 0.
            if (bar.quad.source.top == 196)
            {
                EXPECT_EQ(bar.X(), 42);
                EXPECT_EQ(bar.Y(), 97);
                EXPECT_EQ(bar.quad.source.left, 3);
                healthWidth = bar.quad.source.right - 3;
            }
            else if (bar.quad.source.top == 216)
            {
                EXPECT_EQ(bar.X(), 34);
                EXPECT_EQ(bar.Y(), 62);
                shieldWidth = bar.quad.source.right - 3;
            }
        }
        EXPECT_EQ(healthWidth, c.healthWidth) << c.health;
        EXPECT_EQ(shieldWidth, c.shieldWidth) << c.shield;
    }
}

// No frame passes here, so the panels are at their Init offsets: the main panel at -2 - 256 =
// -258, the score at -33, and the weapons at 600, which is 120 below their place. Ship, shield and
// lives are set, so missing contents can only come from the sliding.
TEST_F(HudTest, PanelsOnTheirWayShowNothingInside)
{
    CPlayerShip* ship = AddShip();
    ship->m_shield = 100;
    settings.m_lives = 3;
    const std::vector<Drawn> drawn = Draw();
    const std::vector<Drawn> main = Named(drawn, "HUDMain");
    ASSERT_EQ(main.size(), 1u) << "the panel without its bars";
    EXPECT_EQ(main[0].X(), -258);
    const std::vector<Drawn> score = Named(drawn, "HUDScore");
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0].Y(), -33);
    const std::vector<Drawn> weapons = Named(drawn, "HUDWeapons");
    ASSERT_EQ(weapons.size(), 1u);
    EXPECT_EQ(weapons[0].Y(), 600);
    EXPECT_TRUE(Texts(drawn, "large font").empty());
    EXPECT_TRUE(Texts(drawn, "hud font").empty());
}

TEST_F(HudTest, LivesAndTheScoreOfTheGameAndTheLevel)
{
    AddShip();
    SettlePanels();
    settings.m_lives = 2;
    settings.m_totalScore = 1000;
    level.m_levelScore = 234;
    const std::vector<Drawn> drawn = Draw();
    const std::vector<DrawnText> lives = Texts(drawn, "large font");
    ASSERT_EQ(lives.size(), 1u);
    EXPECT_EQ(lives[0].text, "2");
    EXPECT_EQ(lives[0].x, 215);
    EXPECT_EQ(lives[0].y, 78);
    EXPECT_EQ(lives[0].colour, 0x8032F0F0u);
    const std::vector<DrawnText> score = Texts(drawn, "hud font");
    // One number is shown, the sum of the game's score and the level's: 1000 + 234. It ends at x
    // 720, so its start depends on the width of the digits.
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0].text, "1234");
    EXPECT_EQ(score[0].x, 720 - Width(g_hudFont, "1234"));
    EXPECT_EQ(score[0].y, 13);
    EXPECT_EQ(score[0].colour, 0xFFFFFFFFu);
    const std::vector<Drawn> panel = Named(drawn, "HUDScore");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].X(), 625);
    EXPECT_EQ(panel[0].Y(), 0);
}

TEST_F(HudTest, TheBossBarShowsTheShareOfHealthLeft)
{
    // The red part is 400 x health / maximum, limited to 0 to 400, and the rest fills up the 400:
    // 1 of 3 gives 133 and 267. A maximum of 0 has no share to show, so neither bar nor label
    // appears.
    const struct
    {
        bool shown;
        int32_t health, maximum;
        int32_t red, rest; // widths; -1: no bar at all
    } cases[] = {
        {true, 50, 100, 200, 200}, {true, 100, 100, 400, 0}, {true, 0, 100, 0, 400}, {true, 1, 3, 133, 267},
        {true, 150, 100, 400, 0},  {true, -20, 100, 0, 400}, {true, 50, 0, -1, -1},  {false, 50, 100, -1, -1},
    };
    for (const auto& c : cases)
    {
        hud.m_bossBarShown = c.shown;
        hud.SetBossHealth(c.health, c.maximum);
        const std::vector<Drawn> drawn = Draw();
        const std::vector<Drawn> boxes = Named(drawn, "bar");
        const std::vector<DrawnText> label = Texts(drawn, "small font");
        if (c.red < 0)
        {
            EXPECT_TRUE(boxes.empty()) << c.health << "/" << c.maximum;
            EXPECT_TRUE(label.empty());
            continue;
        }
        int32_t red = 0;
        int32_t rest = 0;
        for (const Drawn& box : boxes)
        {
            EXPECT_EQ(box.Y(), 30);
            EXPECT_EQ(box.Height(), 20);
            // The two boxes share a texture and are told apart by colour. The red one has to be
            // drawn first, because its width gives the position at which the remainder must start,
            // without a gap or an overlap.
            if (box.quad.colour == 0xE0FF0000u)
            {
                EXPECT_EQ(box.X(), 200);
                red = box.Width();
            }
            else
            {
                EXPECT_EQ(box.quad.colour, 0x50000000u);
                EXPECT_EQ(box.X(), 200 + red);
                rest = box.Width();
            }
        }
        EXPECT_EQ(red, c.red) << c.health << "/" << c.maximum;
        EXPECT_EQ(rest, c.rest) << c.health << "/" << c.maximum;
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].text, "Boss");
        EXPECT_EQ(label[0].x, 400);
        EXPECT_EQ(label[0].y, 31);
    }
    hud.ShowBossBar();
    hud.Init();
    EXPECT_FALSE(hud.m_bossBarShown) << "until the next level";
}

TEST_F(HudTest, APausedLevelShowsThePauseWord)
{
    // Without this check a leftover message in the same font could pass for the pause word. The
    // blanks around the word are part of it and count towards the centring.
    EXPECT_TRUE(Texts(Draw(), "info font").empty());
    level.m_paused = true;
    const std::vector<DrawnText> texts = Texts(Draw(), "info font");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "  PAUSE  ");
    EXPECT_EQ(texts[0].x, 400 - Width(g_infoFont, "  PAUSE  ") / 2);
    EXPECT_EQ(texts[0].y, 210);
    EXPECT_EQ(texts[0].colour, 0xFFFFFFFFu);
}

TEST_F(HudTest, TheInfoBarsArrowPointsAtItsPlaceOnlyWhileFullyShown)
{
    level.m_cameraX = 1000;
    level.m_cameraY = 0;
    // Level x 1310 less the camera's 1000 gives 310 on the screen, straight above the arrow's root
    // at y 515. A vertical arrow lets the corners be checked without any rotation.
    hud.ShowInfoBar("There", 1310.0f, 100.0f); // right above the arrow's root, 415 up
    std::vector<Drawn> drawn = Draw();
    for (int32_t i = 0; i < 3; ++i)
    {
        const std::vector<Drawn> piece = Named(drawn, "HUDInfo" + std::to_string(i + 1));
        ASSERT_EQ(piece.size(), 1u);
        EXPECT_EQ(piece[0].X(), 128 * i);
        EXPECT_EQ(piece[0].Y(), 128 + 472);
    }
    EXPECT_TRUE(Named(drawn, "HUDInfoBarArrow").empty()) << "not while sliding in";
    Frames(1000.0);
    ASSERT_EQ(hud.m_infoBarState, CHUD::kInfoBarShown);
    drawn = Draw();
    EXPECT_EQ(Named(drawn, "HUDInfo1").at(0).Y(), 472);
    const std::vector<Drawn> arrow = Named(drawn, "HUDInfoBarArrow");
    ASSERT_EQ(arrow.size(), 2u);
    // Pointing straight up, the head is upright with its tip on the point...
    EXPECT_NEAR(arrow[0].quad.corners[0].x, 310.0f - 16.0f, 0.5f);
    EXPECT_NEAR(arrow[0].quad.corners[0].y, 100.0f, 0.5f);
    EXPECT_NEAR(arrow[0].quad.corners[2].y, 120.0f, 0.5f);
    // ...and the stem hangs from 18 pixels below it, half the way down to the bar.
    EXPECT_EQ(arrow[1].quad.source.top, 18);
    // The stem uses a single source row, stretched to half the distance between root and point:
    // 415 / 2 = 207.5 pixels.
    EXPECT_EQ(arrow[1].quad.source.bottom, 19);
    EXPECT_NEAR(arrow[1].quad.corners[0].x, 310.0f - 14.0f, 0.5f);
    EXPECT_NEAR(arrow[1].quad.corners[0].y, 118.0f, 0.5f);
    EXPECT_NEAR(arrow[1].quad.corners[3].y - arrow[1].quad.corners[0].y, 415.0f / 2.0f, 0.5f);
    hud.SlideOutInfoBar();
    EXPECT_TRUE(Named(Draw(), "HUDInfoBarArrow").empty());

    // Shown without coordinates, so there is no arrow even once the bar is fully in place. The
    // point of the earlier text must not be kept.
    hud.ShowInfoBar("No point");
    Frames(1000.0);
    EXPECT_TRUE(Named(Draw(), "HUDInfoBarArrow").empty());
}

TEST_F(HudTest, WithoutAShipOrALevelOnlyThePanelsAndMessagesAreDrawn)
{
    SettlePanels();
    // The pointer is placed relative to the ship, so a movement without a ship must draw none. The
    // single HUDMain quad below is the panel without its bars.
    hud.OnMouseMove(10, 10);
    std::vector<Drawn> drawn = Draw();
    EXPECT_EQ(Named(drawn, "HUDMain").size(), 1u);
    EXPECT_TRUE(Named(drawn, "HUDMouseNavigation").empty());
    // Detaching also clears the HUD's own pointer to the level, and drawing has to cope with that
    // null pointer.
    level.SetHud(nullptr);
    EXPECT_EQ(hud.m_pLevel, nullptr);
    hud.ShowMessage("ALONE");
    drawn = Draw();
    EXPECT_EQ(Named(drawn, "HUDMain").size(), 1u);
    EXPECT_EQ(Texts(drawn, "info font").at(0).text, "ALONE");
}

using WeaponList = IPlayerShipLink::WeaponList;

TEST_F(HudTest, TheLevelPipsAndTheUpgradeTimeOfThePrimary)
{
    CPlayerShip* ship = AddShip();
    SettlePanels();
    hud.m_clock = 1.0f; // the pulsing pip's alpha: |sin 1| x 155 + 100
    // The pulse swings between 100 and 255 with the clock. |sin 1| is about 0.8415, which gives
    // 230.4 and is cut to 230.
    const uint32_t pulse = static_cast<uint32_t>(std::fabs(std::sin(1.0f)) * 155.0f + 100.0f);
    ship->ClearWeapons();
    ship->SetCurrentWeapon(WeaponList::Primary, ship->AddWeapon(WeaponList::Primary, 2));
    CWeapon* primary = ship->GetCurrentPrimary();
    ASSERT_NE(primary, nullptr);
    // Level 0 shows neither pips nor clock, and a level of 9 lights no more than the four pips
    // there are. Times are cut to whole seconds, so 59999 ms reads 0:59, and a timer below zero
    // reads 0:00.
    const struct
    {
        uint32_t level;
        float timerMs;
        const char* time; // null: no clock
    } cases[] = {
        {0, 480000.0f, nullptr}, {1, 59999.0f, "0:59"}, {2, 125000.0f, "2:05"},
        {4, 600000.0f, "10:00"}, {3, -5.0f, "0:00"},    {9, 1000.0f, "0:01"},
    };
    // The pips as the panel's picture holds them and where they go.
    const struct
    {
        platform::RectI source;
        int32_t x, y;
    } pips[] = {{{49, 177, 56, 190}, 663, 545},
                {{42, 159, 56, 177}, 656, 532},
                {{23, 154, 42, 163}, 640, 532},
                {{2, 155, 22, 163}, 624, 533}};
    for (const auto& c : cases)
    {
        primary->m_level = c.level;
        primary->m_upgradeTimer = c.timerMs;
        const std::vector<Drawn> drawn = Draw();
        std::vector<Drawn> lit;
        // The panel and its pips come from the same picture. The pips lie from row 150 downwards,
        // so the source row separates them from the panel's own quad.
        for (const Drawn& d : Named(drawn, "HUDWeapons"))
            if (d.quad.source.top >= 150)
                lit.push_back(d);
        const size_t shown = std::min<size_t>(c.level, 4);
        ASSERT_EQ(lit.size(), shown) << c.level;
        for (size_t i = 0; i < lit.size(); ++i)
        {
            EXPECT_EQ(lit[i].quad.source.left, pips[i].source.left);
            EXPECT_EQ(lit[i].quad.source.top, pips[i].source.top);
            EXPECT_EQ(lit[i].quad.source.right, pips[i].source.right);
            EXPECT_EQ(lit[i].quad.source.bottom, pips[i].source.bottom);
            EXPECT_EQ(lit[i].X(), pips[i].x);
            EXPECT_EQ(lit[i].Y(), pips[i].y);
            // The last lit pip marks the current level and takes the pulse, while those below it
            // are fully opaque. At level 1 the first pip is also the last and pulses alone.
            EXPECT_EQ(lit[i].Alpha(), i + 1 == shown ? pulse : 255u) << "the top pip pulses";
        }
        const std::vector<Drawn> icon = Named(drawn, "HUDPlasma");
        ASSERT_EQ(icon.size(), 1u);
        EXPECT_EQ(icon[0].X(), 642);
        EXPECT_EQ(icon[0].Y(), 557);
        const std::vector<Drawn> box = Named(drawn, "bar");
        const std::vector<DrawnText> time = Texts(drawn, "small font");
        if (c.time == nullptr)
        {
            EXPECT_TRUE(box.empty());
            EXPECT_TRUE(time.empty());
            continue;
        }
        ASSERT_EQ(box.size(), 1u);
        EXPECT_EQ(box[0].X(), 625);
        EXPECT_EQ(box[0].Y(), 519);
        EXPECT_EQ(box[0].Width(), 37);
        EXPECT_EQ(box[0].Height(), 14);
        EXPECT_EQ(box[0].quad.colour, 0x90000000u);
        ASSERT_EQ(time.size(), 1u);
        EXPECT_EQ(time[0].text, c.time);
        // Centred on x 643, the middle of the box that runs from 625 to 662, so the start moves
        // with the number of digits in the time.
        EXPECT_EQ(time[0].x, 643 - Width(g_smallFont, c.time) / 2);
        EXPECT_EQ(time[0].y, 518);
        EXPECT_EQ(time[0].colour, 0xFF43B5FDu);
    }
}

TEST_F(HudTest, TheSecondaryAndTheItemWithTheirAmmunition)
{
    CPlayerShip* ship = AddShip();
    SettlePanels();
    ship->ClearWeapons();
    // The panel shows whatever weapon the ship holds as current in each list.
    const struct
    {
        // The id chooses the weapon and thereby the icon expected in each slot. The second row has
        // a secondary with no ammunition left, whose count must still be shown as 0.
        int32_t secondaryId, secondaryAmmo, itemId, itemAmmo;
        const char* secondaryIcon;
        const char* itemIcon;
    } cases[] = {
        {3, 12, 5, 3, "HudLaserTuret", "HUDSonicPulser"},
        {1, 0, 4, 1, "HUDGun", "HUDProtonCannon"},
    };
    for (const auto& c : cases)
    {
        // Emptying the lists leaves one weapon in each, so the icons belong to this row. With no
        // primary there is no upgrade time either, and the small font shows the two counts alone.
        ship->ClearWeapons();
        ship->SetCurrentWeapon(WeaponList::Secondary, ship->AddWeapon(WeaponList::Secondary, c.secondaryId));
        ship->SetCurrentWeapon(WeaponList::Item, ship->AddWeapon(WeaponList::Item, c.itemId));
        CWeapon* secondary = ship->GetCurrentSecondary();
        CWeapon* item = ship->GetCurrentItem();
        ASSERT_NE(secondary, nullptr);
        ASSERT_NE(item, nullptr);
        secondary->m_ammunition = c.secondaryAmmo;
        item->m_ammunition = c.itemAmmo;
        const std::vector<Drawn> drawn = Draw();
        const std::vector<DrawnText> counts = Texts(drawn, "small font");
        // The counts stand on different lines, 555 and 549, so they decode as two runs, the
        // secondary first.
        ASSERT_EQ(counts.size(), 2u);
        EXPECT_EQ(counts[0].text, std::to_string(c.secondaryAmmo));
        EXPECT_EQ(counts[0].x, 675);
        EXPECT_EQ(counts[0].y, 555);
        EXPECT_EQ(counts[0].colour, 0xFF43B5FDu);
        EXPECT_EQ(counts[1].text, std::to_string(c.itemAmmo));
        EXPECT_EQ(counts[1].x, 727);
        EXPECT_EQ(counts[1].y, 549);
        const std::vector<Drawn> secondaryIcon = Named(drawn, c.secondaryIcon);
        ASSERT_EQ(secondaryIcon.size(), 1u);
        EXPECT_EQ(secondaryIcon[0].X(), 693);
        EXPECT_EQ(secondaryIcon[0].Y(), 552);
        const std::vector<Drawn> itemIcon = Named(drawn, c.itemIcon);
        ASSERT_EQ(itemIcon.size(), 1u);
        EXPECT_EQ(itemIcon[0].X(), 745);
        EXPECT_EQ(itemIcon[0].Y(), 546);
    }
    ship->ClearWeapons();
    const std::vector<Drawn> drawn = Draw();
    EXPECT_TRUE(Texts(drawn, "small font").empty()) << "no weapons, no counts";
    EXPECT_EQ(Named(drawn, "HUDWeapons").size(), 1u);
}

// The link with the level.

TEST_F(HudTest, TheLevelInitialisesItsHudAtStartAndLetsGoOfItWhenDestroyed)
{
    SettlePanels();
    hud.ShowBossBar();
    // Start runs Init on the attached HUD: the settled panels are back at their starting offset
    // and the boss bar is gone.
    level.Start();
    EXPECT_EQ(hud.m_mainPanelOffset, 256.0f);
    EXPECT_FALSE(hud.m_bossBarShown);
    EXPECT_EQ(level.GetHud(), &hud);
    {
        // A HUD shows one level at a time, the last to take it. When that level is destroyed it
        // clears the HUD's pointer, which would otherwise dangle, and the first level does not
        // come back until SetHud is called again.
        CLevel other;
        other.SetHud(&hud);
        EXPECT_EQ(hud.m_pLevel, &other);
    }
    EXPECT_EQ(hud.m_pLevel, nullptr) << "the destroyed level no longer shows";
    level.SetHud(&hud);
    EXPECT_EQ(hud.m_pLevel, &level);
}

TEST_F(HudTest, TheLevelsScoreSumCannotOverflow)
{
    // The sum would exceed the 32-bit range by 95, so it is held at INT32_MAX instead of wrapping
    // to a negative score.
    settings.m_totalScore = INT32_MAX - 5;
    level.m_levelScore = 100;
    EXPECT_EQ(level.GetScore(), INT32_MAX);
    settings.m_totalScore = 7;
    level.m_levelScore = 5;
    EXPECT_EQ(level.GetScore(), 12);
    // Without player settings the game's total counts as 0, which leaves the level's own 5, and
    // the lives read as 0.
    level.m_pPlayerSettings = nullptr;
    EXPECT_EQ(level.GetScore(), 5);
    EXPECT_EQ(level.GetLives(), 0);
}

TEST_F(HudTest, ResourcesLoadOnceAndReleaseWhole)
{
    const uint32_t made = recording->texturesCreated;
    // Pictures, icons and fonts that are already loaded are not made again. The count grows by one
    // for the bar frame.
    CHUD::LoadSprites();
    EXPECT_EQ(recording->texturesCreated, made + 1) << "only the bar frame again";
    // After unloading, the font sprites have no frame, and drawing with a message waiting must
    // produce no quads instead of using released textures.
    CHUD::UnloadResources();
    EXPECT_EQ(g_smallFont.GetSprite()->m_pFirstFrame, nullptr);
    SettlePanels();
    hud.ShowMessage("GONE");
    EXPECT_TRUE(Draw().empty()) << "nothing left to draw with";
    CHUD::LoadSprites();
    // The reloaded pictures get new texture ids, which are missing from the names SetUp recorded.
    // Quads named "?" therefore show that fresh textures are being drawn.
    EXPECT_FALSE(Named(Draw(), "?").empty());
}
} // namespace
