// The two glyph strips of the game's bitmap fonts.
#include "Pictures.hpp"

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
void addStrip(PictureBook& parBook, const std::string& parName, const std::string& parFontFile, int parHeight,
              double parEmbolden, double parFill, const std::string& parReason)
{
    std::shared_ptr<FontStrip> strip = std::make_shared<FontStrip>(parFontFile, parHeight, parEmbolden, parFill);
    int narrowestGap = 0;
    const int runs = FontStrip::countInkRuns(strip->surface(), &narrowestGap);
    const int expected = FontStrip::lastCharacter - FontStrip::firstCharacter + 1;
    if (runs != expected || narrowestGap < FontStrip::gapColumns)
    {
        std::fprintf(stderr, "%s: %d runs of inked columns (want %d), narrowest gap %d (want %d)\n",
                     parName.c_str(), runs, expected, narrowestGap, FontStrip::gapColumns);
        std::exit(1);
    }
    parBook.add(parName, strip->width(), strip->height(), parReason, [strip](Painter& parPainter) {
        cairo_t* cr = parPainter.context();
        cairo_set_source_surface(cr, strip->surface(), 0.0, 0.0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    });
}
} // namespace

void addFontPictures(PictureBook& parBook)
{
    // The game spaces letters by a fixed four columns beside their ink, whatever the size; the type must be
    // large enough for four pixels to read as an ordinary gap between letters (a book face at 25 px sets its
    // own letters about 3.6 px apart), yet narrow enough for the level's fixed-place texts (300 px from the
    // right edge) to fit. The regular weight gives the most letter for that width: the bold face at the same
    // width had to be so small that the gaps read as letter-spacing.
    // White glyphs shaped by alpha alone: the screens tint them (black on light windows, white on the intro).
    addStrip(parBook, "font1.png", "DejaVuSans.ttf", 32, 0.0, 0.88,
             "default text font, white glyphs shaped by alpha for tinting: one line is the picture's height, 32 px, "
             "type about 25 px so the game's fixed four-column letter gap reads as ordinary spacing while texts "
             "placed 300 px from the right edge fit; width the power of two holding 94 glyphs and their gaps");
    addStrip(parBook, "font2.png", "DejaVuSans-Bold.ttf", 64, 0.5, 0.93,
             "large font, white glyphs shaped by alpha for tinting, 64 px lines; width the power of two holding 94 "
             "glyphs and their gaps");
}
