// The secrets found, in their own file beside "saves.bin": text that reads back to the same table, a secret found
// twice counted once, levels kept apart, the file rewritten whole, and a damaged file set aside, never read past.
#include "screens/FoundSecrets.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
    // A file of its own, missing at first, removed afterwards with what the store may have set aside.
    class FreshFile
    {
    public:
        FreshFile()
        {
            // mkstemp replaces the six X in place, so the name has to be a writable array; a
            // pointer to a string literal would not do. It also creates the file, which is why the
            // constructor removes it again.
            char name[] = "/tmp/kelva_secrets_testXXXXXX";
            const int descriptor = mkstemp(name);
            if (descriptor >= 0)
                close(descriptor);
            path = name;
            std::remove(path.c_str());
        }
        ~FreshFile()
        {
            // std::remove only returns an error for a path that does not exist, so a test that set
            // nothing aside needs no check here.
            std::remove(path.c_str());
            std::remove((path + ".damaged").c_str());
        }
        const char* get() const { return path.c_str(); }

    private:
        std::string path;
    };

    std::string readAll(const std::string& parPath)
    {
        std::ifstream file(parPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    void writeAll(const std::string& parPath, const std::string& parBytes)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // it, so a store opened next finds all the bytes.
        std::ofstream(parPath, std::ios::binary) << parBytes;
    }
}

TEST(FoundSecretsTest, FindsAreKeptPerLevelCountedOnceAndReadBackByTheNextStart)
{
    FreshFile file;
    const std::string level3 = FoundSecrets::keyOfLevel(3, "levels/3.lvl");
    const std::string castle = FoundSecrets::keyOfLevel(0, "user_levels/castle 2.lvl");
    {
        // The inner block ends this store before the file is opened again below, so the second
        // store can know the finds only from the file.
        FoundSecrets secrets(file.get());
        EXPECT_EQ(secrets.countFound(level3), 0u);
        EXPECT_TRUE(secrets.addFound(level3, {{640, -128}, {-64, 900}}));
        EXPECT_TRUE(secrets.addFound(level3, {{640, -128}})) << "found again";
        EXPECT_TRUE(secrets.addFound(castle, {{1, 2}}));
        EXPECT_EQ(secrets.countFound(level3), 2u);
        EXPECT_EQ(secrets.countFound(castle), 1u);
        EXPECT_EQ(secrets.countFound(FoundSecrets::keyOfLevel(0, "3")), 0u) << "a user level named 3 is not level 3";
    }
    // Rows follow the numbers and not the order of adding: -64 900 was added after 640 -128 and
    // stands before it. The name comes last on its row, so the space in "castle 2.lvl" needs no
    // quoting.
    EXPECT_EQ(readAll(file.get()),
              "kelva-secrets 1\n-64 900 level:3\n640 -128 level:3\n1 2 user:user_levels/castle 2.lvl\n");
    FoundSecrets again(file.get());
    EXPECT_EQ(again.countFound(level3), 2u);
    EXPECT_EQ(again.countFound(castle), 1u);
}

TEST(FoundSecretsTest, TextsThatAreNoSuchFileAreRefusedWithTheirLine)
{
    // Besides the empty text: a wrong version, no final newline, a missing or empty name, a place
    // that is no number or out of range, a control character in the name. 99999999999 passes what
    // 32 bits hold, and the good line before it must not stay in the table.
    const struct
    {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "the file is empty"},
        {"kelva-secrets 2\n", "line 1: expected \"kelva-secrets 1\""},
        {"kelva-secrets 1\n1 2 level:1", "line 2 is cut short"},
        {"kelva-secrets 1\n1 2\n", "line 2: expected X Y LEVEL"},
        {"kelva-secrets 1\n1 2 \n", "line 2: no level name after the place"},
        {"kelva-secrets 1\nx 2 level:1\n", "line 2: expected X Y LEVEL"},
        {"kelva-secrets 1\n1 -2000000 level:1\n", "line 2: expected X Y LEVEL"},
        {"kelva-secrets 1\n1 2 level:1\n99999999999 2 level:1\n", "line 3: expected X Y LEVEL"},
        {"kelva-secrets 1\n1 2 lev\x01el\n", "line 2: no level name after the place"},
    };
    for (const auto& c : cases)
    {
        FoundSecrets::Table table;
        std::string problem;
        EXPECT_FALSE(FoundSecrets::decode(c.text, table, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
        EXPECT_TRUE(table.empty()) << c.text;
    }
    FoundSecrets::Table table;
    std::string problem;
    ASSERT_TRUE(FoundSecrets::decode("kelva-secrets 1\n", table, problem)) << problem;
    EXPECT_TRUE(table.empty());
}

TEST(FoundSecretsTest, ADamagedFileIsSetAsideAndNotOverwritten)
{
    FreshFile file;
    const std::string damaged = "kelva-secrets 1\n12 34\n";
    // The store reads its file and sets a damaged one aside while it is being built, so the bytes
    // must be there first.
    writeAll(file.get(), damaged);
    FoundSecrets secrets(file.get());
    EXPECT_TRUE(secrets.getTable().empty());
    EXPECT_EQ(readAll(std::string(file.get()) + ".damaged"), damaged);
    EXPECT_TRUE(secrets.addFound(FoundSecrets::keyOfLevel(1, ""), {{5, 6}}));
    EXPECT_EQ(readAll(file.get()), "kelva-secrets 1\n5 6 level:1\n");
    EXPECT_EQ(readAll(std::string(file.get()) + ".damaged"), damaged) << "the damaged one is kept as it was";
}
