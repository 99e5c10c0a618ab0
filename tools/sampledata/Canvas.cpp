/*
 * Converts between Cairo's premultiplied pixels and the straight-alpha words used outside, around
 * one surface that drawing and pixel access share. Shapes drawn through the context land in the
 * surface, ToArgb copies them out, and FromArgb replaces the whole picture, after which drawing
 * can go on. A round trip loses colour precision where alpha is low.
 */
#include "tools/sampledata/Canvas.h"

#include <cstddef>

namespace tools
{
// The context is made from the surface, so m_surface must stay declared before m_cr.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), m_cr(cairo_create(m_surface))
{
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas()
{
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

std::vector<uint32_t> Canvas::ToArgb() const
{
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::vector<uint32_t> out(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
    {
        // Rows are stepped by Cairo's stride in bytes, which may exceed four times the width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < m_width; ++x)
        {
            // Cairo keeps premultiplied colour; the packs keep straight colour.
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t word = 0;
            if (a != 0)
            {
                // Rounds to nearest: alpha 128 with stored 64 gives (16320 + 64) / 128 = 128.
                // Premultiplied colour never exceeds alpha, so the result fits a byte.
                auto un = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
                word = a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = word;
        }
    }
    return out;
}

// Needs at least width times height words, laid out as ToArgb returns them.
void Canvas::FromArgb(const std::vector<uint32_t>& argb)
{
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < m_width; ++x)
        {
            const uint32_t p =
                argb[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
            const uint32_t a = p >> 24;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre((p >> 16) & 0xFF) << 16 | pre((p >> 8) & 0xFF) << 8 | pre(p & 0xFF);
        }
    }
    // Tells Cairo the pixels changed behind its back, so later drawing doesn't use stale cached
    // content.
    cairo_surface_mark_dirty(m_surface);
}

bool Canvas::WritePng(const std::string& path) const
{
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
} // namespace tools
