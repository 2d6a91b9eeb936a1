// Feeds arbitrary bytes as "datapack.bin" and loads every picture named in it, as the game does at start-up. The
// index may refuse the pack and a decoder its entry; but no decoder may read past its own entry into the next one,
// crash, hang, or take memory the size limits do not allow.
#include "DataPack.hpp"
#include "ErrorsManager.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    struct Refused
    {
    };

    void throwRefused(const std::string&)
    {
        throw Refused();
    }

    const std::string& scratchPath()
    {
        static const std::string path = "/tmp/kelva_fuzz_pack_picture_" + std::to_string(::getpid()) + ".bin";
        return path;
    }

    void writeScratch(const uint8_t* parData, size_t parSize)
    {
        FILE* file = std::fopen(scratchPath().c_str(), "wb");
        if (file == NULL || std::fwrite(parData, 1, parSize, file) != parSize || std::fclose(file) != 0)
            std::abort(); // the fuzzer itself cannot work without its scratch file
    }

    // The entry names in the order of the bytes, as far as they can be followed (the index checks the rest).
    std::vector<std::string> namesIn(const uint8_t* parData, size_t parSize)
    {
        std::vector<std::string> names;
        size_t at = 0;
        while (at < parSize && names.size() < 8)
        {
            const char* text = reinterpret_cast<const char*>(parData + at);
            const size_t length = ::strnlen(text, parSize - at);
            if (at + length + 5 > parSize)
                break;
            names.push_back(std::string(text, length));
            const size_t sizeAt = at + length + 1;
            const uint32_t size = parData[sizeAt] | (parData[sizeAt + 1] << 8) | (parData[sizeAt + 2] << 16) |
                                  (static_cast<uint32_t>(parData[sizeAt + 3]) << 24);
            at = sizeAt + 4 + size;
        }
        return names;
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    GLManager::useNullBackend(true);
    Errors::setQuitHook(throwRefused);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeScratch(data, size);
    std::unique_ptr<DataPack> pack;
    try
    {
        pack.reset(new DataPack(scratchPath().c_str(), false));
    }
    catch (const Refused&)
    {
        std::remove(scratchPath().c_str());
        return 0;
    }
    DataPack::setAsDefaultDataPackCanBeNull(pack.get());
    for (const std::string& name : namesIn(data, size))
    {
        if (!getIsPngFile(name.c_str()) && !getIsTgaFile(name.c_str()) && !getIsJpegFile(name.c_str()))
            continue;
        try
        {
            int width = 0;
            int height = 0;
            bool isAlpha = false;
            delete[] ImageLoader::loadImage(name.c_str(), width, height, isAlpha, false);
        }
        catch (const Refused&)
        {
        }
    }
    DataPack::setAsDefaultDataPackCanBeNull(NULL);
    pack.reset();
    std::remove(scratchPath().c_str()); // after each run: the fuzzer may end through _Exit, which skips exit handlers
    return 0;
}
