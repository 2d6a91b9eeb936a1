// The glyph scan, measuring and word wrap of bitmap fonts.
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "support/TestPictures.hpp"

#include <gtest/gtest.h>
#include <cstdlib>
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
            // Glyph i (for character 33 + i) is i % 5 + 1 columns wide, then 3 empty columns.
            std::vector<std::pair<int, int>> runs;
            int x = 2;
            for (int i = 0; i < 94; i++)
            {
                const int width = i % 5 + 1;
                runs.push_back({x, x + width - 1});
                x += width + 3;
            }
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
