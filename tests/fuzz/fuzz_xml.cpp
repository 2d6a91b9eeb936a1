// Feeds arbitrary bytes to the settings store as a "config.xml". A refused file is fine; a crash, a leak, a hang
// or an ASan report is a bug, and so is an accepted file whose store does not save and load back to itself.
#include "ErrorsManager.hpp"
#include "XML.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <libxml/xmlerror.h>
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

    void ignoreParserMessage(void*, const char*, ...)
    {
    }

    std::string scratchPath(const char* parRole)
    {
        return "/tmp/kelva_fuzz_xml_" + std::to_string(::getpid()) + "_" + parRole + ".xml";
    }

    void removeScratch()
    {
        std::remove(scratchPath("input").c_str());
        std::remove(scratchPath("saved").c_str());
    }

    void writeScratch(const std::string& parPath, const uint8_t* parData, size_t parSize)
    {
        FILE* file = std::fopen(parPath.c_str(), "wb");
        if (file == NULL || std::fwrite(parData, 1, parSize, file) != parSize || std::fclose(file) != 0)
            std::abort(); // the fuzzer itself cannot work without its scratch file
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Errors::setQuitHook(throwRefused);
    // Every malformed input would print a parser message; the fuzzer only wants crashes.
    xmlSetGenericErrorFunc(NULL, ignoreParserMessage);
    return 0;
}

namespace
{
    // What the store writes, it must read back, and the second save must be the same text. The text is written
    // plainly: saveFile's flush to disk would cost most of the fuzzer's time and is covered by the unit tests.
    void checkRoundTrip(const uint8_t* parData, size_t parSize)
    {
        const std::string inputPath = scratchPath("input");
        writeScratch(inputPath, parData, parSize);
        XML store;
        try
        {
            store.loadFile(inputPath.c_str(), true);
        }
        catch (const Refused&)
        {
            return;
        }
        const std::string savedPath = scratchPath("saved");
        const std::string firstText = store.toText();
        writeScratch(savedPath, reinterpret_cast<const uint8_t*>(firstText.data()), firstText.size());
        XML reloaded;
        try
        {
            reloaded.loadFile(savedPath.c_str(), true);
        }
        catch (const Refused&)
        {
            std::abort();
        }
        if (reloaded.toText() != firstText)
            std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkRoundTrip(data, size);
    removeScratch(); // after each run: the fuzzer may end through _Exit, which skips exit handlers
    return 0;
}
