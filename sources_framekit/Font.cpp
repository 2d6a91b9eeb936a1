/*
 * Draws and measures UTF-8 text with glyphs cut from one picture, where they stand in a single row
 * separated by empty columns. Construction scans that row from left to right, ASCII 33 to 126
 * first and the extra characters after, with one column cursor handed from scan to scan. Drawing
 * and measuring share the same two steps: decodeCharacter yields the next code point, and
 * getAdvance finds its cell and the pen step, so a line measures as wide as it is drawn. Lengths
 * named nbCharsToRead count bytes, not characters; getBytesOfCharacters turns a number of
 * characters into such a length.
 */
#include "Font.hpp"

#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Image.hpp"

#include <cstdio>
#include <cstring>
#include <iostream>

// Only a borrowed pointer: nothing here deletes it, and destroying the font it points to does not
// reset it.
Font* Font::defaultFont = NULL;

namespace
{
    // A column is inked when any of its pixels has a non-zero alpha; columns beyond the picture are empty.
    bool isColumnInked(const unsigned char* parPixels, int parWidth, int parHeight, int parColumn)
    {
        if (parColumn < 0 || parColumn >= parWidth)
            return false;
        // Four bytes per pixel, alpha last: in a picture 100 wide, column 5 of row 2 has its alpha
        // at (2 * 100 + 5) * 4 + 3 = 823.
        for (int y = 0; y < parHeight; y++)
            if (parPixels[(static_cast<long>(y) * parWidth + parColumn) * 4 + 3] != 0)
                return true;
        return false;
    }

    // Scans columns from x until one with the wanted state has been scanned; x ends one column right of it.
    // Returns false when the picture ends first.
    bool scanUntil(const unsigned char* parPixels, int parWidth, int parHeight, int& x, bool parWantInked)
    {
        while (x < parWidth)
        {
            const bool isInked = isColumnInked(parPixels, parWidth, parHeight, x);
            x++;
            if (isInked == parWantInked)
                return true;
        }
        // Only the search for an empty column may succeed at the edge. With a glyph inked in
        // columns 95 to 99 of a picture 100 wide, x ends at 101, just as if an empty column 100
        // followed, so the last glyph gets its normal width. A search for ink fails there, which
        // tells the callers that no glyph is left.
        if (!parWantInked)
        {
            x++; // the column just past the edge counts as the empty one that closes a glyph
            return true;
        }
        return false;
    }
}

Font::Font(DeviceManager* parDeviceManager, const char* imageFilename, int widthSpace_, bool verbose)
    : image(NULL), nbExtraGlyphs(0), widthSpace(widthSpace_), deviceManager(parDeviceManager)
{
    image = new Image(deviceManager, imageFilename, verbose);
    // The scans read an alpha byte from every pixel, so a picture without an alpha channel cannot
    // be used.
    ASSERT(image->getIsAlpha(), NULL);
    if (verbose)
        std::printf("Loading font size=(%d,%d) ...\n", image->getWidth(), image->getHeight());
    // -1 means "no glyph". It must be in place before the scans, which fill only the entries they
    // find a glyph for.
    for (int i = 0; i < 256; i++)
    {
        tabPos[i] = -1;
        tabWidth[i] = -1;
    }
    for (int i = 0; i < fontcharacters::nbExtraCharacters; i++)
    {
        extraPos[i] = -1;
        extraWidth[i] = -1;
    }
    int x = 0;
    // Starts at 33 because a space (32) has no ink to find; its width comes from widthSpace
    // instead. x carries on into the scan of the extra glyphs.
    fillTabPosIndex(33, 126, x, verbose);
    // A picture of the ASCII glyphs alone (an older one) simply has no extra glyphs: those characters are skipped.
    nbExtraGlyphs = scanExtraGlyphs(image->getDataPixels(), image->getWidth(), image->getHeight(),
                                    fontcharacters::nbExtraCharacters, extraPos, extraWidth, x);
    if (verbose)
        std::printf("   %d of %d glyphs beyond ASCII\n", nbExtraGlyphs, fontcharacters::nbExtraCharacters);
    // Both scans read the image's pixels, so this call has to stay after them.
    image->freeUselessMemory();
    if (verbose)
        std::cout << "... done." << std::endl;
}

Font::~Font()
{
    delete image;
}

bool Font::scanGlyphs(const unsigned char* parPixelsRGBA, int parWidth, int parHeight, int beginningAscii,
                      int endAscii, int* outTabPos, int* outTabWidth, int& x, bool verbose)
{
    if (!scanUntil(parPixelsRGBA, parWidth, parHeight, x, true))
        return false;
    // Glyphs are matched to codes by order alone. A glyph with an empty column inside it would
    // count as two and shift every character after it, so the ink of each must be unbroken from
    // left to right.
    for (int code = beginningAscii; code <= endAscii; code++)
    {
        // The cell starts one column left of the ink and ends three columns right of it. For ink
        // in columns 10 to 14, x is 11 here, so the position is 9; the next scan stops at the
        // empty column 15 with x = 16, and the width is 16 - 9 + 2 = 9, covering columns 9 to 17.
        outTabPos[code] = x - 2;
        if (verbose)
            std::printf("   x: %c %d\n", code, x);
        scanUntil(parPixelsRGBA, parWidth, parHeight, x, false);
        outTabWidth[code] = x - outTabPos[code] + 2;
        // Running out of ink is normal after the last code, and means a short picture after an
        // earlier one.
        if (!scanUntil(parPixelsRGBA, parWidth, parHeight, x, true))
            return code == endAscii;
    }
    return true;
}

int Font::scanExtraGlyphs(const unsigned char* parPixelsRGBA, int parWidth, int parHeight, int parNbCells,
                          int* outPos, int* outWidth, int& x)
{
    // scanGlyphs leaves the cursor one column right of the next glyph's first inked column when one follows.
    if (x < 1 || x > parWidth || !isColumnInked(parPixelsRGBA, parWidth, parHeight, x - 1))
        return 0;
    // Cells past the last glyph found keep their -1, and the returned count keeps getAdvance from
    // searching them.
    for (int i = 0; i < parNbCells; i++)
    {
        outPos[i] = x - 2;
        scanUntil(parPixelsRGBA, parWidth, parHeight, x, false);
        outWidth[i] = x - outPos[i] + 2;
        if (!scanUntil(parPixelsRGBA, parWidth, parHeight, x, true))
            return i + 1;
    }
    return parNbCells;
}

void Font::fillTabPosIndex(int beginningAscii, int endAscii, int& x, bool verbose)
{
    const bool isComplete = scanGlyphs(image->getDataPixels(), image->getWidth(), image->getHeight(), beginningAscii,
                                       endAscii, tabPos, tabWidth, x, verbose);
    // A short picture leaves the missing characters unsupported: they are skipped when drawing.
    if (!isComplete)
        std::cout << "Warning: the font picture holds fewer glyphs than characters " << beginningAscii << " to "
                  << endAscii << std::endl;
}

// A negative count means the whole text, and one past the end is cut to the text's length.
int Font::countChars(const char* text, int nbCharsToRead)
{
    const int length = static_cast<int>(std::strlen(text));
    return (nbCharsToRead < 0 || nbCharsToRead > length) ? length : nbCharsToRead;
}

Int2 Font::drawText(int posX, int posY, const char* text, float fontScale, int nbCharsToRead, bool writeBold)
{
    ASSERT(text != NULL, NULL);
    const int count = countChars(text, nbCharsToRead);
    const float pictureWidth = static_cast<float>(image->getWidth());
    const int lineHeight = getHeight(fontScale);
    // Describes the text as a whole. GLBackend draws nothing for this kind; the pixels come from
    // the glyph commands sent below.
    DrawCommand whole;
    whole.kind = DrawKind::text;
    whole.picture = image->getFileName().c_str();
    whole.position = Int2(posX, posY);
    whole.size = Int2(getWidth(text, count, fontScale), lineHeight);
    whole.text = text;
    whole.textLength = count;
    deviceManager->draw(whole);
    Int2 pen(posX, posY);
    for (int i = 0; i < count;)
    {
        int codePoint = -1;
        i += decodeCharacter(text, count, i, codePoint);
        if (codePoint == '\n')
        {
            pen.x() = posX;
            pen.y() += lineHeight;
            continue;
        }
        int position = -1;
        int cellWidth = 0;
        const int advance = getAdvance(codePoint, fontScale, position, cellWidth);
        if (position != -1)
        {
            const float u1 = position / pictureWidth;
            drawGlyph(pen, advance, lineHeight, u1, (position + cellWidth) / pictureWidth);
            // The second copy squeezes one more picture column into the same rectangle, so its
            // strokes land slightly beside the first ones and thicken them. The pen step stays
            // that of normal text.
            if (writeBold)
                drawGlyph(pen, advance, lineHeight, u1, (position + cellWidth + 1) / pictureWidth);
        }
        pen.x() += advance;
    }
    return pen;
}

// Returns the pen step in pixels. Spaces move the pen but leave outPosition at -1, so nothing is
// drawn for them; a character without a glyph, or the -1 of a malformed byte, gives 0 and vanishes
// from the text.
int Font::getAdvance(int codePoint, float fontScale, int& outPosition, int& outCellWidth) const
{
    outPosition = -1;
    outCellWidth = 0;
    if (codePoint == ' ' || codePoint == fontcharacters::noBreakSpace)
        return static_cast<int>(widthSpace * fontScale);
    if (codePoint == fontcharacters::narrowNoBreakSpace)
        return static_cast<int>(widthSpace * fontScale / 2.0f);
    if (codePoint >= 0 && codePoint < 128)
    {
        if (codePoint == '\n' || tabPos[codePoint] == -1)
            return 0;
        outPosition = tabPos[codePoint];
        outCellWidth = tabWidth[codePoint];
    }
    else
    {
        for (int k = 0; k < nbExtraGlyphs && outPosition == -1; k++)
            if (fontcharacters::extraCharacters[k] == codePoint)
            {
                outPosition = extraPos[k];
                outCellWidth = extraWidth[k];
            }
        if (outPosition == -1)
            return 0;
    }
    // Rounded down for each glyph, not for the whole text: a cell of 9 at scale 0.75 steps 6
    // pixels, and ten of them 60 rather than 67.
    return static_cast<int>(outCellWidth * fontScale);
}

void Font::drawGlyph(const Int2& parPen, int parWidth, int parHeight, float u1, float u2)
{
    DrawCommand glyph;
    glyph.kind = DrawKind::glyph;
    glyph.textureId = image->getIdTexture();
    glyph.picture = image->getFileName().c_str();
    const int x2 = parPen.x() + parWidth;
    const int y2 = parPen.y() + parHeight;
    // Corners run bottom right, bottom left, top left, top right, and texCoords must keep the same
    // order, as they are paired by index. Each glyph uses the full height of the picture, with v =
    // 0 at the top.
    glyph.corners[0] = Int2(x2, y2);
    glyph.corners[1] = Int2(parPen.x(), y2);
    glyph.corners[2] = parPen;
    glyph.corners[3] = Int2(x2, parPen.y());
    glyph.texCoords[0] = Float2(u2, 1.0f);
    glyph.texCoords[1] = Float2(u1, 1.0f);
    glyph.texCoords[2] = Float2(u1, 0.0f);
    glyph.texCoords[3] = Float2(u2, 0.0f);
    glyph.position = parPen;
    glyph.size = Int2(parWidth, parHeight);
    deviceManager->draw(glyph);
}

Int2 Font::drawTextWithLineReturn(int posX, int posY, const char* text, unsigned int lineReturn, float fontScale,
                                  bool writeBold, int nbCharsToRead)
{
    ASSERT(text != NULL, NULL);
    const std::vector<std::string> lines =
        wrap(std::string(text, countChars(text, nbCharsToRead)), static_cast<int>(lineReturn), fontScale);
    const int lineHeight = getHeight(fontScale);
    Int2 pen(posX, posY);
    for (std::size_t i = 0; i < lines.size(); i++)
    {
        pen = Int2(posX, posY + static_cast<int>(i) * lineHeight);
        // Only x is taken over: wrap leaves the line feed at the end of its line, and drawText
        // would already have moved y down for it. An empty line draws nothing but still takes up
        // its height.
        if (!lines[i].empty())
            pen.x() = drawText(pen.x(), pen.y(), lines[i].c_str(), fontScale, -1, writeBold).x();
    }
    return pen;
}

// Cuts after spaces and line feeds, which stay on the line they end, so the lines joined together
// give the text back. Testing single bytes is enough, since no byte of a multi-byte UTF-8
// character equals either of them. A word is never split, however wide.
std::vector<std::string> Font::wrap(const std::string& text, int lineReturn, float fontScale) const
{
    std::vector<std::string> lines(1);
    int lineWidth = 0;        // pixels
    std::size_t wordStart = 0; // byte
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; i++)
    {
        const bool isLineFeed = text[i] == '\n';
        if (text[i] != ' ' && !isLineFeed && i != length - 1)
            continue;
        const int wordWidth = getWidth(text.c_str() + wordStart, static_cast<int>(i - wordStart + 1), fontScale);
        // Reaching the limit exactly also breaks the line. With lineReturn 100 and words of 40, 30
        // and 30 pixels, their spaces included, the third makes 100 and starts a new line.
        if (wordWidth + lineWidth >= lineReturn)
        {
            lines.push_back(std::string());
            lineWidth = 0;
        }
        lines.back().append(text, wordStart, i - wordStart + 1);
        lineWidth += wordWidth;
        if (isLineFeed)
        {
            lines.push_back(std::string());
            lineWidth = 0;
        }
        wordStart = i + 1;
    }
    return lines;
}

int Font::getWidth(const char* text, int nbCharsToRead, float fontScale) const
{
    ASSERT(text != NULL, NULL);
    const int count = countChars(text, nbCharsToRead);
    int width = 0;
    for (int i = 0; i < count;)
    {
        int codePoint = -1;
        i += decodeCharacter(text, count, i, codePoint);
        int position = -1;
        int cellWidth = 0;
        width += getAdvance(codePoint, fontScale, position, cellWidth);
    }
    return width;
}

// Column in the picture, or -1 for a character without a glyph, which includes the spaces.
int Font::getGlyphPosition(int codePoint) const
{
    int position = -1;
    int cellWidth = 0;
    getAdvance(codePoint, 1.0f, position, cellWidth);
    return position;
}

int Font::getGlyphWidth(int codePoint) const
{
    int position = -1;
    int cellWidth = 0;
    getAdvance(codePoint, 1.0f, position, cellWidth);
    return position == -1 ? -1 : cellWidth;
}

// Returns the number of bytes used, at least 1, so the callers' loops always move on. Malformed
// input gives code point -1 and uses a single byte, and decoding resumes at the next one. i must
// be below length.
int Font::decodeCharacter(const char* text, int length, int i, int& outCodePoint)
{
    outCodePoint = -1;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80)
    {
        outCodePoint = lead;
        return 1;
    }
    int nbBytes = 0;
    int codePoint = 0;
    int smallest = 0; // below it the sequence is an overlong form
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        nbBytes = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        nbBytes = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        nbBytes = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    }
    else
        return 1; // a continuation byte out of place, or a lead byte UTF-8 never uses
    // A byte count may cut a character in two; its remaining bytes are then skipped one by one
    // instead of reading past the count.
    if (nbBytes > length - i)
        return 1;
    for (int k = 1; k < nbBytes; k++)
    {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 1;
        // Each following byte adds six bits: for C3 A9 the lead gives 3, and 3 * 64 + 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 would give 0, below 0x800), values past the Unicode range,
    // and surrogates.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 1;
    outCodePoint = codePoint;
    return nbBytes;
}

// Each malformed byte counts as one character, just as getBytesOfCharacters steps over it, so the
// two agree on any text.
int Font::countCharacters(const char* text)
{
    ASSERT(text != NULL, NULL);
    const int length = static_cast<int>(std::strlen(text));
    int nbCharacters = 0;
    for (int i = 0; i < length; nbCharacters++)
    {
        int codePoint = -1;
        i += decodeCharacter(text, length, i, codePoint);
    }
    return nbCharacters;
}

// Stops at the end of a shorter text. For "aéb" and 2 characters the result is 3 bytes, since the
// é takes two.
int Font::getBytesOfCharacters(const char* text, int nbCharacters)
{
    ASSERT(text != NULL, NULL);
    const int length = static_cast<int>(std::strlen(text));
    int i = 0;
    for (int n = 0; n < nbCharacters && i < length; n++)
    {
        int codePoint = -1;
        i += decodeCharacter(text, length, i, codePoint);
    }
    return i;
}

int Font::getHeight(float fontScale) const
{
    return static_cast<int>(image->getHeight() * fontScale);
}

// Judges a single byte: the cast keeps the index within 0 to 255 where char is signed. Bytes from
// 128 up have no entry in tabPos, so this is false for them even when the extra glyphs hold the
// whole character.
bool Font::isSupported(char c) const
{
    return c == ' ' || c == '\n' || tabPos[static_cast<unsigned char>(c)] != -1;
}

Font* Font::getDefaultFont()
{
    return defaultFont;
}

void Font::setDefaultFont(Font* parFont)
{
    defaultFont = parFont;
}
