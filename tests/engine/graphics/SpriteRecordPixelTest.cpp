// A sprite record written by the art-pack writer, read through the art pack and drawn by
// the graphics layer on the real device, headless: place, rotation, mirror, colour and
// blend, read back from the presented picture.
#include "engine/core/GameLog.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/graphics/MVNISpritePack.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/SharedSpriteBatch.h"
#include "engine/graphics/Sprite.h"
#include "platform/render/CpuTexture.h"
#include "platform/render/HiddenWindow.h"
#include "platform/window/Window.h"
#include "tests/support/TempDir.h"
#include "tools/ArtPackWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using namespace platform;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Builds a one-picture frame by asking colourAt for each pixel, row by row from the top, so argb[y
// * w + x] is the pixel at (x, y). The alpha map is switched on, so the alpha byte of each colour
// counts. colourAt is a plain function pointer, which means a lambda passed here must not capture
// anything.
tools::ArtFrame Frame(const char* name, uint32_t w, uint32_t h, uint32_t (*colourAt)(uint32_t, uint32_t))
{
    tools::ArtFrame frame;
    frame.texture.name = name;
    frame.texture.width = w;
    frame.texture.height = h;
    frame.texture.alphaMap = true;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            frame.texture.argb.push_back(colourAt(x, y));
    return frame;
}

class SpriteRecordPixelTest : public ::testing::Test
{
protected:
    // The layer keeps working with the raw window pointer it is given, so the window is made
    // first. An ASSERT that fails here skips the test body, but TearDown still runs, perhaps with
    // no layer made yet.
    void SetUp() override
    {
        HiddenWindow::KeepDriverLoaded();
        window = CreateSdlWindow();
        ASSERT_TRUE(window->InitSystem());
        ASSERT_TRUE(window->Create("pixels", 800, 600));
        layer = std::make_unique<CGraphicsLayer>(window.get());
        layer->SetPacing(false);
        layer->InitWindowed(0, 0, 800, 600);

        tools::ArtPackWriter writer;
        tools::ArtSprite quadrants;
        quadrants.entryName = "Test\\Sprites\\Quadrants";
        quadrants.frames.push_back(Frame("quadrants", 40, 40,
                                         [](uint32_t x, uint32_t y)
                                         {
                                             // Four different colours, red and green above white
                                             // and blue, so that a turn, a mirror and an unchanged
                                             // draw each leave a different arrangement.
                                             if (y < 20)
                                                 return x < 20 ? kRed : kGreen;
                                             return x < 20 ? kWhite : kBlue;
                                         }));
        tools::ArtSprite glow;
        glow.entryName = "Test\\Sprites\\Glow";
        // Half-transparent orange: alpha 128, red 255, green 128, blue 64. The blend sums at the
        // end of the first test use these numbers.
        glow.frames.push_back(Frame("glow", 8, 8, [](uint32_t, uint32_t) { return 0x80FF8040u; }));
        ASSERT_TRUE(writer.Add(quadrants));
        ASSERT_TRUE(writer.Add(glow));
        ASSERT_TRUE(writer.Write(dir.File("art.mvt")));
        ASSERT_TRUE(pack.Open(dir.File("art.mvt").c_str(), "rb"));
    }

    void TearDown() override
    {
        // The layer was built on the window's raw pointer, so it has to go before the window.
        pack.Close();
        layer.reset();
        window.reset();
    }

    // A sprite read with its textures made on the device.
    void ReadSprite(const char* name, CMVSprite& sprite)
    {
        // The entries are stored under full paths such as Test\Sprites\Glow, while the tests ask
        // for "GLOW" or "quadrants": the last part of the path is enough and case does not matter.
        // A failed ASSERT only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(pack.SeekToEntry(pack.Lookup(name)));
        ASSERT_TRUE(sprite.Read(pack, true, -1, -1));
        ASSERT_NE(sprite.m_pFirstFrame, nullptr);
    }

    // Null scaling and centre mean natural size and no pivot. The position comes by value so that
    // call sites can write it in braces and its address can still be handed on.
    void Draw(const CTexture& texture, const Vec2* scaling, const Vec2* centre, float rotation, Vec2 at,
              uint32_t colour)
    {
        ISpriteBatch* batch = AcquireSharedSpriteBatch(110);
        ASSERT_NE(batch, nullptr);
        ASSERT_EQ(batch->Draw(texture.GetDeviceTexture(), nullptr, scaling, centre, rotation, &at, colour),
                  render_result::Ok);
    }

    // Presents first, because the picture is read from the front buffer and not from the back
    // buffer. The checks are EXPECTs since ASSERT cannot be used in a function that returns a
    // value.
    std::vector<uint32_t> PresentAndRead()
    {
        layer->Present();
        EXPECT_FALSE(layer->m_deviceLost);
        std::unique_ptr<IRenderTexture> copy;
        EXPECT_EQ(
            layer->GetDevice()->CreateTexture(800, 600, 1, 0, PixelFormat::A8R8G8B8, Pool::SystemMem, copy),
            render_result::Ok);
        EXPECT_EQ(layer->GetDevice()->GetFrontBuffer(*copy), render_result::Ok);
        std::vector<uint32_t> pixels;
        // The cast is unchecked: it relies on the device making its system memory textures as
        // CpuTexture.
        EXPECT_TRUE(static_cast<CpuTexture*>(copy.get())->ReadArgb(pixels));
        return pixels;
    }

    // Compares red, green and blue with a tolerance of 2 each and leaves alpha out, so an expected
    // 0x80 accepts 0x7E to 0x82. The index assumes rows of 800 pixels: (110, 110) is element
    // 88110. The point must lie inside the picture.
    static ::testing::AssertionResult Near(const std::vector<uint32_t>& pixels, int x, int y,
                                           uint32_t expected)
    {
        const uint32_t actual = pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
        for (int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((actual >> shift) & 255u) -
                         static_cast<int>((expected >> shift) & 255u)) > 2)
                return ::testing::AssertionFailure()
                       << std::hex << "(" << std::dec << x << "," << y << ") is " << std::hex << actual
                       << ", expected " << expected;
        return ::testing::AssertionSuccess();
    }

    // Declared first because the log's path comes from it, and destroyed last, after the log and
    // the pack whose files lie in it.
    testsupport::TempDir dir;
    CGameLog log{dir.File("GameLog.txt").c_str()};
    std::unique_ptr<IWindow> window;
    std::unique_ptr<CGraphicsLayer> layer;
    MVNISpritePack pack{true};
};

TEST_F(SpriteRecordPixelTest, DrawsAtItsPlaceTurnedMirroredTintedAndBlended)
{
    CMVSprite quadrantSprite;
    CMVSprite glowSprite;
    ASSERT_NO_FATAL_FAILURE(ReadSprite("quadrants", quadrantSprite));
    ASSERT_NO_FATAL_FAILURE(ReadSprite("GLOW", glowSprite));
    const CSprite& quadrants = *quadrantSprite.m_pFirstFrame;
    const CSprite& glow = *glowSprite.m_pFirstFrame;

    layer->Clear(true, false, 0xFF808080u, 1.0f);
    ASSERT_TRUE(layer->BeginScene());
    // As stored, at (100, 100).
    Draw(quadrants, nullptr, nullptr, 0.0f, {100, 100}, 0xFFFFFFFFu);
    // A quarter turn about its middle, at (200, 100): counter-clockwise.
    const Vec2 middle{20, 20};
    Draw(quadrants, nullptr, &middle, 1.5707963f, {200, 100}, 0xFFFFFFFFu);
    // Mirrored left to right about x = 340.
    const Vec2 mirror{-1.0f, 1.0f};
    // Scaling x by -1 sends column x of the sprite to 340 - x, so the picture covers 300 to 340
    // and its red left half ends up on the right.
    Draw(quadrants, &mirror, nullptr, 0.0f, {340, 100}, 0xFFFFFFFFu);
    // Tinted: red halved, blue gone.
    Draw(quadrants, nullptr, nullptr, 0.0f, {400, 100}, 0xFF80FF00u);
    // The glow, normal and additive, over the grey.
    Draw(glow, nullptr, nullptr, 0.0f, {100, 300}, 0xFFFFFFFFu);
    layer->GetDevice()->SetRenderState(RenderState::DestBlend, blend::One);
    Draw(glow, nullptr, nullptr, 0.0f, {120, 300}, 0xFFFFFFFFu);
    // Back to the factor that ordinary alpha blending uses, so the additive state does not outlive
    // this one draw.
    layer->GetDevice()->SetRenderState(RenderState::DestBlend, blend::InvSrcAlpha);
    layer->EndScene();
    const std::vector<uint32_t> pixels = PresentAndRead();

    // The points are the middles of the 20 x 20 quadrants, well away from filtered edges. (98, 98)
    // lies just outside and must still show the clear colour.
    EXPECT_TRUE(Near(pixels, 110, 110, kRed));
    EXPECT_TRUE(Near(pixels, 130, 110, kGreen));
    EXPECT_TRUE(Near(pixels, 130, 130, kBlue));
    EXPECT_TRUE(Near(pixels, 110, 130, kWhite));
    EXPECT_TRUE(Near(pixels, 98, 98, 0xFF808080u));

    EXPECT_TRUE(Near(pixels, 210, 110, kGreen));
    EXPECT_TRUE(Near(pixels, 210, 130, kRed));
    EXPECT_TRUE(Near(pixels, 230, 130, kWhite));
    EXPECT_TRUE(Near(pixels, 230, 110, kBlue));

    EXPECT_TRUE(Near(pixels, 330, 110, kRed));
    EXPECT_TRUE(Near(pixels, 310, 110, kGreen));

    EXPECT_TRUE(Near(pixels, 410, 110, 0xFF800000u));
    EXPECT_TRUE(Near(pixels, 430, 130, 0xFF000000u));
    EXPECT_TRUE(Near(pixels, 410, 130, 0xFF80FF00u));

    const double a = 128.0 / 255.0;
    // Rounds to nearest and caps at 255. Additive red comes to 128 + 128 = 256, which without the
    // cap would spill into the alpha byte.
    auto mix = [](double v) { return static_cast<uint32_t>(std::min(v, 255.0) + 0.5); };
    // Source times alpha plus grey times the rest: red 191.75, green 128 and blue 95.9 give
    // 0xFFC08060. The additive sum keeps the grey whole and gives 0xFFFFC0A0.
    const uint32_t normal = 0xFF000000u | mix(255 * a + 128 * (1 - a)) << 16 |
                            mix(128 * a + 128 * (1 - a)) << 8 | mix(64 * a + 128 * (1 - a));
    const uint32_t additive =
        0xFF000000u | mix(255 * a + 128) << 16 | mix(128 * a + 128) << 8 | mix(64 * a + 128);
    EXPECT_TRUE(Near(pixels, 104, 304, normal));
    EXPECT_TRUE(Near(pixels, 124, 304, additive));
}

TEST_F(SpriteRecordPixelTest, TheFadeHalfCoversTheScreenOverASixteenBitPicture)
{
    // Must be set before the sprite is read, as its textures are made during the read. Full and
    // empty channels survive four bits unchanged, so red is still pure red.
    layer->m_textureColorDepth = 16;
    CMVSprite quadrantSprite;
    ASSERT_NO_FATAL_FAILURE(ReadSprite("quadrants", quadrantSprite));
    const CSprite& quadrants = *quadrantSprite.m_pFirstFrame;
    layer->Clear(true, false, 0xFF000000u, 1.0f);
    ASSERT_TRUE(layer->BeginScene());
    Draw(quadrants, nullptr, nullptr, 0.0f, {0, 0}, 0xFFFFFFFFu);
    layer->DrawFade(0.5f, 0x0000FF, false);
    layer->EndScene();
    const std::vector<uint32_t> pixels = PresentAndRead();
    // Half covered in blue: alpha 127 over red and over black.
    const double a = 127.0 / 255.0;
    auto mix = [](double v) { return static_cast<uint32_t>(v + 0.5); };
    // Red keeps 128 of 255 and blue gains 127, giving 0xFF80007F. The second point is far from the
    // sprite and shows that the fade reaches the rest of the screen.
    EXPECT_TRUE(Near(pixels, 10, 10, 0xFF000000u | mix(255 * (1 - a)) << 16 | mix(255 * a)));
    EXPECT_TRUE(Near(pixels, 700, 500, 0xFF000000u | mix(255 * a)));
}
} // namespace
