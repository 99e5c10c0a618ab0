/*
 * Loads the font files through FreeType, wraps them as cairo faces, and selects and outlines text
 * with them. The constructor stops at the first failure and leaves a message in m_error, so
 * callers check Ok() before Use(). CentredTextPath measures with whatever font the context holds,
 * so Use() has to come first. The FreeType library is counted, since cairo may hold faces longer
 * than the TypeFaces object lives.
 */
#include "tools/sampledata/TypeFaces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace tools
{
namespace
{
// Cairo identifies user data by this key's address; its content is never read.
cairo_user_data_key_t g_faceKey;

// The FreeType library, shared by the faces and freed by its last user.
struct SharedLibrary
{
    FT_Library library = nullptr;
    int users = 0;
};

void LeaveLibrary(SharedLibrary* shared)
{
    if (--shared->users == 0)
    {
        FT_Done_FreeType(shared->library);
        delete shared;
    }
}

// Cairo may keep a face in its caches after we let go of it, so the FreeType face (and
// its share of the library) is freed by Cairo when it destroys the face itself.
struct FaceHolder
{
    SharedLibrary* shared;
    FT_Face face;
};

void FreeFace(void* data)
{
    auto* holder = static_cast<FaceHolder*>(data);
    // The face goes before its share, as dropping the last share shuts down the library the face
    // belongs to.
    FT_Done_Face(holder->face);
    LeaveLibrary(holder->shared);
    delete holder;
}
} // namespace

const char* TypeFaces::FileName(TypeFace face)
{
    switch (face)
    {
    case TypeFace::SansBold:
        return "DejaVuSans-Bold.ttf";
    case TypeFace::CondensedBold:
        return "DejaVuSansCondensed-Bold.ttf";
    case TypeFace::Sans:
        return "DejaVuSans.ttf";
    case TypeFace::MonoBold:
        return "DejaVuSansMono-Bold.ttf";
    case TypeFace::Count:
        break;
    }
    return "";
}

TypeFaces::TypeFaces(const std::string& folder)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        m_error = "FreeType could not start";
        return;
    }
    // The first share is the TypeFaces object's own; with all four faces loaded the count is 5.
    auto* shared = new SharedLibrary{library, 1};
    m_library = shared;
    for (int i = 0; i < static_cast<int>(TypeFace::Count); ++i)
    {
        const std::string path = folder + "/" + FileName(static_cast<TypeFace>(i));
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        {
            m_error = "cannot read the font " + path;
            return;
        }
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // Counted before the holder is attached, because FreeFace gives one share back on either
        // path.
        ++shared->users;
        auto* holder = new FaceHolder{shared, face};
        if (cairo_font_face_set_user_data(cairoFace, &g_faceKey, holder, FreeFace) != CAIRO_STATUS_SUCCESS)
        {
            FreeFace(holder);
            cairo_font_face_destroy(cairoFace);
            m_error = "cannot keep the font " + path;
            return;
        }
        m_faces[i] = cairoFace;
    }
}

TypeFaces::~TypeFaces()
{
    for (cairo_font_face_t* face : m_faces)
    {
        if (face != nullptr)
            cairo_font_face_destroy(face);
    }
    if (m_library != nullptr)
        LeaveLibrary(static_cast<SharedLibrary*>(m_library));
}

void TypeFaces::Use(cairo_t* cr, TypeFace face, double size) const
{
    cairo_set_font_face(cr, m_faces[static_cast<int>(face)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Keeps advances from being rounded to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void CentredTextPath(cairo_t* cr, const char* text, double cx, double cy, double maxWidth)
{
    cairo_text_extents_t ink;
    cairo_text_extents(cr, text, &ink);
    double scale = 1.0;
    // The second test prevents division by zero for blank text.
    if (ink.width > maxWidth && ink.width > 0.0)
        scale = maxWidth / ink.width;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // With x_bearing 4, width 200 and maxWidth 100, the scale is 0.5 and text starts at -104, so
    // its ink spans -100 to 100, or 50 either side of cx once scaled.
    cairo_move_to(cr, -(ink.x_bearing + ink.width / 2.0), -(ink.y_bearing + ink.height / 2.0));
    cairo_text_path(cr, text);
    // Restoring drops the transform but keeps the path, which is not part of cairo's saved state.
    cairo_restore(cr);
}
} // namespace tools
