// libFuzzer target: arbitrary bytes into the TGA decoder (corpus in corpus/tga).
#include "FuzzDecoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* parData, std::size_t parSize)
{
    return fuzzDecoder::run(parData, parSize, [](FILE* parFile, int& outWidth, int& outHeight, bool& outIsAlpha) {
        int bytesPerPixel = 0;
        unsigned char* pixels = loadTga(parFile, outWidth, outHeight, bytesPerPixel, false, "fuzz.tga");
        outIsAlpha = bytesPerPixel == 4;
        return pixels;
    });
}
