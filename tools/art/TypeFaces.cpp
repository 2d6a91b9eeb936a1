/*
 * Keeps one Cairo face per file name. The first get starts FreeType, and a name not yet in the map
 * is loaded and stored; later calls return the same pointer, so callers must not destroy it.
 */
#include "TypeFaces.hpp"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>

namespace
{
FT_Library library = nullptr;
std::map<std::string, cairo_font_face_t*> faces;
} // namespace

const char* TypeFaces::folder()
{
    return "/usr/share/fonts/truetype/dejavu/";
}

cairo_font_face_t* TypeFaces::get(const std::string& parFileName)
{
    const auto found = faces.find(parFileName);
    if (found != faces.end())
        return found->second;
    if (library == nullptr && FT_Init_FreeType(&library) != 0)
    {
        std::fprintf(stderr, "FreeType cannot start\n");
        std::exit(1);
    }
    const std::string path = std::string(folder()) + parFileName;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
    {
        std::fprintf(stderr, "Missing font file %s (install fonts-dejavu-core)\n", path.c_str());
        std::exit(1);
    }
    // Cairo goes on using the FreeType face without owning it, so neither that face nor the
    // library may be closed while the Cairo face is in use.
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    faces[parFileName] = cairoFace;
    return cairoFace;
}

cairo_font_options_t* TypeFaces::options()
{
    // One object shared by all callers: changing it would change the text of every user.
    static cairo_font_options_t* fixed = nullptr;
    if (fixed == nullptr)
    {
        fixed = cairo_font_options_create();
        cairo_font_options_set_antialias(fixed, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(fixed, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(fixed, CAIRO_HINT_METRICS_OFF);
    }
    return fixed;
}
