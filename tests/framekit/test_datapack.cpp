/*
 * Checks how DataPack writes, indexes and reads a pack, down to the byte offsets. A pack is a
 * plain run of entries: the name, a zero byte, the size in four bytes with the lowest first, then
 * the data. Some tests build it through saveFilesInDataPack, others put the bytes together by hand
 * so that they can also be damaged or repeated. Builder tests with relative source names enter
 * their temporary folder first. Errors end the process, so those cases run in a child process and
 * match its exit code and its message.
 */
#include "DataPack.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace
{
    // Shifting fixes the byte order whatever the machine uses: 10 becomes 0A 00 00 00.
    std::string sizeField(unsigned int parSize)
    {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; i++)
            bytes[i] = static_cast<char>((parSize >> (8 * i)) & 0xFF);
        return bytes;
    }

    // An entry takes the name's length + 1 + 4 + the data's length. entry("a.png", "abc") is 13
    // bytes, which is why the damage reports below speak of offset 13 for whatever follows it.
    std::string entry(const std::string& parName, const std::string& parData)
    {
        return parName + std::string(1, '\0') + sizeField(static_cast<unsigned int>(parData.size())) + parData;
    }

    // Reads the entry the way the image and sound loaders do: straight from the pack's own file.
    bool lookUp(DataPack& parPack, const char* parName, std::string& outData)
    {
        // An arbitrary start value, so that a size the pack failed to set would not pass for an
        // empty entry.
        unsigned int size = 12345;
        // The pack returns its own file, already placed on the first data byte, so this helper
        // must not close it.
        FILE* file = parPack.getFileDescriptor(parName, size, false);
        if (file == NULL)
            return false;
        outData.assign(size, '\0');
        // An exception, because GoogleTest's ASSERT macros need a function that returns void. An
        // empty entry skips the read and gives an empty string.
        if (size > 0 && std::fread(&outData[0], 1, size, file) != size)
            throw std::runtime_error("entry shorter than its size");
        return true;
    }

    // The two-file example: a.png holds 3 bytes, b.wav none.
    class ExamplePack : public testing::Test
    {
    protected:
        void SetUp() override
        {
            writeBytes(directory.file("a.png"), "\x89PN");
            writeBytes(directory.file("b.wav"), "");
            // The names given to the builder are stored as they are. Working inside the folder
            // lets them be plain a.png and b.wav, without the temporary path.
            const ScopedWorkingDirectory inside(directory.getPath());
            DataPack::saveFilesInDataPack({"a.png", "b.wav"}, "datapack.bin", false);
        }
        std::string packPath() const { return directory.file("datapack.bin"); }

        TemporaryDirectory directory;
    };
}

TEST_F(ExamplePack, BuilderWritesTheTwentyThreeBytesExactly)
{
    // The length is given because the text holds zero bytes, and without it the string would end
    // after a.png. The sum is 6 + 4 + 3 for the first entry and 6 + 4 for the second.
    const std::string expected = std::string("a.png\0\x03\0\0\0\x89PNb.wav\0\0\0\0\0", 23);
    EXPECT_EQ(expected, readBytes(packPath()));
}

TEST_F(ExamplePack, IndexRecordsOffsetsOfTheSizeFields)
{
    // The index is built and reported in the constructor, so the capture has to start before it.
    testing::internal::CaptureStdout();
    DataPack pack(packPath().c_str(), true);
    const std::string output = testing::internal::GetCapturedStdout();
    // The offsets point to the size fields: 6 is just after a.png and its zero byte, and 19 is 13
    // + 6.
    EXPECT_EQ("Parsing dataPack " + packPath() +
                  " ... \n"
                  "  Found file a.png (3 bytes; offset 6).\n"
                  "  Found file b.wav (0 bytes; offset 19).\n"
                  "... end parsing dataPack.\n",
              output);

    const struct
    {
        const char* name;
        unsigned int size;
        // For b.wav this is 23, the very end of the pack, as it has no data.
        long dataPosition; // the size field's offset + 4
    } cases[] = {{"a.png", 3, 10}, {"b.wav", 0, 23}};
    for (const auto& row : cases)
    {
        unsigned int size = 999;
        testing::internal::CaptureStdout();
        FILE* file = pack.getFileDescriptor(row.name, size, true);
        EXPECT_EQ(std::string("DataPack::getFileDescriptor: Found file ") + row.name + " with size " +
                      std::to_string(row.size) + " at offset " + std::to_string(row.dataPosition - 4) + "\n",
                  testing::internal::GetCapturedStdout());
        ASSERT_NE(nullptr, file) << row.name;
        EXPECT_EQ(row.size, size);
        // Checked with ftell because callers read straight from this position.
        EXPECT_EQ(row.dataPosition, std::ftell(file));
    }
    std::string data;
    // Looking up a.png again after b.wav shows that each lookup moves the file to its own entry
    // instead of reading on from the last one.
    ASSERT_TRUE(lookUp(pack, "a.png", data));
    EXPECT_EQ("\x89PN", data);
}

TEST_F(ExamplePack, LookupIsExactAndCaseSensitive)
{
    DataPack pack(packPath().c_str(), false);
    std::string data;
    // Near misses: another case, a name cut short, a trailing space, a path in front and an empty
    // name. None may be trimmed or normalised into a match.
    for (const char* absent : {"A.png", "a.PNG", "a.pn", "a.png ", "./a.png", "", "c.png"})
        EXPECT_FALSE(lookUp(pack, absent, data)) << absent;
    testing::internal::CaptureStdout();
    unsigned int size = 0;
    EXPECT_EQ(nullptr, pack.getFileDescriptor("A.png", size, true));
    EXPECT_EQ("DataPack::getFileDescriptor: Didn't found file A.png, returning null.\n",
              testing::internal::GetCapturedStdout());
}

TEST(DataPackIndex, EmptyPackFindsNothing)
{
    TemporaryDirectory directory;
    // A file of zero bytes is a valid pack without entries, unlike a missing file, which stops the
    // program.
    writeBytes(directory.file("datapack.bin"), "");
    DataPack pack(directory.file("datapack.bin").c_str(), false);
    std::string data;
    for (const char* name : {"a.png", "", "font1.png"})
        EXPECT_FALSE(lookUp(pack, name, data)) << name;
}

TEST(DataPackIndex, LaterDuplicateWinsAndNamesKeepTheirPath)
{
    TemporaryDirectory directory;
    // The two x.png entries differ in length, 5 and 7 bytes, so keeping the old size with the new
    // offset would show. dir/x.png is a name of its own and must not be mixed up with them.
    writeBytes(directory.file("datapack.bin"), entry("x.png", "first") + entry("dir/x.png", "pathed") +
                                                   entry("x.png", "second!") + entry("y.wav", ""));
    DataPack pack(directory.file("datapack.bin").c_str(), false);
    const struct
    {
        const char* name;
        const char* data;
    } cases[] = {{"x.png", "second!"}, {"dir/x.png", "pathed"}, {"y.wav", ""}};
    for (const auto& row : cases)
    {
        std::string data;
        ASSERT_TRUE(lookUp(pack, row.name, data)) << row.name;
        EXPECT_EQ(row.data, data) << row.name;
    }
}

TEST(DataPackIndex, NamesAreBytesWithoutConversion)
{
    TemporaryDirectory directory;
    // The name as a whole is not valid UTF-8, so any conversion on the way would change or reject
    // it.
    const std::string name = "\xC3\xA9t\xE9\x01.png"; // UTF-8, Latin-1 and a control byte side by side
    writeBytes(directory.file("datapack.bin"), entry(name, "abc"));
    DataPack pack(directory.file("datapack.bin").c_str(), false);
    std::string data;
    ASSERT_TRUE(lookUp(pack, name.c_str(), data));
    EXPECT_EQ("abc", data);
}

TEST(DataPackIndex, DamagedPackStopsWithClearReport)
{
    const struct
    {
        const char* name;
        // A std::string and not a char pointer, since the packs hold zero bytes. The cuts are
        // counted from the entry's layout: 11 bytes keep the 10 before the data and one of its
        // three; the 8 bytes after b.wav's start keep two of the four size bytes, and that size
        // field begins at 13 + 6 = 19.
        std::string bytes;
        // A regular expression, hence the escaped dots and brackets. It needs to match only a part
        // of the error output.
        const char* expectedReport;
    } cases[] = {
        {"cut inside the data", entry("a.png", "abc").substr(0, 11),
         "\nCondition: ftell\\(fd\\) == sizeDataPack\nMessage: Datapack file damaged \\(a\\.png runs past the end"},
        {"cut inside a later entry's data", entry("a.png", "abc") + entry("b.wav", "0123456789").substr(0, 15),
         "\nCondition: ftell\\(fd\\) == sizeDataPack\nMessage: Datapack file damaged \\(b\\.wav runs past"},
        {"size far beyond the file", std::string("a", 2) + sizeField(0xFFFFFFFFu) + "x",
         "\nCondition: ftell\\(fd\\) == sizeDataPack\n"},
        {"name without its zero byte", entry("a.png", "abc") + "b.wa",
         "Message: Datapack file damaged \\(entry name without its end\\): "},
        {"size cut short", entry("a.png", "abc") + std::string("b.wav\0\x01\x00", 8),
         "Message: Datapack file damaged \\(entry size cut short\\): .* at offset 19\n"},
        {"only a zero byte", std::string(1, '\0'),
         "Message: Datapack file damaged \\(entry without a name at offset 0\\)"},
        {"empty name after a good entry", entry("a.png", "abc") + entry("", "xyz"),
         "Message: Datapack file damaged \\(entry without a name at offset 13\\)"},
        {"name running on through data", entry("a.png", "abc") + std::string(DataPack::maxNameBytes + 10, 'n'),
         "Message: Datapack file damaged \\(entry name longer than 4096 bytes at offset 13\\)"},
    };
    for (const auto& row : cases)
    {
        TemporaryDirectory directory;
        const std::string path = directory.file("datapack.bin");
        writeBytes(path, row.bytes);
        // The constructor itself reads the whole index, so building the object is enough to meet
        // the damage, before any lookup.
        EXPECT_EXIT(DataPack(path.c_str(), false), testing::ExitedWithCode(1), row.expectedReport) << row.name;
    }
}

TEST(DataPackIndex, MissingPackStopsNamingTheFile)
{
    EXPECT_EXIT(DataPack("/nonexistent/kelva/datapack.bin", false), testing::ExitedWithCode(1),
                "\n__LINE__ [0-9]+\n.*\nMessage: Datapack file missing: /nonexistent/kelva/datapack\\.bin\n");
}

TEST(DataPackIndex, AnythingButAPlainFileStopsAtOnce)
{
    const struct
    {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. They return void, which
        // the ASSERT in the pipe's one needs.
        void (*make)(const std::string& parPath);
    } cases[] = {
        {"folder", [](const std::string& parPath) { std::filesystem::create_directory(parPath); }},
        // Opening a pipe for reading would wait for a writer forever.
        {"named pipe", [](const std::string& parPath) { ASSERT_EQ(0, ::mkfifo(parPath.c_str(), 0600)); }},
    };
    for (const auto& row : cases)
    {
        TemporaryDirectory directory;
        row.make(directory.file("datapack.bin"));
        // The kind of file has to be checked before it is opened: with the pipe, a plain open
        // would leave the child process waiting and the test would hang.
        EXPECT_EXIT(DataPack(directory.file("datapack.bin").c_str(), false), testing::ExitedWithCode(1),
                    "Message: Datapack file unreadable \\(not a plain file\\): .*datapack\\.bin")
            << row.what;
    }
}

TEST(DataPackBuilder, MissingSourceStopsWithReport)
{
    TemporaryDirectory directory;
    writeBytes(directory.file("a.png"), "abc");
    const ScopedWorkingDirectory inside(directory.getPath());
    // The first source exists, so the stop comes in the middle of the build, at the second name.
    EXPECT_EXIT(DataPack::saveFilesInDataPack({"a.png", "absent.png"}, "datapack.bin", false),
                testing::ExitedWithCode(1), "\nCondition: tmpFd != NULL\nMessage: saveFilesInDataPack problem\n");
}

TEST(DataPackBuilder, DirectoryAsSourceStopsInsteadOfWritingABrokenEntry)
{
    TemporaryDirectory directory;
    // On Linux a folder can be opened for reading and fails only when read, so checking the opened
    // file for NULL does not catch this case.
    std::filesystem::create_directory(directory.file("pictures"));
    const ScopedWorkingDirectory inside(directory.getPath());
    EXPECT_EXIT(DataPack::saveFilesInDataPack({"pictures"}, "datapack.bin", false), testing::ExitedWithCode(1),
                "Message: saveFilesInDataPack: .*pictures\n");
}

TEST(DataPackBuilder, UncreatableDestinationStopsWithReport)
{
    // The list of sources is empty, so only the destination can cause the stop.
    EXPECT_EXIT(DataPack::saveFilesInDataPack({}, "/nonexistent/kelva/datapack.bin", false),
                testing::ExitedWithCode(1),
                "\nCondition: destination != NULL\nMessage: saveFilesInDataPack: cannot create "
                "/nonexistent/kelva/datapack\\.bin\n");
}

TEST(DataPackBuilder, FullDiskStopsWithReport)
{
    TemporaryDirectory directory;
    // Far more than 4 KiB, so the data cannot fit under the limit set below.
    writeBytes(directory.file("big.png"), std::string(100000, 'p'));
    const ScopedWorkingDirectory inside(directory.getPath());
    EXPECT_EXIT(
        {
            limitFileSizeTo4KiB();
            DataPack::saveFilesInDataPack({"big.png"}, "datapack.bin", false);
        },
        testing::ExitedWithCode(1), "Message: saveFilesInDataPack: could not write datapack\\.bin\n");
}

TEST(DataPackBuilder, VerboseBuildNamesEveryFile)
{
    TemporaryDirectory directory;
    writeBytes(directory.file("a.png"), "abc");
    writeBytes(directory.file("b.wav"), "");
    const ScopedWorkingDirectory inside(directory.getPath());
    testing::internal::CaptureStdout();
    DataPack::saveFilesInDataPack({"a.png", "b.wav"}, "datapack.bin", true);
    EXPECT_EQ("Adding file a.png ... done.\nAdding file b.wav ... done.\n", testing::internal::GetCapturedStdout());
}

TEST(DataPackDefault, IsNullUntilSetAndCanBeReset)
{
    TemporaryDirectory directory;
    writeBytes(directory.file("datapack.bin"), "");
    DataPack pack(directory.file("datapack.bin").c_str(), false);
    // Cleared first, so the check does not depend on what ran earlier in the same process.
    DataPack::setAsDefaultDataPackCanBeNull(NULL);
    EXPECT_EQ(nullptr, DataPack::getDefaultDataPack());
    DataPack::setAsDefaultDataPackCanBeNull(&pack);
    EXPECT_EQ(&pack, DataPack::getDefaultDataPack());
    // The default is a bare pointer to a pack local to this test. Left set, it would point to a
    // destroyed object once the test ends.
    DataPack::setAsDefaultDataPackCanBeNull(NULL);
    EXPECT_EQ(nullptr, DataPack::getDefaultDataPack());
}

TEST(DataPackEntry, ReadingStopsAtTheEntrysOwnEnd)
{
    TemporaryDirectory directory;
    // Each entry but the last has another behind it, so reading too far would bring in the next
    // one's name. The empty b.png checks that even a size of 0 stops the read.
    writeBytes(directory.file("datapack.bin"),
               entry("a.png", "abc") + entry("b.png", "") + entry("c.png", "0123456789") + entry("d.wav", "NEXT"));
    DataPack pack(directory.file("datapack.bin").c_str(), false);
    const struct
    {
        const char* name;
        const char* data;
    } cases[] = {{"a.png", "abc"}, {"b.png", ""}, {"c.png", "0123456789"}, {"d.wav", "NEXT"}};
    for (const auto& row : cases)
    {
        unsigned int size = 0;
        FILE* file = pack.openEntry(row.name, size, false);
        ASSERT_NE(nullptr, file) << row.name;
        EXPECT_EQ(std::strlen(row.data), size) << row.name;
        // The whole pack is 57 bytes, so 64 asks for more than the file holds, not just more than
        // the entry.
        char buffer[64];
        // Asking for far more than the entry gives the entry only, then the end of the file.
        EXPECT_EQ(std::string(row.data), std::string(buffer, std::fread(buffer, 1, sizeof(buffer), file)));
        // The short read must end as a normal end of file, so that a decoder sees the entry as a
        // complete file.
        EXPECT_TRUE(std::feof(file));
        // Seeking works inside the entry, relative to its start and end, as a decoder may do.
        ASSERT_EQ(0, std::fseek(file, 0, SEEK_END));
        EXPECT_EQ(static_cast<long>(size), std::ftell(file));
        ASSERT_EQ(0, std::fseek(file, 0, SEEK_SET));
        // The fseek before this clears the end-of-file mark, so the first byte can be read again;
        // an empty entry gives EOF straight away.
        EXPECT_EQ(size == 0 ? EOF : row.data[0], std::fgetc(file));
        // A file from openEntry belongs to the caller, who must close it, unlike the one from
        // getFileDescriptor.
        std::fclose(file);
    }
    unsigned int size = 0;
    EXPECT_EQ(nullptr, pack.openEntry("absent.png", size, false));
}

TEST(DataPackEntry, SeveralEntriesReadSideBySide)
{
    TemporaryDirectory directory;
    writeBytes(directory.file("datapack.bin"), entry("a", "AAAA") + entry("b", "BBBB"));
    DataPack pack(directory.file("datapack.bin").c_str(), false);
    unsigned int size = 0;
    // Both entries are open at once. Reading one byte from each in turn gives ABABABAB only if
    // each file keeps its own position; with a shared one, the reads would run into each other.
    FILE* first = pack.openEntry("a", size, false);
    FILE* second = pack.openEntry("b", size, false);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    std::string read;
    for (int i = 0; i < 4; i++)
    {
        read += static_cast<char>(std::fgetc(first));
        read += static_cast<char>(std::fgetc(second));
    }
    EXPECT_EQ("ABABABAB", read);
    std::fclose(first);
    std::fclose(second);
}
