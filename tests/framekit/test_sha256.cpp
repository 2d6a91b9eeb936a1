// SHA-256 against the published test vectors, fed whole and in awkward pieces, and over a file.
#include "Sha256.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
    // Checks the digest class against known answers by each of its routes: a string in one call,
    // an object fed with add and then asked for its hex digest, and a file read by path. One table
    // of messages serves the first two, and the file test borrows its "abc" entry. The file route
    // must also refuse a file above the given limit, a missing file, and a path that leads to a
    // pipe or a device.
    struct Vector
    {
        std::string message;
        const char* digest;
    };

    // The file test takes entry 1 ("abc") by its index, so new entries belong after it.
    const Vector vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Lengths around the padding boundary: 55 bytes fit one block, 56 need two.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
}

TEST(Sha256, GivesTheStandardDigests)
{
    for (const Vector& v : vectors)
        EXPECT_EQ(Sha256::hexDigestOf(v.message), v.digest) << v.message.size() << " bytes";
}

TEST(Sha256, PiecesOfAnySizeGiveTheSameDigest)
{
    for (const Vector& v : vectors)
        for (std::size_t piece : {std::size_t(1), std::size_t(3), std::size_t(63), std::size_t(65), std::size_t(4096)})
        {
            Sha256 digest;
            // The last piece is cut to what is left: 56 bytes in pieces of 3 end with 2 bytes at
            // offset 54. For the empty message the loop does not run, so the digest is asked for
            // without a single add.
            for (std::size_t at = 0; at < v.message.size(); at += piece)
                digest.add(v.message.data() + at, std::min(piece, v.message.size() - at));
            EXPECT_EQ(digest.getHexDigest(), v.digest) << v.message.size() << " bytes in pieces of " << piece;
        }
}

TEST(Sha256, DigestOfAFileIsThatOfItsBytesAndAMissingFileIsRefused)
{
    TemporaryDirectory folder;
    const std::string path = folder.file("level.lvl");
    writeBytes(path, "abc");
    std::string digest, problem;
    // The limit is inclusive: three bytes pass with a limit of 3 and are refused with 2.
    ASSERT_TRUE(Sha256::hexDigestOfFile(path.c_str(), 3, digest, problem)) << problem;
    EXPECT_EQ(digest, vectors[1].digest);
    EXPECT_FALSE(Sha256::hexDigestOfFile(path.c_str(), 2, digest, problem)) << "past its limit";
    std::remove(path.c_str());
    // The limit would suffice here, so the refusal comes from the missing file alone.
    EXPECT_FALSE(Sha256::hexDigestOfFile(path.c_str(), 3, digest, problem));
}

TEST(Sha256, DigestOfAPipeOrADeviceIsRefusedAtOnce)
{
    // A pipe would block, /dev/zero would be hashed for ever: SIGALRM ends the test if either is read.
    TemporaryDirectory folder;
    // Nothing ever opens this pipe for writing, so a plain open for reading would wait forever.
    ASSERT_EQ(0, ::mkfifo(folder.file("pipe").c_str(), 0600));
    ASSERT_EQ(0, ::symlink("/dev/zero", folder.file("zero").c_str()));
    for (const std::string& path : {folder.file("pipe"), folder.file("zero")})
    {
        std::string digest, problem;
        ::alarm(10);
        // The limit of 1 MiB is generous, and the exact message checked below shows that the kind
        // of file was the reason for the refusal, not its size.
        EXPECT_FALSE(Sha256::hexDigestOfFile(path.c_str(), 1 << 20, digest, problem)) << path;
        ::alarm(0);
        EXPECT_EQ(problem, path + " is not a plain file");
    }
}
