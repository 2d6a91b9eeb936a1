// libFuzzer target: arbitrary bytes into the JPEG decoder (corpus in corpus/jpeg). The decoder's fixed "chmu"
// lines go to standard output: run with -close_fd_mask=1.
#include "FuzzDecoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* parData, std::size_t parSize)
{
    return fuzzDecoder::run(parData, parSize, [](FILE* parFile, int& outWidth, int& outHeight, bool& outIsAlpha) {
        outIsAlpha = false;
        return loadJpeg(parFile, outWidth, outHeight, false, "fuzz.jpg");
    });
}
