// The glyph scan, measuring and word wrap of bitmap fonts, with UTF-8 texts: accented letters found after the ASCII
// glyphs, unsupported and invalid bytes skipped.
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "DrawBackend.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
    // A strip picture whose glyph i covers the given columns [first, last] (inclusive), all rows inked.
    std::vector<unsigned char> makeStrip(int parWidth, int parHeight, const std::vector<std::pair<int, int>>& parRuns)
    {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(parWidth) * parHeight * 4, 0);
        for (const std::pair<int, int>& run : parRuns)
            for (int x = run.first; x <= run.second; x++)
                for (int y = 0; y < parHeight; y++)
                {
                    unsigned char* p = &pixels[(static_cast<std::size_t>(y) * parWidth + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = (y == parHeight / 2) ? 1 : 0; // one barely visible pixel is enough to ink a column
                }
        return pixels;
    }

    // Runs for parNbGlyphs glyphs from column 2: glyph i is i % 5 + 1 columns wide, then 3 empty columns.
    std::vector<std::pair<int, int>> makeRuns(int parNbGlyphs)
    {
        std::vector<std::pair<int, int>> runs;
        int x = 2;
        for (int i = 0; i < parNbGlyphs; i++)
        {
            const int width = i % 5 + 1;
            runs.push_back({x, x + width - 1});
            x += width + 3;
        }
        return runs;
    }

    const int nbAsciiGlyphs = 94;
}

TEST(FontScan, CellStartsOneColumnLeftOfTheInkAndIsFourColumnsWider)
{
    const std::vector<unsigned char> pixels = makeStrip(32, 4, {{3, 7}, {12, 13}, {20, 20}});
    int tabPos[256], tabWidth[256];
    std::fill(tabPos, tabPos + 256, -1);
    std::fill(tabWidth, tabWidth + 256, -1);
    int x = 0;
    EXPECT_TRUE(Font::scanGlyphs(pixels.data(), 32, 4, 33, 35, tabPos, tabWidth, x, false));
    EXPECT_EQ(tabPos[33], 2);
    EXPECT_EQ(tabWidth[33], 9);
    EXPECT_EQ(tabPos[34], 11);
    EXPECT_EQ(tabWidth[34], 6);
    EXPECT_EQ(tabPos[35], 19);
    EXPECT_EQ(tabWidth[35], 5);
    EXPECT_EQ(tabPos[36], -1);
}

TEST(FontScan, APictureWithTooFewGlyphsStopsAtItsEdge)
{
    // Two glyphs for three characters, the second touching the right edge.
    const std::vector<unsigned char> pixels = makeStrip(16, 2, {{1, 3}, {12, 15}});
    int tabPos[256], tabWidth[256];
    std::fill(tabPos, tabPos + 256, -1);
    std::fill(tabWidth, tabWidth + 256, -1);
    int x = 0;
    EXPECT_FALSE(Font::scanGlyphs(pixels.data(), 16, 2, 33, 35, tabPos, tabWidth, x, false));
    EXPECT_EQ(tabPos[33], 0);
    EXPECT_EQ(tabPos[34], 11);
    EXPECT_EQ(tabWidth[34], 8); // the edge closes the glyph like an empty column: 12..15 inked, cell 11..18
    EXPECT_EQ(tabPos[35], -1);

    const std::vector<unsigned char> empty(16 * 2 * 4, 0);
    x = 0;
    EXPECT_FALSE(Font::scanGlyphs(empty.data(), 16, 2, 33, 35, tabPos, tabWidth, x, false));
}

namespace
{
    class FontTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            GLManager::useNullBackend(true);
            folder = testpictures::makeScratchFolder();
            // Glyph i (for character 33 + i, then the extra characters in table order) is i % 5 + 1 columns wide,
            // then 3 empty columns.
            const std::vector<std::pair<int, int>> runs = makeRuns(nbAsciiGlyphs + fontcharacters::nbExtraCharacters);
            testpictures::writeTga(folder + "/font.tga", 1024, 8, makeStrip(1024, 8, runs));
            device = new DeviceManager(0, NULL, NULL, "Kelva's world", 1024, 768, false);
            font = new Font(device, (folder + "/font.tga").c_str(), 16, false);
        }
        void TearDown() override
        {
            delete font;
            delete device;
            std::system(("rm -rf " + folder).c_str());
        }
        int cell(char c) const { return font->getGlyphWidth(static_cast<unsigned char>(c)); }

        std::string folder;
        DeviceManager* device;
        Font* font;
    };
}

TEST_F(FontTest, EveryPrintableCharacterHasItsCell)
{
    for (int c = 33; c <= 126; c++)
        EXPECT_EQ(font->getGlyphWidth(static_cast<unsigned char>(c)), (c - 33) % 5 + 1 + 4) << "character " << c;
    EXPECT_TRUE(font->isSupported(' '));
    EXPECT_TRUE(font->isSupported('\n'));
    EXPECT_FALSE(font->isSupported('\t'));
    EXPECT_FALSE(font->isSupported(static_cast<char>(200)));
    EXPECT_EQ(font->getHeight(1.0f), 8);
    EXPECT_EQ(font->getHeight(1.5f), 12);
}

TEST_F(FontTest, PenAdvancesByCellsAndSpacesAndSkipsUnsupportedCharacters)
{
    EXPECT_EQ(font->drawText(10, 20, "a b"), Int2(10 + cell('a') + 16 + cell('b'), 20));
    EXPECT_EQ(font->getWidth("a b"), cell('a') + 16 + cell('b'));
    const char withUnsupported[] = {'a', static_cast<char>(200), 'b', '\0'};
    EXPECT_EQ(font->getWidth(withUnsupported), cell('a') + cell('b'));
    EXPECT_EQ(font->drawText(0, 0, "ab\ncd"), Int2(cell('c') + cell('d'), 8));
    // Each advance is truncated on its own, so measuring and drawing agree at any scale.
    EXPECT_EQ(font->drawText(0, 0, "a b!", 0.7f).x(), font->getWidth("a b!", -1, 0.7f));
    EXPECT_EQ(font->getWidth("abcdef", 2), cell('a') + cell('b'));
}

TEST_F(FontTest, WrapBoundaryFollowsTheRuleExactly)
{
    // '!' has a 5-column cell. The first word (with its trailing space) is 5 * 5 + 16 = 41 wide, the second 60.
    const std::string text = std::string(5, '!') + " " + std::string(12, '!');
    Int2 end = font->drawTextWithLineReturn(0, 0, text.c_str(), 101);
    EXPECT_EQ(end, Int2(60, 8)); // 41 + 60 = 101 is not below 101: the second word wraps
    end = font->drawTextWithLineReturn(0, 0, text.c_str(), 102);
    EXPECT_EQ(end, Int2(101, 0));
    // A first word wider than the line starts one line lower, uncut.
    end = font->drawTextWithLineReturn(0, 0, std::string(30, '!').c_str(), 100);
    EXPECT_EQ(end, Int2(150, 8));
    // A line feed ends its word and starts a new line.
    end = font->drawTextWithLineReturn(5, 5, "!!\n!", 1000);
    EXPECT_EQ(end, Int2(5 + 5, 5 + 8));
}

TEST(FontScan, ExtraGlyphsFollowTheAsciiOnesAndAnAsciiOnlyPictureHasNone)
{
    struct Case
    {
        const char* what;
        int nbGlyphs; // in the picture
        int nbExtra;  // expected
    };
    const Case cases[] = {{"ASCII only", nbAsciiGlyphs, 0},
                          {"three extra", nbAsciiGlyphs + 3, 3},
                          {"every extra", nbAsciiGlyphs + fontcharacters::nbExtraCharacters,
                           fontcharacters::nbExtraCharacters},
                          {"more than the table", nbAsciiGlyphs + fontcharacters::nbExtraCharacters + 2,
                           fontcharacters::nbExtraCharacters}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<std::pair<int, int>> runs = makeRuns(c.nbGlyphs);
        const int width = 1024;
        const std::vector<unsigned char> pixels = makeStrip(width, 4, runs);
        int tabPos[256], tabWidth[256];
        std::fill(tabPos, tabPos + 256, -1);
        std::fill(tabWidth, tabWidth + 256, -1);
        int extraPos[fontcharacters::nbExtraCharacters], extraWidth[fontcharacters::nbExtraCharacters];
        std::fill(extraPos, extraPos + fontcharacters::nbExtraCharacters, -1);
        std::fill(extraWidth, extraWidth + fontcharacters::nbExtraCharacters, -1);
        int x = 0;
        ASSERT_TRUE(Font::scanGlyphs(pixels.data(), width, 4, 33, 126, tabPos, tabWidth, x, false));
        // The ASCII cells are the same whatever follows them.
        for (int code = 33; code <= 126; code++)
        {
            EXPECT_EQ(tabPos[code], runs[code - 33].first - 1) << code;
            EXPECT_EQ(tabWidth[code], runs[code - 33].second - runs[code - 33].first + 1 + 4) << code;
        }
        EXPECT_EQ(Font::scanExtraGlyphs(pixels.data(), width, 4, fontcharacters::nbExtraCharacters, extraPos,
                                        extraWidth, x),
                  c.nbExtra);
        for (int k = 0; k < fontcharacters::nbExtraCharacters; k++)
        {
            const bool isHeld = k < c.nbExtra;
            EXPECT_EQ(extraPos[k], isHeld ? runs[nbAsciiGlyphs + k].first - 1 : -1) << k;
            EXPECT_EQ(extraWidth[k], isHeld ? (nbAsciiGlyphs + k) % 5 + 1 + 4 : -1) << k;
        }
        EXPECT_LE(x, width + 1);
    }
}

TEST(FontScan, ALastExtraGlyphTouchingTheEdgeIsClosedByIt)
{
    // 94 glyphs, then one extra glyph whose ink runs to the last column.
    std::vector<std::pair<int, int>> runs = makeRuns(nbAsciiGlyphs);
    const int start = runs.back().second + 4;
    const int width = start + 3;
    runs.push_back({start, width - 1});
    const std::vector<unsigned char> pixels = makeStrip(width, 2, runs);
    int tabPos[256], tabWidth[256];
    int extraPos[fontcharacters::nbExtraCharacters], extraWidth[fontcharacters::nbExtraCharacters];
    int x = 0;
    ASSERT_TRUE(Font::scanGlyphs(pixels.data(), width, 2, 33, 126, tabPos, tabWidth, x, false));
    EXPECT_EQ(Font::scanExtraGlyphs(pixels.data(), width, 2, fontcharacters::nbExtraCharacters, extraPos, extraWidth,
                                    x),
              1);
    EXPECT_EQ(extraPos[0], start - 1);
    EXPECT_EQ(extraWidth[0], 3 + 4);
}

TEST(FontUtf8, DecodesWholeCharactersAndSkipsInvalidBytesOneByOne)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        int length; // bytes the decoder may read
        std::vector<int> codePoints; // -1 for each byte skipped as invalid
    };
    const Case cases[] = {
        {"ASCII", "a!", 2, {'a', '!'}},
        {"two-byte letter", "\xC3\xA9t\xC3\xA9", 5, {0xE9, 't', 0xE9}},
        {"three-byte signs", "\xE2\x80\xA6\xE2\x80\xAF", 6, {0x2026, 0x202F}},
        {"four-byte character", "\xF0\x9F\x98\x80", 4, {0x1F600}},
        {"lone continuation byte", "a\x80" "b", 3, {'a', -1, 'b'}},
        {"lead byte before ASCII", "\xC3" "a", 2, {-1, 'a'}},
        {"sequence cut by the length", "\xC3\xA9", 1, {-1}},
        {"three-byte sequence cut by the length", "\xE2\x80\xA6", 2, {-1, -1}},
        {"overlong slash", "\xC0\xAF", 2, {-1, -1}},
        {"overlong three-byte form", "\xE0\x80\xAF", 3, {-1, -1, -1}},
        {"surrogate", "\xED\xA0\x80", 3, {-1, -1, -1}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4, {-1, -1, -1, -1}},
        {"bytes UTF-8 never uses", "\xFE\xFF\xF5", 3, {-1, -1, -1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<int> decoded;
        int i = 0;
        while (i < c.length)
        {
            int codePoint = 0;
            const int nbBytes = Font::decodeCharacter(c.bytes.c_str(), c.length, i, codePoint);
            ASSERT_GE(nbBytes, 1);
            ASSERT_LE(i + nbBytes, c.length) << "read past the length";
            decoded.push_back(codePoint);
            i += nbBytes;
        }
        EXPECT_EQ(decoded, c.codePoints);
    }
}

TEST(FontUtf8, CountsCharactersAndTheirBytes)
{
    const char* text = "\xC3\x80 bient\xC3\xB4t\xE2\x80\xA6"; // "À bientôt…"
    EXPECT_EQ(Font::countCharacters(text), 10);
    EXPECT_EQ(Font::getBytesOfCharacters(text, 0), 0);
    EXPECT_EQ(Font::getBytesOfCharacters(text, 1), 2);
    EXPECT_EQ(Font::getBytesOfCharacters(text, 8), 10);
    EXPECT_EQ(Font::getBytesOfCharacters(text, 9), 11);
    EXPECT_EQ(Font::getBytesOfCharacters(text, 10), 14);
    EXPECT_EQ(Font::getBytesOfCharacters(text, 50), 14);
    EXPECT_EQ(Font::countCharacters("a\x80\xC3"), 3); // invalid bytes count one each
}

namespace
{
    // The cell width the fixture's picture gives a character: glyph i is i % 5 + 1 inked columns plus four.
    int fixtureCell(int parCodePoint)
    {
        if (parCodePoint >= 33 && parCodePoint <= 126)
            return (parCodePoint - 33) % 5 + 1 + 4;
        for (int k = 0; k < fontcharacters::nbExtraCharacters; k++)
            if (fontcharacters::extraCharacters[k] == parCodePoint)
                return (nbAsciiGlyphs + k) % 5 + 1 + 4;
        return -1;
    }
}

TEST_F(FontTest, EveryExtraCharacterHasItsCellAfterTheAsciiOnes)
{
    EXPECT_EQ(font->getNbExtraGlyphs(), fontcharacters::nbExtraCharacters);
    int previous = font->getGlyphPosition('~');
    for (int k = 0; k < fontcharacters::nbExtraCharacters; k++)
    {
        const int codePoint = fontcharacters::extraCharacters[k];
        EXPECT_EQ(font->getGlyphWidth(codePoint), fixtureCell(codePoint)) << codePoint;
        EXPECT_GT(font->getGlyphPosition(codePoint), previous) << codePoint;
        previous = font->getGlyphPosition(codePoint);
    }
    // Latin-1 codes that are not in the table have no glyph, even though their code is below 256.
    for (int codePoint : {0xF1, 0xC5, 0xA0, 0x202F, 0x80, 0xFF0, 0x4E2D})
        EXPECT_EQ(font->getGlyphPosition(codePoint), -1) << codePoint;
}

TEST_F(FontTest, AccentedWordsMeasureTheSumOfTheirGlyphs)
{
    struct Case
    {
        const char* text;
        int width;
    };
    const int space = 16;
    const Case cases[] = {
        {"\xC3\xA9t\xC3\xA9", fixtureCell(0xE9) + fixtureCell('t') + fixtureCell(0xE9)},           // été
        {"\xC5\x93uf", fixtureCell(0x153) + fixtureCell('u') + fixtureCell('f')},                      // œuf
        {"\xC3\x89" "cole \xC3\xA0", fixtureCell(0xC9) + fixtureCell('c') + fixtureCell('o') + fixtureCell('l') +
                                          fixtureCell('e') + space + fixtureCell(0xE0)},             // École à
        {"\xC2\xAB" "a\xE2\x80\xAF\xC2\xBB", fixtureCell(0xAB) + fixtureCell('a') + space / 2 + fixtureCell(0xBB)},
        {"l\xE2\x80\x99" "a\xC2\xA0!", fixtureCell('l') + fixtureCell(0x2019) + fixtureCell('a') + space +
                                             fixtureCell('!')},                                      // l’a !
        // Unsupported characters and invalid bytes do not move the pen.
        {"a\xC3\xB1" "b", fixtureCell('a') + fixtureCell('b')},                                       // añb
        {"a\xE4\xB8\xAD\x80\xC3" "b\xFF", fixtureCell('a') + fixtureCell('b')},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(font->getWidth(c.text), c.width) << c.text;
        EXPECT_EQ(font->drawText(7, 3, c.text), Int2(7 + c.width, 3)) << c.text;
        // Each advance truncated on its own, so measuring and drawing agree at any scale.
        EXPECT_EQ(font->drawText(0, 0, c.text, 0.7f).x(), font->getWidth(c.text, -1, 0.7f)) << c.text;
    }
    // A count of bytes that cuts a letter leaves that letter out.
    EXPECT_EQ(font->getWidth("t\xC3\xA9", 2), fixtureCell('t'));
    EXPECT_EQ(font->getWidth("t\xC3\xA9", 3), fixtureCell('t') + fixtureCell(0xE9));
}

TEST_F(FontTest, WrappingSplitsAccentedTextAtSpacesOnly)
{
    // "été à" + "Noël" : widths known from the fixture; the line feed and the spaces are the only breaks, and the
    // no-break spaces keep "Noël !" whole.
    const std::string first = "\xC3\xA9t\xC3\xA9 ";            // été + space
    const std::string second = "No\xC3\xABl\xE2\x80\xAF!";      // Noël + narrow no-break space + !
    const int firstWidth = font->getWidth(first.c_str());
    const int secondWidth = font->getWidth(second.c_str());
    ASSERT_EQ(firstWidth, fixtureCell(0xE9) * 2 + fixtureCell('t') + 16);
    ASSERT_EQ(secondWidth, fixtureCell('N') + fixtureCell('o') + fixtureCell(0xEB) + fixtureCell('l') + 8 +
                               fixtureCell('!'));
    const std::string text = first + second;
    // Just too narrow: the second word goes whole to the next line.
    EXPECT_EQ(font->drawTextWithLineReturn(0, 0, text.c_str(), firstWidth + secondWidth),
              Int2(secondWidth, 8));
    EXPECT_EQ(font->drawTextWithLineReturn(0, 0, text.c_str(), firstWidth + secondWidth + 1),
              Int2(firstWidth + secondWidth, 0));
    // A line narrower than any word: each word on its own line, none cut inside a letter.
    EXPECT_EQ(font->drawTextWithLineReturn(0, 0, text.c_str(), 3), Int2(secondWidth, 16));
    // A line feed after an accented letter starts the next line.
    EXPECT_EQ(font->drawTextWithLineReturn(0, 0, "\xC3\xA0\n\xC3\xA0", 1000), Int2(fixtureCell(0xE0), 8));
}

TEST_F(FontTest, WrapGivesTheLinesOfTheRule)
{
    // '!' has a 5-column cell, a space 16 columns; accented widths come from the fixture.
    const std::string ete = "\xC3\xA9t\xC3\xA9 ";                          // été + space
    const std::string noel = "No\xC3\xABl\xE2\x80\xAF!";                    // Noël + narrow no-break space + !
    const int eteWidth = 2 * fixtureCell(0xE9) + fixtureCell('t') + 16;
    const int noelWidth = fixtureCell('N') + fixtureCell('o') + fixtureCell(0xEB) + fixtureCell('l') + 8 + 5;
    const std::string five(5, '!'), twelve(12, '!'), thirty(30, '!');
    struct Case
    {
        const char* what;
        std::string text;
        int lineReturn; // pixels
        float scale;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty text: one empty line", "", 100, 1.0f, {""}},
        {"41 + 60 reaches 101: wraps", five + " " + twelve, 101, 1.0f, {five + " ", twelve}},
        {"41 + 60 is below 102: one line", five + " " + twelve, 102, 1.0f, {five + " " + twelve}},
        {"the ending space counts", "!!!! !", 41, 1.0f, {"!!!! ", "!"}},
        {"the ending space counts, room for it", "!!!! !", 42, 1.0f, {"!!!! !"}},
        {"widths scale: 82 + 120 reaches 202", five + " " + twelve, 202, 2.0f, {five + " ", twelve}},
        {"widths scale: below 203", five + " " + twelve, 203, 2.0f, {five + " " + twelve}},
        {"a first word too wide starts one line lower, uncut", thirty, 100, 1.0f, {"", thirty}},
        {"a word too wide later gets a line of its own", "!! " + thirty + " !!", 100, 1.0f,
         {"!! ", thirty + " ", "!!"}},
        {"a line feed ends its line", "!!\n!", 1000, 1.0f, {"!!\n", "!"}},
        {"two line feeds leave an empty line", "!!\n\n!", 1000, 1.0f, {"!!\n", "\n", "!"}},
        {"a closing line feed opens an empty last line", "!!\n", 1000, 1.0f, {"!!\n", ""}},
        {"a too wide word after a line feed", "!\n" + thirty, 100, 1.0f, {"!\n", "", thirty}},
        {"accents measured whole: just too narrow", ete + noel, eteWidth + noelWidth, 1.0f, {ete, noel}},
        {"accents measured whole: room", ete + noel, eteWidth + noelWidth + 1, 1.0f, {ete + noel}},
        {"narrower than any word: no letter cut, no-break spaces hold", ete + noel, 3, 1.0f, {"", ete, noel}},
        {"a line feed after an accented letter", "\xC3\xA0\n\xC3\xA0", 1000, 1.0f, {"\xC3\xA0\n", "\xC3\xA0"}},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> lines = font->wrap(c.text, c.lineReturn, c.scale);
        EXPECT_EQ(lines, c.lines) << c.what;
        std::string joined;
        for (const std::string& line : lines)
            joined += line;
        EXPECT_EQ(joined, c.text) << c.what << ": the lines give the text back";
        // Drawing goes through the same lines: the pen ends after the last one.
        const Int2 end = font->drawTextWithLineReturn(3, 4, c.text.c_str(), c.lineReturn, c.scale);
        EXPECT_EQ(end, Int2(3 + font->getWidth(lines.back().c_str(), -1, c.scale),
                            4 + static_cast<int>(lines.size() - 1) * font->getHeight(c.scale)))
            << c.what;
    }
}

TEST_F(FontTest, WrappedLinesDrawEachGlyphWhereItsLineAndWordPutIt)
{
    // "!! " is 26 wide and "!!!" 15 more: at 30 the second word goes under the first, back at the left edge.
    GLManager::clearRecordedFrame();
    font->drawTextWithLineReturn(5, 7, "!! !!!", 30);
    std::vector<Int2> topLefts;
    for (const DrawRecord& record : GLManager::getRecordedFrame())
        if (record.kind == DrawKind::glyph)
            topLefts.push_back(record.corners[2]);
    const std::vector<Int2> expected = {Int2(5, 7), Int2(10, 7), Int2(5, 15), Int2(10, 15), Int2(15, 15)};
    EXPECT_EQ(topLefts, expected);
}

TEST(FontPicture, AnAsciiOnlyPictureDrawsAsciiAndSkipsAccentedLetters)
{
    GLManager::useNullBackend(true);
    const std::string folder = testpictures::makeScratchFolder();
    testpictures::writeTga(folder + "/ascii.tga", 1024, 8, makeStrip(1024, 8, makeRuns(nbAsciiGlyphs)));
    {
        DeviceManager device(0, NULL, NULL, "Kelva's world", 1024, 768, false);
        Font font(&device, (folder + "/ascii.tga").c_str(), 16, false);
        EXPECT_EQ(font.getNbExtraGlyphs(), 0);
        EXPECT_EQ(font.getGlyphWidth('~'), (126 - 33) % 5 + 1 + 4);
        EXPECT_EQ(font.getGlyphPosition(0xE9), -1);
        EXPECT_EQ(font.getWidth("t\xC3\xA9t\xC3\xA9"), 2 * font.getGlyphWidth('t'));
    }
    std::system(("rm -rf " + folder).c_str());
}
