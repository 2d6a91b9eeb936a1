/*
 * Exercises file helpers on a real file system: sizes, listings, bounded reads and, above all,
 * replacing a file as a whole. The write tests prepare a target, add a failure, a rival process or
 * a leftover temporary, then check both the contents and the names in the folder, since a save
 * must neither damage the target nor leave its working file behind. Child processes carry the size
 * limits, locks and rival saves, and report back through exit codes or pipes.
 */
#include "FileManager.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    std::vector<std::string> sortedListing(const char* parDirectory);

    // Names in the folder that are "config.xml" or one of its temporaries (hidden: ".config.xml...").
    std::vector<std::string> temporariesAndTarget(const std::string& parDirectory)
    {
        std::vector<std::string> kept;
        std::error_code ignored;
        // With an error code passed in, a folder that cannot be opened gives an empty result
        // instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(parDirectory, ignored))
        {
            const std::string name = entry.path().filename().string();
            // The counts 10 and 11 are the lengths of the two prefixes, so whatever follows them
            // is accepted: "config.xml.tmp" is kept, "elsewhere" is not.
            if (name.compare(0, 10, "config.xml") == 0 || name.compare(0, 11, ".config.xml") == 0)
                kept.push_back(name);
        }
        std::sort(kept.begin(), kept.end());
        return kept;
    }

    // Sets both the access and the modification time back. lutimes changes a symbolic link itself,
    // where utimes would follow it and age the file it points to.
    void makeOld(const std::string& parPath, long parSecondsAgo)
    {
        struct timeval times[2];
        times[0].tv_sec = times[1].tv_sec = ::time(NULL) - parSecondsAgo;
        times[0].tv_usec = times[1].tv_usec = 0;
        ASSERT_EQ(0, ::lutimes(parPath.c_str(), times)) << parPath;
    }

    // Sorts the names because a directory gives them in no fixed order. The vector from
    // getDirectoryFiles belongs to the caller, so it is copied and deleted here. A NULL listing
    // throws, so that a missing folder cannot pass for an empty one.
    std::vector<std::string> sortedListing(const char* parDirectory)
    {
        std::vector<std::string>* names = FileManager::getDirectoryFiles(parDirectory);
        if (names == NULL)
            throw std::runtime_error(std::string("no listing for ") + parDirectory);
        std::vector<std::string> sorted(*names);
        delete names;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
}

TEST(FileManagerExists, TrueOnlyForReadableFiles)
{
    TemporaryDirectory directory;
    // An empty file still exists, so its size must not influence the answer.
    writeBytes(directory.file("present.xml"), "");
    EXPECT_TRUE(FileManager::fileExists(directory.file("present.xml").c_str()));
    EXPECT_FALSE(FileManager::fileExists(directory.file("absent.xml").c_str()));
    EXPECT_FALSE(FileManager::fileExists(directory.file("absent/deeper.xml").c_str()));
}

TEST(FileManagerSize, CountsBytesAndIsZeroWhenUnreadable)
{
    TemporaryDirectory directory;
    for (const size_t size : {size_t(0), size_t(1), size_t(4096), size_t(70001)})
    {
        const std::string path = directory.file("f" + std::to_string(size));
        writeBytes(path, std::string(size, '\xAB'));
        EXPECT_EQ(static_cast<int>(size), FileManager::getFileSize(path.c_str())) << size;
    }
    // Zero is also the size of an empty file, so the number alone does not tell a caller whether
    // the file could be read.
    EXPECT_EQ(0, FileManager::getFileSize(directory.file("absent").c_str()));
    EXPECT_EQ(0, FileManager::getFileSize(directory.getPath().c_str())); // a directory is no file to read
}

TEST(FileManagerDirectory, MissingIsNullEmptyIsEmpty)
{
    TemporaryDirectory directory;
    // The two results must stay apart: NULL means there is no such directory, an empty vector
    // means there is nothing in it.
    EXPECT_EQ(nullptr, FileManager::getDirectoryFiles(directory.file("absent").c_str()));
    EXPECT_EQ(std::vector<std::string>{}, sortedListing(directory.getPath().c_str()));
}

TEST(FileManagerDirectory, ListsEveryEntryButDotsWithoutPath)
{
    TemporaryDirectory directory;
    for (const char* name : {"1.lvl", "b.png", ".hidden"})
        writeBytes(directory.file(name), "x");
    std::filesystem::create_directory(directory.file("sub"));
    // The dot sorts before digits and letters in byte order, which puts ".hidden" first. The
    // subfolder is listed like a file, by its bare name.
    EXPECT_EQ((std::vector<std::string>{".hidden", "1.lvl", "b.png", "sub"}),
              sortedListing(directory.getPath().c_str()));
}

TEST(FileManagerDirectory, PrefixCountTakesOnlyThatManyCharacters)
{
    TemporaryDirectory directory;
    writeBytes(directory.file("one"), "1");
    // The text is longer than the folder's path, so only the count can pick the folder out of it.
    // For a path of 20 characters, 20 gives the folder and 21 the folder with its slash, and both
    // list "one". A count of 0 or below gives NULL.
    const std::string padded = directory.getPath() + "/one";
    const int length = static_cast<int>(directory.getPath().size());
    const struct
    {
        int count;
        bool isListed;
    } cases[] = {{length, true}, {length + 1, true}, {length + 1000, false}, {0, false}, {-5, false}};
    for (const auto& row : cases)
    {
        std::vector<std::string>* names = FileManager::getDirectoryFiles(padded.c_str(), row.count);
        // length + 1000 reaches the whole text ".../one", a file, not a directory.
        EXPECT_EQ(row.isListed, names != NULL) << row.count;
        if (names != NULL)
        {
            EXPECT_EQ(std::vector<std::string>{"one"}, *names);
            delete names;
        }
    }
}

TEST(FileManagerAtomicWrite, CreatesAndReplacesWithoutLeavingTemporary)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("config.xml");
    ASSERT_TRUE(FileManager::writeFileAtomically(path.c_str(), "first"));
    EXPECT_EQ("first", readBytes(path));
    // The length is passed because the literal holds a zero byte; without it the string would end
    // after "se". All 7 bytes must reach the disk.
    ASSERT_TRUE(FileManager::writeFileAtomically(path.c_str(), std::string("se\0cond", 7)));
    EXPECT_EQ(std::string("se\0cond", 7), readBytes(path));
    // Empty content is a valid save that leaves a file of zero bytes, not a failure.
    ASSERT_TRUE(FileManager::writeFileAtomically(path.c_str(), ""));
    EXPECT_EQ("", readBytes(path));
    EXPECT_EQ(std::vector<std::string>{"config.xml"}, sortedListing(directory.getPath().c_str()));
}

TEST(FileManagerAtomicWrite, ReplacementKeepsThePermissionsOfTheOldFile)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("config.xml");
    writeBytes(path, "old");
    // Owner-only access differs from the usual default, which lets others read, so a replacement
    // made with default permissions would show.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(FileManager::writeFileAtomically(path.c_str(), "new"));
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(path).permissions());
}

TEST(FileManagerAtomicWrite, FailureLeavesTheOldFileAsItWas)
{
    // Each row sets up one way for the write to fail, then checks what is on disk afterwards.
    const struct
    {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers;
        // whatever they need must come in through target.
        void (*prepare)(const std::string& target);
        void (*verify)(const std::string& target);
    } cases[] = {
        {"rename over a non-empty directory",
         [](const std::string& target) {
             // A plain file cannot be renamed over a directory, so the save fails at its last
             // step, when the new content is already written.
             std::filesystem::remove(target);
             std::filesystem::create_directory(target);
             writeBytes(target + "/inside", "kept");
         },
         [](const std::string& target) {
             EXPECT_EQ("kept", readBytes(target + "/inside"));
         }},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        TemporaryDirectory directory;
        const std::string target = directory.file("config.xml");
        writeBytes(target, "old");
        row.prepare(target);
        EXPECT_FALSE(FileManager::writeFileAtomically(target.c_str(), "new content"));
        row.verify(target);
        // The one name left is the directory set up by the row, so the failed save has cleared its
        // own temporary.
        EXPECT_EQ(std::vector<std::string>{"config.xml"}, temporariesAndTarget(directory.getPath()));
    }
}

TEST(FileManagerAtomicWrite, MissingDirectoryFails)
{
    TemporaryDirectory directory;
    // A save does not create the missing parent folder.
    EXPECT_FALSE(FileManager::writeFileAtomically(directory.file("absent/config.xml").c_str(), "x"));
}

TEST(FileManagerAtomicWrite, FullDiskMidWriteKeepsOldFile)
{
    TemporaryDirectory directory;
    const std::string target = directory.file("config.xml");
    writeBytes(target, "old");
    // The child may write only 4 KiB per file: the write of the temporary fails part way, as on a full disk.
    EXPECT_EXIT(
        {
            limitFileSizeTo4KiB();
            std::exit(FileManager::writeFileAtomically(target.c_str(), std::string(65536, 'n')) ? 2 : 0);
        },
        testing::ExitedWithCode(0), "");
    // The child exits with 0 when the save reports failure and with 2 when it claims success. The
    // limit holds in the child alone, so the parent can go on to check the disk.
    EXPECT_EQ("old", readBytes(target));
    EXPECT_EQ(std::vector<std::string>{"config.xml"}, temporariesAndTarget(directory.getPath()));
}

TEST(FileManagerAtomicWrite, TemporaryFileIsUniqueSoPlantedNamesChangeNothing)
{
    TemporaryDirectory directory;
    const std::string target = directory.file("config.xml");
    writeBytes(target, "old");
    // What used to be the one temporary name: a folder there, or a link elsewhere, neither stops nor redirects.
    std::filesystem::create_directory(target + ".tmp");
    writeBytes(directory.file("elsewhere"), "untouched");
    // Had the save written through this link, the text in "elsewhere" would have changed.
    std::filesystem::create_symlink(directory.file("elsewhere"), target + ".tmp.link");
    ASSERT_TRUE(FileManager::writeFileAtomically(target.c_str(), "new"));
    EXPECT_EQ("new", readBytes(target));
    EXPECT_EQ("untouched", readBytes(directory.file("elsewhere")));
}

TEST(FileManagerAtomicWrite, TwoProcessesSavingTheSameFileAlwaysLeaveAWholeOne)
{
    TemporaryDirectory directory;
    const std::string target = directory.file("config.xml");
    // Contents large enough that a shared, truncated temporary would show as a mix or a short file.
    const std::string contents[2] = {std::string(300000, 'a'), std::string(200000, 'b')};
    // Seeded before the fork, so that a read ahead of the first save already finds one of the two
    // contents.
    writeBytes(target, contents[0]);
    pid_t children[2];
    for (int i = 0; i < 2; i++)
    {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        // The child leaves through _exit, which skips the exit handlers and the buffered output it
        // inherited from the test program.
        if (children[i] == 0)
        {
            bool isFine = true;
            // The write stands to the left of &&, so all 40 rounds run even after one has failed.
            for (int round = 0; round < 40; round++)
                isFine = FileManager::writeFileAtomically(target.c_str(), contents[i]) && isFine;
            ::_exit(isFine ? 0 : 3);
        }
    }
    int nbBadReads = 0;
    // These reads run while the children save. Replacing by rename means that the name leads to
    // the old file or to the new one, with no moment in between when it is absent or half written.
    for (int read = 0; read < 200; read++)
    {
        const std::string seen = readBytes(target);
        // A short, empty or mixed read equals neither content, so each of them counts as bad.
        if (seen != contents[0] && seen != contents[1])
            nbBadReads++;
    }
    for (const pid_t child : children)
    {
        int status = 0;
        // Both children must have ended before the final checks, or a temporary still in use could
        // appear in the listing.
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_EQ(0, nbBadReads);
    const std::string last = readBytes(target);
    EXPECT_TRUE(last == contents[0] || last == contents[1]);
    EXPECT_EQ(std::vector<std::string>{"config.xml"}, temporariesAndTarget(directory.getPath()));
}

TEST(FileManagerAtomicWrite, NextSaveRemovesOnlyTheTemporariesOfADeadSaveAndAtOnce)
{
    // Says how a row is set up on disk. The first four kinds are made to look old; madeJustNow
    // keeps its fresh time, and lockedByALiveSave also gets a child process that holds its lock.
    enum Kind
    {
        file,
        folder,
        link,
        lockedByALiveSave,
        madeJustNow
    };
    // A leftover is removed only when everything fits: a hidden name built on this target's name,
    // the marker, exactly six letters or digits, a plain file, a few seconds of age and no lock
    // held. Most of the kept rows break just one of these: "abc" is too short, "abcdefg" too long,
    // and "ab.def" has a dot among its six.
    const struct
    {
        const char* name;
        Kind kind;
        bool isRemoved;
    } cases[] = {
        {".config.xml.kelva-save-Ab3xY9", file, true}, // a save killed seconds ago: no need to wait a minute
        {".config.xml.kelva-save-000000", file, true},
        {".config.xml.kelva-save-Fresh1", madeJustNow, false}, // maybe a save between making it and locking it
        {".config.xml.kelva-save-Qq1234", lockedByALiveSave, false}, // another game saving right now
        {".config.xml.kelva-save-dir000", folder, false},
        {".config.xml.kelva-save-lnk000", link, false},
        {".config.xml.kelva-save-abc", file, false},     // not the game's name
        {".config.xml.kelva-save-abcdefg", file, false},
        {".config.xml.kelva-save-ab.def", file, false},
        {".other.xml.kelva-save-abcdef", file, false},   // another file's
        {"config.xml.tmp", file, false},                 // the player's own names, whatever they look like
        {"config.xml.tmp.notes", file, false},
        {"config.xml.tmp.77.0.0badf00d", file, false},
        {"config.xml.kelva-save-abcdef", file, false},
    };
    TemporaryDirectory directory;
    writeBytes(directory.file("elsewhere"), "untouched");
    // One pipe for each direction: the child reports that it has the lock, and later the parent
    // tells it to stop.
    int toLiveSave[2], fromLiveSave[2];
    ASSERT_EQ(0, ::pipe(toLiveSave));
    ASSERT_EQ(0, ::pipe(fromLiveSave));
    // One process id is enough because a single row is of the locked kind.
    pid_t liveSave = -1;
    for (const auto& row : cases)
    {
        const std::string path = directory.file(row.name);
        if (row.kind == folder)
            std::filesystem::create_directory(path);
        else if (row.kind == link)
            std::filesystem::create_symlink(directory.file("elsewhere"), path);
        else
            writeBytes(path, "half a save");
        // The locked file is aged as well, so it is the lock and not its youth that keeps it.
        if (row.kind != madeJustNow)
            makeOld(path, 5); // older than the few seconds a save takes to lock what it made
        if (row.kind != lockedByALiveSave)
            continue;
        liveSave = ::fork();
        ASSERT_GE(liveSave, 0);
        if (liveSave == 0)
        {
            // Holds the lock a save at work holds, until told to stop.
            const int fd = ::open(path.c_str(), O_RDWR);
            // The child opens the file itself, so the lock is its own and lasts until it exits.
            // The answer is sent only after flock returns.
            char go = ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            ssize_t ignored = ::write(fromLiveSave[1], &go, 1);
            // Blocks here, still holding the lock, until the parent writes a byte.
            ignored = ::read(toLiveSave[0], &go, 1);
            (void)ignored;
            ::_exit(0);
        }
        char answer = 0;
        // Waits for the child's answer. Without it the save below could run before the lock is
        // taken and remove the file as a leftover.
        ASSERT_EQ(1, ::read(fromLiveSave[0], &answer, 1));
        ASSERT_EQ('y', answer);
    }
    ASSERT_TRUE(FileManager::writeFileAtomically(directory.file("config.xml").c_str(), "whole"));
    // symlink_status looks at the entry itself. Plain exists would follow the link and answer for
    // "elsewhere" instead.
    for (const auto& row : cases)
        EXPECT_EQ(!row.isRemoved, std::filesystem::exists(std::filesystem::symlink_status(directory.file(row.name))))
            << row.name;
    EXPECT_EQ("whole", readBytes(directory.file("config.xml")));
    EXPECT_EQ("untouched", readBytes(directory.file("elsewhere")));
    // Once that save has ended without renaming it, its temporary is a leftover like the others.
    char stop = 's';
    ASSERT_EQ(1, ::write(toLiveSave[1], &stop, 1));
    int status = 0;
    // The lock is released when the child exits, so the cleanup may only be tried after this wait.
    ASSERT_EQ(liveSave, ::waitpid(liveSave, &status, 0));
    // The call returns how many files it removed. Only the formerly locked one qualifies now: the
    // two dead ones went with the save, the fresh one is still too young, and the folder and the
    // link are not plain files.
    EXPECT_EQ(1, FileManager::removeLeftoverTemporaries(directory.file("config.xml").c_str()));
    for (int fd : {toLiveSave[0], toLiveSave[1], fromLiveSave[0], fromLiveSave[1]})
        ::close(fd);
}

TEST(FileManagerAtomicWrite, TemporariesAreHiddenAndNamedOnlyByTheGame)
{
    // A temporary's name is a dot, the target's name, the marker and six letters or digits.
    // ".kelva-save-aZ09bY" fails because no target name stands between the dot and the marker, and
    // "aZ0-bY" because of its hyphen.
    const struct
    {
        const char* name;
        bool isTemporary;
    } cases[] = {
        {".k.lvl.kelva-save-aZ09bY", true},     {".k.lvl.kelva-save-aZ09b", false}, {"k.lvl.kelva-save-aZ09bY", false},
        {".k.lvl.kelva-save-aZ0-bY", false},    {"k.lvl.tmp.mine.lvl", false},      {".kelva-save-aZ09bY", false},
        {".saves.bin.kelva-save-XXXXXX", true}, {"config.xml.tmp", false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.isTemporary, FileManager::isTemporaryName(row.name)) << row.name;
    // What a save makes while it writes is such a name, in the file's folder.
    TemporaryDirectory directory;
    const std::string target = directory.file("k.lvl");
    writeBytes(target, std::string(1000, 'o'));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        limitFileSizeTo4KiB(); // the write fails part way: the temporary is seen by nobody afterwards
        ::_exit(FileManager::writeFileAtomically(target.c_str(), std::string(65536, 'n')) ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The whole folder is listed here, so a temporary under any other name would show as well.
    EXPECT_EQ(std::vector<std::string>{"k.lvl"}, sortedListing(directory.getPath().c_str()));
}

TEST(FileManagerAtomicWrite, ALinkIsWrittenThroughToItsTarget)
{
    TemporaryDirectory directory;
    std::filesystem::create_directory(directory.file("real"));
    writeBytes(directory.file("real/saves.bin"), "old");
    std::filesystem::permissions(directory.file("real/saves.bin"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A relative link is resolved from the folder that holds it, not from the working directory,
    // so the save has to do the same.
    std::filesystem::create_symlink("real/saves.bin", directory.file("saves.bin"));    // relative
    std::filesystem::create_symlink(directory.file("saves.bin"), directory.file("chain.bin")); // a link to a link
    // The link's target does not exist yet, but its folder does, so the save can create the file
    // there.
    std::filesystem::create_symlink(directory.file("real/later.xml"), directory.file("config.xml")); // not there yet
    std::filesystem::create_symlink("/dev/null", directory.file("device.bin"));
    // Two steps are followed here, from chain.bin to saves.bin and on to real/saves.bin.
    ASSERT_TRUE(FileManager::writeFileAtomically(directory.file("chain.bin").c_str(), "new"));
    ASSERT_TRUE(FileManager::writeFileAtomically(directory.file("config.xml").c_str(), "<settings/>"));
    ASSERT_TRUE(FileManager::writeFileAtomically(directory.file("device.bin").c_str(), "plain"));
    // A rename onto the link's own path would have put a plain file in its place and left the real
    // file old.
    EXPECT_TRUE(std::filesystem::is_symlink(directory.file("saves.bin")));
    EXPECT_TRUE(std::filesystem::is_symlink(directory.file("chain.bin")));
    EXPECT_TRUE(std::filesystem::is_symlink(directory.file("config.xml")));
    EXPECT_EQ("new", readBytes(directory.file("real/saves.bin")));
    // The permissions kept are those of the file at the end of the chain.
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(directory.file("real/saves.bin")).permissions());
    EXPECT_EQ("<settings/>", readBytes(directory.file("real/later.xml")));
    // A link to a device is no player's file: it is replaced, the device untouched.
    EXPECT_FALSE(std::filesystem::is_symlink(directory.file("device.bin")));
    EXPECT_EQ("plain", readBytes(directory.file("device.bin")));
}

TEST(FileManagerMessages, LongPathsAndControlCharactersAreCut)
{
    // Each accented letter takes two bytes in UTF-8, and the limit on shown names is counted in
    // bytes.
    const std::string longPath = "/home/" + std::string(65000, 'd') + "/levels/\xc3\xa9t\xc3\xa9.lvl";
    const std::string shown = FileManager::nameForMessage(longPath);
    EXPECT_LE(shown.size(), std::size_t(FileManager::maxShownNameBytes));
    EXPECT_EQ(shown.substr(0, 10), "/home/dddd");
    const std::string end = "/levels/\xc3\xa9t\xc3\xa9.lvl";
    // Both ends of the path survive and the middle gives way to dots, so the file's own name stays
    // readable.
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
    EXPECT_NE(shown.find("..."), std::string::npos);
    // Each control byte becomes one question mark: the escape, the carriage return and the line
    // feed. The "[2J" after the escape is ordinary text and stays, but no longer acts on a
    // terminal.
    EXPECT_EQ(FileManager::nameForMessage("a\x1b[2Jb\rc\n.lvl"), "a?[2Jb?c?.lvl");
    EXPECT_EQ(FileManager::nameForMessage("user_levels/k.lvl"), "user_levels/k.lvl");
    std::string content, problem;
    // The result is not looked at, since only the length of the message matters. The path alone is
    // over 65000 bytes, so staying below 300 means the message holds a shortened name.
    FileManager::readPlainFile(longPath.c_str(), 10, content, problem);
    EXPECT_LT(problem.size(), 300u) << problem.size();
}

TEST(FileManagerRead, PlainFilesUpToTheLimitOnlyAndNeverBlocking)
{
    TemporaryDirectory directory;
    writeBytes(directory.file("small"), "12345");
    writeBytes(directory.file("empty"), "");
    std::filesystem::create_directory(directory.file("folder"));
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a read
    // that did not guard against this would hang the test.
    ASSERT_EQ(0, ::mkfifo(directory.file("pipe").c_str(), 0600));
    std::filesystem::create_symlink(directory.file("small"), directory.file("link"));
    const struct
    {
        const char* name;
        // The limit is inclusive: 5 bytes pass with a limit of 5 and are too many for 4. An empty
        // file passes even with 0.
        size_t limit;
        FileManager::ReadResult expected;
        const char* content;
        const char* problem;
    } cases[] = {
        {"small", 5, FileManager::READ_OK, "12345", ""},
        {"small", 4, FileManager::READ_TOO_LARGE, "", "small holds 5 bytes, more than the 4 such a file may hold"},
        {"empty", 0, FileManager::READ_OK, "", ""},
        {"link", 5, FileManager::READ_OK, "12345", ""},
        {"folder", 100, FileManager::READ_NOT_PLAIN, "", "folder is not a plain file"},
        {"pipe", 100, FileManager::READ_NOT_PLAIN, "", "pipe is not a plain file"},
        {"absent", 100, FileManager::READ_MISSING, "", "absent does not exist"},
    };
    for (const auto& row : cases)
    {
        // Both outputs start with old text to show that every outcome overwrites them: a failure
        // must empty the content, and a success must empty the problem.
        std::string content = "stale";
        std::string problem = "stale";
        const std::string path = directory.file(row.name);
        EXPECT_EQ(row.expected, FileManager::readPlainFile(path.c_str(), row.limit, content, problem)) << row.name;
        EXPECT_EQ(row.content, content) << row.name;
        // Messages begin with the full path, which changes from run to run, so the table leaves
        // the folder out and it is added here. An empty problem stays empty.
        EXPECT_EQ(row.problem[0] == '\0' ? std::string() : directory.getPath() + "/" + row.problem, problem)
            << row.name;
    }
}
