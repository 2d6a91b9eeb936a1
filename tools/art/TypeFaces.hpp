// Opens the DejaVu font files through FreeType and hands Cairo font faces for them;
// owns every face it opened until the process ends (the tools are short-lived).
#ifndef TOOLS_ART_TYPEFACES_HPP
#define TOOLS_ART_TYPEFACES_HPP

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_font_options cairo_font_options_t;

class TypeFaces
{
public:
    // parFileName is a file of the DejaVu folder, e.g. "DejaVuSans-Bold.ttf"; a missing
    // file ends the tool with a message (the pictures could not be made right).
    static cairo_font_face_t* get(const std::string& parFileName);
    // Options that do not depend on the machine: grey antialiasing, no hinting.
    static cairo_font_options_t* options();
    static const char* folder();
};

#endif
