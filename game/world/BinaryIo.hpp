// Little-endian reading and writing of the fixed-size numbers of level files, whatever the machine's byte order.
// Readers return false (and leave the value alone) when the stream ends first; callers decide what that means.
#ifndef GAME_WORLD_BINARY_IO_HPP
#define GAME_WORLD_BINARY_IO_HPP

#include <cstdint>
#include <iosfwd>

class BinaryIo
{
public:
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
};

#endif
