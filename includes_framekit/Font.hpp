// A bitmap font drawn from one picture holding the glyphs of characters 33 to 126 in a single row, separated by
// fully transparent columns; each glyph's extent is found by scanning the picture's alpha at load time. After them
// the picture may hold the glyphs of fontcharacters::extraCharacters (accented letters and French signs), found by
// the same scan. Texts are UTF-8: a character the picture has no glyph for, and a byte that is not valid UTF-8, are
// skipped without moving the pen. Counts of characters to read are counts of bytes (one per ASCII character); a
// character cut by such a count is not drawn.
// A font owns its picture. The default font (not owned) is the one widgets use when given none.
#ifndef INCLUDES_FRAMEKIT_FONT_HPP
#define INCLUDES_FRAMEKIT_FONT_HPP

#include "Core.hpp"
#include "FontCharacters.hpp"

#include <string>
#include <vector>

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
    // Draws the lines of wrap(text, lineReturn, fontScale) one under the other from (posX, posY); returns the pen
    // after the last one.
    Int2 drawTextWithLineReturn(int posX, int posY, const char* text, unsigned int lineReturn, float fontScale = 1.0f,
                                bool writeBold = false, int nbCharsToRead = -1);
    // The word wrap every wrapped text of the game goes through. A word ends at a space or a line feed and keeps
    // it; a new line starts before a word whose width (its ending space counted) would bring the line to
    // lineReturn pixels or more, and after a line feed. A word wider than lineReturn is never cut: it gets a line
    // of its own, and when it comes first on a line that line stays empty. The lines put end to end give the text
    // back byte for byte (line feeds and spaces included); an empty text is one empty line. Breaks fall only on
    // ASCII bytes, so a UTF-8 letter is never split, and no-break spaces keep their words together.
    std::vector<std::string> wrap(const std::string& text, int lineReturn, float fontScale = 1.0f) const;
    // Drawn width of one line of text, in pixels: each advance truncated as drawing does.
    int getWidth(const char* text, int nbCharsToRead = -1, float fontScale = 1.0f) const;
    int getHeight(float fontScale = 1.0f) const;
    bool isSupported(char c) const;

    // The cell of a character (a Unicode code point) in the picture, or -1 when it has no glyph.
    int getGlyphPosition(int codePoint) const;
    int getGlyphWidth(int codePoint) const;
    // How many of the extra characters the picture holds glyphs for (0 for a picture of ASCII glyphs only).
    int getNbExtraGlyphs() const { return nbExtraGlyphs; }

    // Decodes the UTF-8 character at text[i], reading no byte at or past text[length]: returns its number of bytes
    // and sets outCodePoint. A byte that does not start a whole, valid, shortest-form sequence inside the length
    // gives 1 and -1.
    static int decodeCharacter(const char* text, int length, int i, int& outCodePoint);
    // Number of characters of the text (an invalid byte counts as one), and the bytes its first nbCharacters take.
    static int countCharacters(const char* text);
    static int getBytesOfCharacters(const char* text, int nbCharacters);

    static Font* getDefaultFont();
    static void setDefaultFont(Font* parFont);

    // The glyph scan over an RGBA pixel buffer; fills the position and width tables. Returns false when the picture
    // ends before every character has its glyph (the tables then hold what was found).
    static bool scanGlyphs(const unsigned char* parPixelsRGBA, int parWidth, int parHeight, int beginningAscii,
                           int endAscii, int* outTabPos, int* outTabWidth, int& x, bool verbose);
    // Goes on from where scanGlyphs left x: the glyphs after the ASCII ones, at most parNbCells, their cells into
    // outPos and outWidth. Returns how many the picture holds (0 when no glyph follows the ASCII ones).
    static int scanExtraGlyphs(const unsigned char* parPixelsRGBA, int parWidth, int parHeight, int parNbCells,
                               int* outPos, int* outWidth, int& x);

private:
    void fillTabPosIndex(int beginningAscii, int endAscii, int& x, bool verbose);
    // One character's cell at the pen, showing the picture's columns u1 to u2 (0..1 of its width).
    void drawGlyph(const Int2& parPen, int parWidth, int parHeight, float u1, float u2);
    // The pen's advance for one character at the scale; sets outPosition and outCellWidth to
    // its glyph's cell, outPosition -1 when no glyph is drawn.
    int getAdvance(int codePoint, float fontScale, int& outPosition, int& outCellWidth) const;
    // How many of the first nbCharsToRead characters to read (-1: up to the terminating zero).
    static int countChars(const char* text, int nbCharsToRead);

    Image* image;
    int tabPos[256];   // first column of each character's cell, or -1
    int tabWidth[256]; // width of the cell in columns, or -1
    int extraPos[fontcharacters::nbExtraCharacters];   // the cells of the extra characters, in table order
    int extraWidth[fontcharacters::nbExtraCharacters];
    int nbExtraGlyphs; // how many of them the picture holds
    int widthSpace;    // unscaled pixels
    DeviceManager* deviceManager;

    static Font* defaultFont;
};

#endif
