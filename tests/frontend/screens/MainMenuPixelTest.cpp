// The game set up headless on the real device and the generated data set, as the
// program runs it: it reaches the main menu and draws it.
#include "engine/core/FrameClock.h"
#include "engine/graphics/GraphicsLayer.h"
#include "frontend/app/TarnixApplicationManager.h"
#include "platform/render/CpuTexture.h"
#include "platform/render/HiddenWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
TEST(MainMenuPixelTest, TheGameReachesTheMainMenuAndDrawsIt)
{
    platform::HiddenWindow::KeepDriverLoaded();
    auto app = std::make_unique<CTarnixApplicationManager>(nullptr);
    app->Setup(800, 600, 32, "Morvane Studios: Z-Korvath Demo", false);
    ASSERT_EQ(app->GetState(), MainMenu);
    ASSERT_NE(app->m_pGraphics, nullptr);
    app->m_pGraphics->SetPacing(false);
    for (int i = 0; i < 5; ++i)
    {
        FrameClock().SetFrameTimeMs(16.0);
        app->OnFrame();
    }
    EXPECT_EQ(CMenu::GetActiveMenu(), &app->m_mainMenuScreen.m_mainMenu);

    std::unique_ptr<platform::IRenderTexture> copy;
    ASSERT_EQ(app->m_pGraphics->GetDevice()->CreateTexture(800, 600, 1, 0, platform::PixelFormat::A8R8G8B8,
                                                           platform::Pool::SystemMem, copy),
              platform::render_result::Ok);
    ASSERT_EQ(app->m_pGraphics->GetDevice()->GetFrontBuffer(*copy), platform::render_result::Ok);
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(static_cast<platform::CpuTexture*>(copy.get())->ReadArgb(pixels));
    ASSERT_EQ(pixels.size(), 800u * 600u);
    size_t lit = 0;
    for (const uint32_t pixel : pixels)
        if ((pixel & 0x00FFFFFFu) != 0)
            ++lit;
    // The star-gate picture covers the screen.
    EXPECT_GT(lit, pixels.size() / 2);
    // The New Game button differs from the picture round it: its plate is drawn over it.
    const auto at = [&](int x, int y)
    { return pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)]; };
    size_t differing = 0;
    for (int x = 310; x < 475; x += 5)
        if ((at(x, 222) & 0x00FFFFFFu) != (at(x, 190) & 0x00FFFFFFu))
            ++differing;
    EXPECT_GT(differing, 10u);
    copy.reset();
    app.reset();
}
} // namespace
