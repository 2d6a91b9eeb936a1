// The two glyph strips of the game's bitmap fonts.
#include "Pictures.hpp"

#include "FontRecipes.hpp"

#include "../art/FontStrip.hpp"
#include "../art/Painter.hpp"
#include "../art/PictureBook.hpp"

#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Builds each font strip from its recipe, measures the finished surface, and registers it in the
// picture book only if the measurements hold. The book receives the strip's own width and height
// plus a callback that copies the ready surface, so no glyph is drawn at paint time. A strip that
// fails ends the program, so nothing after it is added.
void addStrip(PictureBook& parBook, const FontRecipe& parRecipe, const std::string& parReason)
{
    const std::string name = parRecipe.pictureName;
    std::shared_ptr<FontStrip> strip =
        std::make_shared<FontStrip>(parRecipe.faceFile, parRecipe.height, parRecipe.embolden, parRecipe.fill,
                                    parRecipe.maxWidth);
    int narrowestGap = 0;
    const int runs = FontStrip::countInkRuns(strip->surface(), &narrowestGap);
    const int expected = FontStrip::glyphCount();
    // Glyphs that touch merge into one run and a glyph with a blank column inside splits into two,
    // so either shifts the count. A maxWidth of 0 skips the width test; with 4096, a strip of 4096
    // passes and 4097 fails.
    if (runs != expected || narrowestGap < FontStrip::gapColumns ||
        (parRecipe.maxWidth > 0 && strip->width() > parRecipe.maxWidth))
    {
        std::fprintf(stderr, "%s: %d runs of inked columns (want %d), narrowest gap %d (want %d), width %d\n",
                     name.c_str(), runs, expected, narrowestGap, FontStrip::gapColumns, strip->width());
        std::exit(1);
    }
    // Capturing the shared pointer by value keeps the surface alive after this function returns.
    parBook.add(name, strip->width(), strip->height(), parReason, [strip](Painter& parPainter) {
        cairo_t* cr = parPainter.context();
        cairo_set_source_surface(cr, strip->surface(), 0.0, 0.0);
        // SOURCE replaces the destination's colour and alpha instead of blending, so the glyphs'
        // soft edges arrive unchanged.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    });
}
} // namespace

void addFontPictures(PictureBook& parBook)
{
    // White glyphs shaped by alpha alone: the screens tint them (black on light windows, white on the intro).
    addStrip(parBook, defaultFontRecipe,
             "default text font, white glyphs shaped by alpha for tinting: one line is the picture's height, 32 px, "
             "type about 25 px so the game's fixed four-column letter gap reads as ordinary spacing while texts "
             "placed 300 px from the right edge fit; width the power of two holding the 94 ASCII glyphs, the accented "
             "letters and French signs, and their gaps");
    addStrip(parBook, largeFontRecipe,
             "large font, white glyphs shaped by alpha for tinting, 64 px lines; 4096 wide, the widest picture the "
             "game loads: the type is set as large as the 94 ASCII glyphs, the accented letters and their gaps allow");
}
