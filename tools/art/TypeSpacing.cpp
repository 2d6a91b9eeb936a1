/*
 * Measures letter gaps in two ways that end in the same calculation. One path cuts glyph cells out
 * of a strip and lays them side by side, the other lets Cairo place the glyphs of a face. Both
 * produce one alpha grid per letter, all of equal size and with each letter at its place in the
 * line, so meanGap can compare columns of neighbours directly.
 */
#include "TypeSpacing.hpp"

#include "FontStrip.hpp"
#include "TypeFaces.hpp"

#include <algorithm>
#include <cairo.h>
#include <cstdint>

namespace
{
// One letter's alpha on a shared row-and-column grid; empty for a space.
struct Letter
{
    std::vector<unsigned char> alpha;
};

// Alpha of an ARGB32 (top byte) or A8 surface.
unsigned char alphaAt(cairo_surface_t* parSurface, int parX, int parY)
{
    const unsigned char* data = cairo_image_surface_get_data(parSurface);
    const int stride = cairo_image_surface_get_stride(parSurface);
    if (cairo_image_surface_get_format(parSurface) == CAIRO_FORMAT_A8)
        return data[parY * stride + parX];
    // ARGB32 pixels are 32-bit words in the machine's own byte order, so the shift finds alpha on
    // any machine where reading byte 3 would not.
    return static_cast<unsigned char>(*reinterpret_cast<const std::uint32_t*>(data + parY * stride + parX * 4) >> 24);
}

bool isColumnInked(cairo_surface_t* parStrip, int parX)
{
    // Even the faintest alpha counts here, unlike the half coverage that visibleEdge asks for.
    for (int y = 0; y < cairo_image_surface_get_height(parStrip); ++y)
        if (alphaAt(parStrip, parX, y) != 0)
            return true;
    return false;
}

// Last (or first) visible column of a letter on one row, -1 when the row is blank.
int visibleEdge(const Letter& parLetter, int parWidth, int parRow, bool parIsRightEdge)
{
    for (int i = 0; i < parWidth; ++i)
    {
        const int x = parIsRightEdge ? parWidth - 1 - i : i;
        if (parLetter.alpha[parRow * parWidth + x] >= TypeSpacing::visibleAlpha)
            return x;
    }
    return -1;
}

double meanGap(const std::vector<Letter>& parLetters, int parWidth, int parRows)
{
    double sum = 0.0;
    int pairs = 0;
    for (std::size_t i = 0; i + 1 < parLetters.size(); ++i)
    {
        if (parLetters[i].alpha.empty() || parLetters[i + 1].alpha.empty())
            continue;
        int narrowest = -1;
        for (int y = 0; y < parRows; ++y)
        {
            // A left letter ending at column 9 and a right one starting at 13 leave 13 - 9 - 1 = 3
            // blank columns.
            const int leftEnd = visibleEdge(parLetters[i], parWidth, y, true);
            const int rightStart = visibleEdge(parLetters[i + 1], parWidth, y, false);
            if (leftEnd >= 0 && rightStart >= 0 && (narrowest < 0 || rightStart - leftEnd - 1 < narrowest))
                narrowest = rightStart - leftEnd - 1;
        }
        if (narrowest >= 0)
        {
            sum += narrowest;
            ++pairs;
        }
    }
    return pairs == 0 ? 0.0 : sum / pairs;
}
} // namespace

std::vector<TypeSpacing::Cell> TypeSpacing::scanCells(cairo_surface_t* parStrip)
{
    // The game's scan, column by column: the cursor always stands one right of the column just scanned.
    const int width = cairo_image_surface_get_width(parStrip);
    std::vector<Cell> cells;
    int x = 0;
    while (x < width && !isColumnInked(parStrip, x))
        ++x;
    ++x;
    for (int glyph = 0; glyph < FontStrip::glyphCount() && x <= width; ++glyph)
    {
        // With ink in columns 5 to 8, x is 6 here and the position 4. The loop stops at 9, the
        // step makes it 10, and the width is 10 - 4 + 2 = 8, so the cell covers 4 to 11. A blank
        // column ends a glyph, so a gap inside one would split it and shift every later index.
        Cell cell{x - 2, 0};
        while (x < width && isColumnInked(parStrip, x))
            ++x;
        ++x;
        cell.width = x - cell.position + 2;
        cells.push_back(cell);
        while (x < width && !isColumnInked(parStrip, x))
            ++x;
        ++x;
    }
    return cells;
}

double TypeSpacing::meanGapDrawnFromStrip(cairo_surface_t* parStrip, const std::string& parText)
{
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(parStrip);
    const std::vector<Cell> cells = scanCells(parStrip);
    const int stripWidth = cairo_image_surface_get_width(parStrip);
    const int rows = cairo_image_surface_get_height(parStrip);
    auto cellOf = [&cells](char parCharacter) -> const Cell* {
        // Cell 0 is character 33, so 'A' (65) is cell 32. Characters without a cell get no width
        // and, like a space, end a pair.
        const int index = static_cast<unsigned char>(parCharacter) - 33;
        return index >= 0 && index < static_cast<int>(cells.size()) ? &cells[index] : nullptr;
    };
    // The whole line is measured first because each letter's grid spans all of it; the second loop
    // must advance by the same amounts, or pen + i would leave the row.
    int width = 0;
    for (char c : parText)
        width += c == ' ' ? spaceWidth : (cellOf(c) != nullptr ? cellOf(c)->width : 0);

    std::vector<Letter> letters;
    int pen = 0;
    for (char c : parText)
    {
        const Cell* cell = cellOf(c);
        if (c == ' ' || cell == nullptr)
        {
            letters.push_back(Letter());
            pen += c == ' ' ? spaceWidth : 0;
            continue;
        }
        Letter letter{std::vector<unsigned char>(static_cast<std::size_t>(width) * rows, 0)};
        // A cell can stick out of the strip: ink in column 0 gives position -1, and the last cell
        // may pass the right end. Those columns stay 0.
        for (int i = 0; i < cell->width; ++i)
            for (int y = 0; y < rows; ++y)
                if (cell->position + i >= 0 && cell->position + i < stripWidth)
                    letter.alpha[y * width + pen + i] = alphaAt(parStrip, cell->position + i, y);
        letters.push_back(letter);
        pen += cell->width;
    }
    return meanGap(letters, width, rows);
}

double TypeSpacing::meanGapOfFace(const std::string& parFaceFile, double parSize, const std::string& parText)
{
    // Leaves room around the line: size 20 gives 34 rows with the baseline at 22, and five letters
    // get 140 columns starting at 10.
    const int rows = static_cast<int>(parSize * 1.5) + 4;
    const int width = static_cast<int>(parSize * (parText.size() + 2));
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_A8, width, rows);
    cairo_t* cr = cairo_create(canvas);
    cairo_set_font_face(cr, TypeFaces::get(parFaceFile));
    cairo_set_font_options(cr, TypeFaces::options());
    cairo_set_font_size(cr, parSize);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), parSize * 0.5, parSize * 1.1, parText.c_str(),
                                     static_cast<int>(parText.size()), &glyphs, &count, nullptr, nullptr, nullptr);
    std::vector<Letter> letters;
    // Glyph i is matched with byte i of the text, which holds for text of one byte per character.
    for (int i = 0; i < count && i < static_cast<int>(parText.size()); ++i)
    {
        if (parText[i] == ' ')
        {
            letters.push_back(Letter());
            continue;
        }
        // One canvas serves all letters, so it is wiped before each; otherwise earlier letters
        // would show up in the grids of later ones. The operator must go back to OVER for the
        // glyph to be drawn.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(cr, 1.0, 1.0, 1.0, 1.0);
        cairo_show_glyphs(cr, &glyphs[i], 1);
        cairo_surface_flush(canvas);
        Letter letter{std::vector<unsigned char>(static_cast<std::size_t>(width) * rows)};
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x)
                letter.alpha[y * width + x] = alphaAt(canvas, x, y);
        letters.push_back(letter);
    }
    // Cairo allocated this array because glyphs was passed in as null.
    cairo_glyph_free(glyphs);
    cairo_destroy(cr);
    cairo_surface_destroy(canvas);
    return meanGap(letters, width, rows);
}
