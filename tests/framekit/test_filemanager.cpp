#include "FileManager.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{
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
    EXPECT_EQ(0, FileManager::getFileSize(directory.file("absent").c_str()));
    EXPECT_EQ(0, FileManager::getFileSize(directory.getPath().c_str())); // a directory is no file to read
}

TEST(FileManagerDirectory, MissingIsNullEmptyIsEmpty)
{
    TemporaryDirectory directory;
    EXPECT_EQ(nullptr, FileManager::getDirectoryFiles(directory.file("absent").c_str()));
    EXPECT_EQ(std::vector<std::string>{}, sortedListing(directory.getPath().c_str()));
}

TEST(FileManagerDirectory, ListsEveryEntryButDotsWithoutPath)
{
    TemporaryDirectory directory;
    for (const char* name : {"1.lvl", "b.png", ".hidden"})
        writeBytes(directory.file(name), "x");
    std::filesystem::create_directory(directory.file("sub"));
    EXPECT_EQ((std::vector<std::string>{".hidden", "1.lvl", "b.png", "sub"}),
              sortedListing(directory.getPath().c_str()));
}

TEST(FileManagerDirectory, PrefixCountTakesOnlyThatManyCharacters)
{
    TemporaryDirectory directory;
    writeBytes(directory.file("one"), "1");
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
    ASSERT_TRUE(FileManager::writeFileAtomically(path.c_str(), std::string("se\0cond", 7)));
    EXPECT_EQ(std::string("se\0cond", 7), readBytes(path));
    ASSERT_TRUE(FileManager::writeFileAtomically(path.c_str(), ""));
    EXPECT_EQ("", readBytes(path));
    EXPECT_EQ(std::vector<std::string>{"config.xml"}, sortedListing(directory.getPath().c_str()));
}

TEST(FileManagerAtomicWrite, ReplacementKeepsThePermissionsOfTheOldFile)
{
    TemporaryDirectory directory;
    const std::string path = directory.file("config.xml");
    writeBytes(path, "old");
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
        void (*prepare)(const std::string& target);
        void (*verify)(const std::string& target);
    } cases[] = {
        {"temporary name taken by a directory",
         [](const std::string& target) { std::filesystem::create_directory(target + ".tmp"); },
         [](const std::string& target) { EXPECT_EQ("old", readBytes(target)); }},
        {"temporary name is a link elsewhere",
         [](const std::string& target) {
             writeBytes(target + ".elsewhere", "untouched");
             std::filesystem::create_symlink(target + ".elsewhere", target + ".tmp");
         },
         [](const std::string& target) {
             EXPECT_EQ("old", readBytes(target));
             EXPECT_EQ("untouched", readBytes(target + ".elsewhere"));
         }},
        {"rename over a non-empty directory",
         [](const std::string& target) {
             std::filesystem::remove(target);
             std::filesystem::create_directory(target);
             writeBytes(target + "/inside", "kept");
         },
         [](const std::string& target) {
             EXPECT_EQ("kept", readBytes(target + "/inside"));
             EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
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
    }
}

TEST(FileManagerAtomicWrite, MissingDirectoryFails)
{
    TemporaryDirectory directory;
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
    EXPECT_EQ("old", readBytes(target));
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
}
