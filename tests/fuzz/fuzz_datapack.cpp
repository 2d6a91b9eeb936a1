// Feeds arbitrary bytes to the data pack indexer as a "datapack.bin". A refused pack is fine; a crash, a leak,
// a hang or an entry that cannot be read to its end after the index accepted it is a bug.
#include "DataPack.hpp"
#include "ErrorsManager.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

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
        static const std::string path = "/tmp/kelva_fuzz_datapack_" + std::to_string(::getpid()) + ".bin";
        return path;
    }

    void removeScratch()
    {
        std::remove(scratchPath().c_str());
    }

    void writeScratch(const uint8_t* parData, size_t parSize)
    {
        FILE* file = std::fopen(scratchPath().c_str(), "wb");
        if (file == NULL || std::fwrite(parData, 1, parSize, file) != parSize || std::fclose(file) != 0)
            std::abort(); // the fuzzer itself cannot work without its scratch file
    }

    // An accepted pack promises that every entry it indexed lies whole inside the file.
    void readWholeEntry(DataPack& parPack, const std::string& parName)
    {
        unsigned int size = 0;
        FILE* file = parPack.getFileDescriptor(parName.c_str(), size, false);
        if (file == NULL)
            return;
        char buffer[4096];
        while (size > 0)
        {
            const size_t wanted = size < sizeof(buffer) ? size : sizeof(buffer);
            if (std::fread(buffer, 1, wanted, file) != wanted)
                std::abort();
            size -= static_cast<unsigned int>(wanted);
        }
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Errors::setQuitHook(throwRefused);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    writeScratch(data, size);
    try
    {
        DataPack pack(scratchPath().c_str(), false);
        // The first entry's name is the bytes before the first zero: if the pack was accepted, it is in it.
        const char* text = reinterpret_cast<const char*>(data);
        const std::string firstName(text, ::strnlen(text, size));
        unsigned int firstSize = 0;
        if (size > 0 && pack.getFileDescriptor(firstName.c_str(), firstSize, false) == NULL)
            std::abort();
        readWholeEntry(pack, firstName);
        readWholeEntry(pack, "a.png");
    }
    catch (const Refused&)
    {
    }
    removeScratch(); // after each run: the fuzzer may end through _Exit, which skips exit handlers
    return 0;
}
