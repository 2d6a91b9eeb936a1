#include "FontStrip.hpp"

#include "TypeFaces.hpp"

#include "../../includes_framekit/FontCharacters.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// Alpha bits of an ARGB32 pixel (premultiplied or not, alpha is the top byte).
std::uint32_t alphaAt(const unsigned char* parData, int parStride, int parX, int parY)
{
    const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(parData + parY * parStride + parX * 4);
    return pixel >> 24;
}

std::uint32_t columnMaxAlpha(cairo_surface_t* parSurface, int parX)
{
    const unsigned char* data = cairo_image_surface_get_data(parSurface);
    const int stride = cairo_image_surface_get_stride(parSurface);
    std::uint32_t most = 0;
    for (int y = 0; y < cairo_image_surface_get_height(parSurface); ++y)
        most = std::max(most, alphaAt(data, stride, parX, y));
    return most;
}

bool isColumnInked(cairo_surface_t* parSurface, int parX)
{
    return columnMaxAlpha(parSurface, parX) != 0;
}

void clearColumn(cairo_surface_t* parSurface, int parX)
{
    unsigned char* data = cairo_image_surface_get_data(parSurface);
    const int stride = cairo_image_surface_get_stride(parSurface);
    for (int y = 0; y < cairo_image_surface_get_height(parSurface); ++y)
        *reinterpret_cast<std::uint32_t*>(data + y * stride + parX * 4) = 0;
}

// The UTF-8 text of one character.
std::string characterText(int parCodePoint)
{
    char bytes[5];
    fontcharacters::encodeUtf8(parCodePoint, bytes);
    return bytes;
}

void setupFont(cairo_t* parContext, const std::string& parFontFile, double parSize)
{
    cairo_set_font_face(parContext, TypeFaces::get(parFontFile));
    cairo_set_font_options(parContext, TypeFaces::options());
    cairo_set_font_size(parContext, parSize);
}
// Antialiasing leaves columns of nearly invisible pixels beside each glyph; the game's cells are the inked
// columns plus four, so those columns would only widen the spacing between letters. Clear them.
void clearFaintEdges(cairo_surface_t* parImage)
{
    const std::uint32_t faintAlpha = 40;
    unsigned char* data = cairo_image_surface_get_data(parImage);
    const int stride = cairo_image_surface_get_stride(parImage);
    for (int y = 0; y < cairo_image_surface_get_height(parImage); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(parImage); ++x)
        {
            std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
            if ((*pixel >> 24) < faintAlpha)
                *pixel = 0;
        }
    cairo_surface_mark_dirty(parImage);
}
} // namespace

void FontStrip::findInkedColumns(Glyph& parGlyph)
{
    parGlyph.firstColumn = -1;
    parGlyph.lastColumn = -1;
    for (int x = 0; x < cairo_image_surface_get_width(parGlyph.image); ++x)
        if (isColumnInked(parGlyph.image, x))
        {
            if (parGlyph.firstColumn < 0)
                parGlyph.firstColumn = x;
            parGlyph.lastColumn = x;
        }
}

// The fainter of the two outer inked columns: what the glyph's spacing loses to its soft edge.
int FontStrip::edgeSolidity(const Glyph& parGlyph)
{
    if (parGlyph.firstColumn < 0)
        return 0;
    return static_cast<int>(std::min(columnMaxAlpha(parGlyph.image, parGlyph.firstColumn),
                                     columnMaxAlpha(parGlyph.image, parGlyph.lastColumn)));
}

void FontStrip::trimFaintEdgeColumns(Glyph& parGlyph)
{
    if (parGlyph.firstColumn < 0)
        return;
    // A hairline glyph (an underscore in a light face) may never reach half coverage: its own strongest pixel
    // sets the bar then, so it keeps its ends.
    std::uint32_t strongest = 0;
    for (int x = parGlyph.firstColumn; x <= parGlyph.lastColumn; ++x)
        strongest = std::max(strongest, columnMaxAlpha(parGlyph.image, x));
    const std::uint32_t solid = std::min(static_cast<std::uint32_t>(solidEdgeAlpha), strongest / 2);
    while (parGlyph.firstColumn < parGlyph.lastColumn && columnMaxAlpha(parGlyph.image, parGlyph.firstColumn) < solid)
        clearColumn(parGlyph.image, parGlyph.firstColumn++);
    while (parGlyph.lastColumn > parGlyph.firstColumn && columnMaxAlpha(parGlyph.image, parGlyph.lastColumn) < solid)
        clearColumn(parGlyph.image, parGlyph.lastColumn--);
    cairo_surface_mark_dirty(parGlyph.image);
}

int FontStrip::glyphCount()
{
    return lastCharacter - firstCharacter + 1 + fontcharacters::nbExtraCharacters;
}

int FontStrip::characterAt(int parIndex)
{
    const int nbAscii = lastCharacter - firstCharacter + 1;
    return parIndex < nbAscii ? firstCharacter + parIndex : fontcharacters::extraCharacters[parIndex - nbAscii];
}

FontStrip::FontStrip(const std::string& parFontFile, int parHeight, double parEmbolden, double parFill,
                     int parMaxWidth)
    : stripHeight(parHeight), embolden(parEmbolden), fill(parFill), size(0.0), baseline(0.0), stripWidth(0),
      strip(nullptr)
{
    size = chooseSize(parFontFile, parMaxWidth);
    std::vector<Glyph> glyphs;
    for (int i = 0; i < glyphCount(); ++i)
        glyphs.push_back(renderSharpestGlyph(parFontFile, characterAt(i)));

    int cursor = 4; // the first glyph's cell starts one column left of its ink, so keep x >= 1
    std::vector<int> positions;
    for (const Glyph& glyph : glyphs)
    {
        positions.push_back(cursor);
        cursor += glyph.lastColumn - glyph.firstColumn + 1 + gapColumns;
    }
    stripWidth = 2;
    while (stripWidth < cursor)
        stripWidth *= 2;

    strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, stripWidth, stripHeight);
    cairo_t* cr = cairo_create(strip);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        cairo_set_source_surface(cr, glyphs[i].image, positions[i] - glyphs[i].firstColumn, 0.0);
        cairo_rectangle(cr, positions[i], 0.0, glyphs[i].lastColumn - glyphs[i].firstColumn + 1, stripHeight);
        cairo_fill(cr);
        cairo_surface_destroy(glyphs[i].image);
    }
    cairo_destroy(cr);
    cairo_surface_flush(strip);

    // Glyphs drawn in separate strokes (the two ticks of a double quote) leave empty
    // columns inside the glyph; a near-invisible pixel (alpha 2) keeps the run unbroken.
    unsigned char* data = cairo_image_surface_get_data(strip);
    const int stride = cairo_image_surface_get_stride(strip);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        const int last = positions[i] + glyphs[i].lastColumn - glyphs[i].firstColumn;
        for (int x = positions[i]; x <= last; ++x)
            if (!isColumnInked(strip, x))
                *reinterpret_cast<std::uint32_t*>(data + (stripHeight / 2) * stride + x * 4) = 0x02000000u;
    }
    cairo_surface_mark_dirty(strip);
}

// The game spaces letters by their inked columns alone, so a column of the soft edge that never reaches half
// coverage reads as gap yet costs a whole column of spacing. Each glyph is tried at eight sub-pixel offsets
// and the one whose outer columns are the most solid is kept; the edge columns still too faint to read as
// ink are then cleared.
FontStrip::Glyph FontStrip::renderSharpestGlyph(const std::string& parFontFile, int parCode) const
{
    Glyph best{nullptr, -1, -1};
    int bestScore = -1;
    for (int phase = 0; phase < subPixelPhases; ++phase)
    {
        Glyph glyph = renderGlyph(parFontFile, parCode, static_cast<double>(phase) / subPixelPhases);
        const int score = edgeSolidity(glyph);
        if (score > bestScore)
        {
            if (best.image != nullptr)
                cairo_surface_destroy(best.image);
            best = glyph;
            bestScore = score;
        }
        else
            cairo_surface_destroy(glyph.image);
    }
    trimFaintEdgeColumns(best);
    return best;
}

FontStrip::Glyph FontStrip::renderGlyph(const std::string& parFontFile, int parCode, double parOffset) const
{
    const int scratchWidth = static_cast<int>(size * 2.0) + 40;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scratchWidth, stripHeight);
    cairo_t* cr = cairo_create(image);
    setupFont(cr, parFontFile, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 20.0 + parOffset, baseline);
    cairo_text_path(cr, characterText(parCode).c_str());
    // White only: a dark edge baked in would turn black text into a blurred silhouette and widen
    // every letter by an edge invisible on dark backgrounds.
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    if (embolden > 0.0)
    {
        cairo_set_line_width(cr, embolden * 2.0);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    clearFaintEdges(image);
    Glyph glyph{image, -1, -1};
    findInkedColumns(glyph);
    return glyph;
}

FontStrip::~FontStrip()
{
    cairo_surface_destroy(strip);
}

double FontStrip::chooseSize(const std::string& parFontFile, int parMaxWidth)
{
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(scratch);
    double candidate = stripHeight;
    double top = 0.0;
    double bottom = 0.0;
    // One pixel of antialiasing on each side on top of the thickening.
    const double room = stripHeight - 2.0 * embolden - 2.0;
    for (;;)
    {
        setupFont(cr, parFontFile, candidate);
        double asciiTop = 0.0;
        double asciiBottom = 0.0;
        top = 0.0;
        bottom = 0.0;
        // The strip's width if drawn at this size: each glyph's ink (thickened, with a column of soft edge), the
        // gap after it, and the margin before the first.
        double width = 4.0;
        for (int i = 0; i < glyphCount(); ++i)
        {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, characterText(characterAt(i)).c_str(), &extents);
            if (characterAt(i) <= lastCharacter)
            {
                asciiTop = std::fmin(asciiTop, extents.y_bearing);
                asciiBottom = std::fmax(asciiBottom, extents.y_bearing + extents.height);
            }
            top = std::fmin(top, extents.y_bearing);
            bottom = std::fmax(bottom, extents.y_bearing + extents.height);
            width += std::ceil(extents.width + 2.0 * embolden) + 2.0 + gapColumns;
        }
        const bool fitsWidth = parMaxWidth <= 0 || width <= parMaxWidth;
        if ((asciiBottom - asciiTop <= room * fill && bottom - top <= room && fitsWidth) || candidate <= 4.0)
            break;
        candidate -= 0.25;
    }
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    baseline = std::floor((stripHeight - (bottom - top)) / 2.0 - top);
    return candidate;
}

int FontStrip::countInkRuns(cairo_surface_t* parSurface, int* parNarrowestGap)
{
    int runs = 0;
    int narrowest = -1;
    int gap = 0;
    bool wasInked = false;
    for (int x = 0; x < cairo_image_surface_get_width(parSurface); ++x)
    {
        const bool inked = isColumnInked(parSurface, x);
        if (inked && !wasInked)
        {
            if (runs > 0 && (narrowest < 0 || gap < narrowest))
                narrowest = gap;
            ++runs;
        }
        gap = inked ? 0 : gap + 1;
        wasInked = inked;
    }
    if (parNarrowestGap != nullptr)
        *parNarrowestGap = narrowest;
    return runs;
}
