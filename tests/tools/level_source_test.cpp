// The level sources with the game's own pictures: every shipped level and levels saved the way the editor saves
// them come back byte for byte through their decompiled source. Headless (null graphics backend). Arguments come
// from the build: the picture folder, the shipped level folder and the tests' demo level.
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "GLManager.hpp"
#include "world/Element.hpp"
#include "world/ElementNames.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/LevelSource.hpp"
#include "world/Scenery.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    class LevelSourceFilesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char buffer[4096];
            ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
            previousDirectory = buffer;
            // Elements are sized from the real pictures, loaded as loose files from the generated folder.
            ASSERT_EQ(chdir(KELVA_ASSET_DIR), 0);
            GLManager::useNullBackend(true);
            static char name[] = "kelva_level_source_tests";
            static char* argv[] = {name, NULL};
            deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
            pieces = SourcePieces::fromRegistry();
        }

        void TearDown() override
        {
            delete deviceManager;
            deviceManager = NULL;
            ASSERT_EQ(chdir(previousDirectory.c_str()), 0);
        }

        static std::string readFile(const std::string& parPath)
        {
            std::string content, problem;
            EXPECT_EQ(FileManager::readPlainFile(parPath.c_str(), LevelLimits::maxFileBytes, content, problem),
                      FileManager::READ_OK)
                << problem;
            return content;
        }

        // Lines of a source that each make one element: outside the rows of a map, neither blank, nor a comment,
        // nor a setting or a map's own line.
        static size_t countElementLines(const std::string& parText)
        {
            static const char* const notElements[] = {"theme", "time-limit", "tutorial", "mana", "map", "legend"};
            std::istringstream lines(parText);
            std::string line;
            size_t count = 0;
            bool isInRows = false;
            while (std::getline(lines, line))
            {
                std::istringstream words(line);
                std::string first;
                words >> first;
                if (isInRows)
                    isInRows = first != "end";
                else if (first == "rows")
                    isInRows = true;
                else if (!first.empty() && first[0] != '#' &&
                         std::find(std::begin(notElements), std::end(notElements), first) == std::end(notElements))
                    count++;
            }
            return count;
        }

        // Decompiles parBytes, checks that the source compiles back to them, and returns the source. With
        // parMinOnMaps, at least that many elements must come back from the rows of maps: a writer that gave up
        // its maps for element lines would still come back byte for byte.
        std::string expectRoundTrip(const std::string& parBytes, const std::string& parName, size_t parMinOnMaps = 0)
        {
            LevelContent content;
            std::string error, note;
            EXPECT_TRUE(LevelSource::readLevelBytes(parBytes, pieces, content, error, note)) << parName << ": " << error;
            EXPECT_EQ(note, "") << parName;
            const std::string text = LevelSource::write(content, pieces, parName);
            LevelContent compiled;
            EXPECT_TRUE(LevelSource::parse(text, parName, pieces, compiled, error)) << error << "\n" << text;
            const std::string again = LevelSource::compileToBytes(compiled);
            EXPECT_TRUE(again == parBytes) << parName << ": " << again.size() << " bytes instead of " << parBytes.size()
                                          << "\n"
                                          << text;
            const size_t elementLines = countElementLines(text);
            EXPECT_LE(elementLines, compiled.entries.size()) << parName << "\n" << text;
            if (elementLines <= compiled.entries.size())
            {
                EXPECT_GE(compiled.entries.size() - elementLines, parMinOnMaps)
                    << parName << ": elements given by maps\n"
                    << text;
            }
            return text;
        }

        std::string previousDirectory;
        SourcePieces pieces;
    };
}

TEST_F(LevelSourceFilesTest, EveryShippedLevelComesBackByteForByte)
{
    std::unique_ptr<std::vector<std::string>> files(FileManager::getDirectoryFiles(KELVA_LEVEL_DIR));
    ASSERT_NE(files, nullptr) << KELVA_LEVEL_DIR;
    int nbLevels = 0;
    for (const std::string& file : *files)
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".lvl") == 0)
        {
            expectRoundTrip(readFile(std::string(KELVA_LEVEL_DIR) + "/" + file), file, 1); // every one has land
            nbLevels++;
        }
    EXPECT_GE(nbLevels, 1) << "no shipped level in " << KELVA_LEVEL_DIR;
}

// The demo level is laid out on a 128-pixel grid: its land comes back as maps.
TEST_F(LevelSourceFilesTest, TheDemoLevelComesBackWithItsLandAsMaps)
{
    const std::string text = expectRoundTrip(readFile(KELVA_DEMO_LEVEL), "demo.lvl", 1);
    EXPECT_NE(text.find("\nmap "), std::string::npos) << text;
    EXPECT_NE(text.find("\nrows\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nheroine -200 -258\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ntutorial on\n"), std::string::npos) << text;
}

// What the editor saves: the scenery filled by hand with loose pieces at odd places and angles, walkers with odd
// parameters, every kind of element, saved with LevelFile::saveToPath, in every trailer form.
TEST_F(LevelSourceFilesTest, LevelsSavedByTheEditorComeBackByteForByte)
{
    const long long maxLong = std::numeric_limits<long long>::max();
    const LevelTrailer trailers[] = {
        {0, -1, false, 100, true},  {1, 90, true, 0, true},   {2, 5, false, -1, true},
        {7, maxLong, true, 42, true}, {-1, -10, false, 255, true},
        {0, -1, true, 100, false}, // the older form without the initial mana: the writer writes it too
    };
    const float angles[] = {0.f, -0.f, 45.f, 12.345678f, -179.99998f, 1e-7f, 359.9f, 90.f};
    const std::string path = std::string(KELVA_SCRATCH_DIR) + "/editor_round_trip_test.lvl";
    int level = 0;
    for (const LevelTrailer& trailer : trailers)
    {
        std::unique_ptr<Scenery> scenery(new Scenery());
        const Int2 origin = scenery->getOriginPosition();
        unsigned int step = 0;
        for (const ElementName& name : ElementNames::getAll())
        {
            // Two pieces of each kind but the heroine and the puzzle pieces, which a level holds once.
            const bool isOnce = name.type == ElementType::heroine || name.type == ElementType::staircasePuzzle ||
                                name.type == ElementType::wallPuzzle;
            for (int copy = 0; copy < (isOnce ? 1 : 2); copy++, step++)
            {
                const Int2 position(static_cast<int>(step * 97 % 3001) - 1500 + level * 13,
                                    static_cast<int>(step * 61 % 1201) - 900 - copy * 7);
                Element* element = scenery->createAndAddElement(typeNumber(name.type), name.subType, true,
                                                                origin + position, angles[(step + level) % 8]);
                if (name.type == ElementType::walker)
                {
                    element->setParameter(0, copy == 0 ? -99999 : 999999);
                    element->setParameter(1, 37 + level);
                }
            }
        }
        // A wall of decor on the grid, placed row by row, for the maps; then one placed column by column, which
        // a map cannot give back in that order.
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 8; x++)
                scenery->createAndAddElement(typeNumber(ElementType::decor), 6, true,
                                             origin + Int2(2000 + x * 128 + 64, 64 + y * 128), 0.f);
        for (int x = 0; x < 4; x++)
            for (int y = 0; y < 2; y++)
                scenery->createAndAddElement(typeNumber(ElementType::decor), 6, true,
                                             origin + Int2(4000 + x * 128 + 64, 64 + y * 128), 0.f);
        ASSERT_TRUE(LevelFile::saveToPath(path.c_str(), *scenery, trailer, false));
        const std::string text = expectRoundTrip(readFile(path), "editor level " + std::to_string(level), 16);
        EXPECT_NE(text.find("\nmap "), std::string::npos) << text;
        level++;
    }
    std::remove(path.c_str());
}
