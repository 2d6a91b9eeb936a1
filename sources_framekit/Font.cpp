#include "Font.hpp"

#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Image.hpp"

#include <cstdio>
#include <cstring>
#include <iostream>

Font* Font::defaultFont = NULL;

namespace
{
    // A column is inked when any of its pixels has a non-zero alpha; columns beyond the picture are empty.
    bool isColumnInked(const unsigned char* parPixels, int parWidth, int parHeight, int parColumn)
    {
        if (parColumn < 0 || parColumn >= parWidth)
            return false;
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
        if (!parWantInked)
        {
            x++; // the column just past the edge counts as the empty one that closes a glyph
            return true;
        }
        return false;
    }
}

Font::Font(DeviceManager* parDeviceManager, const char* imageFilename, int widthSpace_, bool verbose)
    : image(NULL), widthSpace(widthSpace_), deviceManager(parDeviceManager)
{
    image = new Image(deviceManager, imageFilename, verbose);
    ASSERT(image->getIsAlpha(), NULL);
    if (verbose)
        std::printf("Loading font size=(%d,%d) ...\n", image->getWidth(), image->getHeight());
    for (int i = 0; i < 256; i++)
    {
        tabPos[i] = -1;
        tabWidth[i] = -1;
    }
    int x = 0;
    fillTabPosIndex(33, 126, x, verbose);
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
    for (int code = beginningAscii; code <= endAscii; code++)
    {
        outTabPos[code] = x - 2;
        if (verbose)
            std::printf("   x: %c %d\n", code, x);
        scanUntil(parPixelsRGBA, parWidth, parHeight, x, false);
        outTabWidth[code] = x - outTabPos[code] + 2;
        if (!scanUntil(parPixelsRGBA, parWidth, parHeight, x, true))
            return code == endAscii;
    }
    return true;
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
    DrawCommand whole;
    whole.kind = DrawKind::text;
    whole.picture = image->getFileName().c_str();
    whole.position = Int2(posX, posY);
    whole.size = Int2(getWidth(text, count, fontScale), lineHeight);
    whole.text = text;
    whole.textLength = count;
    deviceManager->draw(whole);
    Int2 pen(posX, posY);
    for (int i = 0; i < count; i++)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ')
            pen.x() += static_cast<int>(widthSpace * fontScale);
        else if (c == '\n')
        {
            pen.x() = posX;
            pen.y() += lineHeight;
        }
        else if (tabPos[c] != -1)
        {
            const int width = static_cast<int>(tabWidth[c] * fontScale);
            const float u1 = tabPos[c] / pictureWidth;
            drawGlyph(pen, width, lineHeight, u1, (tabPos[c] + tabWidth[c]) / pictureWidth);
            if (writeBold)
                drawGlyph(pen, width, lineHeight, u1, (tabPos[c] + tabWidth[c] + 1) / pictureWidth);
            pen.x() += width;
        }
    }
    return pen;
}

void Font::drawGlyph(const Int2& parPen, int parWidth, int parHeight, float u1, float u2)
{
    DrawCommand glyph;
    glyph.kind = DrawKind::glyph;
    glyph.textureId = image->getIdTexture();
    glyph.picture = image->getFileName().c_str();
    const int x2 = parPen.x() + parWidth;
    const int y2 = parPen.y() + parHeight;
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
    const int count = countChars(text, nbCharsToRead);
    const int lineHeight = getHeight(fontScale);
    int currentX = 0;
    int currentY = 0;
    int j = 0; // start of the current word
    for (int i = 0; i < count; i++)
    {
        const bool isWordEnd = text[i] == ' ' || text[i] == '\n' || i == count - 1;
        if (!isWordEnd)
            continue;
        const int wordLength = i - j + 1; // the word includes its ending character
        const int wordWidth = getWidth(text + j, wordLength, fontScale);
        if (wordWidth + currentX >= static_cast<int>(lineReturn))
        {
            currentY += lineHeight;
            currentX = 0;
        }
        drawText(posX + currentX, posY + currentY, text + j, fontScale, wordLength, writeBold);
        currentX += wordWidth;
        if (text[i] == '\n')
        {
            currentY += lineHeight;
            currentX = 0;
        }
        j = i + 1;
    }
    return Int2(posX + currentX, posY + currentY);
}

int Font::getWidth(const char* text, int nbCharsToRead, float fontScale) const
{
    ASSERT(text != NULL, NULL);
    const int count = countChars(text, nbCharsToRead);
    int width = 0;
    for (int i = 0; i < count; i++)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ')
            width += static_cast<int>(widthSpace * fontScale);
        else if (c != '\n' && tabPos[c] != -1)
            width += static_cast<int>(tabWidth[c] * fontScale);
    }
    return width;
}

int Font::getHeight(float fontScale) const
{
    return static_cast<int>(image->getHeight() * fontScale);
}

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
