// Measures how far apart the letters of a text are set: as the game's bitmap font draws them from a glyph strip
// (cells found by the game's own column scan, scale 1), or as the type face sets them at its own advances.
// Only measures; owns nothing beyond a call.
#ifndef TOOLS_ART_TYPESPACING_HPP
#define TOOLS_ART_TYPESPACING_HPP

#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

class TypeSpacing
{
public:
    // The cell the game's font gives a glyph: from one column left of its first inked column to three right of
    // its last, found by scanning the strip's columns for any non-zero alpha.
    struct Cell
    {
        int position;
        int width;
    };

    // Advance of a space, as the game creates its fonts.
    static const int spaceWidth = 16;
    // A pixel counts as part of a letter's visible edge from half coverage on.
    static const int visibleAlpha = 128;

    // The cells of the strip's glyphs in order (characters 33..126, then the extra characters, as
    // FontStrip::characterAt numbers them); fewer when the strip holds fewer glyphs.
    static std::vector<Cell> scanCells(cairo_surface_t* parStrip);

    // Mean, over neighbouring letters (a space ends a pair), of the narrowest gap on any row both letters reach:
    // from the left letter's last visible pixel to the right letter's first. Pairs sharing no row are left out.
    static double meanGapDrawnFromStrip(cairo_surface_t* parStrip, const std::string& parText);
    static double meanGapOfFace(const std::string& parFaceFile, double parSize, const std::string& parText);
};

#endif
