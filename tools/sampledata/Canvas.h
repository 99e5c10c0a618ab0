#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tools
{
// One picture being drawn: a Cairo ARGB32 image surface, transparent at the start,
// with its drawing context. Owns both.
class Canvas
{
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Context() const { return m_cr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The pixels as 0xAARRGGBB words with straight alpha, top row first.
    std::vector<uint32_t> ToArgb() const;
    // Straight-alpha pixels written back (for per-pixel work such as noise).
    void FromArgb(const std::vector<uint32_t>& argb);
    // For looking at the art: false when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};
} // namespace tools
