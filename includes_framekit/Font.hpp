// A bitmap font drawn from one picture holding the glyphs of characters 33 to 126 in a single row, separated by
// fully transparent columns; each glyph's extent is found by scanning the picture's alpha at load time.
// A font owns its picture. The default font (not owned) is the one widgets use when given none.
#ifndef INCLUDES_FRAMEKIT_FONT_HPP
#define INCLUDES_FRAMEKIT_FONT_HPP

#include "Core.hpp"

class DeviceManager;
class Image;

class Font
{
public:
    Font(DeviceManager* parDeviceManager, const char* imageFilename, int widthSpace_, bool verbose);
    ~Font();

    // A font owns its picture: a copy would free it twice.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Returns the pen position after the text; nbCharsToRead -1 reads up to the terminating zero.
    Int2 drawText(int posX, int posY, const char* text, float fontScale = 1.0f, int nbCharsToRead = -1,
                  bool writeBold = false);
    // Wraps whole words at lineReturn pixels; a word wider than that gets a line of its own, uncut.
    Int2 drawTextWithLineReturn(int posX, int posY, const char* text, unsigned int lineReturn, float fontScale = 1.0f,
                                bool writeBold = false, int nbCharsToRead = -1);
    // Drawn width of one line of text, in pixels: each advance truncated as drawing does.
    int getWidth(const char* text, int nbCharsToRead = -1, float fontScale = 1.0f) const;
    int getHeight(float fontScale = 1.0f) const;
    bool isSupported(char c) const;

    int getGlyphPosition(unsigned char c) const { return tabPos[c]; }
    int getGlyphWidth(unsigned char c) const { return tabWidth[c]; }

    static Font* getDefaultFont();
    static void setDefaultFont(Font* parFont);

    // The glyph scan over an RGBA pixel buffer; fills the position and width tables. Returns false when the picture
    // ends before every character has its glyph (the tables then hold what was found).
    static bool scanGlyphs(const unsigned char* parPixelsRGBA, int parWidth, int parHeight, int beginningAscii,
                           int endAscii, int* outTabPos, int* outTabWidth, int& x, bool verbose);

private:
    void fillTabPosIndex(int beginningAscii, int endAscii, int& x, bool verbose);
    // One character's cell at the pen, showing the picture's columns u1 to u2 (0..1 of its width).
    void drawGlyph(const Int2& parPen, int parWidth, int parHeight, float u1, float u2);
    // How many of the first nbCharsToRead characters to read (-1: up to the terminating zero).
    static int countChars(const char* text, int nbCharsToRead);

    Image* image;
    int tabPos[256];   // first column of each character's cell, or -1
    int tabWidth[256]; // width of the cell in columns, or -1
    int widthSpace;    // unscaled pixels
    DeviceManager* deviceManager;

    static Font* defaultFont;
};

#endif
