#pragma once

#include <cairo.h>

#include <string>

namespace tools
{
enum class TypeFace
{
    SansBold,
    CondensedBold,
    Sans,
    MonoBold,
    Count
};

// The DejaVu faces the sample art writes with, read from their TrueType files through
// FreeType (never through the font configuration, so that the same files give the same
// pixels on every machine). Text is drawn unhinted with grey antialiasing.
class TypeFaces
{
public:
    // folder: where the DejaVu files lie (e.g. /usr/share/fonts/truetype/dejavu).
    explicit TypeFaces(const std::string& folder);
    ~TypeFaces();
    TypeFaces(const TypeFaces&) = delete;
    TypeFaces& operator=(const TypeFaces&) = delete;

    // False when a file could not be read; Error() then names it.
    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    // Selects the face at a size in user units and the unhinted font options.
    void Use(cairo_t* cr, TypeFace face, double size) const;

    // The file names of the faces (for build dependencies).
    static const char* FileName(TypeFace face);

private:
    void* m_library = nullptr; // the FreeType library, shared with the faces
    cairo_font_face_t* m_faces[static_cast<int>(TypeFace::Count)] = {};
    std::string m_error;
};

// Centres one line of text on (cx, cy) (the ink box's centre), shrinking it to fit
// maxWidth; adds the outline to the path (the caller fills or strokes it).
void CentredTextPath(cairo_t* cr, const char* text, double cx, double cy, double maxWidth);
} // namespace tools
