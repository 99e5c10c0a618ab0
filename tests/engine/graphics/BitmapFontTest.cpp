// The bitmap-font base on the recording device: where each glyph lands, the line-end
// rules of the three draws, the extent, and the codes without a glyph.
#include "engine/graphics/BitmapFont.h"
#include "engine/graphics/MVSprite.h"
#include "engine/graphics/Sprite.h"
#include "tests/engine/graphics/GraphicsFixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Three glyphs in one 16 x 16 picture: "A" 5 wide, "B" 3 wide, "g" 4 wide and 13 high,
// and code 254, the last the table holds. Line height 10.
class TestFont final : public CBitmapFont
{
public:
    // Each glyph is given as left, top, right and bottom in the picture, so 'B' from 5 to 8 is 3
    // wide. Codes not set here have no glyph.
    explicit TestFont(int32_t spacing)
    {
        m_spacing = spacing;
        m_glyphs['A'] = {0, 0, 5, 10};
        m_glyphs['B'] = {5, 0, 8, 10};
        m_glyphs['g'] = {8, 0, 12, 13};
        m_glyphs[254] = {12, 0, 14, 10};
        auto* frame = new CSprite;
        frame->CreateBlank(16, 16, 0xFFFFFF);
        m_sprite.m_pFirstFrame = frame;
        // Points into this very object, so a TestFont has to stay where it was built.
        m_pSprite = &m_sprite;
    }

    CMVSprite* GetSprite() override { return &m_sprite; }
    void GetSpriteName(char* buffer) override { std::snprintf(buffer, kSpriteNameSize, "TestFont"); }

private:
    CMVSprite m_sprite;
};

struct Placed
{
    int32_t x, y, left, right;
    // Lets the tests compare whole lists of glyphs in one expectation.
    bool operator==(const Placed&) const = default;
};

// Google Test finds this through the type's namespace and prints readable positions when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << "(" << p.x << "," << p.y << " src " << p.left << "-" << p.right << ")";
}

class BitmapFontTest : public GraphicsFixture
{
protected:
    void SetUp() override
    {
        // The base class makes the recording that the next two calls use, so it goes first.
        GraphicsFixture::SetUp();
        MakeLayer();
        // Drops what making the layer recorded, so the first Drawn call sees glyphs alone.
        recording->ClearLog();
    }

    // The glyphs drawn since the last call: top-left corner and source columns.
    std::vector<Placed> Drawn()
    {
        std::vector<Placed> placed;
        for (const platform::RecordedQuad& q : recording->quads)
            placed.push_back({static_cast<int32_t>(q.corners[0].x), static_cast<int32_t>(q.corners[0].y),
                              q.source.left, q.source.right});
        // Empties the recording, so a test that also needs the colours has to copy the quads
        // first.
        recording->ClearLog();
        return placed;
    }
};

TEST_F(BitmapFontTest, GlyphsFollowEachOtherWithTheFontsSpacing)
{
    // 'A' starts at 10 and is 5 wide; with the spacing of 2, 'B' lands at 17.
    TestFont spaced(2);
    spaced.DrawTextColored(10, 20, "AB", 0xFF00FF00);
    const auto colours = recording->quads;
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{10, 20, 0, 5}, {17, 20, 5, 8}}));
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].colour, 0xFF00FF00u);

    // A code without a glyph is skipped without a gap.
    spaced.DrawTextColored(10, 20, "A?B", 0xFF00FF00);
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{10, 20, 0, 5}, {17, 20, 5, 8}}));

    // Without spacing the next glyph starts right at the edge: 10 + 5 = 15.
    TestFont touching(0);
    touching.DrawTextColored(10, 20, "AB", 0xFF00FF00);
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{10, 20, 0, 5}, {15, 20, 5, 8}}));
}

TEST_F(BitmapFontTest, LineFeedsReturnToTheStartOrTheGivenX)
{
    TestFont font(2);
    font.DrawTextColored(10, 20, "A\nB", 0xFFFFFFFF);
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{10, 20, 0, 5}, {10, 32, 5, 8}})) << "line height + 2";

    // The result 3 includes the line feed, which draws nothing.
    EXPECT_EQ(font.DrawText(10, 20, "A\nB", 0x80), 3);
    const auto quads = recording->quads;
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{10, 20, 0, 5}, {10, 32, 5, 8}}));
    // The last argument is the alpha alone; it is put over white.
    EXPECT_EQ(quads[0].colour, 0x80FFFFFFu);

    // Width of "AB" is 5 + 2 + 3 + 2 = 12.
    const struct
    {
        // 1 puts the text's right end at x, 2 its middle, and both 0 and the unknown 7 start at x.
        int32_t alignment;
        std::vector<Placed> expected;
    } cases[] = {
        {0, {{100, 20, 0, 5}, {100, 32, 5, 8}}},
        {1, {{88, 20, 0, 5}, {100, 30, 5, 8}}},
        {2, {{94, 20, 0, 5}, {100, 30, 5, 8}}},
        {7, {{100, 20, 0, 5}, {100, 30, 5, 8}}},
    };
    // The width of 12 covers the whole text, so the first line starts at 100 - 12 = 88 or 100 - 6
    // = 94. After the line feed the text goes on at the given 100, not at the shifted start.
    // Alignment 0 steps down by 12, the others by the bare line height of 10.
    for (const auto& c : cases)
    {
        font.DrawTextAligned(100, 20, "A\nB", 0xFFFFFFFF, c.alignment);
        EXPECT_EQ(Drawn(), c.expected) << "alignment " << c.alignment;
    }
}

TEST_F(BitmapFontTest, CentringAnOddWidthDropsTheHalfPixel)
{
    TestFont font(2);
    int32_t width = 0;
    int32_t height = 0;
    font.GetTextExtent("A", &width, &height);
    ASSERT_EQ(width, 7);
    // Half of 7 is cut to 3, so the glyph starts at 97.
    font.DrawTextAligned(100, 0, "A", 0xFFFFFFFF, 2);
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{97, 0, 0, 5}}));
}

TEST_F(BitmapFontTest, ExtentCountsGlyphsWithTheirSpacingAndTheTallestOne)
{
    TestFont font(2);
    const struct
    {
        const char* text;
        // "AgB" is (5 + 2) + (4 + 2) + (3 + 2) = 18 wide, the last spacing included, and as high
        // as 'g'. A line feed adds neither width nor a second line's height.
        int32_t width, height;
    } cases[] = {
        {"AgB", 18, 13}, {"A\nB", 12, 10}, {"?", 0, 0}, {"", 0, 0}, {nullptr, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Starting from -1 proves that zeros are really written, for null text as well.
        int32_t width = -1;
        int32_t height = -1;
        font.GetTextExtent(c.text, &width, &height);
        EXPECT_EQ(width, c.width) << (c.text != nullptr ? c.text : "null");
        EXPECT_EQ(height, c.height) << (c.text != nullptr ? c.text : "null");
    }
    // Stays 10 although 'g' is 13 high: the line height isn't the tallest glyph's.
    EXPECT_EQ(font.GetLineHeight(), 10);
}

// Bytes above 127 come from typed names and the score server: they are looked up as
// unsigned codes, and 255 lies past the table.
TEST_F(BitmapFontTest, HighBytesAndCode255NeverReadOutsideTheTable)
{
    TestFont font(0);
    std::string high;
    // The counter is an int because a char could not get past 255 to end the loop.
    for (int c = 128; c <= 255; ++c)
        high += static_cast<char>(c);
    font.DrawTextColored(0, 0, high.c_str(), 0xFFFFFFFF);
    // The codes before 254 take no room, so its glyph still lands at x 0.
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{0, 0, 12, 14}})) << "only 254 has a glyph";
    EXPECT_FALSE(font.GetGlyph(255).Present());
    int32_t width = 0;
    int32_t height = 0;
    font.GetTextExtent("\xff\xff", &width, &height);
    EXPECT_EQ(width, 0);
    // Right alignment with a width of 0 must not draw either.
    font.DrawTextAligned(50, 0, "\xff", 0xFFFFFFFF, 1);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(BitmapFontTest, TheGraphicsLayerDrawsThroughItsFont)
{
    TestFont font(2);
    layer->m_pFont = &font;
    EXPECT_EQ(layer->DrawText(5, 6, "B", 255), 1);
    EXPECT_EQ(Drawn(), (std::vector<Placed>{{5, 6, 5, 8}}));
    int32_t width = 0;
    int32_t height = 0;
    layer->GetTextExtent("BB", &width, &height);
    // Two times 3 + 2; the layer passes on the font's own extent.
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 10);
    // The font dies at the end of this test while the layer lives on until TearDown, so the
    // pointer must not be left behind.
    layer->m_pFont = nullptr;
}
} // namespace
