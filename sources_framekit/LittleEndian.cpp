/*
 * Converts integers and floats to and from bytes, lowest byte first, whatever the byte order of
 * the machine. Everything goes through encode and decode, which work by shifting; around them are
 * variants for streams, C files, growing strings and a reader that walks a block of memory. Values
 * travel as uint64_t, and signed numbers and floats are carried as bit patterns. A failed read
 * returns false and leaves its output argument untouched. The stream writers return nothing, so
 * their caller has to check the stream.
 */
#include "LittleEndian.hpp"

#include <cstring>
#include <istream>
#include <ostream>

namespace
{
    // Size of the local buffers below. encode and decode stop at this many bytes, but the helpers
    // pass their count on to the stream or string unclamped, so it must not exceed 8.
    const unsigned int maxBytes = 8;

    // memcpy takes the bits without breaking the aliasing rules. With IEEE floats, 1.0f gives
    // 0x3F800000 and is written as 00 00 80 3F.
    uint32_t floatBits(float parValue)
    {
        uint32_t bits;
        std::memcpy(&bits, &parValue, sizeof(bits));
        return bits;
    }

    float floatFromBits(uint32_t parBits)
    {
        float value;
        std::memcpy(&value, &parBits, sizeof(value));
        return value;
    }

    // Two's complement both ways, without relying on how the compiler converts out-of-range values.
    int32_t signed32(uint32_t parBits)
    {
        int32_t value;
        std::memcpy(&value, &parBits, sizeof(value));
        return value;
    }

    int64_t signed64(uint64_t parBits)
    {
        int64_t value;
        std::memcpy(&value, &parBits, sizeof(value));
        return value;
    }

    void writeBytes(std::ostream& parStream, uint64_t parValue, unsigned int parNbBytes)
    {
        unsigned char bytes[maxBytes];
        LittleEndian::encode(parValue, parNbBytes, bytes);
        parStream.write(reinterpret_cast<const char*>(bytes), parNbBytes);
    }

    // A short read also sets the stream's fail state, and the bytes it did get are consumed.
    bool readBytes(std::istream& parStream, uint64_t& outValue, unsigned int parNbBytes)
    {
        unsigned char bytes[maxBytes];
        if (!parStream.read(reinterpret_cast<char*>(bytes), parNbBytes))
            return false;
        outValue = LittleEndian::decode(bytes, parNbBytes);
        return true;
    }

    void appendBytes(std::string& parBytes, uint64_t parValue, unsigned int parNbBytes)
    {
        unsigned char bytes[maxBytes];
        LittleEndian::encode(parValue, parNbBytes, bytes);
        parBytes.append(reinterpret_cast<const char*>(bytes), parNbBytes);
    }
}

// Bits above the requested bytes are dropped. 0x0280 in 2 bytes becomes 80 02.
void LittleEndian::encode(uint64_t parValue, unsigned int parNbBytes, unsigned char* outBytes)
{
    for (unsigned int i = 0; i < parNbBytes && i < maxBytes; i++)
        outBytes[i] = static_cast<unsigned char>((parValue >> (8 * i)) & 0xFF);
}

// Runs from the last byte, the highest one, down to the first: 80 02 gives 0x02, then 0x0280. A
// count of zero gives 0.
uint64_t LittleEndian::decode(const unsigned char* parBytes, unsigned int parNbBytes)
{
    uint64_t value = 0;
    for (unsigned int i = parNbBytes < maxBytes ? parNbBytes : maxBytes; i > 0; i--)
        value = (value << 8) | parBytes[i - 1];
    return value;
}

void LittleEndian::writeUInt32(std::ostream& parStream, uint32_t parValue)
{
    writeBytes(parStream, parValue, 4);
}

void LittleEndian::writeInt32(std::ostream& parStream, int32_t parValue)
{
    // The cast keeps -1 as 0xFFFFFFFF instead of letting it sign-extend to 64 bits.
    writeBytes(parStream, static_cast<uint32_t>(parValue), 4);
}

void LittleEndian::writeInt64(std::ostream& parStream, int64_t parValue)
{
    writeBytes(parStream, static_cast<uint64_t>(parValue), 8);
}

void LittleEndian::writeFloat(std::ostream& parStream, float parValue)
{
    writeBytes(parStream, floatBits(parValue), 4);
}

void LittleEndian::writeByte(std::ostream& parStream, uint8_t parValue)
{
    writeBytes(parStream, parValue, 1);
}

bool LittleEndian::readUInt32(std::istream& parStream, uint32_t& outValue)
{
    uint64_t value;
    if (!readBytes(parStream, value, 4))
        return false;
    outValue = static_cast<uint32_t>(value);
    return true;
}

bool LittleEndian::readInt32(std::istream& parStream, int32_t& outValue)
{
    uint64_t value;
    if (!readBytes(parStream, value, 4))
        return false;
    // Narrowing to 32 bits comes first, so that 0xFFFFFFFE turns back into -2 rather than
    // 4294967294.
    outValue = signed32(static_cast<uint32_t>(value));
    return true;
}

bool LittleEndian::readInt64(std::istream& parStream, int64_t& outValue)
{
    uint64_t value;
    if (!readBytes(parStream, value, 8))
        return false;
    outValue = signed64(value);
    return true;
}

bool LittleEndian::readFloat(std::istream& parStream, float& outValue)
{
    uint64_t value;
    if (!readBytes(parStream, value, 4))
        return false;
    outValue = floatFromBits(static_cast<uint32_t>(value));
    return true;
}

bool LittleEndian::readByte(std::istream& parStream, uint8_t& outValue)
{
    uint64_t value;
    if (!readBytes(parStream, value, 1))
        return false;
    outValue = static_cast<uint8_t>(value);
    return true;
}

// Unlike the stream version it reports failure, but true only means that stdio took the four
// bytes; buffered data can still fail at a later flush.
bool LittleEndian::writeUInt32(std::FILE* parFile, uint32_t parValue)
{
    unsigned char bytes[4];
    encode(parValue, 4, bytes);
    return std::fwrite(bytes, 1, 4, parFile) == 4;
}

bool LittleEndian::readUInt32(std::FILE* parFile, uint32_t& outValue)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, parFile) != 4)
        return false;
    outValue = static_cast<uint32_t>(decode(bytes, 4));
    return true;
}

void LittleEndian::appendUInt32(std::string& parBytes, uint32_t parValue)
{
    appendBytes(parBytes, parValue, 4);
}

void LittleEndian::appendInt32(std::string& parBytes, int32_t parValue)
{
    appendBytes(parBytes, static_cast<uint32_t>(parValue), 4);
}

void LittleEndian::appendInt64(std::string& parBytes, int64_t parValue)
{
    appendBytes(parBytes, static_cast<uint64_t>(parValue), 8);
}

void LittleEndian::appendFloat(std::string& parBytes, float parValue)
{
    appendBytes(parBytes, floatBits(parValue), 4);
}

void LittleEndian::appendByte(std::string& parBytes, uint8_t parValue)
{
    appendBytes(parBytes, parValue, 1);
}

// Keeps a pointer into the string and no copy, so the string must outlive the reader and stay
// unchanged meanwhile.
LittleEndianReader::LittleEndianReader(const std::string& parBytes)
    : bytes(parBytes.data()), size(parBytes.size()), position(0)
{
}

LittleEndianReader::LittleEndianReader(const char* parBytes, size_t parSize)
    : bytes(parBytes), size(parSize), position(0)
{
}

// All fixed-size reads pass through here. position moves only on success, so after a refusal the
// same bytes can still be read as a smaller type.
bool LittleEndianReader::take(unsigned int parNbBytes, uint64_t& outValue)
{
    if (getLeft() < parNbBytes)
        return false;
    outValue = LittleEndian::decode(reinterpret_cast<const unsigned char*>(bytes + position), parNbBytes);
    position += parNbBytes;
    return true;
}

bool LittleEndianReader::readUInt32(uint32_t& outValue)
{
    uint64_t value;
    if (!take(4, value))
        return false;
    outValue = static_cast<uint32_t>(value);
    return true;
}

bool LittleEndianReader::readInt32(int32_t& outValue)
{
    uint64_t value;
    if (!take(4, value))
        return false;
    outValue = signed32(static_cast<uint32_t>(value));
    return true;
}

bool LittleEndianReader::readInt64(int64_t& outValue)
{
    uint64_t value;
    if (!take(8, value))
        return false;
    outValue = signed64(value);
    return true;
}

bool LittleEndianReader::readFloat(float& outValue)
{
    uint64_t value;
    if (!take(4, value))
        return false;
    outValue = floatFromBits(static_cast<uint32_t>(value));
    return true;
}

bool LittleEndianReader::readByte(uint8_t& outValue)
{
    uint64_t value;
    if (!take(1, value))
        return false;
    outValue = static_cast<uint8_t>(value);
    return true;
}

// Reads text up to a zero byte and steps over that byte: from "ab", zero, "c" it returns "ab" and
// advances by 3. A zero right at the start gives an empty text and still succeeds.
bool LittleEndianReader::readZeroTerminated(std::string& outText)
{
    if (getLeft() == 0)
        return false;
    const void* end = std::memchr(bytes + position, 0, getLeft());
    // Without a terminator in the remaining bytes nothing is consumed, and the search never goes
    // past the end of the block.
    if (end == NULL)
        return false;
    const size_t length = static_cast<size_t>(static_cast<const char*>(end) - (bytes + position));
    outText.assign(bytes + position, length);
    position += length + 1;
    return true;
}
