// Level files come from players: any bytes must be either read or refused with the report, never crash, hang, or
// make memory grow with a number read from the file. Accepted levels must also survive a save and a second read.
#include "fuzz/FuzzWorld.hpp"
#include "world/LevelFile.hpp"
#include "world/Scenery.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    std::string saveAgain(Scenery& parScenery, const LevelTrailer& parTrailer)
    {
        std::ostringstream out;
        LevelFile::writeLevel(out, parScenery, parTrailer, false);
        return out.str();
    }

    void readSaveAndReadAgain(const uint8_t* data, size_t size)
    {
        std::unique_ptr<Scenery> scenery(new Scenery());
        LevelTrailer trailer;
        try
        {
            std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
            trailer = LevelFile::readLevel(in, static_cast<long long>(size), *scenery, false);
        }
        catch (const fuzzWorld::LevelRefused&)
        {
            return;
        }

        // What was accepted is written back and read again: the second reading must accept it and, as elements
        // keep the order they were made in, write back the very same bytes.
        const std::string saved = saveAgain(*scenery, trailer);
        std::unique_ptr<Scenery> reloaded(new Scenery());
        try
        {
            std::istringstream in(saved);
            trailer = LevelFile::readLevel(in, static_cast<long long>(saved.size()), *reloaded, false);
        }
        catch (const fuzzWorld::LevelRefused&)
        {
            std::abort(); // a level we wrote ourselves was refused
        }
        if (saveAgain(*reloaded, trailer) != saved)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool isReady = fuzzWorld::setUp();
    (void)isReady;
    readSaveAndReadAgain(data, size);
    // Accepted or refused half-way, the sceneries are gone: so must be their sprites and pictures.
    fuzzWorld::checkNothingLeftBehind();
    return 0;
}
