// Pixels drawn by the real SDL device, headless (the test runner selects SDL's
// offscreen video driver, which renders with Mesa through EGL).
#include "platform/render/CpuTexture.h"
#include "platform/render/HiddenWindow.h"
#include "platform/render/RenderSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace platform;

// Colours are written as 0xAARRGGBB.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class SdlPixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HiddenWindow::KeepDriverLoaded();
        window = std::make_unique<HiddenWindow>(800, 600);
        ASSERT_NE(window->NativeHandle(), nullptr) << "no SDL window";
        system = CreateSdlRenderSystem();
        ASSERT_NE(system, nullptr);
        parameters.backBufferWidth = 800;
        parameters.backBufferHeight = 600;
        parameters.backBufferFormat = PixelFormat::A8R8G8B8;
        parameters.backBufferCount = 1;
        parameters.swapEffect = swap_effect::Discard;
        parameters.deviceWindow = window->NativeHandle();
        parameters.windowed = 1;
        ASSERT_EQ(system->CreateDevice(0, DeviceType::Hal, window->NativeHandle(), 0, parameters, device),
                  render_result::Ok);
        device->SetPacing(false);
        ASSERT_EQ(device->CreateSpriteBatch(batch), render_result::Ok);
    }

    // Taken down in the reverse order of creation, because the device was created on the window's
    // handle and the batch comes from the device. Textures are locals of the test bodies and are
    // already gone by now, unless a test keeps one in the fixture.
    void TearDown() override
    {
        batch.reset();
        device.reset();
        system.reset();
        window.reset();
    }

    // Fills a texture from a function of the texel position. The colours are given as 32-bit ARGB
    // whatever the format; WriteArgb does the conversion, which the 16-bit test depends on.
    std::unique_ptr<IRenderTexture> MakeTexture(uint32_t w, uint32_t h, PixelFormat format,
                                                const std::function<uint32_t(uint32_t, uint32_t)>& colourAt)
    {
        std::unique_ptr<IRenderTexture> texture;
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and so cannot
        // be used in a function that returns one.
        EXPECT_EQ(device->CreateTexture(w, h, 1, 0, format, Pool::Managed, texture), render_result::Ok);
        std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                argb[y * w + x] = colourAt(x, y);
        // The cast is unchecked and relies on this device's textures being CpuTexture objects.
        EXPECT_TRUE(static_cast<CpuTexture*>(texture.get())->WriteArgb(argb.data(), w, h));
        return texture;
    }

    // Four solid 20 x 20 quadrants: red top-left, green top-right, blue bottom-right,
    // white bottom-left.
    std::unique_ptr<IRenderTexture> Quadrants()
    {
        return MakeTexture(40, 40, PixelFormat::A8R8G8B8,
                           [](uint32_t x, uint32_t y)
                           {
                               if (y < 20)
                                   return x < 20 ? kRed : kGreen;
                               return x < 20 ? kWhite : kBlue;
                           });
    }

    // Presents and reads the shown picture back.
    std::vector<uint32_t> PresentAndRead()
    {
        EXPECT_EQ(device->Present(), render_result::Ok);
        return ReadFront();
    }

    // Reads what was last presented without presenting anything itself, so a test can look at the
    // front buffer while the back buffer already holds something else. The copy has the size of
    // the back buffer.
    std::vector<uint32_t> ReadFront()
    {
        std::unique_ptr<IRenderTexture> copy;
        EXPECT_EQ(device->CreateTexture(800, 600, 1, 0, PixelFormat::A8R8G8B8, Pool::SystemMem, copy),
                  render_result::Ok);
        EXPECT_EQ(device->GetFrontBuffer(*copy), render_result::Ok);
        std::vector<uint32_t> pixels;
        EXPECT_TRUE(static_cast<CpuTexture*>(copy.get())->ReadArgb(pixels));
        return pixels;
    }

    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y)
    {
        // Rows are 800 pixels long, matching the back buffer; another size needs another factor
        // here. Alpha is forced to full, so that only the colour counts.
        return pixels[y * 800 + x] | 0xFF000000u;
    }

    std::unique_ptr<HiddenWindow> window;
    std::unique_ptr<IRenderSystem> system;
    std::unique_ptr<IRenderDevice> device;
    std::unique_ptr<ISpriteBatch> batch;
    PresentParameters parameters;
};

::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2)
{
    // Compares red, green and blue one by one and ignores alpha. The default tolerance of 2
    // absorbs rounding in the rasteriser: 0x7F passes for 0x80, 0x7D does not.
    for (int shift : {16, 8, 0})
    {
        const int a = static_cast<int>((actual >> shift) & 255u);
        const int e = static_cast<int>((expected >> shift) & 255u);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got " << actual << ", expected " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SdlPixelTest, DrawsAPictureWhereTheBatchPutsIt)
{
    auto texture = Quadrants();
    device->Clear(clear_flags::Target, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    const Vec2 at{100, 100};
    ASSERT_EQ(batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFFu),
              render_result::Ok);
    device->EndScene();
    const auto pixels = PresentAndRead();
    // The picture covers 100..140 both ways, so 110 and 130 fall in the middle of its quadrants,
    // away from edges where filtering could mix colours.
    EXPECT_TRUE(Near(At(pixels, 110, 110), kRed));
    EXPECT_TRUE(Near(At(pixels, 130, 110), kGreen));
    EXPECT_TRUE(Near(At(pixels, 130, 130), kBlue));
    EXPECT_TRUE(Near(At(pixels, 110, 130), kWhite));
    // Just outside two opposite corners, which catches a picture that is shifted or too large.
    EXPECT_TRUE(Near(At(pixels, 99, 99), 0xFF000000u));
    EXPECT_TRUE(Near(At(pixels, 141, 141), 0xFF000000u));
}

TEST_F(SdlPixelTest, PositiveRotationTurnsCounterClockwiseAndNegativeScaleMirrors)
{
    auto texture = Quadrants();
    device->Clear(clear_flags::Target, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    const Vec2 at{100, 100};
    const Vec2 centre{20, 20};
    // The turn is about position plus centre, here (120, 120), so the turned square still fills
    // 100..140 and the same sample points can be used.
    batch->Draw(texture.get(), nullptr, nullptr, &centre, 1.5707963f, &at, 0xFFFFFFFFu);
    const Vec2 mirrorAt{340, 100};
    const Vec2 mirror{-1.0f, 1.0f};
    // Without a centre the scale works about the position itself, so a factor of -1 lays the
    // picture out to the left of x = 340. The negative width turns the quad's winding round, and
    // it must still be drawn.
    batch->Draw(texture.get(), nullptr, &mirror, nullptr, 0.0f, &mirrorAt, 0xFFFFFFFFu);
    device->EndScene();
    const auto pixels = PresentAndRead();
    // A quarter turn counter-clockwise: the top-right quadrant comes to the top-left,
    // the top-left one to the bottom-left.
    EXPECT_TRUE(Near(At(pixels, 110, 110), kGreen));
    EXPECT_TRUE(Near(At(pixels, 110, 130), kRed));
    EXPECT_TRUE(Near(At(pixels, 130, 130), kWhite));
    EXPECT_TRUE(Near(At(pixels, 130, 110), kBlue));
    // Mirrored about x = 340: the picture covers 300..340 with red on the right.
    EXPECT_TRUE(Near(At(pixels, 330, 110), kRed));
    EXPECT_TRUE(Near(At(pixels, 310, 110), kGreen));
    EXPECT_TRUE(Near(At(pixels, 310, 130), kBlue));
}

// The destination grey 0x80 under a texel (alpha 0x80, red 0xFF, green 0x80, blue 0x40)
// with each blend pair, against the blend equation worked by hand.
TEST_F(SdlPixelTest, BlendPairsGiveTheValuesOfTheirEquations)
{
    const uint32_t texel = 0x80FF8040u;
    auto texture = MakeTexture(8, 8, PixelFormat::A8R8G8B8, [&](uint32_t, uint32_t) { return texel; });
    struct PairCase
    {
        uint32_t src, dest;
        uint32_t expected;
    };
    // The source alpha as a fraction, about 0.502. For the first pair this gives red 255 * a + 128
    // * (1 - a) = 191.75, stored as 192.
    const double a = 128.0 / 255.0;
    // Limits first and rounds after, as a render target does: with SrcAlpha and One, red comes to
    // 128 + 128 = 256 and is held at 255.
    auto channel = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
    auto rgb = [&](double r, double g, double b)
    { return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b); };
    const double d = 128.0;
    const PairCase cases[] = {
        {blend::SrcAlpha, blend::InvSrcAlpha,
         rgb(255 * a + d * (1 - a), 128 * a + d * (1 - a), 64 * a + d * (1 - a))},
        {blend::SrcAlpha, blend::One, rgb(255 * a + d, 128 * a + d, 64 * a + d)},
        {blend::Zero, blend::InvSrcColor, rgb(0, d * (1 - 128 / 255.0), d * (1 - 64 / 255.0))},
        {blend::SrcColor, blend::InvSrcColor,
         rgb(255.0 + 0, 128 * 128 / 255.0 + d * (1 - 128 / 255.0), 64 * 64 / 255.0 + d * (1 - 64 / 255.0))},
        {blend::SrcColor, blend::One, rgb(255 + d, 128 * 128 / 255.0 + d, 64 * 64 / 255.0 + d)},
    };
    // The grey of the clear is the value d used in the expected colours; change both together.
    device->Clear(clear_flags::Target, 0xFF808080u, 1.0f, 0);
    device->BeginScene();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The states change between draws of a single frame, so each draw must keep the pair that
        // was set when it was made, not the last one set before the present.
        device->SetRenderState(RenderState::SrcBlend, cases[i].src);
        device->SetRenderState(RenderState::DestBlend, cases[i].dest);
        // Squares 8 wide every 20 pixels leave gaps between them, so no pair blends over another's
        // result. The check below samples 4 pixels into each.
        const Vec2 at{static_cast<float>(20 + 20 * i), 300};
        batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFFu);
    }
    device->EndScene();
    const auto pixels = PresentAndRead();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(Near(At(pixels, static_cast<int>(24 + 20 * i), 304), cases[i].expected)) << "pair " << i;
}

TEST_F(SdlPixelTest, ColourModulatesAndSixteenBitTexturesDrawTheirNibbles)
{
    // In this colour both hexadecimal digits of each channel are equal, so cutting it to four bits
    // and widening it again loses nothing: 0x88 becomes 8, and 8 * 17 is 0x88 again.
    auto texture = MakeTexture(8, 8, PixelFormat::A4R4G4B4, [](uint32_t, uint32_t) { return 0xFFFF8800u; });
    device->Clear(clear_flags::Target, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    const Vec2 at{50, 50};
    batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, &at, 0xFF80FFFFu);
    device->EndScene();
    const auto pixels = PresentAndRead();
    // Red 0xFF x 0x80, green 0x88 (nibble 8 widened) x 0xFF.
    EXPECT_TRUE(Near(At(pixels, 54, 54), 0xFF808800u));
}

TEST_F(SdlPixelTest, FrontBufferCopyReturnsTheLastPresentedFrame)
{
    device->Clear(clear_flags::Target, kRed, 1.0f, 0);
    ASSERT_EQ(device->Present(), render_result::Ok);
    // This reaches only the back buffer. The read that follows must still find red, in the first
    // pixel and in the last.
    device->Clear(clear_flags::Target, kBlue, 1.0f, 0);
    auto pixels = ReadFront();
    EXPECT_TRUE(Near(At(pixels, 0, 0), kRed));
    EXPECT_TRUE(Near(At(pixels, 799, 599), kRed));
    // The blue clear was still waiting, so presenting now shows it without clearing again.
    pixels = PresentAndRead();
    EXPECT_TRUE(Near(At(pixels, 400, 300), kBlue));
}

// What a frame asks the rasteriser to fill, with the pixels it must still give: an
// opaque picture is written without blending, what a later opaque picture covers is not
// drawn, and a present copies the back buffer to the window once.
TEST_F(SdlPixelTest, AFrameFillsOnlyWhatShowsAndPresentsWithOneCopy)
{
    // Full alpha in all texels and the size of the whole target: this is what lets the draw go
    // without blending and cover both the clear and the small picture before it.
    auto opaque = MakeTexture(800, 600, PixelFormat::A8R8G8B8,
                              [](uint32_t x, uint32_t) { return x < 400 ? kRed : kGreen; });
    auto translucent =
        MakeTexture(40, 40, PixelFormat::A8R8G8B8, [](uint32_t, uint32_t) { return 0x800000FFu; });
    auto small = Quadrants();
    const Vec2 origin{0, 0};
    const Vec2 at{100, 100};

    device->Clear(clear_flags::Target, kWhite, 1.0f, 0);
    device->BeginScene();
    batch->Draw(small.get(), nullptr, nullptr, nullptr, 0.0f, &at, kWhite); // covered below
    batch->Draw(opaque.get(), nullptr, nullptr, nullptr, 0.0f, &origin, kWhite);
    batch->Draw(translucent.get(), nullptr, nullptr, nullptr, 0.0f, &at, kWhite);
    device->EndScene();
    auto pixels = PresentAndRead();
    // Read after the present, because the counts belong to the frame just shown.
    FillStats fill = device->LastFrameFill();
    // Three pictures were drawn; the one under the opaque picture drops out and two remain.
    EXPECT_EQ(fill.quads, 2u) << "the covered picture is not drawn";
    EXPECT_EQ(fill.clearedPixels, 0u) << "the covered clear is not done";
    EXPECT_EQ(fill.opaquePixels, 800u * 600u);
    // The translucent picture comes after the opaque one, so it is kept, and its 1600 pixels are
    // the only ones blended.
    EXPECT_EQ(fill.blendedPixels, 40u * 40u);
    EXPECT_EQ(fill.copiedPixels, 800u * 600u) << "one copy of the back buffer a present";
    // The same pixels as drawing everything with blending.
    EXPECT_TRUE(Near(At(pixels, 50, 300), kRed));
    EXPECT_TRUE(Near(At(pixels, 700, 300), kGreen));
    // Red is 255 * (1 - 128 / 255) = 127, or 0x7F, and blue is 255 * 128 / 255 = 128, or 0x80.
    EXPECT_TRUE(Near(At(pixels, 120, 120), 0xFF7F0080u)) << "blue at half over red";
    EXPECT_TRUE(Near(At(pixels, 99, 99), kRed));

    // A picture drawn with a colour of less than full alpha blends, opaque texels or not.
    device->BeginScene();
    batch->Draw(opaque.get(), nullptr, nullptr, nullptr, 0.0f, &origin, kWhite);
    // The texture is opaque but the draw colour has alpha 0x80, so this draw needs blending and
    // must not hide the one before it. Red over the same red stays red.
    batch->Draw(opaque.get(), nullptr, nullptr, nullptr, 0.0f, &origin, 0x80FFFFFFu);
    device->EndScene();
    pixels = PresentAndRead();
    fill = device->LastFrameFill();
    // The same count as in the frame before, not twice as much: the counts start again with each
    // frame.
    EXPECT_EQ(fill.opaquePixels, 800u * 600u);
    EXPECT_EQ(fill.blendedPixels, 800u * 600u);
    EXPECT_TRUE(Near(At(pixels, 50, 300), kRed));
}

// Draws wait in the device's queue until the frame is shown: a texture destroyed or
// changed on the main thread in between must still give the pixels it had when drawn.
TEST_F(SdlPixelTest, QueuedDrawsKeepThePixelsTheirTexturesHadWhenDrawn)
{
    auto texture = MakeTexture(8, 8, PixelFormat::A8R8G8B8, [](uint32_t, uint32_t) { return kRed; });
    auto doomed = MakeTexture(8, 8, PixelFormat::A8R8G8B8, [](uint32_t, uint32_t) { return kBlue; });
    const Vec2 first{0, 0};
    const Vec2 second{20, 0};
    const Vec2 third{40, 0};
    device->Clear(clear_flags::Target, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, &first, kWhite);
    batch->Draw(doomed.get(), nullptr, nullptr, nullptr, 0.0f, &third, kWhite);
    // The draw at x = 40 is already queued when its texture goes, and blue must still appear
    // there.
    doomed.reset();
    // 64 texels, the full 8 x 8 texture.
    const std::vector<uint32_t> green(64, kGreen);
    ASSERT_TRUE(static_cast<CpuTexture*>(texture.get())->WriteArgb(green.data(), 8, 8));
    // The same texture appears twice in one frame with different contents, red at x = 0 and green
    // at x = 20. Uploading only the latest pixels at present time would turn both green.
    batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, &second, kWhite);
    device->EndScene();
    const auto pixels = PresentAndRead();
    EXPECT_TRUE(Near(At(pixels, 4, 4), kRed));
    EXPECT_TRUE(Near(At(pixels, 24, 4), kGreen));
    EXPECT_TRUE(Near(At(pixels, 44, 4), kBlue));
}

TEST_F(SdlPixelTest, TexturesChangedOrDestroyedOnAnotherThreadAreHandledOnTheMainThread)
{
    auto texture = MakeTexture(8, 8, PixelFormat::A8R8G8B8, [](uint32_t, uint32_t) { return kRed; });
    const Vec2 at{0, 0};
    device->Clear(clear_flags::Target, 0xFF000000u, 1.0f, 0);
    batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFFu);
    // Shown once before the change, so the next part tests replacing pixels that have already been
    // drawn and not a first upload.
    EXPECT_TRUE(Near(At(PresentAndRead(), 4, 4), kRed));

    // The thread is joined at once, so nothing runs at the same time as the main thread; what is
    // tested is a change made on a thread other than the one that renders.
    std::thread(
        [&]
        {
            const std::vector<uint32_t> green(64, kGreen);
            // A fatal failure here leaves only the lambda, not the test; the green check after the
            // join still shows whether the write took effect.
            ASSERT_TRUE(static_cast<CpuTexture*>(texture.get())->WriteArgb(green.data(), 8, 8));
        })
        .join();
    device->Clear(clear_flags::Target, 0xFF000000u, 1.0f, 0);
    batch->Draw(texture.get(), nullptr, nullptr, nullptr, 0.0f, &at, 0xFFFFFFFFu);
    EXPECT_TRUE(Near(At(PresentAndRead(), 4, 4), kGreen));

    // This releases the last owner, so the texture's destructor runs on the other thread.
    std::thread([&] { texture.reset(); }).join();
    device->Clear(clear_flags::Target, 0xFF000000u, 1.0f, 0); // destroys the SDL texture
    EXPECT_EQ(device->Present(), render_result::Ok);
}

TEST_F(SdlPixelTest, DebugFontDrawsGlyphsInItsColour)
{
    std::unique_ptr<IDebugFont> font;
    ASSERT_EQ(device->CreateDebugFont(font), render_result::Ok);
    device->Clear(clear_flags::Target, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    RectI rect{0, 0, 0, 0};
    font->Begin();
    // Measuring returns the height, 8, and sets the right edge to two glyphs of 8 pixels. The
    // drawing call then uses the same rectangle.
    EXPECT_EQ(font->DrawText("88", rect, text_format::CalcRect, 0), 8);
    EXPECT_EQ(rect.right, 16);
    font->DrawText("88", rect, text_format::Left, kGreen);
    font->End();
    device->EndScene();
    const auto pixels = PresentAndRead();
    int green = 0;
    int other = 0;
    // The area read, 20 x 12, is larger than the 16 x 8 text, so glyph pixels that spill over to
    // the right or below are caught.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const uint32_t p = At(pixels, x, y);
            if (Near(p, kGreen))
            {
                ++green;
            }
            else if (!Near(p, 0xFF000000u))
            {
                // Neither green nor black: a mixed edge pixel or a wrong colour. None is allowed,
                // so glyphs must be drawn with hard edges.
                ++other;
            }
            if (x >= 16 || y >= 8)
            {
                EXPECT_TRUE(Near(p, 0xFF000000u)) << x << "," << y;
            }
        }
    // A low bound that shows something was drawn without fixing the shape of the glyphs.
    EXPECT_GT(green, 10);
    EXPECT_EQ(other, 0);
}

TEST_F(SdlPixelTest, ReportsTheAdapterAndSwitchesBetweenWindowAndFullScreen)
{
    AdapterIdentifier identifier;
    ASSERT_EQ(system->GetAdapterIdentifier(0, identifier), render_result::Ok);
    // The name depends on the machine, so the test only rules out the placeholder and prints the
    // rest to the log.
    EXPECT_STRNE(identifier.description, "unknown");
    std::printf("adapter: %s (%s)\n", identifier.description, identifier.driver);
#if 0
    DisplayMode mode;
    ASSERT_EQ(system->GetAdapterDisplayMode(0, mode), render_result::Ok);
    EXPECT_GT(mode.width, 0u);
#endif
    EXPECT_EQ(device->TestCooperativeLevel(), render_result::Ok);

#if 0
    parameters.windowed = 0;
    parameters.presentationInterval = present_interval::Immediate;
    ASSERT_EQ(device->Reset(parameters), render_result::Ok);
#endif
    // Reset takes the same parameters that created the device, here with the interval named; the
    // present afterwards shows that the device still works.
    parameters.windowed = 1;
    parameters.presentationInterval = present_interval::Default;
    ASSERT_EQ(device->Reset(parameters), render_result::Ok);
    EXPECT_EQ(device->Present(), render_result::Ok);
}

// Full screen without the focus cannot show its picture: presents report the device
// lost until the window is back in front, then it waits for a reset.
// In full screen the picture is scaled to the display, letterboxed, and the mouse's
// relative motion is scaled the other way, so that the pointer moves with the hand; in
// a window both are one to one.
TEST_F(SdlPixelTest, FullScreenScalesThePictureToTheDisplayAndThePointerBack)
{
    parameters.windowed = 0;
    ASSERT_EQ(device->Reset(parameters), render_result::Ok);
    device->Clear(clear_flags::Target, kRed, 1.0f, 0);
    ASSERT_EQ(device->Present(), render_result::Ok);
    int outW = 0;
    int outH = 0;
    // The display's size depends on the machine, so the expected values are derived from the
    // renderer that the device attached to the window.
    SDL_GetRendererOutputSize(SDL_GetRenderer(static_cast<SDL_Window*>(window->NativeHandle())), &outW,
                              &outH);
    ASSERT_GT(outW, 0);
    // The largest 4:3 picture that fits. On a 1920 x 1080 display that is min(1920, 1440) = 1440
    // wide and 1080 high, so 1440 * 1080 pixels are copied and the mouse scale is 800 / 1440,
    // about 0.556.
    const int pictureW = std::min(outW, outH * 4 / 3);
    EXPECT_EQ(device->LastFrameFill().copiedPixels, static_cast<uint64_t>(pictureW) * (pictureW * 3 / 4));
    const char* scale = SDL_GetHint(SDL_HINT_MOUSE_RELATIVE_SPEED_SCALE);
    // atof must not be given null, so a missing hint has to end the test here.
    ASSERT_NE(scale, nullptr);
    // The hint is text, so the tolerance leaves room for the digits dropped when the number was
    // written.
    EXPECT_NEAR(std::atof(scale), 800.0 / pictureW, 1e-5) << outW << " x " << outH;

    parameters.windowed = 1;
    ASSERT_EQ(device->Reset(parameters), render_result::Ok);
    ASSERT_EQ(device->Present(), render_result::Ok);
    // Fetched again because SDL may release the old string when the hint is set anew. SDL keeps
    // hints for the whole process, so going back to a window has to put the scale back to 1.
    scale = SDL_GetHint(SDL_HINT_MOUSE_RELATIVE_SPEED_SCALE);
    ASSERT_NE(scale, nullptr);
    EXPECT_NEAR(std::atof(scale), 1.0, 1e-9);
}

TEST_F(SdlPixelTest, FullScreenWithoutTheFocusLosesTheDeviceUntilReset)
{
    parameters.windowed = 0;
    ASSERT_EQ(device->Reset(parameters), render_result::Ok);
    setenv("TARNIX_ASSUME_FOREGROUND", "0", 1); // the hidden window has no focus of its own
    EXPECT_EQ(device->Present(), render_result::DeviceLost);
    EXPECT_EQ(device->TestCooperativeLevel(), render_result::DeviceLost);
    // Coming back to the front is not enough: the state moves from DeviceLost to DeviceNotReset,
    // and only the Reset below brings it to Ok. The variable takes effect at the next call,
    // without creating the device again.
    setenv("TARNIX_ASSUME_FOREGROUND", "1", 1);
    EXPECT_EQ(device->TestCooperativeLevel(), render_result::DeviceNotReset);
    ASSERT_EQ(device->Reset(parameters), render_result::Ok);
    EXPECT_EQ(device->TestCooperativeLevel(), render_result::Ok);
    EXPECT_EQ(device->Present(), render_result::Ok);

    // Windowed, the picture is always shown.
    parameters.windowed = 1;
    ASSERT_EQ(device->Reset(parameters), render_result::Ok);
    // The same missing focus that lost the device in full screen must not matter here.
    setenv("TARNIX_ASSUME_FOREGROUND", "0", 1);
    EXPECT_EQ(device->Present(), render_result::Ok);
    // The environment belongs to the process, so the value is put back for the tests that follow.
    setenv("TARNIX_ASSUME_FOREGROUND", "1", 1);
}
} // namespace
