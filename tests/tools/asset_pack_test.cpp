// The shipped data pack against what the game asks for, and the game's own glyph scan on the shipped fonts.
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "Image.hpp"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    const std::string packPath = std::string(KELVA_GAME_DIR) + "/datapack.bin";

    std::vector<std::string> readManifest()
    {
        std::ifstream manifest(std::string(KELVA_SOURCE_DIR) + "/assets/manifest.txt");
        std::vector<std::string> names;
        std::string line;
        while (std::getline(manifest, line))
            if (!line.empty())
                names.push_back(line);
        return names;
    }

    // Every picture or sound file name written as a literal in the game's and the library's sources.
    std::set<std::string> namesAskedForByTheCode()
    {
        const std::regex literal("\"([A-Za-z0-9_]+\\.(png|wav|tga|jpg|jpeg))\"");
        std::set<std::string> names;
        for (const char* folder : {"game", "sources_framekit"})
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(std::string(KELVA_SOURCE_DIR) + "/" + folder))
            {
                if (!entry.is_regular_file())
                    continue;
                std::ifstream source(entry.path());
                std::stringstream content;
                content << source.rdbuf();
                const std::string text = content.str();
                for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                    names.insert((*it)[1]);
            }
        return names;
    }

    class ShippedPack : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            GLManager::useNullBackend(true);
            pack = new DataPack(packPath.c_str(), false);
        }
        void TearDown() override
        {
            DataPack::setAsDefaultDataPackCanBeNull(NULL);
            delete pack;
        }
        bool holds(const std::string& parName)
        {
            unsigned int size = 0;
            return pack->getFileDescriptor(parName.c_str(), size, false) != NULL && size > 0;
        }
        DataPack* pack;
    };
}

TEST_F(ShippedPack, HoldsEveryGeneratedPictureAndSound)
{
    const std::vector<std::string> manifest = readManifest();
    ASSERT_GT(manifest.size(), 140u);
    for (const std::string& name : manifest)
        EXPECT_TRUE(holds(name)) << name;
}

TEST_F(ShippedPack, HoldsEveryFileNameTheCodeAsksFor)
{
    const std::set<std::string> asked = namesAskedForByTheCode();
    EXPECT_FALSE(asked.empty());
    for (const std::string& name : asked)
        EXPECT_TRUE(holds(name)) << name << " is named in the code but missing from the pack";
}

TEST_F(ShippedPack, FontsHaveAllTheirGlyphsWithSensibleWidths)
{
    DataPack::setAsDefaultDataPackCanBeNull(pack);
    DeviceManager device(0, NULL, NULL, "Kelva's world", 1024, 768, false);
    for (const char* name : {"font1.png", "font2.png"})
    {
        Font font(&device, name, 16, false);
        const int height = font.getHeight();
        int previousEnd = 0;
        for (int c = 33; c <= 126; c++)
        {
            const int position = font.getGlyphPosition(static_cast<unsigned char>(c));
            const int width = font.getGlyphWidth(static_cast<unsigned char>(c));
            ASSERT_NE(position, -1) << name << " has no glyph for " << static_cast<char>(c);
            // A cell is the ink plus four columns; no glyph is wider than the line is high, none is a sliver.
            EXPECT_GE(width, 5) << name << " " << static_cast<char>(c);
            EXPECT_LE(width, height + 4) << name << " " << static_cast<char>(c);
            // Cells must not reach into the next glyph's ink (they start one column before it).
            EXPECT_GE(position + 1, previousEnd - 1) << name << " " << static_cast<char>(c);
            previousEnd = position + width;
        }
        // Then the accented letters and French signs, in the table's order, after the ASCII ones.
        ASSERT_EQ(font.getNbExtraGlyphs(), fontcharacters::nbExtraCharacters) << name;
        for (int k = 0; k < fontcharacters::nbExtraCharacters; k++)
        {
            const int codePoint = fontcharacters::extraCharacters[k];
            const int position = font.getGlyphPosition(codePoint);
            const int width = font.getGlyphWidth(codePoint);
            ASSERT_NE(position, -1) << name << " has no glyph for U+" << std::hex << codePoint;
            EXPECT_GE(width, 5) << name << " U+" << std::hex << codePoint;
            EXPECT_LE(width, 2 * height + 4) << name << " U+" << std::hex << codePoint; // œ and æ are wide
            EXPECT_GE(position + 1, previousEnd - 1) << name << " U+" << std::hex << codePoint;
            previousEnd = position + width;
        }
        // An accented letter is its base letter's width, give or take a column of antialiasing.
        for (const std::pair<int, char>& pair : {std::make_pair(0xE9, 'e'), std::make_pair(0xE0, 'a'),
                                                 std::make_pair(0xC9, 'E'), std::make_pair(0xE7, 'c')})
            EXPECT_NEAR(font.getGlyphWidth(pair.first), font.getGlyphWidth(pair.second), 2) << name << " " << pair.second;
        EXPECT_GT(font.getGlyphWidth('W'), font.getGlyphWidth('i')) << name;
        EXPECT_GT(font.getHeight(), 16) << name;
    }
}

// The game's own scan on the shipped pictures: each cell is the glyph's ink plus four columns (one before, three
// after) and nothing more, so no faint pixel of a soft edge or of a neighbour widens a letter's spacing.
TEST_F(ShippedPack, FontCellsAreTheInkPlusFourColumns)
{
    DataPack::setAsDefaultDataPackCanBeNull(pack);
    DeviceManager device(0, NULL, NULL, "Kelva's world", 1024, 768, false);
    for (const char* name : {"font1.png", "font2.png"})
    {
        Image picture(&device, name, false);
        ASSERT_TRUE(picture.getIsAlpha()) << name;
        const unsigned char* pixels = picture.getDataPixels();
        ASSERT_NE(pixels, nullptr) << name;
        auto isInked = [&picture, pixels](int parX) {
            for (int y = 0; y < picture.getHeight(); y++)
                if (pixels[(y * picture.getWidth() + parX) * 4 + 3] != 0)
                    return true;
            return false;
        };
        Font font(&device, name, 16, false);
        std::vector<int> characters;
        for (int c = 33; c <= 126; c++)
            characters.push_back(c);
        characters.insert(characters.end(), fontcharacters::extraCharacters,
                          fontcharacters::extraCharacters + fontcharacters::nbExtraCharacters);
        for (int c : characters)
        {
            const int position = font.getGlyphPosition(c);
            const int width = font.getGlyphWidth(c);
            ASSERT_GE(position, 0) << name << " " << c;
            int inked = 0;
            for (int x = position; x < position + width && x < picture.getWidth(); x++)
                inked += isInked(x) ? 1 : 0;
            EXPECT_EQ(width - inked, 4) << name << " " << static_cast<char>(c);
            EXPECT_FALSE(isInked(position)) << name << " " << static_cast<char>(c);
            EXPECT_TRUE(isInked(position + 1)) << name << " " << static_cast<char>(c);
            EXPECT_TRUE(isInked(position + width - 4)) << name << " " << static_cast<char>(c);
        }
    }
}

// The level writes some texts at fixed distances from the window's right edge; with the shipped default font they
// must end inside a 1024 px window.
TEST_F(ShippedPack, FixedPlaceTextsFitBeforeTheRightEdge)
{
    DataPack::setAsDefaultDataPackCanBeNull(pack);
    DeviceManager device(0, NULL, NULL, "Kelva's world", 1024, 768, false);
    Font font(&device, "font1.png", 16, false);
    // The initial-mana line starts 300 px from the right edge.
    for (const char* text : {"Mana initial : aucun", "Initial mana: none", "Mana initial : un peu", "Initial mana: some",
                             "Mana illimite", "Unlimited mana", "Mana initial : 255", "Initial mana: 255",
                             "Mana illimité", "Mana initial\u00A0: aucun", "Mana initial\u00A0: un peu"})
        EXPECT_LT(font.getWidth(text), 300) << text;
    // The seconds left, or the editor's "no limit", follow the time label placed 200 px from the right edge.
    for (const char* label : {"remaining_time_english.png", "remaining_time_french.png"})
    {
        Image picture(&device, label, false);
        for (const char* text : {"no limit", "illimité", "99999"})
            EXPECT_LE(picture.getWidth() + font.getWidth(text), 200) << label << " then " << text;
    }
}
