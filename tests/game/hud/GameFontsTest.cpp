// The game's fonts loaded from font images painted from their own glyph tables with
// exact ink: their names, spacing and lines on the recording device, and one word on
// the real device.
#include "game/hud/GameFonts.h"
#include "engine/app/ApplicationManager.h"
#include "engine/graphics/Sprite.h"
#include "platform/render/CpuTexture.h"
#include "platform/render/HiddenWindow.h"
#include "platform/window/Window.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/support/FontArt.h"
#include "tools/ArtPackWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Writes the generated font images into a pack in the given directory and returns its path, so the
// directory has to outlive the opened pack. Failures are reported with EXPECT because gtest's
// ASSERT macros need a function that returns void.
std::string WriteFontPack(const testsupport::TempDir& dir)
{
    tools::ArtPackWriter writer;
    for (const tools::ArtSprite& sprite : testsupport::MakeFontSprites())
        EXPECT_TRUE(writer.Add(sprite));
    const std::string path = dir.File("fonts.mvt");
    EXPECT_TRUE(writer.Write(path));
    return path;
}

class GameFontsTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        // The base fixture and the layer come before the application, and the pack is opened
        // before a test loads a font from it. Clearing the log last means a test counts just the
        // quads it draws itself.
        GraphicsFixture::SetUp();
        MakeLayer();
        app = std::make_unique<CApplicationManager>(nullptr, true);
        ASSERT_TRUE(app->m_artPack.Open(WriteFontPack(dir).c_str(), "rb"));
        recording->ClearLog();
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse, so the application goes while the base fixture's part still
        // stands.
        app.reset();
        GraphicsFixture::TearDown();
    }

    // Returns the quads drawn since the log was last cleared and clears it again. The copy is
    // taken first, so calls made after each draw give separate results.
    std::vector<platform::RecordedQuad> Drawn()
    {
        std::vector<platform::RecordedQuad> quads = recording->quads;
        recording->ClearLog();
        return quads;
    }

    std::unique_ptr<CApplicationManager> app;
};

TEST_F(GameFontsTest, EachFontLoadsItsImageAndKeepsItsSpacing)
{
    CFontImpact standard;
    CFontImpact lower(true);
    CFontImpactHud hud;
    CFontSmallBlueScreen blue;
    CFontFullInfo info;
    // Both Impact copies and the HUD font name the same image. Its 374 by 288 pixels end where
    // their outermost glyphs do: the standard '.' at x 374 and the lower copy's blank at row 288
    // (217 + 71).
    const struct
    {
        CBitmapFont* font;
        const char* sprite;
        int32_t spacing, lineHeight, width, height;
    } cases[] = {
        {&standard, "FontImpact", 2, 19, 374, 288}, {&lower, "FontImpact", 2, 19, 374, 288},
        {&hud, "FontImpact", 1, 12, 374, 288},      {&blue, "SmallBlueScreen", 0, 17, 123, 125},
        {&info, "FullInfoFont", 0, 33, 260, 203},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sprite);
        char name[CBitmapFont::kSpriteNameSize] = {};
        c.font->GetSpriteName(name);
        EXPECT_STREQ(name, c.sprite);
        EXPECT_EQ(c.font->GetSpacing(), c.spacing);
        EXPECT_EQ(c.font->GetLineHeight(), c.lineHeight);
        // The name, spacing and line height are read before Load, so they must not depend on the
        // image. The frame and its device texture are checked after it.
        c.font->Load();
        const CSprite* frame = c.font->GetSprite()->m_pFirstFrame;
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetWidth(), c.width);
        EXPECT_EQ(frame->GetHeight(), c.height);
        EXPECT_NE(frame->GetDeviceTexture(), nullptr);
    }
}

TEST_F(GameFontsTest, ExcludedCharactersAreSkipped)
{
    CFontImpact impact;
    CFontSmallBlueScreen blue;
    CFontFullInfo info;
    impact.Load();
    blue.Load();
    info.Load();
    // Characters without a glyph add no quad. Impact lacks four of these five, which leaves 'A';
    // the last string loses '~' and '`' and keeps 'A', '[', '_' and ']', hence 4.
    impact.DrawTextColored(0, 0, "[A]_`", 0xFFFFFFFF);
    EXPECT_EQ(Drawn().size(), 1u);
    blue.DrawTextColored(0, 0, "~A`", 0xFFFFFFFF);
    EXPECT_EQ(Drawn().size(), 1u);
    info.DrawTextColored(0, 0, "A~`[_]", 0xFFFFFFFF);
    EXPECT_EQ(Drawn().size(), 4u);
}

TEST_F(GameFontsTest, SpacingSeparatesOrJoinsNeighbouringGlyphs)
{
    CFontImpactHud hud;
    CFontSmallBlueScreen blue;
    CFontFullInfo info;
    hud.Load();
    blue.Load();
    info.Load();
    const struct
    {
        CBitmapFont* font;
        int32_t gap;
    } cases[] = {{&hud, 1}, {&blue, 0}, {&info, 0}};
    for (const auto& c : cases)
    {
        c.font->DrawTextColored(10, 10, "Wa.", 0xFFFFFFFF);
        const auto quads = Drawn();
        ASSERT_EQ(quads.size(), 3u);
        // The gap runs from the right edge of one quad (corner 1) to the left edge of the next
        // (corner 0). A font with spacing 0 puts its glyphs edge to edge.
        for (size_t i = 1; i < quads.size(); ++i)
            EXPECT_FLOAT_EQ(quads[i].corners[0].x - quads[i - 1].corners[1].x, static_cast<float>(c.gap));
    }
}

TEST_F(GameFontsTest, TheLowerCopyDiffersOnlyBy71PixelsInTheImage)
{
    CFontImpact standard;
    CFontImpact lower(true);
    standard.Load();
    lower.Load();
    standard.DrawTextColored(30, 40, "Tarnix 1.2!", 0xFFFFFFFF);
    const auto upper = Drawn();
    lower.DrawTextColored(30, 40, "Tarnix 1.2!", 0xFFFFFFFF);
    const auto down = Drawn();
    ASSERT_EQ(upper.size(), down.size());
    ASSERT_EQ(upper.size(), 11u) << "the blank draws too";
    // The source rectangles differ by 71 rows while the screen corners agree, so switching between
    // the copies changes the picture of the text and not its layout.
    for (size_t i = 0; i < upper.size(); ++i)
    {
        EXPECT_EQ(down[i].source.left, upper[i].source.left);
        EXPECT_EQ(down[i].source.right, upper[i].source.right);
        EXPECT_EQ(down[i].source.top, upper[i].source.top + 71);
        EXPECT_EQ(down[i].source.bottom, upper[i].source.bottom + 71);
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_FLOAT_EQ(down[i].corners[k].x, upper[i].corners[k].x);
            EXPECT_FLOAT_EQ(down[i].corners[k].y, upper[i].corners[k].y);
        }
    }
}

TEST_F(GameFontsTest, TheProcessWideFontsAreTheFourOfTheHud)
{
    // These checks need no Load, since glyph tables and line heights are there once the font
    // objects exist. The 'A' of the standard copy would start at row 0 instead of 71.
    EXPECT_EQ(g_hudFont.GetLineHeight(), 12);
    EXPECT_EQ(g_largeFont.GetGlyph('A').y0, 71) << "the lower copy";
    EXPECT_EQ(g_smallFont.GetLineHeight(), 17);
    EXPECT_EQ(g_infoFont.GetLineHeight(), 33);
}

// A word drawn on the real device from the generated image covers exactly the box its
// extent gives (less the spacing after the last glyph).
TEST(GameFontsPixelTest, AWordLandsWhereItsExtentSays)
{
    platform::HiddenWindow::KeepDriverLoaded();
    std::unique_ptr<platform::IWindow> window = platform::CreateSdlWindow();
    ASSERT_TRUE(window->InitSystem());
    ASSERT_TRUE(window->Create("font pixels", 800, 600));
    testsupport::TempDir dir;
    {
        // This block makes the layer, application and font end before the window and the temporary
        // directory that they use.
        CGraphicsLayer layer(window.get());
        layer.SetPacing(false);
        layer.InitWindowed(0, 0, 800, 600);
        CApplicationManager app(nullptr, true);
        ASSERT_TRUE(app.m_artPack.Open(WriteFontPack(dir).c_str(), "rb"));

        CFontImpact font;
        font.Load();
        const char* word = "HUD";
        int32_t width = 0;
        int32_t height = 0;
        font.GetTextExtent(word, &width, &height);
        const int32_t x = 100;
        const int32_t y = 200;
        // Black outside the word gives every background pixel a low byte of 0, which the ink
        // search below relies on.
        layer.Clear(true, false, 0xFF000000, 1.0f);
        ASSERT_TRUE(layer.BeginScene());
        font.DrawText(x, y, word, 255);
        layer.EndScene();
        layer.Present();

        std::unique_ptr<platform::IRenderTexture> copy;
        // The copy has the window's 800 by 600 size, so pixel (px, py) sits at index py * 800 +
        // px. It is made in system memory so that it can be read back as a CpuTexture.
        ASSERT_EQ(layer.GetDevice()->CreateTexture(800, 600, 1, 0, platform::PixelFormat::A8R8G8B8,
                                                   platform::Pool::SystemMem, copy),
                  platform::render_result::Ok);
        ASSERT_EQ(layer.GetDevice()->GetFrontBuffer(*copy), platform::render_result::Ok);
        std::vector<uint32_t> pixels;
        ASSERT_TRUE(static_cast<platform::CpuTexture*>(copy.get())->ReadArgb(pixels));

        // The box starts inside out, so the first ink pixel sets all four edges. If nothing was
        // drawn it stays at 800 and -1 and the checks below fail.
        int32_t left = 800, top = 600, right = -1, bottom = -1;
        for (int32_t py = 0; py < 600; ++py)
        {
            for (int32_t px = 0; px < 800; ++px)
            {
                // The low byte of an A8R8G8B8 pixel is blue. From 128 upwards a pixel counts as
                // ink, so faint edge pixels would not widen the box.
                if ((pixels[static_cast<size_t>(py) * 800 + static_cast<size_t>(px)] & 0xFF) < 128)
                    continue;
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
        }
        EXPECT_EQ(left, x);
        EXPECT_EQ(top, y);
        // The extent includes the spacing after the last glyph, and the last ink pixel lies one
        // before the edge. With a width of 40 and a spacing of 2 it would be at 100 + 40 - 2 - 1 =
        // 137.
        EXPECT_EQ(right, x + width - font.GetSpacing() - 1);
        EXPECT_EQ(bottom, y + height - 1);
        // The sprite is released while the layer and its device still exist, as both end with this
        // block.
        font.GetSprite()->Release();
    }
}
} // namespace
