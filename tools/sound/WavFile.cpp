/*
 * Writes a 44-byte header followed by the samples in one forward pass. The sample count is known
 * at the start, so both size fields are final when written and nothing seeks back. The two helpers
 * fix the byte order, and the order of the calls is the file layout.
 */
#include "WavFile.hpp"

#include <cstdio>

namespace
{
void put32(std::FILE* parFile, std::uint32_t parValue)
{
    // Shifting puts the lowest byte first on any host: 44100 (0xAC44) becomes 44 AC 00 00.
    const unsigned char bytes[4] = {static_cast<unsigned char>(parValue), static_cast<unsigned char>(parValue >> 8),
                                    static_cast<unsigned char>(parValue >> 16),
                                    static_cast<unsigned char>(parValue >> 24)};
    std::fwrite(bytes, 1, 4, parFile);
}

void put16(std::FILE* parFile, std::uint16_t parValue)
{
    const unsigned char bytes[2] = {static_cast<unsigned char>(parValue), static_cast<unsigned char>(parValue >> 8)};
    std::fwrite(bytes, 1, 2, parFile);
}
} // namespace

bool WavFile::write(const std::string& parPath, const std::vector<std::int16_t>& parSamples, int parRate)
{
    std::FILE* file = std::fopen(parPath.c_str(), "wb");
    if (file == nullptr)
        return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(parSamples.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    // Counts what follows this field: 4 for WAVE, 24 for the format block, 8 for the data header,
    // then the samples. One second at 22050 gives 36 + 44100 = 44136.
    put32(file, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(file, 16);                                 // size of the format block
    put16(file, 1);                                  // PCM
    put16(file, 1);                                  // mono
    put32(file, static_cast<std::uint32_t>(parRate)); // samples per second
    put32(file, static_cast<std::uint32_t>(parRate * 2)); // bytes per second
    put16(file, 2);                                  // bytes per sample frame
    put16(file, 16);                                 // bits per sample
    std::fwrite("data", 1, 4, file);
    put32(file, dataBytes);
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (std::int16_t sample : parSamples)
        put16(file, static_cast<std::uint16_t>(sample));
    // Closing flushes buffered bytes, so an error at that point also returns false.
    return std::fclose(file) == 0;
}
