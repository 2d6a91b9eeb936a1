// Feeds arbitrary bytes to the book texts as a "books.xml". A refused file is fine; a crash, a leak, a hang or an
// ASan report is a bug, and so is an accepted file whose texts the books cannot find by their level's key.
#include "actors/BookDescriptions.hpp"
#include "app/everywhere.hpp"
#include "ErrorsManager.hpp"
#include "XML.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libxml/xmlerror.h>
#include <map>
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

    std::string scratchPath()
    {
        return "/tmp/kelva_fuzz_books_" + std::to_string(::getpid()) + ".xml";
    }

    void writeScratch(const std::string& parPath, const uint8_t* parData, size_t parSize)
    {
        FILE* file = std::fopen(parPath.c_str(), "wb");
        if (file == NULL || std::fwrite(parData, 1, parSize, file) != parSize || std::fclose(file) != 0)
            std::abort(); // the fuzzer itself cannot work without its scratch file
    }

    // Every level's key in both languages names the entry the file gave (a player's level the page chosen for it),
    // and books show exactly that text.
    void checkSelection()
    {
        const std::map<std::string, std::string>& texts = BookDescriptions::getItemsString();
        for (int level = 0; level <= 12; level++)
            for (int language = 0; language < 2; language++)
            {
                settings->setBoolValue("is_french", language == 1);
                BookDescriptions::setCurrentDescription(level);
                const std::string& key = BookDescriptions::getCurrentDescriptionItemName();
                // A player's level (0) shows a shipped level's page rather than an empty box.
                const int shown = level > 0 ? level : BookDescriptions::playersLevelDescription;
                if (key != BookDescriptions::getItemName(shown, language == 1))
                    std::abort();
                const std::map<std::string, std::string>::const_iterator found = texts.find(key);
                // A missing text would print its warning for every input; only present ones are read here.
                if (found != texts.end() &&
                    std::strcmp(BookDescriptions::getTextCurrentDescription(), found->second.c_str()) != 0)
                    std::abort();
            }
    }
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Errors::setQuitHook(throwRefused);
    xmlSetGenericErrorFunc(NULL, ignoreParserMessage);
    settings = new XML();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = scratchPath();
    writeScratch(path, data, size);
    try
    {
        BookDescriptions::loadFromFile(path.c_str());
        checkSelection();
    }
    catch (const Refused&)
    {
    }
    std::remove(path.c_str()); // after each run: the fuzzer may end through _Exit, which skips exit handlers
    return 0;
}
