// Level sources are written by hand: any text must be either compiled or refused with a message naming the file,
// line and column, never crash, hang or grow memory beyond the text's own size. What compiles must read back as
// the source says, and the decompiled form of the level must compile again to the very same bytes.
#include "fuzz/FuzzWorld.hpp"
#include "world/LevelSource.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
    // Compiling goes through a scenery: past this many elements an input costs more time than it can teach.
    const size_t maxElementsCompiled = 3000;

    void compileAndDecompile(const std::string& parText, const SourcePieces& parPieces)
    {
        LevelContent content;
        std::string error;
        if (!LevelSource::parse(parText, "fuzz.level", parPieces, content, error))
        {
            if (error.compare(0, 11, "fuzz.level:") != 0)
                std::abort(); // a refusal that does not say where
            return;
        }
        if (content.entries.size() > maxElementsCompiled)
            return;
        const std::string bytes = LevelSource::compileToBytes(content);

        LevelContent back;
        std::string note;
        if (!LevelSource::readLevelBytes(bytes, parPieces, back, error, note) || !note.empty() ||
            !(back.entries == LevelSource::inFileOrder(content.entries, parPieces)))
            std::abort(); // the level written is not the one the source describes

        const std::string decompiled = LevelSource::write(back, parPieces, "fuzz");
        LevelContent again;
        if (!LevelSource::parse(decompiled, "decompiled.level", parPieces, again, error))
            std::abort(); // the decompiled form of a level we accepted is refused
        if (LevelSource::compileToBytes(again) != bytes)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool isReady = fuzzWorld::setUp();
    (void)isReady;
    static const SourcePieces pieces = SourcePieces::fromRegistry();
    compileAndDecompile(std::string(reinterpret_cast<const char*>(data), size), pieces);
    fuzzWorld::checkNothingLeftBehind();
    return 0;
}
