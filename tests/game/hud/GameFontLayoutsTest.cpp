/*
 * Checks the glyph rectangles that the font fill functions produce, without loading an image or
 * drawing anything. A Table runs the fill function of one Font value and keeps the result, so a
 * test can look up rectangles by character or walk them by code. Some tests compare chosen
 * rectangles with fixed numbers, while others check rules over whole tables: which characters
 * exist, how the two Impact copies relate, and that glyphs on a shared image keep apart. The
 * rectangles are half-open, x1 and y1 being one past the last pixel, so a height is simply y1 -
 * y0.
 */
#include "game/hud/GameFontLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
enum class Font
{
    ImpactStandard,
    ImpactLower,
    ImpactHud,
    SmallBlueScreen,
    FullInfo,
};

// Builds the glyph table of one font on construction. The two Impact variants share a fill
// function and differ in its flag, which selects the lower copy.
struct Table
{
    GlyphTable glyphs;
    explicit Table(Font font)
    {
        switch (font)
        {
        case Font::ImpactStandard:
            FillFontImpactGlyphs(glyphs, false);
            break;
        case Font::ImpactLower:
            FillFontImpactGlyphs(glyphs, true);
            break;
        case Font::ImpactHud:
            FillFontImpactHudGlyphs(glyphs);
            break;
        case Font::SmallBlueScreen:
            FillSmallBlueScreenGlyphs(glyphs);
            break;
        case Font::FullInfo:
            FillFullInfoGlyphs(glyphs);
            break;
        }
    }
    // The cast keeps a char with its top bit set from turning into a negative index where char is
    // signed.
    const BitmapGlyph& operator[](char c) const { return glyphs[static_cast<uint8_t>(c)]; }
};

// Codes 32 to 126, the 95 printable ASCII characters with the blank included. The character set
// test subtracts each font's exclusions from this string.
std::string Printable()
{
    std::string all;
    for (int c = 32; c < 127; ++c)
        all += static_cast<char>(c);
    return all;
}

std::string Without(std::string chars, const std::string& removed)
{
    std::erase_if(chars, [&](char c) { return removed.find(c) != std::string::npos; });
    return chars;
}

// Comparing the four edges as vectors makes a failure print both complete rectangles, with the
// font and character after them.
void ExpectGlyph(const Table& table, char c, BitmapGlyph expected, const char* font)
{
    const BitmapGlyph& glyph = table[c];
    EXPECT_EQ((std::vector<int32_t>{glyph.x0, glyph.y0, glyph.x1, glyph.y1}),
              (std::vector<int32_t>{expected.x0, expected.y0, expected.x1, expected.y1}))
        << font << " '" << c << "'";
}

TEST(GameFontLayouts, TellingRectanglesAndLineHeights)
{
    struct Case
    {
        Font font;
        const char* name;
        int32_t lineHeight;
        std::vector<std::pair<char, BitmapGlyph>> glyphs;
    };
    const Case cases[] = {
        {Font::ImpactStandard,
         "standard",
         19,
         {{'A', {0, 0, 12, 19}},
          {'W', {275, 0, 292, 19}},
          {'a', {1, 23, 12, 42}},
          {'i', {97, 23, 101, 42}},
          {'0', {0, 46, 10, 65}},
          {'.', {370, 46, 374, 65}},
          {' ', {4, 198, 10, 217}},
          {'Q', {198, 0, 209, 21}}}},
        {Font::ImpactLower, "lower", 19, {{'A', {0, 71, 12, 90}}, {' ', {4, 269, 10, 288}}}},
        {Font::ImpactHud,
         "hud",
         12,
         {{'A', {0, 140, 11, 152}},
          {'W', {243, 140, 258, 152}},
          {'a', {1, 159, 9, 171}},
          {'0', {0, 178, 8, 190}},
          {' ', {289, 140, 296, 152}},
          {'.', {370, 46, 374, 65}}}},
        {Font::SmallBlueScreen,
         "small blue screen",
         17,
         {{'A', {0, 0, 9, 17}},
          {'W', {90, 18, 103, 35}},
          {'a', {9, 36, 17, 53}},
          {'0', {105, 54, 113, 71}},
          {' ', {73, 72, 79, 89}},
          {'.', {116, 90, 119, 107}}}},
        {Font::FullInfo,
         "full info",
         33,
         {{'A', {0, 0, 19, 33}},
          {'W', {124, 34, 150, 67}},
          {'a', {206, 34, 220, 67}},
          {'0', {84, 102, 98, 135}},
          {' ', {234, 102, 240, 135}},
          {'.', {0, 170, 4, 203}}}},
    };
    for (const Case& c : cases)
    {
        const Table table(c.font);
        // The height of 'A' stands for the line height, as it has no descender: in the HUD font it
        // runs from 140 to 152, which gives 12. 'Q' would not do, since the standard one is 21
        // high in a line of 19.
        EXPECT_EQ(table['A'].y1 - table['A'].y0, c.lineHeight) << c.name;
        for (const auto& [ch, rect] : c.glyphs)
            ExpectGlyph(table, ch, rect, c.name);
    }
}

TEST(GameFontLayouts, CharacterSetsAreExactlyThePrintableOnesLessTheExcluded)
{
    const std::string impact = Without(Printable(), "[]_`");
    const std::string blue = Without(Printable(), "`~");
    const struct
    {
        Font font;
        std::string chars;
        size_t count;
    } cases[] = {
        {Font::ImpactStandard, impact, 91}, {Font::ImpactLower, impact, 91}, {Font::ImpactHud, impact, 91},
        {Font::SmallBlueScreen, blue, 93},  {Font::FullInfo, blue, 93},
    };
    for (const auto& c : cases)
    {
        // Guards the expectation itself: 95 printable characters less 4 give 91, and less 2 give
        // 93. A slip in the exclusion strings stops the test before the tables are blamed.
        ASSERT_EQ(c.chars.size(), c.count);
        const Table table(c.font);
        for (int code = 0; code < CBitmapFont::kGlyphCount; ++code)
        {
            // The whole table is walked, not just the printable codes, so a glyph filled in at a
            // control code or above 126 fails as an unexpected extra.
            const bool expected = c.chars.find(static_cast<char>(code)) != std::string::npos;
            EXPECT_EQ(table.glyphs[code].Present(), expected) << "code " << code;
            if (table.glyphs[code].Present())
            {
                EXPECT_GT(table.glyphs[code].x1, table.glyphs[code].x0) << "code " << code;
                EXPECT_GT(table.glyphs[code].y1, table.glyphs[code].y0) << "code " << code;
            }
        }
    }
}

TEST(GameFontLayouts, LowerCopyIsTheStandardMovedDownBy71)
{
    const Table standard(Font::ImpactStandard);
    const Table lower(Font::ImpactLower);
    for (int code = 0; code < CBitmapFont::kGlyphCount; ++code)
    {
        const BitmapGlyph& s = standard.glyphs[code];
        const BitmapGlyph& l = lower.glyphs[code];
        // Both copies must hold the same characters. Absent glyphs are then skipped, because the
        // shift of 71 applies to real rectangles: 'A' goes from rows 0-19 to 71-90.
        ASSERT_EQ(s.Present(), l.Present());
        if (!s.Present())
            continue;
        EXPECT_EQ(l.x0, s.x0);
        EXPECT_EQ(l.x1, s.x1);
        EXPECT_EQ(l.y0, s.y0 + 71);
        EXPECT_EQ(l.y1, s.y1 + 71);
    }
}

TEST(GameFontLayouts, DescendersReachBelowTheirRows)
{
    const Table standard(Font::ImpactStandard);
    const Table hud(Font::ImpactHud);
    // The standard lowercase row covers 23 to 42, so these tails reach 2 pixels further down. In
    // the HUD font the row ends at 171 and the tails at 174, with 'x' among them.
    for (char c : std::string("gjpqy"))
        EXPECT_EQ(standard[c].y1, 44) << c;
    EXPECT_EQ(standard['h'].y1, 42);
    for (char c : std::string("gjpqxy"))
        EXPECT_EQ(hud[c].y1, 174) << c;
    EXPECT_EQ(hud['Q'].y1, 153);
    EXPECT_EQ(hud['@'].y1, 194);
    // '!' and '@' are the HUD font's own glyphs in its digit row, which starts at 178. That is why
    // both are left out of the shared punctuation below.
    EXPECT_EQ(hud['!'].y0, 178);
    // The HUD's other punctuation is the standard font's own rectangles.
    for (char c : std::string("\"#$%&'()*+,-./:;<=>?\\^{|}~"))
        ExpectGlyph(hud, c, standard[c], "hud");
}

// The glyphs that share one image never overlap (a glyph painted for one font would
// show in another's text), except where two fonts use the very same rectangle.
TEST(GameFontLayouts, GlyphsOfOneImageNeverOverlap)
{
    // Fonts are grouped by the image they read. Rectangles from different images may coincide
    // freely, so they are not compared with each other.
    const std::vector<std::vector<Font>> images = {
        {Font::ImpactStandard, Font::ImpactLower, Font::ImpactHud},
        {Font::SmallBlueScreen},
        {Font::FullInfo},
    };
    for (const auto& fonts : images)
    {
        std::vector<BitmapGlyph> rects;
        for (Font font : fonts)
        {
            const Table table(font);
            for (const BitmapGlyph& g : table.glyphs)
            {
                if (!g.Present())
                    continue;
                EXPECT_GE(g.x0, 0);
                EXPECT_GE(g.y0, 0);
                // An exact repeat is kept once. The HUD font's '.' is the standard font's {370,
                // 46, 374, 65}, and without this step the pair would be reported as an overlap.
                bool same = false;
                for (const BitmapGlyph& r : rects)
                {
                    same = same || (r.x0 == g.x0 && r.y0 == g.y0 && r.x1 == g.x1 && r.y1 == g.y1);
                }
                if (!same)
                    rects.push_back(g);
            }
        }
        for (size_t i = 0; i < rects.size(); ++i)
        {
            for (size_t j = i + 1; j < rects.size(); ++j)
            {
                const BitmapGlyph& a = rects[i];
                const BitmapGlyph& b = rects[j];
                // Strict comparisons let rectangles touch: one ending at x 12 and one starting at
                // 12 do not overlap, as 12 < 12 is false. The standard '0' ends at row 65 and the
                // lower 'A' starts at 71, so that pair is apart by rows although both start at x
                // 0.
                const bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
                EXPECT_FALSE(overlap) << "(" << a.x0 << "," << a.y0 << "," << a.x1 << "," << a.y1 << ") and ("
                                      << b.x0 << "," << b.y0 << "," << b.x1 << "," << b.y1 << ")";
            }
        }
    }
}
} // namespace
