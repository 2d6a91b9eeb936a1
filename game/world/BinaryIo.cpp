/*
 * Turns fixed-size numbers into bytes, least significant first, and back. The public methods all
 * end in one of two local helpers that work on a uint64_t and a byte count, so shifts decide the
 * byte order and the machine's memory layout plays no part. Signed numbers and floats pass through
 * an unsigned integer of the same width. Nothing is kept between calls: the position is the
 * stream's own, so numbers must be read back in the order and widths they were written.
 */
#include "world/BinaryIo.hpp"

#include <cstring>
#include <istream>
#include <ostream>

namespace
{
    void writeLittleEndian(std::ostream& parStream, uint64_t parValue, int parNbBytes)
    {
        char bytes[8];
        for (int i = 0; i < parNbBytes; i++)
            bytes[i] = static_cast<char>((parValue >> (8 * i)) & 0xFF);
        parStream.write(bytes, parNbBytes);
    }

    bool readLittleEndian(std::istream& parStream, uint64_t& outValue, int parNbBytes)
    {
        unsigned char bytes[8];
        if (!parStream.read(reinterpret_cast<char*>(bytes), parNbBytes))
            return false;
        uint64_t value = 0;
        // Starts from the last byte, the most significant: 2C 01 00 00 gives 0, 0, 1, then 1 * 256
        // + 0x2C = 300.
        for (int i = parNbBytes - 1; i >= 0; i--)
            value = (value << 8) | bytes[i];
        outValue = value;
        return true;
    }
}

void BinaryIo::writeUInt32(std::ostream& parStream, uint32_t parValue)
{
    writeLittleEndian(parStream, parValue, 4);
}

void BinaryIo::writeInt32(std::ostream& parStream, int32_t parValue)
{
    // The unsigned cast keeps the bit pattern: -1 becomes 0xFFFFFFFF, four FF bytes.
    writeLittleEndian(parStream, static_cast<uint32_t>(parValue), 4);
}

void BinaryIo::writeInt64(std::ostream& parStream, int64_t parValue)
{
    writeLittleEndian(parStream, static_cast<uint64_t>(parValue), 8);
}

void BinaryIo::writeFloat(std::ostream& parStream, float parValue)
{
    uint32_t bits;
    // Copies the bits of the float; a numeric cast would drop its fraction.
    std::memcpy(&bits, &parValue, sizeof(bits));
    writeLittleEndian(parStream, bits, 4);
}

void BinaryIo::writeByte(std::ostream& parStream, uint8_t parValue)
{
    writeLittleEndian(parStream, parValue, 1);
}

bool BinaryIo::readUInt32(std::istream& parStream, uint32_t& outValue)
{
    uint64_t value;
    if (!readLittleEndian(parStream, value, 4))
        return false;
    outValue = static_cast<uint32_t>(value);
    return true;
}

bool BinaryIo::readInt32(std::istream& parStream, int32_t& outValue)
{
    uint32_t value;
    if (!readUInt32(parStream, value))
        return false;
    outValue = static_cast<int32_t>(value); // two's complement, defined since C++20 and by every compiler we use
    return true;
}

bool BinaryIo::readInt64(std::istream& parStream, int64_t& outValue)
{
    uint64_t value;
    if (!readLittleEndian(parStream, value, 8))
        return false;
    outValue = static_cast<int64_t>(value);
    return true;
}

bool BinaryIo::readFloat(std::istream& parStream, float& outValue)
{
    uint32_t bits;
    if (!readUInt32(parStream, bits))
        return false;
    std::memcpy(&outValue, &bits, sizeof(outValue));
    return true;
}

bool BinaryIo::readByte(std::istream& parStream, uint8_t& outValue)
{
    uint64_t value;
    if (!readLittleEndian(parStream, value, 1))
        return false;
    outValue = static_cast<uint8_t>(value);
    return true;
}
