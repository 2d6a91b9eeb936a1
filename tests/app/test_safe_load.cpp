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
    // Runs SafeLoad on real files in a scratch folder made for each test. SetUp makes that folder
    // the working directory, so tests use bare names such as config.xml, and TearDown goes back
    // before deleting it. A test puts a file in place, loads or checks it, then looks at the
    // answer, the reason or kept name handed back, and often what is left on disk.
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
            // A missing file reads as an empty string, so a match with non-empty content also
            // proves the file is there.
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
    // The three turns share one folder, so each kept copy finds the earlier names taken: the
    // second gets .1, the third .2.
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
        // The first sample holds a complete is_french of 1 before the cut, so an empty list shows
        // that no half-read value stays in the store.
        EXPECT_TRUE(settings.getItemsBool().empty());
        EXPECT_FALSE(settings.getBoolValue("is_french"));
        EXPECT_EQ(settings.getIntValue("stretch_resolution"), 0);
    }
}

TEST_F(SafeLoadTest, SettingsTooLargeOrNotAPlainFileAreKeptBesideBeforeTheNextSave)
{
    // Each used to be ignored, then replaced by the options' next save with no copy kept.
    std::string large = "<root><string>";
    // Each note adds 113 characters to the 14 already there. With the limit of 65536 quoted below,
    // the loop stops after 580 notes, at 65554; the well-formed ending then leaves size as the
    // only fault.
    while (large.size() <= XML::settingsMaxBytes)
        large += "<note>" + std::string(100, 'n') + "</note>";
    large += "</string><bool><is_french>1</is_french></bool></root>";
    const struct
    {
        const char* what;
        int kind; // 0 valid but too large, 1 named pipe, 2 link to /dev/zero
        const char* said;
    } cases[] = {
        {"valid but over the limit", 0, "more than the 65536"},
        {"named pipe", 1, "is not a plain file"},
        {"link to /dev/zero", 2, "is not a plain file"},
    };
    for (const auto& c : cases)
    {
        // Clears what the previous turn left. An old kept copy would push the new one to another
        // name, and mkfifo and symlink fail when their name exists.
        std::remove("config.xml.damaged");
        std::remove("config.xml");
        if (c.kind == 0)
            write("config.xml", large);
        else if (c.kind == 1)
            ASSERT_EQ(0, ::mkfifo("config.xml", 0600));
        else
            ASSERT_EQ(0, ::symlink("/dev/zero", "config.xml"));
        XML settings;
        std::string keptAs;
        testing::internal::CaptureStderr();
        ::alarm(10);
        // The alarm bounds this call: opening the pipe could wait for a writer and /dev/zero has
        // no end, so a load that hangs is ended by SIGALRM after ten seconds.
        EXPECT_FALSE(SafeLoad::loadSettings(settings, "config.xml", keptAs)) << c.what;
        ::alarm(0);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(keptAs, "config.xml.damaged") << c.what;
        struct stat kept;
        // lstat describes the link itself, where stat would follow it to /dev/zero.
        ASSERT_EQ(0, ::lstat("config.xml.damaged", &kept)) << c.what;
        EXPECT_FALSE(settings.getBoolValue("is_french")) << c.what;
        settings.setBoolValue("is_french", true);
        ASSERT_TRUE(settings.saveFile("config.xml")) << c.what;
        // Only the ordinary file is compared by content, since reading the pipe or the link back
        // could go on for ever. For those, the type taken before the save must be a pipe for kind
        // 1 and something else for kind 2.
        if (c.kind == 0)
            EXPECT_EQ(read("config.xml.damaged"), large) << c.what;
        else
            EXPECT_EQ(c.kind == 1, S_ISFIFO(kept.st_mode)) << c.what;
    }
}

TEST_F(SafeLoadTest, SettingsRoundTripAndAMissingFileIsNoFault)
{
    XML settings;
    std::string keptAs;
    EXPECT_TRUE(SafeLoad::loadSettings(settings, "config.xml", keptAs));
    settings.setBoolValue("is_french", true);
    // Both values differ from the false and 0 of an empty store, so a reread that fell back to
    // defaults would fail.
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
    // The text after the marker is taken up to the end of its line; without a marker the whole
    // report comes back.
    EXPECT_EQ(SafeLoad::messageOfReport("Date: x\nCondition: a\nMessage: Level file: bad\nMore"), "Level file: bad");
    EXPECT_EQ(SafeLoad::messageOfReport("no marker"), "no marker");
}
