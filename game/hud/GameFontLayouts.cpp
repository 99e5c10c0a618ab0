/*
 * Turns compact rows of characters and widths into the glyph rectangles of the fonts. The tables
 * give each row's place in its image, a compile-time check keeps characters and widths in step,
 * and LayOutGlyphRows walks a row from left to right to set the rectangles. Each Fill function
 * clears its table first, so entries without a character hold no leftovers. The HUD font also
 * borrows glyphs from the standard large font, which shares its image.
 */
#include "game/hud/GameFontLayouts.h"

#include <cstddef>

namespace
{
// "FontImpact", standard copy: capitals, lower case, digits with punctuation (the full
// stop last), and the blank on a row of its own. No "[", "]", "_" or grave accent.
constexpr uint8_t kImpactCapitals[] = {12, 11, 12, 11, 9,  9,  11, 11, 5,  7,  11, 8,  16,
                                       11, 12, 10, 11, 11, 10, 10, 11, 12, 17, 11, 11, 9};
// One width per character in the order of the row's string. A wrong width shifts every later glyph
// of that row, as each starts where the one before it ended.
constexpr uint8_t kImpactLower[] = {11, 10, 10, 10, 10, 7, 11, 11, 4,  6,  10, 4,  16,
                                    10, 10, 10, 10, 7,  9, 7,  10, 10, 15, 10, 10, 8};
constexpr uint8_t kImpactDigits[] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, // 0-9
                                     4,  7,  9,  9,  12, 10, 3,  6,  6,  8,  // ! " # $ % & ' ( ) *
                                     8,  4,  6,  8,  4,  4,  8,  8,  9,  9,  // + , - / : ; < = > ?
                                     12, 8,  9,  7,  3,  7,  8,  4};         // @ \ ^ { | } ~ .
constexpr uint8_t kImpactBlank[] = {6};

// Fields are top, bottom, left, gap, characters, widths, then the tall characters and their
// bottom. "A" thus spans x 0 to 12 and "B" 14 to 25, after a gap of 2; "Q" reaches down to 21
// instead of 19.
constexpr GlyphRow kImpactRows[] = {
    {0, 19, 0, 2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", kImpactCapitals, "Q", 21},
    {23, 42, 1, 2, "abcdefghijklmnopqrstuvwxyz", kImpactLower, "gjpqy", 44},
    {46, 65, 0, 2, "0123456789!\"#$%&'()*+,-/:;<=>?@\\^{|}~.", kImpactDigits},
    {198, 217, 4, 0, " ", kImpactBlank},
};

// "FontImpact", HUD font: its own capitals (with the blank), lower case, and the digits
// with "!" and "@"; the rest of its punctuation is the standard copy's.
constexpr uint8_t kHudCapitals[] = {11, 10, 10, 10, 8, 8, 10, 9,  4,  6, 9, 7, 13, 9,
                                    10, 9,  10, 9,  9, 8, 10, 10, 15, 8, 8, 7, 7};
constexpr uint8_t kHudLower[] = {8, 8, 7, 8, 8, 5, 8, 8, 3, 4,  8, 3, 12,
                                 8, 8, 8, 8, 5, 7, 5, 8, 8, 11, 8, 8, 7};
// The last two widths belong to "!" and "@".
constexpr uint8_t kHudDigits[] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 3, 12};

constexpr GlyphRow kHudRows[] = {
    {140, 152, 0, 2, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ", kHudCapitals, "Q", 153},
    {159, 171, 1, 2, "abcdefghijklmnopqrstuvwxyz", kHudLower, "gjpqxy", 174},
    {178, 190, 0, 2, "0123456789!@", kHudDigits, "@", 194},
};
// None of these characters occurs in kHudRows, so the borrowed glyphs and the font's own never
// overwrite each other.
constexpr std::string_view kHudSharedPunctuation = "\"#$%&'()*+,-./:;<=>?\\^{|}~";

// "SmallBlueScreen": seven rows 18 pixels apart, each glyph 17 high. No grave accent
// or "~".
constexpr uint8_t kBlueRow0[] = {9, 9, 9, 9, 8, 8, 9, 9, 4, 6, 9, 8, 11};
constexpr uint8_t kBlueRow1[] = {9, 9, 9, 9, 9, 8, 9, 9, 10, 13, 9, 9};
constexpr uint8_t kBlueRow2[] = {8, 8, 8, 7, 8, 8, 5, 8, 8, 3, 4, 8, 3, 11, 8};
constexpr uint8_t kBlueRow3[] = {8, 8, 8, 7, 7, 5, 8, 8, 11, 8, 8, 7, 8, 8};
constexpr uint8_t kBlueRow4[] = {8, 8, 8, 8, 8, 8, 8, 8, 6, 3, 9, 8, 12};
constexpr uint8_t kBlueRow5[] = {6, 13, 11, 3, 5, 5, 9, 8, 9, 9, 9, 9, 7, 3};
constexpr uint8_t kBlueRow6[] = {7, 3, 5, 3, 3, 5, 5, 7, 8, 5, 3, 5};

// The blank sits among the other glyphs here: the fifth row starts at x 1, and eight digits of 8
// pixels with gaps of 1 put it at 73 to 79.
constexpr GlyphRow kBlueRows[] = {
    {0, 17, 0, 1, "ABCDEFGHIJKLM", kBlueRow0},    {18, 35, 0, 1, "NOPQRSTUVWXY", kBlueRow1},
    {36, 53, 0, 1, "Zabcdefghijklmn", kBlueRow2}, {54, 71, 0, 1, "opqrstuvwxyz01", kBlueRow3},
    {72, 89, 1, 1, "23456789 !#$@", kBlueRow4},   {90, 107, 0, 1, "\"%&'()+/<=>?\\.", kBlueRow5},
    {108, 125, 0, 1, "*,-:;[]^_{|}", kBlueRow6},
};

// "FullInfoFont": six rows 34 pixels apart, each glyph 33 high. No grave accent or "~".
constexpr uint8_t kInfoRow0[] = {19, 17, 17, 18, 15, 15, 18, 18, 7, 11, 18, 14, 22, 18, 19};
constexpr uint8_t kInfoRow1[] = {17, 18, 16, 16, 16, 17, 17, 26, 18, 17, 17, 14, 15, 13};
constexpr uint8_t kInfoRow2[] = {15, 14, 9, 15, 15, 6, 8, 14, 6, 22, 15, 15, 15, 15, 10, 13, 9, 15};
constexpr uint8_t kInfoRow3[] = {15, 22, 15, 15, 12, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 6, 6};
constexpr uint8_t kInfoRow4[] = {10, 18, 15, 22, 18, 5, 9, 9, 13, 15, 5, 9, 12, 5, 5};
constexpr uint8_t kInfoRow5[] = {4, 15, 15, 15, 14, 24, 8, 12, 8, 14, 16, 9, 5, 9};

constexpr GlyphRow kInfoRows[] = {
    {0, 33, 0, 1, "ABCDEFGHIJKLMNO", kInfoRow0},      {34, 67, 0, 1, "PQRSTUVWXYZabc", kInfoRow1},
    {68, 101, 0, 1, "defghijklmnopqrstu", kInfoRow2}, {102, 135, 0, 1, "vwxyz0123456789 !", kInfoRow3},
    {136, 169, 0, 1, "\"#$%&'()*+,-/:;", kInfoRow4},  {170, 203, 0, 1, ".<=>?@[\\]^_{|}", kInfoRow5},
};

// Every row names as many widths as characters.
template <size_t N> constexpr bool RowsConsistent(const GlyphRow (&rows)[N])
{
    for (const GlyphRow& row : rows)
    {
        // A width too few or too many would otherwise go unnoticed, because the layout stops at
        // the shorter list.
        if (row.chars.size() != row.widths.size())
            return false;
    }
    return true;
}
// A new layout table has to be added here to be checked when the program is built.
static_assert(RowsConsistent(kImpactRows) && RowsConsistent(kHudRows) && RowsConsistent(kBlueRows) &&
              RowsConsistent(kInfoRows));

void ClearTable(GlyphTable& glyphs)
{
    for (BitmapGlyph& glyph : glyphs)
        glyph = BitmapGlyph{};
}
} // namespace

void LayOutGlyphRows(std::span<const GlyphRow> rows, GlyphTable& glyphs)
{
    for (const GlyphRow& row : rows)
    {
        int32_t x = row.left;
        // The shorter list sets the count, so rows from elsewhere that fail to match are not read
        // past their end.
        const size_t count = row.chars.size() < row.widths.size() ? row.chars.size() : row.widths.size();
        for (size_t i = 0; i < count; ++i)
        {
            // Plain char may be signed; as an unsigned byte the code can't become a negative
            // index.
            const auto code = static_cast<uint8_t>(row.chars[i]);
            // A character beyond the table is passed over without moving x.
            if (code >= CBitmapFont::kGlyphCount)
                continue;
            // With the default empty list nothing is found, and the whole row ends at its normal
            // bottom.
            const bool tall = row.tall.find(row.chars[i]) != std::string_view::npos;
            // The right and bottom edges are exclusive, so x1 minus x0 is the width itself.
            glyphs[code] = BitmapGlyph{x, row.top, x + row.widths[i], tall ? row.tallBottom : row.bottom};
            x += row.widths[i] + row.gap;
        }
    }
}

void FillFontImpactGlyphs(GlyphTable& glyphs, bool lower)
{
    ClearTable(glyphs);
    LayOutGlyphRows(kImpactRows, glyphs);
    // The table holds the standard copy at this point, which is the whole result when the lower
    // one isn't wanted.
    if (!lower)
        return;
    for (BitmapGlyph& glyph : glyphs)
    {
        // Entries without a glyph must stay as cleared; shifting them would give them coordinates.
        if (!glyph.Present())
            continue;
        // Both edges move by the same 71, so the height stays: "A" goes from 0-19 to 71-90.
        glyph.y0 += kFontImpactLowerShift;
        glyph.y1 += kFontImpactLowerShift;
    }
}

void FillFontImpactHudGlyphs(GlyphTable& glyphs)
{
    // A scratch table takes the standard copy, so that its letters and digits don't reach the HUD
    // font. The lower copy isn't used, as the punctuation comes from the unshifted rows.
    GlyphTable standard;
    FillFontImpactGlyphs(standard, false);
    // Has to come before the copying below, which it would otherwise wipe out.
    ClearTable(glyphs);
    for (const char c : kHudSharedPunctuation)
    {
        const auto code = static_cast<uint8_t>(c);
        glyphs[code] = standard[code];
    }
    LayOutGlyphRows(kHudRows, glyphs);
}

void FillSmallBlueScreenGlyphs(GlyphTable& glyphs)
{
    ClearTable(glyphs);
    LayOutGlyphRows(kBlueRows, glyphs);
}

void FillFullInfoGlyphs(GlyphTable& glyphs)
{
    ClearTable(glyphs);
    LayOutGlyphRows(kInfoRows, glyphs);
}
