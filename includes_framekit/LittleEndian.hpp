// Fixed-size numbers stored little-endian (lowest byte first), whatever the machine's own byte order: the one
// reader and writer of every binary file of the game (levels, best times, the asset archive).
// Readers return false and leave the value alone when the bytes end first; callers decide what that means.
#ifndef FRAMEKIT_LITTLE_ENDIAN_HPP
#define FRAMEKIT_LITTLE_ENDIAN_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>

class LittleEndian
{
public:
    // The lowest parNbBytes bytes (1 to 8) of parValue, lowest first, and back.
    static void encode(uint64_t parValue, unsigned int parNbBytes, unsigned char* outBytes);
    static uint64_t decode(const unsigned char* parBytes, unsigned int parNbBytes);

    // Streams. A writer leaves a failure to the stream's state.
    static void writeUInt32(std::ostream& parStream, uint32_t parValue);
    static void writeInt32(std::ostream& parStream, int32_t parValue);
    static void writeInt64(std::ostream& parStream, int64_t parValue);
    static void writeFloat(std::ostream& parStream, float parValue); // IEEE 754 single precision
    static void writeByte(std::ostream& parStream, uint8_t parValue);

    static bool readUInt32(std::istream& parStream, uint32_t& outValue);
    static bool readInt32(std::istream& parStream, int32_t& outValue);
    static bool readInt64(std::istream& parStream, int64_t& outValue);
    static bool readFloat(std::istream& parStream, float& outValue);
    static bool readByte(std::istream& parStream, uint8_t& outValue);

    // C files: false when the file ends first or the write fails.
    static bool writeUInt32(std::FILE* parFile, uint32_t parValue);
    static bool readUInt32(std::FILE* parFile, uint32_t& outValue);

    // Added at the end of a string of bytes.
    static void appendUInt32(std::string& parBytes, uint32_t parValue);
    static void appendInt32(std::string& parBytes, int32_t parValue);
    static void appendInt64(std::string& parBytes, int64_t parValue);
    static void appendFloat(std::string& parBytes, float parValue);
    static void appendByte(std::string& parBytes, uint8_t parValue);
};

// Reads numbers one after the other from bytes in memory, never past their end. The bytes must outlive the reader.
class LittleEndianReader
{
public:
    explicit LittleEndianReader(const std::string& parBytes);
    LittleEndianReader(const char* parBytes, size_t parSize);

    size_t getPosition() const { return position; }
    size_t getLeft() const { return size - position; }

    bool readUInt32(uint32_t& outValue);
    bool readInt32(int32_t& outValue);
    bool readInt64(int64_t& outValue);
    bool readFloat(float& outValue);
    bool readByte(uint8_t& outValue);
    // The bytes up to a zero byte, which is consumed too; false (nothing consumed) when no zero byte is left.
    bool readZeroTerminated(std::string& outText);

private:
    bool take(unsigned int parNbBytes, uint64_t& outValue);

    const char* bytes;
    size_t size;
    size_t position;
};

#endif
