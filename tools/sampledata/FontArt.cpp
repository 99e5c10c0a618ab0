// The font images: every glyph of every font that reads the image is drawn from DejaVu
// into its own rectangle of the font's table (clipped to it, so nothing spills into the
// gaps the fonts rely on). Glyphs are light so that the fonts' colours tint them.
#include "tools/sampledata/FontArt.h"

#include "tools/sampledata/LookPainters.h"
#include "tools/sampledata/Paint.h"
#include "tools/sampledata/TypeFaces.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

namespace tools
{
namespace
{
struct FontTables
{
    GlyphTable impact;
    GlyphTable impactLower;
    GlyphTable impactHud;
    GlyphTable smallBlueScreen;
    GlyphTable fullInfo;

    FontTables()
    {
        FillFontImpactGlyphs(impact, false);
        FillFontImpactGlyphs(impactLower, true);
        FillFontImpactHudGlyphs(impactHud);
        FillSmallBlueScreenGlyphs(smallBlueScreen);
        FillFullInfoGlyphs(fullInfo);
    }
};

const FontTables& Tables()
{
    static const FontTables tables;
    return tables;
}

struct GlyphStyle
{
    TypeFace face;
    Rgba top;
    Rgba bottom;
};

GlyphStyle StyleOf(ArtLook look)
{
    switch (look)
    {
    case ArtLook::FontSmallBlueScreen:
        return {TypeFace::SansBold, Rgba::Hex(0xF0F8FF), Rgba::Hex(0x9CC8FF)};
    case ArtLook::FontFullInfo:
        return {TypeFace::SansBold, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xC8E0F0)};
    default:
        return {TypeFace::CondensedBold, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFE0A0)};
    }
}

bool IsAlphanumeric(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr double kReferenceSize = 100.0;

// The glyphs of a table in rows: glyphs that start at the same y form a row, whose
// bottom is the one most of them share (glyphs reaching lower are descenders).
struct GlyphRowInfo
{
    int32_t top = 0;
    int32_t bottom = 0;
    std::vector<int> codes;
};

std::vector<GlyphRowInfo> RowsOf(const BitmapGlyph* table)
{
    std::map<int32_t, GlyphRowInfo> rows;
    for (int code = 0; code < CBitmapFont::kGlyphCount; ++code)
    {
        if (table[code].Present())
        {
            GlyphRowInfo& row = rows[table[code].y0];
            row.top = table[code].y0;
            row.codes.push_back(code);
        }
    }
    std::vector<GlyphRowInfo> out;
    for (auto& [top, row] : rows)
    {
        std::map<int32_t, int> bottoms;
        for (const int code : row.codes)
            ++bottoms[table[code].y1];
        row.bottom = std::max_element(bottoms.begin(), bottoms.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; })
                         ->first;
        out.push_back(row);
    }
    return out;
}

// Where the glyphs of a table stand: one baseline and one size for every row of the
// font, so that punctuation on a row of its own (a full stop, a colon) sits on the same
// line as the letters, as the font's text is drawn.
struct TableMetrics
{
    double ascent = 0.0;     // the tallest letter or digit above the baseline
    bool descenders = false; // some letter reaches below the baseline inside its row
};

TableMetrics MetricsOf(cairo_t* cr, const BitmapGlyph* table, const std::vector<GlyphRowInfo>& rows)
{
    TableMetrics metrics;
    double anyAscent = 0.0;
    for (const GlyphRowInfo& row : rows)
    {
        for (const int code : row.codes)
        {
            const char text[2] = {static_cast<char>(code), 0};
            cairo_text_extents_t extents;
            cairo_text_extents(cr, text, &extents);
            anyAscent = std::max(anyAscent, -extents.y_bearing);
            if (!IsAlphanumeric(code))
                continue;
            metrics.ascent = std::max(metrics.ascent, -extents.y_bearing);
            if (extents.y_bearing + extents.height > 1.0 && table[code].y1 <= row.bottom)
                metrics.descenders = true;
        }
    }
    if (metrics.ascent <= 0.0)
        metrics.ascent = anyAscent;
    return metrics;
}

void PaintTable(cairo_t* cr, const BitmapGlyph* table, const GlyphStyle& style, const TypeFaces& faces,
                std::set<std::tuple<int32_t, int32_t, int32_t, int32_t, int>>& drawn)
{
    faces.Use(cr, style.face, kReferenceSize);
    const std::vector<GlyphRowInfo> rows = RowsOf(table);
    const TableMetrics metrics = MetricsOf(cr, table, rows);
    if (metrics.ascent <= 0.0)
        return;
    for (const GlyphRowInfo& row : rows)
    {
        // Ink boxes at the reference size, relative to the baseline.
        std::map<int, cairo_text_extents_t> ink;
        for (const int code : row.codes)
        {
            const char text[2] = {static_cast<char>(code), 0};
            cairo_text_extents(cr, text, &ink[code]);
        }
        const double ascent = metrics.ascent;
        const bool descenders = metrics.descenders;
        // Fonts whose descenders get no room of their own keep a little below the baseline.
        const double height = row.bottom - row.top - 1.0;
        const double baseline = row.bottom - 0.5 - (descenders ? height * 0.2 : 0.0);
        const double scale = (baseline - (row.top + 0.5)) / ascent;

        for (const int code : row.codes)
        {
            const BitmapGlyph& g = table[code];
            const cairo_text_extents_t& e = ink[code];
            if (code == ' ' || e.width <= 0.0 || e.height <= 0.0)
                continue;
            if (!drawn.insert({g.x0, g.y0, g.x1, g.y1, code}).second)
                continue;
            // Vertically: the row's scale about the baseline; a glyph too tall for its
            // rectangle is squeezed, one that would stick out is moved in.
            const double inkHeight = std::min(e.height * scale, (g.y1 - g.y0) - 0.6);
            const double top = std::clamp(baseline + e.y_bearing * scale, g.y0 + 0.3, g.y1 - 0.3 - inkHeight);
            const double sy = inkHeight / e.height;
            // Horizontally: centred, narrowed to fit, widened a little where there is room.
            const double room = (g.x1 - g.x0) - 0.6;
            const double sx = std::min(scale * 1.2, room / e.width);
            const double cx = (g.x0 + g.x1) / 2.0;

            cairo_save(cr);
            cairo_rectangle(cr, g.x0, g.y0, g.x1 - g.x0, g.y1 - g.y0);
            cairo_clip(cr);
            const char text[2] = {static_cast<char>(code), 0};
            for (int pass = 0; pass < 2; ++pass)
            {
                const double shift = pass == 0 ? std::clamp(height * 0.05, 0.6, 1.5) : 0.0;
                cairo_save(cr);
                cairo_translate(cr, cx - (e.x_bearing + e.width / 2.0) * sx + shift,
                                top - e.y_bearing * sy + shift);
                cairo_scale(cr, sx, sy);
                cairo_new_path(cr);
                cairo_move_to(cr, 0.0, 0.0);
                cairo_text_path(cr, text);
                cairo_restore(cr);
                if (pass == 0)
                    SetColour(cr, Rgba{0.0, 0.0, 0.0, 0.55});
                else
                    SetLinear(cr, 0.0, g.y0, 0.0, g.y1, {{0.0, style.top}, {1.0, style.bottom}});
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    }
}
} // namespace

std::vector<const BitmapGlyph*> FontTablesOf(ArtLook look)
{
    const FontTables& tables = Tables();
    switch (look)
    {
    case ArtLook::FontImpact:
        return {tables.impact, tables.impactLower, tables.impactHud};
    case ArtLook::FontSmallBlueScreen:
        return {tables.smallBlueScreen};
    case ArtLook::FontFullInfo:
        return {tables.fullInfo};
    default:
        return {};
    }
}

void PaintFontImage(cairo_t* cr, const FrameInfo& frame, const TypeFaces& faces)
{
    std::set<std::tuple<int32_t, int32_t, int32_t, int32_t, int>> drawn;
    const GlyphStyle style = StyleOf(frame.entry.look);
    for (const BitmapGlyph* table : FontTablesOf(frame.entry.look))
        PaintTable(cr, table, style, faces, drawn);
}
} // namespace tools
