// Shared harness of the picture fuzz targets: the bytes become an in-memory file for one decoder, and a refusal
// (the assertion report) throws back here instead of ending the fuzzer. Any input must end as a picture or as a
// refusal: never a crash, a read out of bounds, a hang or an allocation the size limits do not allow.
#ifndef TESTS_FUZZ_FUZZDECODER_HPP
#define TESTS_FUZZ_FUZZDECODER_HPP

#include "ErrorsManager.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace fuzzDecoder
{
    struct Refused
    {
    };

    inline void throwRefusal(const std::string&)
    {
        throw Refused();
    }

    // parDecode returns the new[] pixels and sets width, height and isAlpha.
    template <typename Decode>
    int run(const uint8_t* parData, std::size_t parSize, Decode parDecode)
    {
        static const bool isReady = [] {
            GLManager::useNullBackend(true);
            Errors::setQuitHook(throwRefusal);
            return true;
        }();
        (void)isReady;
        if (parSize == 0)
            return 0; // fmemopen wants at least one byte
        FILE* file = fmemopen(const_cast<uint8_t*>(parData), parSize, "rb");
        if (file == NULL)
            return 0;
        try
        {
            int width = 0;
            int height = 0;
            bool isAlpha = false;
            unsigned char* pixels = parDecode(file, width, height, isAlpha);
            // Small results also go through the power-of-two stretch, as loadImage would send them.
            if (width <= 256 && height <= 256)
            {
                unsigned char* stretched =
                    ImageLoader::scaleImage(pixels, width, height, isAlpha, ImageLoader::getPowerOfTwoAtLeast(width),
                                            ImageLoader::getPowerOfTwoAtLeast(height));
                delete[] stretched;
            }
            delete[] pixels;
        }
        catch (const Refused&)
        {
        }
        std::fclose(file);
        return 0;
    }
}

#endif
