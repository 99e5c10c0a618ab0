// A frame of play on the real device with every element of the HUD showing, each
// picture in colours of its own: each element lands where it belongs, over the level.
#include "engine/app/ApplicationManager.h"
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "game/hud/GameFonts.h"
#include "game/hud/HUD.h"
#include "game/level/Level.h"
#include "game/objects/PlayerShipLink.h"
#include "game/player/PlayerSettings.h"
#include "game/player/PlayerShip.h"
#include "game/weapons/Weapon.h"
#include "platform/render/CpuTexture.h"
#include "platform/render/HiddenWindow.h"
#include "platform/window/Window.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/game/level/LevelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kClear = 0xFF000018;
constexpr uint32_t kTile = 0xFF808080; // the test map's solid tiles

// The level and then the HUD draw one frame, which is presented and copied from the front buffer
// into a plain pixel array. The checks read that array after the device and the level have gone.
TEST(HudPixelTest, EachElementLandsWhereItBelongsOverTheLevel)
{
    platform::HiddenWindow::KeepDriverLoaded();
    std::unique_ptr<platform::IWindow> window = platform::CreateSdlWindow();
    ASSERT_TRUE(window->InitSystem());
    ASSERT_TRUE(window->Create("hud pixels", 800, 600));
    testsupport::TempDir dir;
    std::vector<uint32_t> pixels;
    int32_t scoreWidth = 0;
    int32_t scoreHeight = 0;
    {
        CGraphicsLayer layer(window.get());
        layer.SetPacing(false);
        layer.InitWindowed(0, 0, 800, 600);
        CApplicationManager app(nullptr, true);
        ASSERT_TRUE(app.m_artPack.Open(hudtest::WriteHudPack(dir).c_str(), "rb"));
        CHUD::LoadSprites();

        // The level: solid tiles in the leftmost column, the ship in the open.
        CPlayerSettings settings;
        CLevel level;
        // The predicate is given pixel positions: x 20 is solid and x 400 is open. The column runs
        // under the main panel too, so the probe at (10, 20) can show that the panel covers it.
        ASSERT_TRUE(leveltest::LoadMap(level, dir, 16, 16, [](int32_t x, int32_t) { return x < 64; }));
        level.m_pPlayerSettings = &settings;
        // The score on show is 12000 + 345 = 12345, the same digits measured below, so the
        // measured width and height give the place its ink must take.
        settings.m_totalScore = 12000;
        level.m_levelScore = 345;
        g_hudFont.GetTextExtent("12345", &scoreWidth, &scoreHeight);
        CHUD hud;
        level.SetHud(&hud);
        auto* ship = new CPlayerShip;
        level.AddObject(ship, false);
        ship->m_x = 400.0f;
        ship->m_y = 300.0f;
        ship->m_health = 125; // half the hull bar
        ship->m_shield = 250; // the whole shield bar
        using WeaponList = IPlayerShipLink::WeaponList;
        // The ids 1, 3 and 5 differ so that the three icons have colours of their own;
        // IconColour(3), for one, is 0xFF800300. A swapped pair of icons would show up in the
        // probes.
        ship->SetCurrentWeapon(WeaponList::Primary, ship->AddWeapon(WeaponList::Primary, 1));
        ship->SetCurrentWeapon(WeaponList::Secondary, ship->AddWeapon(WeaponList::Secondary, 3));
        ship->SetCurrentWeapon(WeaponList::Item, ship->AddWeapon(WeaponList::Item, 5));
        ship->GetCurrentPrimary()->m_level = 2;
        ship->GetCurrentPrimary()->m_upgradeTimer = 125000.0f;
        ship->GetCurrentSecondary()->m_ammunition = 12;
        ship->GetCurrentItem()->m_ammunition = 3;

        hud.Init();
        // 500 updates of 10 ms make 5 seconds for the panels to settle. The two asserts after the
        // loop stop the test if they have not, since the positions probed later need the finished
        // layout.
        FrameClock().SetFrameTimeMs(10.0);
        hud.ShowInfoBar("Hatch", 480.0f, 120.0f);
        for (int32_t frame = 0; frame < 500; ++frame) // the panels and the bar in place
            hud.Update();
        ASSERT_EQ(hud.m_mainPanelOffset, 0.0f);
        ASSERT_EQ(hud.m_infoBarState, CHUD::kInfoBarShown);
        hud.ShowBossBar();
        // The bar is 400 pixels wide and ends before x 600, so a quarter is 100 pixels: red on x
        // 200-299, dark on 300-599.
        hud.SetBossHealth(25, 100); // a quarter
        hud.m_navigationTimer = 0.0f;
        ship->m_angle = 0.0f;            // facing down the screen
        hud.OnMouseMove(0, 100);         // the pointer 100 below the ship
        // Set after the mouse move, so the draw finds 3000 whatever the move did to the timer. No
        // update follows that could count it down.
        hud.m_navigationTimer = 3000.0f; // fully shown

        layer.Clear(true, false, kClear, 1.0f);
        ASSERT_TRUE(layer.BeginScene());
        // The level goes first, because what is drawn later covers what is already there; the
        // other way round the tiles would hide the panel's left side.
        level.Draw();
        hud.Draw();
        layer.EndScene();
        // The copy below is taken from the front buffer, which shows the frame only once it has
        // been presented.
        layer.Present();

        std::unique_ptr<platform::IRenderTexture> copy;
        ASSERT_EQ(layer.GetDevice()->CreateTexture(800, 600, 1, 0, platform::PixelFormat::A8R8G8B8,
                                                   platform::Pool::SystemMem, copy),
                  platform::render_result::Ok);
        ASSERT_EQ(layer.GetDevice()->GetFrontBuffer(*copy), platform::render_result::Ok);
        ASSERT_TRUE(static_cast<platform::CpuTexture*>(copy.get())->ReadArgb(pixels));
        // The objects and sprites go while the application and the device still exist. The level
        // also lets go of the HUD, which is declared after it and so destroyed first.
        leveltest::RemoveAllObjects(level);
        level.SetHud(nullptr);
        CHUD::UnloadResources();
    }
    ASSERT_EQ(pixels.size(), 800u * 600u);
    // Pixels are stored row by row, so (x, y) is at y * 800 + x. Nothing checks the range; callers
    // must stay within 800 x 600.
    const auto at = [&pixels](int32_t x, int32_t y)
    { return pixels[static_cast<size_t>(y) * 800 + x] | 0xFF000000; };
    // Many probes come as a pair, on an element's last pixel and just past it, so that a small
    // shift fails one of them. The primary's icon is probed at (642, 557) and (677, 592), the
    // opposite corners of its 36 x 36 picture.
    const struct
    {
        const char* what;
        int32_t x, y;
        uint32_t colour;
    } probes[] = {
        {"the level's tiles, where no HUD is", 20, 300, kTile},
        {"the open level", 400, 350, kClear},
        {"the main panel over the tiles", 10, 20, hudtest::kMainColour},
        {"the main panel's right edge, 2 pixels left of its picture", 253, 20, hudtest::kMainColour},
        {"beyond the main panel", 255, 20, kClear},
        {"the main panel's bottom row", 100, 192, hudtest::kMainColour},
        {"below the main panel", 100, 194, kClear},
        {"the hull bar's start", 42, 97, hudtest::kHealthColour},
        {"the hull bar's end at half health", 104, 110, hudtest::kHealthColour},
        {"past the hull bar", 105, 104, hudtest::kMainColour},
        {"the shield bar's start", 34, 62, hudtest::kShieldColour},
        {"the shield bar's end at full shield", 161, 75, hudtest::kShieldColour},
        {"past the shield bar", 162, 70, hudtest::kMainColour},
        {"the score panel's left edge", 625, 30, hudtest::kScoreColour},
        {"left of the score panel", 624, 30, kClear},
        {"the score panel's bottom row", 700, 33, hudtest::kScoreColour},
        {"below the score panel", 700, 34, kClear},
        {"the weapons panel's corner", 620, 480, hudtest::kWeaponsColour},
        {"the weapons panel's last pixel", 799, 598, hudtest::kWeaponsColour},
        {"left of the weapons panel", 619, 590, kClear},
        {"the primary's icon", 642, 557, hudtest::IconColour(1)},
        {"the primary's icon's far corner", 677, 592, hudtest::IconColour(1)},
        {"the secondary's icon", 720, 580, hudtest::IconColour(3)},
        {"the item's icon", 770, 575, hudtest::IconColour(5)},
        {"below the weapons panel, 119 rows", 700, 599, kClear},
        {"the info bar's first third", 5, 475, hudtest::kInfoColours[0]},
        {"the info bar's middle third", 200, 599, hudtest::kInfoColours[1]},
        {"the info bar's last third", 383, 472, hudtest::kInfoColours[2]},
        {"above the info bar", 200, 471, kClear},
        {"right of the info bar", 384, 500, kClear},
        {"the arrow's tip, on the point", 480, 121, hudtest::kArrowColour},
        {"the navigation pointer, 100 below the ship", 400, 400, hudtest::kPointerColour},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(at(probe.x, probe.y), probe.colour) << probe.what << " at " << probe.x << ", " << probe.y
                                                      << std::hex << ": 0x" << at(probe.x, probe.y);

    // The boss bar: a quarter red (blended over the level), the rest shaded.
    const uint32_t red = at(280, 40);
    EXPECT_GT((red >> 16) & 0xFF, 0xC0u) << std::hex << red;
    EXPECT_LT(red & 0xFF, 0x20u) << std::hex << red;
    EXPECT_EQ((at(299, 49) >> 16) & 0xFF, (red >> 16) & 0xFF) << "the red quarter ends at 300";
    EXPECT_LT((at(300, 40) >> 16) & 0xFF, 0x10u) << "the rest is dark";
    EXPECT_EQ(at(599, 49), at(300, 40));
    EXPECT_EQ(at(600, 40), kClear) << "400 pixels in all";
    EXPECT_EQ(at(280, 29), kClear);
    EXPECT_EQ(at(280, 50), kClear);

    // The score's white ink ends at x 720 on the score panel, from y 13.
    int32_t left = 800, top = 600, right = -1, bottom = -1;
    // The scan stays inside the score panel, so white text elsewhere is not counted. Should no
    // white pixel turn up, left stays 800 and right -1, and the comparisons fail.
    for (int32_t y = 0; y < 34; ++y)
        for (int32_t x = 625; x < 779; ++x)
            if (at(x, y) == 0xFFFFFFFF)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_EQ(left, 720 - scoreWidth);
    // The measured width includes the spacing after the last digit, so the ink stops that much
    // short of 720; with a spacing of 1 the last white column would be 718.
    EXPECT_EQ(right, 720 - g_hudFont.GetSpacing() - 1);
    EXPECT_EQ(top, 13);
    EXPECT_EQ(bottom, 13 + scoreHeight - 1);

    // The upgrade clock's box darkens the weapons panel, with the time on it.
    const uint32_t box = at(627, 521);
    EXPECT_NE(box, hudtest::kWeaponsColour);
    EXPECT_LT(box & 0xFF, hudtest::kWeaponsColour & 0xFF) << std::hex << box;
    EXPECT_EQ(at(624, 521), hudtest::kWeaponsColour);
    EXPECT_EQ(at(662, 532), hudtest::kWeaponsColour) << "the box is 37 x 14";
}
} // namespace
