// The player's folder (chosen from the environment or given), the shipped data folder, and the one-time take-over
// of the files an older run left beside the program.
#include "app/GameFolders.hpp"
#include "FileManager.hpp"
#include "screens/GameSave.hpp"
#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace
{
    // Sets or clears one environment variable for the test's length.
    class ScopedVariable
    {
    public:
        // The old state is kept before the change, so that the destructor can put it back. A NULL
        // parValue removes the variable, while "" sets it to an empty value; the two are different
        // cases for the code under test.
        ScopedVariable(const char* parName, const char* parValue) : name(parName)
        {
            // getenv returns a pointer into the environment, which setenv and unsetenv may
            // invalidate, so the text is copied into oldValue before either is called.
            const char* old = std::getenv(parName);
            hadValue = old != NULL;
            if (hadValue)
                oldValue = old;
            if (parValue == NULL)
                unsetenv(parName);
            else
                setenv(parName, parValue, 1);
        }
        // Restores by hadValue and not by whether oldValue is empty: a variable that was set to ""
        // goes back to "", and one that was unset is removed again.
        ~ScopedVariable()
        {
            if (hadValue)
                setenv(name.c_str(), oldValue.c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // A copy would restore the variable a second time, at the end of its own life, while the
        // first object may still need its value in force.
        ScopedVariable(const ScopedVariable&) = delete;
        ScopedVariable& operator=(const ScopedVariable&) = delete;

    private:
        std::string name;
        std::string oldValue;
        // Tells an unset variable from an empty one; oldValue is empty in both cases.
        bool hadValue;
    };

    // A path that does not exist makes stat fail and gives false. stat follows symbolic links, so
    // a link to a folder counts as a folder.
    bool isFolder(const std::string& parPath)
    {
        struct stat status;
        return stat(parPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }

    // The player's folder is set through static calls and outlasts a test, so the fixture resets
    // it after each one. With "." in force userFile returns the bare name, which the test of plain
    // names expects at its start.
    class FoldersTest : public testing::Test
    {
    protected:
        void TearDown() override { GameFolders::setUserFolder("."); }

        // A game folder as a build leaves it: the shipped data, plus what an older run wrote beside it.
        std::string makeDataFolder(const std::string& parName)
        {
            // The folder comes before "levels" because mkdir creates one level at a time. The pack
            // is written empty and "levels" stays empty, so a data folder is recognised here by
            // what is present and not by what the pack holds.
            const std::string folder = directory.file(parName);
            mkdir(folder.c_str(), 0755);
            mkdir((folder + "/levels").c_str(), 0755);
            writeBytes(folder + "/datapack.bin", "");
            writeBytes(folder + "/books.xml", "<books/>");
            return folder;
        }

        // gtest builds a new fixture for each test, so names such as "game" and "player" can be
        // used again in several tests.
        TemporaryDirectory directory;
    };
}

TEST_F(FoldersTest, PlayerFolderFollowsXdgDataHomeThenHome)
{
    struct Case
    {
        // NULL and "" are separate rows: the first removes the variable, the second leaves it set
        // but empty, and both must fall back to HOME.
        const char* dataHome; // NULL: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/xdg", "/home/ann", "/tmp/xdg/kelva"},
        {NULL, "/home/ann", "/home/ann/.local/share/kelva"},
        {"", "/home/ann", "/home/ann/.local/share/kelva"},
        {"relative/xdg", "/home/ann", "/home/ann/.local/share/kelva"}, // relative values are invalid
    };
    for (const Case& c : cases)
    {
        // Both objects live for one pass of the loop, so the real environment is back before the
        // next row is applied.
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(GameFolders::defaultUserFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST_F(FoldersTest, UserFileIsPlainNameUntilAFolderIsChosen)
{
    EXPECT_EQ(GameFolders::userFile("config.xml"), "config.xml");
    // The folder is given with a trailing slash, yet the joined paths below must contain a single
    // one before the file name.
    GameFolders::setUserFolder("/home/ann/.local/share/kelva/");
    EXPECT_EQ(GameFolders::userFile("config.xml"), "/home/ann/.local/share/kelva/config.xml");
    EXPECT_EQ(GameFolders::userFile("user_levels/castle.lvl"), "/home/ann/.local/share/kelva/user_levels/castle.lvl");
}

TEST_F(FoldersTest, FirstStartCreatesTheFolderWithItsParentsAndUserLevels)
{
    // None of "fresh", ".local" and "share" exists yet, so creating just the last folder would
    // fail. The empty second argument names no older folder to take files from.
    const std::string folder = directory.file("fresh/.local/share/kelva");
    std::string error;
    ASSERT_TRUE(GameFolders::prepareUserFolder(folder, "", error)) << error;
    EXPECT_TRUE(isFolder(folder + "/user_levels"));
}

TEST_F(FoldersTest, RelativeOrUnwritablePlayerFolderIsRefusedWithAMessage)
{
    std::string error;
    EXPECT_FALSE(GameFolders::prepareUserFolder("relative/kelva", "", error));
    EXPECT_NE(error.find("absolute"), std::string::npos) << error;
    // A plain file stands where a parent folder is needed, so creation fails whatever rights the
    // user running the test has. Removed write permission would not stop root.
    writeBytes(directory.file("afile"), "x");
    // Emptied so that the last check proves the second refusal wrote its own message.
    error.clear();
    EXPECT_FALSE(GameFolders::prepareUserFolder(directory.file("afile/kelva"), "", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FoldersTest, OldFilesAreTakenOverOnceAndNeverOverwritten)
{
    const std::string old = makeDataFolder("game");
    mkdir((old + "/user_levels").c_str(), 0755);
    writeBytes(old + "/saves.bin", "old times");
    writeBytes(old + "/config.xml", "old settings");
    writeBytes(old + "/user_levels/castle.lvl", "castle");
    // This folder must not exist before the first call: files are taken over when the folder is
    // created, not when it is found.
    const std::string folder = directory.file("player");
    std::string error;
    ASSERT_TRUE(GameFolders::prepareUserFolder(folder, old, error)) << error;
    EXPECT_EQ(readBytes(folder + "/saves.bin"), "old times");
    EXPECT_EQ(readBytes(folder + "/config.xml"), "old settings");
    EXPECT_EQ(readBytes(folder + "/user_levels/castle.lvl"), "castle");
    EXPECT_EQ(readBytes(old + "/saves.bin"), "old times") << "the old file is copied, not moved";

    // The player plays on, then deletes a level on purpose: a later start brings nothing back.
    writeBytes(folder + "/saves.bin", "new times");
    // The deleted level and the changed old save below make a second take-over visible: it would
    // bring castle.lvl back or replace "new times" by "older run again".
    std::remove((folder + "/user_levels/castle.lvl").c_str());
    writeBytes(old + "/saves.bin", "older run again");
    ASSERT_TRUE(GameFolders::prepareUserFolder(folder, old, error)) << error;
    EXPECT_EQ(readBytes(folder + "/saves.bin"), "new times");
    EXPECT_FALSE(FileManager::fileExists((folder + "/user_levels/castle.lvl").c_str()));
}

TEST_F(FoldersTest, TakeOverKeepsFilesAlreadyInANewFolder)
{
    const std::string old = makeDataFolder("game");
    writeBytes(old + "/saves.bin", "old times");
    const std::string folder = directory.file("player");
    // The folder is made empty, so the missing saves.bin below shows that its mere existence stops
    // the take-over, even with no file in the way.
    mkdir(folder.c_str(), 0755);
    std::string error;
    // The folder exists (made by hand, or by --userdir): nothing is taken over into it.
    ASSERT_TRUE(GameFolders::prepareUserFolder(folder, old, error)) << error;
    EXPECT_FALSE(FileManager::fileExists((folder + "/saves.bin").c_str()));
}

TEST_F(FoldersTest, DataFolderNeedsPackBooksAndLevels)
{
    const std::string full = makeDataFolder("full");
    const std::string noLevels = makeDataFolder("nolevels");
    // rmdir removes just empty folders, which works because makeDataFolder puts nothing into
    // "levels".
    rmdir((noLevels + "/levels").c_str());
    const std::string noPack = makeDataFolder("nopack");
    std::remove((noPack + "/datapack.bin").c_str());
    EXPECT_TRUE(GameFolders::isDataFolder(full));
    EXPECT_FALSE(GameFolders::isDataFolder(noLevels));
    EXPECT_FALSE(GameFolders::isDataFolder(noPack));
    // The one good folder comes last, behind an incomplete one, a missing one and another
    // incomplete one, so the search must pass over all three. With no good folder in the list the
    // answer is an empty string.
    EXPECT_EQ(GameFolders::findDataFolder({noPack, directory.file("absent"), noLevels, full}), full);
    EXPECT_EQ(GameFolders::findDataFolder({noPack, noLevels}), "");
}

TEST_F(FoldersTest, CandidatesStartBesideTheProgram)
{
    const std::vector<std::string> candidates = GameFolders::dataFolderCandidates();
    // Asserted first, because the lines below index the list and call back() on it.
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], GameFolders::programFolder());
    EXPECT_EQ(candidates[1], GameFolders::programFolder() + "/../share/kelva");
    // The last candidate is an absolute path, so it does not depend on the folder the program was
    // started in.
    EXPECT_EQ(candidates.back().front(), '/');
}

TEST_F(FoldersTest, CommandLineNamesKeepMeaningTheFolderTheyWereTypedIn)
{
    const std::string data = makeDataFolder("data");
    // The working folder is now the data folder. A name typed there stays as it is, and one typed
    // in another folder gets that folder put in front.
    ScopedWorkingDirectory inData(data);
    EXPECT_EQ(GameFolders::rebase("run.journal", data), "run.journal");
    EXPECT_EQ(GameFolders::rebase("run.journal", directory.getPath()), directory.getPath() + "/run.journal");
    EXPECT_EQ(GameFolders::rebase("/abs/run.journal", directory.getPath()), "/abs/run.journal");
    // An empty name stays empty; joined to the folder it would become a path and look like a name
    // that was given.
    EXPECT_EQ(GameFolders::rebase("", directory.getPath()), "");
}

TEST_F(FoldersTest, UserLevelTimeIsKeyedByFileNameWhereverThePlayerFolderIs)
{
    const std::string file = directory.file("saves.bin");
    GameFolders::setUserFolder("/home/ann/.local/share/kelva");
    GameSave save(file.c_str());
    // Both spellings reduce to the key "castle.lvl". The second time, 6000, is slower than 5000
    // and so must not replace it.
    save.setBestTimeIfBetter(0, "/home/ann/.local/share/kelva/user_levels/castle.lvl", 5000);
    save.setBestTimeIfBetter(0, "user_levels/castle.lvl", 6000);
    // A second object on the same file shows that the time reached the disk and not just the first
    // object's memory.
    GameSave again(file.c_str());
    const std::map<std::string, int> times = again.getBestTimesUserLevels();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times.at("castle.lvl"), 5000);
}
