// Best times: a level keeps the smaller of its times, whatever order they come in; "saves.bin" byte for byte, read
// back, and a file that stops short is never read past its end; only a plain file within the limit is read.
#include "screens/GameSave.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
    // A best-time file of its own for each store, missing at first (a fresh start) and removed afterwards.
    class FreshSaveFile
    {
    public:
        FreshSaveFile()
        {
            char name[] = "/tmp/kelva_saves_testXXXXXX";
            const int descriptor = mkstemp(name);
            if (descriptor >= 0)
                close(descriptor);
            path = name;
            std::remove(path.c_str());
        }
        ~FreshSaveFile()
        {
            std::remove(path.c_str());
            std::remove((path + ".damaged").c_str()); // a refused file set aside (a folder too: remove rmdirs)
            std::remove((path + ".damaged.1").c_str());
            // What a save killed by a test left: its hidden temporaries beside the file.
            const std::string name = path.substr(path.rfind('/') + 1);
            std::error_code ignored;
            for (const auto& entry : std::filesystem::directory_iterator("/tmp", ignored))
                if (entry.path().filename().string().compare(0, name.size() + 1, "." + name) == 0)
                    std::filesystem::remove(entry.path(), ignored);
        }
        const char* get() const { return path.c_str(); }

    private:
        std::string path;
    };

    struct Case
    {
        int level;                 // 0: a user level
        const char* fileName;
        std::vector<int> times;    // milliseconds, in the order the level was won
        int kept;
    };
}

TEST(GameSaveTest, EachLevelKeepsTheBestOfItsTimes)
{
    // Cases come in pairs (and a triple) with the same times in the other order.
    const Case cases[] = {
        {1, "levels/1.lvl", {12345, 15000}, 12345},
        {1, "levels/1.lvl", {15000, 12345}, 12345},
        {1, "levels/1.lvl", {12345, 15000, 9000}, 9000},
        {1, "levels/1.lvl", {9000, 15000, 12345}, 9000},
        {1, "levels/1.lvl", {7000, 7000}, 7000},
        {1, "levels/1.lvl", {1, 2}, 1},
        {1, "levels/1.lvl", {2, 1}, 1},
        {0, "user_levels/castle.lvl", {5000, 6000}, 5000},
        {0, "user_levels/castle.lvl", {6000, 5000}, 5000},
        {0, "user_levels/castle.lvl", {6000, 5999, 6001}, 5999},
        {0, "user_levels/castle.lvl", {6001, 5999, 6000}, 5999},
        {0, "user_levels/castle.lvl", {4000, 4000}, 4000},
    };
    for (const Case& c : cases)
    {
        const FreshSaveFile file;
        GameSave save(file.get());
        int stored = 0;
        EXPECT_FALSE(save.findBestTime(c.level, c.fileName, stored));
        for (std::size_t i = 0; i < c.times.size(); i++)
        {
            // A new best is the first time, or one strictly better than every time before it.
            const bool isNewBest = i == 0 || c.times[i] < *std::min_element(c.times.begin(), c.times.begin() + i);
            EXPECT_EQ(save.setBestTimeIfBetter(c.level, c.fileName, c.times[i]), isNewBest)
                << c.fileName << " win " << i << " in " << c.times[i];
            ASSERT_TRUE(save.findBestTime(c.level, c.fileName, stored));
            EXPECT_EQ(stored, *std::min_element(c.times.begin(), c.times.begin() + i + 1));
        }
        const int kept = c.level == 0 ? save.getBestTimesUserLevels().at("castle.lvl")
                                      : save.getBestTimes().at(static_cast<size_t>(c.level - 1));
        EXPECT_EQ(kept, c.kept) << c.fileName << " won " << c.times.size() << " times, first in " << c.times[0];
    }
}

TEST(GameSaveTest, LevelsKeepTheirTimesApart)
{
    const FreshSaveFile file;
    GameSave save(file.get());
    save.setBestTimeIfBetter(1, "levels/1.lvl", 3000);
    save.setBestTimeIfBetter(2, "levels/2.lvl", 8000);
    save.setBestTimeIfBetter(1, "levels/1.lvl", 9000);
    save.setBestTimeIfBetter(2, "levels/2.lvl", 4000);
    save.setBestTimeIfBetter(0, "user_levels/b.lvl", 700);
    save.setBestTimeIfBetter(0, "user_levels/a.lvl", 900);
    save.setBestTimeIfBetter(0, "user_levels/b.lvl", 800);
    EXPECT_EQ(save.getBestTimes(), (std::vector<int>{3000, 4000}));
    const std::map<std::string, int> user = save.getBestTimesUserLevels();
    EXPECT_EQ(user, (std::map<std::string, int>{{"a.lvl", 900}, {"b.lvl", 700}}));
}

namespace
{
    std::string readAll(const char* parPath)
    {
        std::ifstream stream(parPath, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    }

    void writeAll(const char* parPath, const std::string& parBytes)
    {
        std::ofstream stream(parPath, std::ios::binary | std::ios::trunc);
        stream << parBytes;
    }

    std::string bytesOf(std::initializer_list<int> parBytes)
    {
        std::string bytes;
        for (int b : parBytes)
            bytes.push_back(static_cast<char>(b));
        return bytes;
    }

    // The safe write renames its temporary file over the real one: nothing may stay behind.
    bool FileManagerTempLeft(const char* parPath)
    {
        return std::ifstream((std::string(parPath) + ".tmp").c_str()).good();
    }
}

TEST(GameSaveFile, FirstStartWritesOneAndZero)
{
    const FreshSaveFile file;
    GameSave save(file.get());
    EXPECT_EQ(readAll(file.get()), bytesOf({1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(save.getBestTimes().empty());
    EXPECT_FALSE(FileManagerTempLeft(file.get()));
}

TEST(GameSaveFile, WinsAreWrittenByteForByteInKeyOrder)
{
    const FreshSaveFile file;
    {
        GameSave save(file.get());
        save.setBestTimeIfBetter(1, "levels/1.lvl", 12345);
        // 2, 12345 (0x3039), 0
        EXPECT_EQ(readAll(file.get()), bytesOf({2, 0, 0, 0, 0x39, 0x30, 0, 0, 0, 0, 0, 0}));
        save.setBestTimeIfBetter(0, "user_levels/b.lvl", 5000);
        save.setBestTimeIfBetter(0, "user_levels/a.lvl", 258);
    }
    const std::string expected = bytesOf({2, 0, 0, 0, 0x39, 0x30, 0, 0, 2, 0, 0, 0}) + "a.lvl" + bytesOf({0, 2, 1, 0, 0}) +
                                 "b.lvl" + bytesOf({0, 0x88, 0x13, 0, 0});
    EXPECT_EQ(readAll(file.get()), expected);

    GameSave reread(file.get());
    EXPECT_EQ(reread.getBestTimes(), (std::vector<int>{12345}));
    EXPECT_EQ(reread.getBestTimesUserLevels(), (std::map<std::string, int>{{"a.lvl", 258}, {"b.lvl", 5000}}));
    EXPECT_FALSE(FileManagerTempLeft(file.get()));
}

TEST(GameSaveFile, UserLevelIsKeyedByThePathAfterItsFirstSlash)
{
    const FreshSaveFile file;
    GameSave save(file.get());
    save.setBestTimeIfBetter(0, "user_levels/sub/castle.lvl", 100);
    save.setBestTimeIfBetter(0, "castle.lvl", 200);
    EXPECT_EQ(save.getBestTimesUserLevels(), (std::map<std::string, int>{{"sub/castle.lvl", 100}, {"castle.lvl", 200}}));
}

TEST(GameSaveFile, TimeOfALevelBeyondTheNextOneIsNotStored)
{
    const FreshSaveFile file;
    GameSave save(file.get());
    EXPECT_FALSE(save.setBestTimeIfBetter(3, "levels/3.lvl", 1000)); // not kept: no new best to announce
    EXPECT_TRUE(save.getBestTimes().empty());
    int stored = 0;
    EXPECT_FALSE(save.findBestTime(3, "levels/3.lvl", stored));
    save.setBestTimeIfBetter(1, "levels/1.lvl", 1000);
    save.setBestTimeIfBetter(2, "levels/2.lvl", 2000);
    EXPECT_EQ(save.getBestTimes(), (std::vector<int>{1000, 2000}));
}

TEST(GameSaveFile, EveryCutOfAFileKeepsOnlyItsWholeEntries)
{
    const std::string whole = GameSave::encode({1000, 2000}, {{"a.lvl", 7}, {"bb.lvl", 8}});
    // Bytes needed for each entry to be whole: times end at 8 and 12, the count at 16, a.lvl's record at 26.
    for (std::size_t length = 0; length <= whole.size(); length++)
    {
        std::vector<int> times;
        std::map<std::string, int> user;
        const bool isWhole = GameSave::decode(whole.substr(0, length), times, user);
        EXPECT_EQ(isWhole, length == whole.size()) << length;
        // Counts are checked against the bytes left first: two times need 8 bytes after the count, two user records
        // at least 12 after theirs.
        const std::size_t expectedTimes = length >= 12 ? 2 : 0;
        const std::size_t expectedUser = length == whole.size() ? 2 : length >= 28 ? 1 : 0;
        EXPECT_EQ(times.size(), expectedTimes) << length;
        EXPECT_EQ(user.size(), expectedUser) << length;
    }
}

TEST(GameSaveFile, HugeCountsInATinyFileReadNothingPastItsEnd)
{
    const FreshSaveFile file;
    // Two thousand million shipped times announced, one present; then a user count never reached.
    writeAll(file.get(), bytesOf({0, 0, 0, 0x7F, 5, 0, 0, 0}));
    testing::internal::CaptureStderr();
    GameSave save(file.get());
    EXPECT_TRUE(save.getBestTimes().empty());
    EXPECT_TRUE(save.getBestTimesUserLevels().empty());

    writeAll(file.get(), bytesOf({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'})); // a name without its zero
    GameSave other(file.get());
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(other.getBestTimes().empty());
    EXPECT_TRUE(other.getBestTimesUserLevels().empty());
}

TEST(GameSaveFile, RepeatedNameKeepsItsLastTimeAndNegativeCountMeansNoTimes)
{
    std::vector<int> times;
    std::map<std::string, int> user;
    const std::string bytes = bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}) + "x" + bytesOf({0, 1, 0, 0, 0}) + "x" +
                              bytesOf({0, 9, 0, 0, 0});
    EXPECT_TRUE(GameSave::decode(bytes, times, user));
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(user, (std::map<std::string, int>{{"x", 9}}));
}

namespace
{
    // A save file of the given size in bytes, whole: its count, that many shipped times and no user level.
    std::string savesOfSize(std::size_t parBytes)
    {
        return GameSave::encode(std::vector<int>((parBytes - 8) / 4, 1234), {});
    }
}

TEST(GameSaveFile, OnlyPlainFilesWithinTheLimitAreReadAndTheOthersAreSaidOnStandardError)
{
    struct Kind
    {
        const char* name;
        int make; // 0: plain file of `bytes` bytes, 1: named pipe, 2: folder
        std::size_t bytes;
        std::size_t timesRead;
        const char* said; // empty: nothing said
    };
    const Kind kinds[] = {
        {"at the limit", 0, GameSave::maxFileBytes, (GameSave::maxFileBytes - 8) / 4, ""},
        {"one time over the limit", 0, GameSave::maxFileBytes + 4, 0, "more than the 1048576 such a file may hold"},
        {"named pipe", 1, 0, 0, "is not a plain file"},
        {"folder", 2, 0, 0, "is not a plain file"},
    };
    for (const Kind& kind : kinds)
    {
        const FreshSaveFile file;
        if (kind.make == 0)
            writeAll(file.get(), savesOfSize(kind.bytes));
        else if (kind.make == 1)
            ASSERT_EQ(mkfifo(file.get(), 0600), 0) << kind.name;
        else
            ASSERT_EQ(mkdir(file.get(), 0700), 0) << kind.name;
        testing::internal::CaptureStderr();
        std::size_t timesRead = 0;
        {
            const GameSave save(file.get()); // a pipe must not wait for a writer
            timesRead = save.getBestTimes().size();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(timesRead, kind.timesRead) << kind.name;
        const std::string keptAs = std::string(file.get()) + ".damaged";
        struct stat kept;
        if (kind.said[0] == '\0')
        {
            EXPECT_EQ(said, "") << kind.name;
            EXPECT_NE(stat(keptAs.c_str(), &kept), 0) << kind.name << ": a readable file stays where it is";
            continue;
        }
        EXPECT_NE(said.find(kind.said), std::string::npos) << kind.name << ": " << said;
        EXPECT_NE(said.find(file.get()), std::string::npos) << kind.name << ": " << said;
        EXPECT_NE(said.find("kept as \"" + keptAs + "\""), std::string::npos) << kind.name << ": " << said;
        // The refused file is set aside whole, and the next win writes a new file instead of destroying it.
        ASSERT_EQ(stat(keptAs.c_str(), &kept), 0) << kind.name;
        EXPECT_EQ(kind.make == 0, S_ISREG(kept.st_mode) && static_cast<std::size_t>(kept.st_size) == kind.bytes)
            << kind.name;
        {
            GameSave save(file.get());
            testing::internal::CaptureStderr();
            save.setBestTimeIfBetter(1, "levels/1.lvl", 12345);
            testing::internal::GetCapturedStderr();
        }
        const GameSave again(file.get());
        EXPECT_EQ(again.getBestTimes(), std::vector<int>{12345}) << kind.name;
        ASSERT_EQ(stat(keptAs.c_str(), &kept), 0) << kind.name;
        EXPECT_EQ(kind.make == 0, S_ISREG(kept.st_mode) && static_cast<std::size_t>(kept.st_size) == kind.bytes)
            << kind.name;
    }
}

namespace
{
    std::string withInt32At(std::string parBytes, std::size_t parAt, int parValue)
    {
        for (int i = 0; i < 4; i++)
            parBytes[parAt + i] = static_cast<char>((static_cast<unsigned int>(parValue) >> (8 * i)) & 0xFF);
        return parBytes;
    }
}

TEST(GameSaveFile, FileDamagedInsideIsKeptAsideAndNoEntryOfItIsInvented)
{
    // Two shipped times, then castle.lvl and le.lvl: one count or name changed invents times when read as far as
    // it goes (a 3 ms time, a level never played).
    const std::string whole = GameSave::encode({12345, 20000}, {{"castle.lvl", 5000}, {"le.lvl", 3}});
    const std::size_t userCountAt = 12;
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one shipped time more announced", withInt32At(whole, 0, 4)},
        {"one shipped time fewer announced", withInt32At(whole, 0, 2)},
        {"one user level more announced", withInt32At(whole, userCountAt, 3)},
        {"one user level fewer announced", withInt32At(whole, userCountAt, 1)},
        {"a byte after the last entry", whole + std::string(1, '\0')},
        {"a control character in a name", whole.substr(0, 16) + "cas\ttle.lvl" + whole.substr(26)},
        {"an empty name", whole.substr(0, userCountAt) + bytesOf({1, 0, 0, 0, 0, 7, 0, 0, 0})},
    };
    for (const auto& c : cases)
    {
        std::vector<int> times;
        std::map<std::string, int> user;
        EXPECT_FALSE(GameSave::decode(c.bytes, times, user)) << c.what;
        const FreshSaveFile file;
        writeAll(file.get(), c.bytes);
        testing::internal::CaptureStderr();
        GameSave save(file.get());
        EXPECT_TRUE(save.getBestTimes().empty()) << c.what;
        EXPECT_TRUE(save.getBestTimesUserLevels().empty()) << c.what;
        save.setBestTimeIfBetter(1, "levels/1.lvl", 777);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("kept as"), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(readAll((std::string(file.get()) + ".damaged").c_str()), c.bytes) << c.what;
        EXPECT_EQ(readAll(file.get()), GameSave::encode({777}, {})) << c.what;
    }
    std::vector<int> times;
    std::map<std::string, int> user;
    EXPECT_TRUE(GameSave::decode(whole, times, user));
    EXPECT_EQ(user.size(), 2u);
}

TEST(GameSaveFile, TwoGamesOnOneFolderKeepBothPlayersTimes)
{
    const FreshSaveFile file;
    {
        GameSave first(file.get());
        GameSave second(file.get()); // started before the first won anything
        for (int round = 0; round < 7; round++)
        {
            first.setBestTimeIfBetter(0, "user_levels/a.lvl", 9000 - round);
            second.setBestTimeIfBetter(0, "user_levels/b.lvl", 8000 - round);
        }
        first.setBestTimeIfBetter(1, "levels/1.lvl", 3000);
        second.setBestTimeIfBetter(1, "levels/1.lvl", 4000); // the better one of either game stays
        second.setBestTimeIfBetter(2, "levels/2.lvl", 5000);
    }
    const GameSave after(file.get());
    EXPECT_EQ(after.getBestTimesUserLevels(), (std::map<std::string, int>{{"a.lvl", 8994}, {"b.lvl", 7994}}));
    EXPECT_EQ(after.getBestTimes(), (std::vector<int>{3000, 5000}));
}

TEST(GameSaveFile, TwoGamesHoldingDifferentTimesForALevelMergeToTheFaster)
{
    struct MergeCase
    {
        const char* what;
        int level; // 0: a user level
        int firstMs, secondMs;
    };
    // The first game keeps its own time of the level in memory; the second game's time reaches it only through
    // the file, read again and merged at the first game's next win (of another level).
    const MergeCase cases[] = {{"shipped level, the other game faster", 1, 4000, 3000},
                               {"shipped level, this game faster", 1, 3000, 4000},
                               {"user level, the other game faster", 0, 4000, 3000},
                               {"user level, this game faster", 0, 3000, 4000}};
    for (const MergeCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const FreshSaveFile file;
        const char* levelFile = c.level > 0 ? "levels/1.lvl" : "user_levels/a.lvl";
        {
            GameSave first(file.get());
            GameSave second(file.get());
            first.setBestTimeIfBetter(c.level, levelFile, c.firstMs);
            second.setBestTimeIfBetter(c.level, levelFile, c.secondMs);
            first.setBestTimeIfBetter(c.level > 0 ? 2 : 0, c.level > 0 ? "levels/2.lvl" : "user_levels/b.lvl",
                                      9000);
            int held = 0;
            ASSERT_TRUE(first.findBestTime(c.level, levelFile, held));
            EXPECT_EQ(held, 3000) << "in the game that merged";
        }
        const GameSave after(file.get());
        int stored = 0;
        ASSERT_TRUE(after.findBestTime(c.level, levelFile, stored));
        EXPECT_EQ(stored, 3000) << "in the file";
    }
}

TEST(GameSaveFile, TwoProcessesWinningAtOnceLoseNoTime)
{
    const FreshSaveFile file;
    { const GameSave created(file.get()); }
    const int wins = 40;
    pid_t children[2];
    for (int i = 0; i < 2; i++)
    {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0)
        {
            GameSave save(file.get());
            for (int win = 0; win < wins; win++)
            {
                const std::string level = "user_levels/" + std::to_string(i) + "_" + std::to_string(win) + ".lvl";
                save.setBestTimeIfBetter(0, level.c_str(), 1000 + win);
            }
            ::_exit(0);
        }
    }
    for (const pid_t child : children)
    {
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const GameSave after(file.get());
    EXPECT_EQ(after.getBestTimesUserLevels().size(), static_cast<std::size_t>(2 * wins));
}

TEST(GameSaveFile, AWinThatWouldPassTheLimitIsSaidAndNotSaved)
{
    const FreshSaveFile file;
    // Just under the limit: one more user level does not fit.
    const std::string nearlyFull = savesOfSize(GameSave::maxFileBytes - 8);
    writeAll(file.get(), nearlyFull);
    GameSave save(file.get());
    testing::internal::CaptureStderr();
    bool isSaved = true;
    EXPECT_FALSE(save.setBestTimeIfBetter(0, "user_levels/one_more.lvl", 1000, &isSaved)); // no new best kept
    EXPECT_FALSE(isSaved);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("would pass its limit of 1048576 bytes"), std::string::npos) << said;
    EXPECT_EQ(readAll(file.get()), nearlyFull);
    // A better time of a level already there still fits.
    EXPECT_TRUE(save.setBestTimeIfBetter(1, "levels/1.lvl", 1000, &isSaved));
    EXPECT_TRUE(isSaved);
    const GameSave next(file.get());
    EXPECT_EQ(next.getBestTimes().size(), (GameSave::maxFileBytes - 16) / 4);
    EXPECT_EQ(next.getBestTimes()[0], 1000);
}

TEST(GameSaveFile, AFullDiskAtAWinIsSaidAndTheGameGoesOn)
{
    const FreshSaveFile file;
    writeAll(file.get(), savesOfSize(8192)); // more than the 4 KiB the child may write
    EXPECT_EXIT(
        {
            GameSave save(file.get());
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit;
            limit.rlim_cur = limit.rlim_max = 4096;
            setrlimit(RLIMIT_FSIZE, &limit);
            bool isSaved = true;
            save.setBestTimeIfBetter(1, "levels/1.lvl", 1, &isSaved);
            std::exit(isSaved ? 3 : 0);
        },
        testing::ExitedWithCode(0), "could not be written");
    EXPECT_EQ(readAll(file.get()), savesOfSize(8192));
}

TEST(GameSaveFile, KilledDuringWinsAlwaysLeavesAWholeFileThatKeepsItsTimes)
{
    const FreshSaveFile file;
    { const GameSave created(file.get()); }
    std::size_t nbKept = 0;
    for (int kill = 0; kill < 30; kill++)
    {
        // The child says when its first time is written, so a loaded machine cannot kill every child before it
        // saved anything; the kill then falls at a varied moment of the saves that follow.
        int firstSaved[2];
        ASSERT_EQ(0, ::pipe(firstSaved));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(firstSaved[0]);
            GameSave save(file.get());
            for (int win = 0;; win++)
            {
                const std::string level = "user_levels/" + std::to_string(kill) + "_" + std::to_string(win) + ".lvl";
                save.setBestTimeIfBetter(0, level.c_str(), 1000 + win);
                if (win == 0)
                {
                    const char saved = 1;
                    if (::write(firstSaved[1], &saved, 1) != 1)
                        ::_exit(1);
                    ::close(firstSaved[1]);
                }
            }
        }
        ::close(firstSaved[1]);
        char saved = 0;
        const ssize_t nbRead = ::read(firstSaved[0], &saved, 1);
        ::close(firstSaved[0]);
        ASSERT_EQ(1, nbRead) << "the child ended before its first save at kill " << kill;
        ::usleep(static_cast<useconds_t>((kill * 7919) % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        std::vector<int> times;
        std::map<std::string, int> user;
        ASSERT_TRUE(GameSave::decode(readAll(file.get()), times, user)) << "after kill " << kill;
        EXPECT_GE(user.size(), nbKept) << "a time saved before was lost at kill " << kill;
        nbKept = user.size();
    }
    EXPECT_GT(nbKept, 0u);
}
