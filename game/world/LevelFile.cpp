/*
 * Moves a level between its bytes and a scenery, with LevelCodec doing the decoding and encoding
 * in between. Loading decodes everything into a plain LevelContent first and only then hands the
 * entries to the scenery, while saving captures the entries, encodes them in memory and passes the
 * result to the file writer. The trailer travels beside the scenery: loading returns it as stored,
 * and the getPlayed functions turn its values into ones the game can run with. A refused level
 * ends the program, whereas a failed save is reported and returned as false.
 */
#include "world/LevelFile.hpp"

#include "actors/Player.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "LittleEndian.hpp"
#include "world/Scenery.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace
{
    // Callers use the decoded level right after their check, with no return of their own, so this
    // must not come back.
    [[noreturn]] void refuseLevel(const std::string& parWhat)
    {
        ERROR_AND_QUIT(("Level file: " + parWhat).c_str());
    }
}

// Clamps, so -3 plays as 0 and 7 as 2. LevelOverlay::drawSky has a case for just these three
// results and asserts on others, so a wider range here needs a new case there.
int LevelFile::getPlayedTheme(int parStoredTheme)
{
    return parStoredTheme < 0 ? 0 : (parStoredTheme > 2 ? 2 : parStoredTheme);
}

long long LevelFile::getPlayedTimeLimit(long long parStoredLimit)
{
    if (parStoredLimit == -1)
        return -1;
    // For example -50 plays as -10, -5 stays as it is, and 2000000 plays as 999999.
    if (parStoredLimit < minPlayedTimeLimitSeconds)
        return minPlayedTimeLimitSeconds;
    if (parStoredLimit > maxPlayedTimeLimitSeconds)
        return maxPlayedTimeLimitSeconds;
    return parStoredLimit;
}

int LevelFile::getPlayedInitialMana(int parStoredMana)
{
    // Tested before the clamp, which would otherwise turn unlimited mana into 0, as it does with
    // -2.
    if (parStoredMana == -1)
        return -1;
    const int maxMana = Player::MAX_MANA;
    return parStoredMana < 0 ? 0 : (parStoredMana > maxMana ? maxMana : parStoredMana);
}

void LevelFile::sayIgnoredBytes(const LevelDecoding& parDecoding, const char* parFileNameCanBeNull)
{
    // Nothing the game writes follows the mana. Such a file used to load as if the bytes were not there, and a
    // player's level must not stop loading now: it loads, and the player is told.
    if (parDecoding.trailingBytes > 0)
        std::cerr << "Level file" << (parFileNameCanBeNull != NULL ? std::string(" ") + parFileNameCanBeNull : "")
                  << ": " << parDecoding.trailingBytes
                  << " bytes after its trailer are ignored (a damaged or foreign file?)" << std::endl;
}

LevelTrailer LevelFile::build(const LevelContent& parLevel, Scenery& parScenery, bool parIsVerbose,
                              const char* parFileNameCanBeNull)
{
    parScenery.buildFrom(parLevel.entries, parIsVerbose);
    if (parIsVerbose)
    {
        std::cout << "Loaded " << parLevel.entries.size() << " elements";
        if (parFileNameCanBeNull != NULL)
            std::cout << " from " << parFileNameCanBeNull;
        std::cout << std::endl;
    }
    return parLevel.trailer;
}

LevelTrailer LevelFile::readLevel(std::istream& parStream, long long parFileSize, Scenery& parScenery,
                                  bool parIsVerbose, const char* parFileNameCanBeNull)
{
    // A negative size counts as zero, which leaves the codec an empty string to judge.
    std::string bytes(static_cast<size_t>(parFileSize < 0 ? 0 : parFileSize), '\0');
    parStream.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    // A stream shorter than announced leaves zero padding at the end: with 100 bytes announced and
    // 60 read, the codec must see 60, not 40 invented ones.
    bytes.resize(static_cast<size_t>(parStream.gcount()));
    LevelContent level;
    const LevelDecoding decoding = LevelCodec::decode(bytes, level);
    if (!decoding.isRead)
        refuseLevel(decoding.error);
    sayIgnoredBytes(decoding, parFileNameCanBeNull);
    return build(level, parScenery, parIsVerbose, parFileNameCanBeNull);
}

unsigned int LevelFile::writeLevel(std::ostream& parStream, Scenery& parScenery, const LevelTrailer& parTrailer,
                                   bool parIsVerbose)
{
    LevelContent level;
    level.entries = parScenery.captureEntries(parIsVerbose);
    level.trailer = parTrailer;
    const std::string bytes = LevelCodec::encode(level);
    parStream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<unsigned int>(level.entries.size());
}

LevelContent LevelFile::readContent(const char* parFileName, LevelDecoding& outDecoding, bool parIsVerbose)
{
    if (parIsVerbose)
        std::cout << "Loading " << parFileName << " ... ";
    std::string bytes;
    std::string problem;
    if (LevelCodec::readFile(parFileName, bytes, problem) != FileManager::READ_OK)
        refuseLevel(problem);
    if (parIsVerbose)
        std::cout << "(" << bytes.size() << " bytes)" << std::endl;
    LevelContent level;
    outDecoding = LevelCodec::decode(bytes, level);
    if (!outDecoding.isRead)
        refuseLevel(outDecoding.error);
    sayIgnoredBytes(outDecoding, parFileName);
    return level;
}

// The decoding's details are dropped here; a caller that needs the stored tutorial flag byte uses
// readContent and build itself.
LevelTrailer LevelFile::loadFromPath(const char* parFileName, Scenery& parScenery, bool parIsVerbose)
{
    LevelDecoding decoding;
    const LevelContent level = readContent(parFileName, decoding, parIsVerbose);
    return build(level, parScenery, parIsVerbose, parFileName);
}

bool LevelFile::saveToPath(const char* parFileName, Scenery& parScenery, const LevelTrailer& parTrailer,
                           bool parIsVerbose)
{
    if (parIsVerbose)
        std::cout << "Saving ..." << std::endl;
    // The level is encoded in memory first, so the file on disk is not involved until all its
    // bytes exist.
    std::ostringstream content;
    const unsigned int nbElements = writeLevel(content, parScenery, parTrailer, parIsVerbose);
    if (!FileManager::writeFileAtomically(parFileName, content.str()))
    {
        std::cerr << "Could not save the level in " << parFileName << ": " << std::strerror(errno) << std::endl;
        return false;
    }
    if (parIsVerbose)
        std::cout << "Saved " << nbElements << " elements on " << parFileName << std::endl;
    return true;
}
