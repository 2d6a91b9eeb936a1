// The player's files read at start: a damaged "config.xml" gives the default settings and is kept beside under
// another name; a good one round-trips through the options' save; a level that cannot be read is named with its fault.
#include "app/SafeLoad.hpp"

#include "FileManager.hpp"
#include "support/TestPictures.hpp"
#include "XML.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    class SafeLoadTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            char buffer[4096];
            ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
            previous = buffer;
            folder = testpictures::makeScratchFolder();
            ASSERT_EQ(chdir(folder.c_str()), 0);
        }
        void TearDown() override
        {
            ASSERT_EQ(chdir(previous.c_str()), 0);
            std::system(("rm -rf " + folder).c_str());
        }
        static void write(const char* parName, const std::string& parContent)
        {
            std::ofstream(parName, std::ios::binary) << parContent;
        }
        static std::string read(const std::string& parName)
        {
            std::ifstream stream(parName.c_str(), std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        }
        std::string previous, folder;
    };
}

TEST_F(SafeLoadTest, DamagedSettingsGiveDefaultsAndAreKeptBeside)
{
    const std::string damaged[] = {
        "<root><bool><is_french>1</is_french>",                    // cut short
        "<root><bool><is_french>2</is_french></bool></root>",      // a bool other than 0 or 1
        "\x01\x02 not xml at all",
    };
    std::string expectedKeptAs[] = {"config.xml.damaged", "config.xml.damaged.1", "config.xml.damaged.2"};
    for (int i = 0; i < 3; i++)
    {
        write("config.xml", damaged[i]);
        XML settings;
        std::string keptAs;
        EXPECT_FALSE(SafeLoad::loadSettings(settings, "config.xml", keptAs)) << damaged[i];
        EXPECT_EQ(keptAs, expectedKeptAs[i]);
        EXPECT_EQ(read(keptAs), damaged[i]) << "nothing of the damaged file is lost";
        EXPECT_FALSE(FileManager::fileExists("config.xml"));
        EXPECT_TRUE(settings.getItemsBool().empty());
        EXPECT_FALSE(settings.getBoolValue("is_french"));
        EXPECT_EQ(settings.getIntValue("stretch_resolution"), 0);
    }
}

TEST_F(SafeLoadTest, SettingsRoundTripAndAMissingFileIsNoFault)
{
    XML settings;
    std::string keptAs;
    EXPECT_TRUE(SafeLoad::loadSettings(settings, "config.xml", keptAs));
    settings.setBoolValue("is_french", true);
    settings.setIntValue("stretch_resolution", 5);
    ASSERT_TRUE(settings.saveFile("config.xml"));
    EXPECT_FALSE(FileManager::fileExists("config.xml.tmp"));
    XML reread;
    EXPECT_TRUE(SafeLoad::loadSettings(reread, "config.xml", keptAs));
    EXPECT_TRUE(reread.getBoolValue("is_french"));
    EXPECT_EQ(reread.getIntValue("stretch_resolution"), 5);
    EXPECT_FALSE(FileManager::fileExists("config.xml.damaged"));
}

TEST_F(SafeLoadTest, LevelThatCannotBeOpenedIsSaidSo)
{
    std::string reason;
    EXPECT_FALSE(SafeLoad::checkLevelFile("nowhere.lvl", reason));
    EXPECT_EQ(reason, "the file cannot be opened");
}

TEST_F(SafeLoadTest, LevelThatIsNotAPlainFileIsRefusedWithoutWaiting)
{
    // Opening a named pipe for reading waits for a writer that never comes: the menu would freeze on a stray pipe.
    ASSERT_EQ(0, ::mkfifo("pipe.lvl", 0600));
    ASSERT_EQ(0, ::mkdir("folder.lvl", 0700));
    for (const char* name : {"pipe.lvl", "folder.lvl"})
    {
        std::string reason;
        EXPECT_FALSE(SafeLoad::checkLevelFile(name, reason)) << name;
        EXPECT_NE(reason.find(name), std::string::npos) << reason;
    }
}

TEST(SafeLoadReport, MessageLineIsTakenFromTheReport)
{
    EXPECT_EQ(SafeLoad::messageOfReport("Date: x\nCondition: a\nMessage: Level file: bad\nMore"), "Level file: bad");
    EXPECT_EQ(SafeLoad::messageOfReport("no marker"), "no marker");
}
