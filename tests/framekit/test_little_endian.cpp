/*
 * Pins down the byte layout of stored numbers: lowest byte first, whatever the sign or width.
 * Tables pair values with literal expected bytes, so a writer and a reader that share the same
 * mistake cannot hide it by agreeing with each other. Values are appended to strings or written to
 * streams, compared with those bytes, then read back from a stream or through a reader that moves
 * a position along bytes in memory. Later tests cover input that ends too early, a mixed record
 * read in the order it was built, and C files.
 */
#include "LittleEndian.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

namespace
{
    // Takes ints because a value such as 0xFF in a braced list of char would be a narrowing error
    // where char is signed. Zero bytes are kept, since the string grows by push_back and not from
    // a zero-terminated literal.
    std::string bytesOf(std::initializer_list<int> parBytes)
    {
        std::string bytes;
        for (int b : parBytes)
            bytes.push_back(static_cast<char>(b));
        return bytes;
    }

    // One number of each width and sign, with the bytes it must be stored as.
    struct Int32Case
    {
        int32_t value;
        std::string bytes;
    };

    // -100 is 0xFFFFFF9C in two's complement, so 9C comes first. 0x12345678 has four different
    // bytes, so any wrong order shows, and the two limits differ from their neighbours in the top
    // byte, which is stored last.
    const Int32Case int32Cases[] = {
        {0, bytesOf({0, 0, 0, 0})},
        {1, bytesOf({1, 0, 0, 0})},
        {44, bytesOf({0x2C, 0, 0, 0})},
        {-1, bytesOf({0xFF, 0xFF, 0xFF, 0xFF})},
        {-100, bytesOf({0x9C, 0xFF, 0xFF, 0xFF})},
        {0x12345678, bytesOf({0x78, 0x56, 0x34, 0x12})},
        {std::numeric_limits<int32_t>::max(), bytesOf({0xFF, 0xFF, 0xFF, 0x7F})},
        {std::numeric_limits<int32_t>::min(), bytesOf({0, 0, 0, 0x80})},
    };

    struct Int64Case
    {
        int64_t value;
        std::string bytes;
    };

    // 1009 is 0x3F1, hence F1 03. 1LL << 40 sets only the byte at index 5, so code that handled
    // just the low 32 bits would store zeros and fail.
    const Int64Case int64Cases[] = {
        {-1, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {1009, bytesOf({0xF1, 0x03, 0, 0, 0, 0, 0, 0})},
        {1LL << 40, bytesOf({0, 0, 0, 0, 0, 1, 0, 0})},
        {std::numeric_limits<int64_t>::min(), bytesOf({0, 0, 0, 0, 0, 0, 0, 0x80})},
        {std::numeric_limits<int64_t>::max(), bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
}

TEST(LittleEndianTest, SignedThirtyTwoBitNumbersAreStoredLowestByteFirstAndReadBack)
{
    for (const Int32Case& c : int32Cases)
    {
        std::string appended;
        LittleEndian::appendInt32(appended, c.value);
        EXPECT_EQ(appended, c.bytes) << c.value;
        std::ostringstream out;
        LittleEndian::writeInt32(out, c.value);
        EXPECT_EQ(out.str(), c.bytes) << c.value;

        std::istringstream in(c.bytes);
        // 7 is not in the table, so a read that returns true without storing anything is caught.
        int32_t fromStream = 7;
        EXPECT_TRUE(LittleEndian::readInt32(in, fromStream));
        EXPECT_EQ(fromStream, c.value);
        LittleEndianReader reader(c.bytes);
        int32_t fromMemory = 7;
        EXPECT_TRUE(reader.readInt32(fromMemory));
        EXPECT_EQ(fromMemory, c.value);
        // Exactly four bytes must be consumed, or the next field of a record would be read from
        // the wrong place.
        EXPECT_EQ(reader.getLeft(), 0u);
    }
}

TEST(LittleEndianTest, UnsignedNumbersKeepTheirHighBit)
{
    // As a signed number these bytes would be -2; as unsigned they must give 4294967294.
    const std::string bytes = bytesOf({0xFE, 0xFF, 0xFF, 0xFF});
    std::string appended;
    LittleEndian::appendUInt32(appended, 0xFFFFFFFEu);
    EXPECT_EQ(appended, bytes);
    std::istringstream in(bytes);
    uint32_t value = 0;
    EXPECT_TRUE(LittleEndian::readUInt32(in, value));
    EXPECT_EQ(value, 0xFFFFFFFEu);
    LittleEndianReader reader(bytes);
    EXPECT_TRUE(reader.readUInt32(value));
    EXPECT_EQ(value, 0xFFFFFFFEu);
}

TEST(LittleEndianTest, SixtyFourBitNumbersAreStoredLowestByteFirstAndReadBack)
{
    for (const Int64Case& c : int64Cases)
    {
        std::string appended;
        LittleEndian::appendInt64(appended, c.value);
        EXPECT_EQ(appended, c.bytes) << c.value;
        std::ostringstream out;
        LittleEndian::writeInt64(out, c.value);
        EXPECT_EQ(out.str(), c.bytes) << c.value;
        std::istringstream in(c.bytes);
        int64_t fromStream = 7;
        EXPECT_TRUE(LittleEndian::readInt64(in, fromStream));
        EXPECT_EQ(fromStream, c.value);
        LittleEndianReader reader(c.bytes);
        int64_t fromMemory = 7;
        EXPECT_TRUE(reader.readInt64(fromMemory));
        EXPECT_EQ(fromMemory, c.value);
    }
}

TEST(LittleEndianTest, FloatsAndBytesAreStoredAsTheirBits)
{
    // The expected bytes are the IEEE 754 single-precision bits. -90 is -1.40625 * 2^6, which
    // gives 0xC2B40000, stored as 00 00 B4 C2.
    const struct
    {
        float value;
        std::string bytes;
    } cases[] = {
        {0.f, bytesOf({0, 0, 0, 0})},
        {1.f, bytesOf({0, 0, 0x80, 0x3F})},
        {-90.f, bytesOf({0, 0, 0xB4, 0xC2})},
    };
    for (const auto& c : cases)
    {
        std::ostringstream out;
        LittleEndian::writeFloat(out, c.value);
        EXPECT_EQ(out.str(), c.bytes) << c.value;
        std::string appended;
        LittleEndian::appendFloat(appended, c.value);
        EXPECT_EQ(appended, c.bytes);
        LittleEndianReader reader(c.bytes);
        float back = 7.f;
        EXPECT_TRUE(reader.readFloat(back));
        // Exact equality is right here: the bits are carried over unchanged, so there is no
        // rounding to allow for.
        EXPECT_EQ(back, c.value);
    }
    std::ostringstream out;
    LittleEndian::writeByte(out, 0xAB);
    EXPECT_EQ(out.str(), bytesOf({0xAB}));
    std::istringstream in(out.str());
    uint8_t byte = 0;
    EXPECT_TRUE(LittleEndian::readByte(in, byte));
    EXPECT_EQ(byte, 0xAB);
}

TEST(LittleEndianTest, ShortReadsFailAndLeaveTheValueAlone)
{
    // For each width, every length shorter than it.
    const unsigned int widths[] = {1, 4, 8};
    for (unsigned int width : widths)
        for (unsigned int length = 0; length < width; length++)
        {
            // The filler is not zero, so a partly assembled number would differ from the 7 set
            // beforehand. Length 0 covers empty input.
            const std::string bytes(length, '\x5A');
            LittleEndianReader reader(bytes);
            std::istringstream in(bytes);
            if (width == 1)
            {
                uint8_t value = 7;
                EXPECT_FALSE(reader.readByte(value));
                EXPECT_FALSE(LittleEndian::readByte(in, value));
                EXPECT_EQ(value, 7);
            }
            else if (width == 4)
            {
                int32_t value = 7;
                uint32_t unsignedValue = 7;
                float floatValue = 7.f;
                // The three reads share one reader and still see the same short input, because a
                // failed read must not move the position. The stream gets a single read, as a
                // failed one leaves its error state set.
                EXPECT_FALSE(reader.readInt32(value));
                EXPECT_FALSE(reader.readUInt32(unsignedValue));
                EXPECT_FALSE(reader.readFloat(floatValue));
                EXPECT_FALSE(LittleEndian::readInt32(in, value));
                EXPECT_EQ(value, 7);
                EXPECT_EQ(unsignedValue, 7u);
                EXPECT_EQ(floatValue, 7.f);
            }
            else
            {
                int64_t value = 7;
                EXPECT_FALSE(reader.readInt64(value));
                EXPECT_FALSE(LittleEndian::readInt64(in, value));
                EXPECT_EQ(value, 7);
            }
            // A failed read in memory consumes nothing.
            EXPECT_EQ(reader.getPosition(), 0u) << "width " << width << ", length " << length;
        }
}

TEST(LittleEndianTest, ReaderGoesThroughMixedNumbersAndNamesInOrder)
{
    std::string bytes;
    LittleEndian::appendUInt32(bytes, 2);
    // The zero byte is added explicitly because building a std::string from a literal drops the
    // literal's own terminator.
    bytes += std::string("castle.lvl") + '\0';
    LittleEndian::appendInt32(bytes, -5);
    LittleEndian::appendByte(bytes, 1);
    bytes += "no end";
    // The reads below must follow the order of the appends, as nothing in the bytes marks a type.
    // They take 4 + 11 + 4 + 1 = 20 of the 26 bytes, leaving the 6 of "no end".
    LittleEndianReader reader(bytes);
    uint32_t count = 0;
    std::string name;
    int32_t time = 0;
    uint8_t flag = 0;
    EXPECT_TRUE(reader.readUInt32(count));
    EXPECT_TRUE(reader.readZeroTerminated(name));
    EXPECT_TRUE(reader.readInt32(time));
    EXPECT_TRUE(reader.readByte(flag));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(name, "castle.lvl");
    EXPECT_EQ(time, -5);
    EXPECT_EQ(flag, 1);
    // Kept to show that a search which reaches the end without finding a zero byte consumes
    // nothing.
    const size_t left = reader.getLeft();
    EXPECT_EQ(left, 6u);
    EXPECT_FALSE(reader.readZeroTerminated(name)) << "a name without its zero byte";
    EXPECT_EQ(reader.getLeft(), left);
}

TEST(LittleEndianTest, CFilesGetTheSameBytes)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(LittleEndian::writeUInt32(file, 0x01020304u));
    // C requires a repositioning between writing and reading on the same stream; it also brings
    // the position back to the first byte.
    std::rewind(file);
    unsigned char raw[4] = {0, 0, 0, 0};
    // Read with plain fread, so the layout is checked independently of the matching read function.
    ASSERT_EQ(std::fread(raw, 1, 4, file), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 4), bytesOf({4, 3, 2, 1}));
    std::rewind(file);
    uint32_t value = 0;
    EXPECT_TRUE(LittleEndian::readUInt32(file, value));
    EXPECT_EQ(value, 0x01020304u);
    // Set again because value still holds the number just read. The position is now at the end,
    // after four bytes, so the next read finds nothing and must leave the 7.
    value = 7;
    EXPECT_FALSE(LittleEndian::readUInt32(file, value)) << "the file ends";
    EXPECT_EQ(value, 7u);
    std::fclose(file);
}
