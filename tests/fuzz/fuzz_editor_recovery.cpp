// The editor's safety copy is whatever a crash, a full disk or a player left in the player's folder: read through
// the editor's own reader, any bytes must be restored whole or refused with a reason and kept aside, never crash,
// hang or read without end; a copy restored must be a level the reader opens again to the same bytes.
#include "app/GameFolders.hpp"
#include "app/SafeLoad.hpp"
#include "FileManager.hpp"
#include "fuzz/FuzzWorld.hpp"
#include "editor/EditorRecovery.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{
    // The player's folder of this process: the copy and its name live there.
    bool useOwnFolder()
    {
        char folder[] = "/tmp/kelva_fuzz_recoveryXXXXXX";
        if (::mkdtemp(folder) == NULL)
            std::abort();
        GameFolders::setUserFolder(folder);
        std::atexit([] { std::system(("rm -rf " + GameFolders::getUserFolder()).c_str()); });
        return true;
    }

    void writeFile(const std::string& parPath, const uint8_t* parData, size_t parSize)
    {
        FILE* file = std::fopen(parPath.c_str(), "wb");
        if (file == NULL || std::fwrite(parData, 1, parSize, file) != parSize || std::fclose(file) != 0)
            std::abort();
    }

    std::string readFile(const std::string& parPath)
    {
        std::string content, problem;
        if (FileManager::readPlainFile(parPath.c_str(), LevelLimits::maxFileBytes, content, problem) !=
            FileManager::READ_OK)
            std::abort();
        return content;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool isReady = fuzzWorld::setUp() && useOwnFolder();
    (void)isReady;
    const std::string copy = EditorRecovery::getRecoveryFilePath();
    writeFile(copy, data, size);
    writeFile(EditorRecovery::getRecoveryNamePath(), reinterpret_cast<const uint8_t*>("user_levels/k.lvl"), 17);
    if (!EditorRecovery::isOffered())
        std::abort(); // a plain copy newer than a level that does not exist is always offered
    std::string bytes, name, problem;
    const bool isRead = EditorRecovery::read(bytes, name, problem);
    Errors::setQuitHook(fuzzWorld::throwOnReport); // the editor's reader leaves no hook behind
    if (isRead)
    {
        if (bytes != std::string(reinterpret_cast<const char*>(data), size) || name != "user_levels/k.lvl")
            std::abort();
        // The editor restores it as a level: it must open again and write back as it was read.
        try
        {
            Scenery scenery;
            std::istringstream in(bytes);
            const LevelTrailer trailer =
                LevelFile::readLevel(in, static_cast<long long>(bytes.size()), scenery, false);
            std::ostringstream out;
            LevelFile::writeLevel(out, scenery, trailer, false);
            std::string reason;
            if (!SafeLoad::checkLevelBytes(out.str(), reason))
                std::abort();
        }
        catch (const fuzzWorld::LevelRefused&)
        {
            std::abort(); // accepted by the editor's reader, refused by the level reader
        }
        Errors::setQuitHook(fuzzWorld::throwOnReport);
        EditorRecovery::remove();
    }
    else
    {
        // Refused with its reason, and kept for the player instead of being written over by the next autosave.
        const std::string keptAs = copy + ".damaged";
        if (problem.empty() || FileManager::fileExists(copy.c_str()) ||
            readFile(keptAs) != std::string(reinterpret_cast<const char*>(data), size))
            std::abort();
        std::remove(keptAs.c_str());
        std::remove(EditorRecovery::getRecoveryNamePath().c_str());
    }
    Errors::setQuitHook(fuzzWorld::throwOnReport);
    fuzzWorld::checkNothingLeftBehind();
    return 0;
}
