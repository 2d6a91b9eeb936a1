// Renders the glyphs of characters 33..126, then those of the extra characters (accented
// letters and French signs, in the game's own table order), side by side in one row, the
// way the game's font loader finds them: each glyph one unbroken run of inked columns, runs
// apart by fully transparent columns. Owns the rendered strip surface.
// The glyphs are white with their shape in the alpha channel alone (a soft one-pixel
// antialiased edge, no dark outline), because the screens tint them: black on the light
// windows, white on the intro, faint for the letter being typed.
#ifndef TOOLS_ART_FONTSTRIP_HPP
#define TOOLS_ART_FONTSTRIP_HPP

#include <string>

typedef struct _cairo_surface cairo_surface_t;

class FontStrip
{
public:
    // parHeight is the strip's height in pixels (a power of two); the font size is the
    // largest that fits every glyph, thickened by parEmbolden pixels on each side, in it.
    // parFill: the share of the line height that the tallest ASCII glyphs fill (1 fills it; less gives a
    // smaller, narrower type on the same line height); the accented capitals may reach above them, within the line.
    // parMaxWidth, when above 0, bounds the strip's width: the size shrinks until every glyph fits in it.
    FontStrip(const std::string& parFontFile, int parHeight, double parEmbolden, double parFill = 1.0,
              int parMaxWidth = 0);
    ~FontStrip();
    FontStrip(const FontStrip&) = delete;
    FontStrip& operator=(const FontStrip&) = delete;

    int width() const { return stripWidth; }
    int height() const { return stripHeight; }
    double fontSize() const { return size; }
    cairo_surface_t* surface() const { return strip; }

    // Transparent columns kept between two glyphs. The game draws a glyph's cell from one
    // column left of its ink to three right of it (four with bold), so fewer than five
    // would let a neighbour's ink show in the cell.
    static const int gapColumns = 5;
    static const int firstCharacter = 33;
    static const int lastCharacter = 126;
    // Every glyph of the strip: the 94 ASCII ones, then the extra characters.
    static int glyphCount();
    // The code point of the strip's glyph number parIndex (0 is '!').
    static int characterAt(int parIndex);

    // Counts runs of inked columns (any pixel with alpha above 0 over the full height) in
    // an ARGB32 surface, and the narrowest gap between two runs.
    static int countInkRuns(cairo_surface_t* parSurface, int* parNarrowestGap);

    // An outer column of a glyph whose most opaque pixel stays below this (half coverage) reads as gap, not
    // ink: the strip keeps none, so the game's fixed four columns of spacing are all the gap there is.
    // (A hairline glyph that never reaches it is held to half its own strongest pixel instead.)
    static const int solidEdgeAlpha = 128;
    static const int subPixelPhases = 8;

private:
    struct Glyph
    {
        cairo_surface_t* image; // owned until copied into the strip
        int firstColumn;        // -1 while nothing is inked
        int lastColumn;
    };

    double chooseSize(const std::string& parFontFile, int parMaxWidth);
    Glyph renderSharpestGlyph(const std::string& parFontFile, int parCode) const;
    Glyph renderGlyph(const std::string& parFontFile, int parCode, double parOffset) const;
    static void findInkedColumns(Glyph& parGlyph);
    static int edgeSolidity(const Glyph& parGlyph);
    static void trimFaintEdgeColumns(Glyph& parGlyph);

    int stripHeight;
    double embolden; // pixels of white stroke thickening each glyph, 0 for the face as drawn
    double fill;    // share of the line height the tallest glyphs fill
    double size;    // font size in pixels
    double baseline;
    int stripWidth;
    cairo_surface_t* strip;
};

#endif
