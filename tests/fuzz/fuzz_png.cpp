// libFuzzer target: arbitrary bytes into the PNG decoder (corpus in corpus/png).
#include "FuzzDecoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* parData, std::size_t parSize)
{
    return fuzzDecoder::run(parData, parSize, [](FILE* parFile, int& outWidth, int& outHeight, bool& outIsAlpha) {
        return loadPng(parFile, outWidth, outHeight, outIsAlpha, false, "fuzz.png");
    });
}
