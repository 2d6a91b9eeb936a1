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
    const int minEntryBytes = 8 + 12; // type, subtype, position and angle; parameters come on top

    [[noreturn]] void refuseLevel(const std::string& parWhat)
    {
        ERROR_AND_QUIT(("Level file: " + parWhat).c_str());
    }
}

LevelTrailer LevelTrailer::standard()
{
    return LevelTrailer{0, -1, false, LevelFile::standardInitialMana, true};
}

void LevelFile::writeTrailer(std::ostream& parStream, const LevelTrailer& parTrailer)
{
    LittleEndian::writeInt32(parStream, parTrailer.theme);
    LittleEndian::writeInt64(parStream, parTrailer.timeLimit);
    LittleEndian::writeByte(parStream, parTrailer.isTutorial ? 1 : 0);
    if (parTrailer.hasInitialMana)
        LittleEndian::writeInt32(parStream, parTrailer.initialMana);
}

LevelFile::TrailerReading LevelFile::readTrailer(LittleEndianReader& parReader, LevelTrailer& outTrailer,
                                                 uint8_t& outTutorialFlag)
{
    if (parReader.getLeft() == 0)
        return TRAILER_MISSING;
    int32_t theme;
    int64_t timeLimit;
    uint8_t tutorialFlag;
    if (!parReader.readInt32(theme) || !parReader.readInt64(timeLimit) || !parReader.readByte(tutorialFlag))
        return TRAILER_CUT;
    LevelTrailer trailer = LevelTrailer::standard();
    trailer.theme = theme;
    trailer.timeLimit = timeLimit;
    trailer.isTutorial = tutorialFlag != 0;
    trailer.hasInitialMana = false;
    if (parReader.getLeft() != 0)
    {
        int32_t mana;
        if (!parReader.readInt32(mana))
            return TRAILER_MANA_CUT;
        trailer.initialMana = mana;
        trailer.hasInitialMana = true;
    }
    outTrailer = trailer;
    outTutorialFlag = tutorialFlag;
    return TRAILER_READ;
}

int LevelFile::getPlayedTheme(int parStoredTheme)
{
    return parStoredTheme < 0 ? 0 : (parStoredTheme > 2 ? 2 : parStoredTheme);
}

long long LevelFile::getPlayedTimeLimit(long long parStoredLimit)
{
    if (parStoredLimit == -1)
        return -1;
    if (parStoredLimit < minPlayedTimeLimitSeconds)
        return minPlayedTimeLimitSeconds;
    if (parStoredLimit > maxPlayedTimeLimitSeconds)
        return maxPlayedTimeLimitSeconds;
    return parStoredLimit;
}

int LevelFile::getPlayedInitialMana(int parStoredMana)
{
    if (parStoredMana == -1)
        return -1;
    const int maxMana = Player::MAX_MANA;
    return parStoredMana < 0 ? 0 : (parStoredMana > maxMana ? maxMana : parStoredMana);
}

LevelTrailer LevelFile::readLevel(std::istream& parStream, long long parFileSize, Scenery& parScenery,
                                  bool parIsVerbose, const char* parFileNameCanBeNull)
{
    if (parFileSize == 0)
        refuseLevel("the file is empty, too short to hold its element count");
    uint32_t nbElements;
    if (parFileSize < 4 || !LittleEndian::readUInt32(parStream, nbElements))
        refuseLevel("the file is too short to hold its element count");
    // Every entry takes at least minEntryBytes: a count the file cannot hold is refused before anything is made,
    // so a damaged count never makes millions of elements.
    const long long roomForEntries = parFileSize - 4;
    if (static_cast<long long>(nbElements) * minEntryBytes > roomForEntries)
    {
        std::ostringstream message;
        message << "it announces " << nbElements << " elements, more than its " << parFileSize << " bytes can hold";
        refuseLevel(message.str());
    }
    if (nbElements > maxElements)
    {
        std::ostringstream message;
        message << "it announces " << nbElements << " elements, more than the " << maxElements
                << " a level may hold";
        refuseLevel(message.str());
    }
    parScenery.loadWorldFromFile(parStream, nbElements, parIsVerbose);

    // What follows the entries: the trailer, then nothing the game writes.
    const long long position = static_cast<long long>(parStream.tellg());
    if (position < 0 || position > parFileSize)
        refuseLevel("the file ends inside its trailer (theme, time limit, tutorial)");
    std::string rest(static_cast<size_t>(parFileSize - position), '\0');
    parStream.read(&rest[0], static_cast<std::streamsize>(rest.size()));
    rest.resize(static_cast<size_t>(parStream.gcount()));
    LittleEndianReader reader(rest);
    LevelTrailer trailer = LevelTrailer::standard();
    uint8_t tutorialFlag = 0;
    switch (readTrailer(reader, trailer, tutorialFlag))
    {
        case TRAILER_READ: break;
        case TRAILER_MISSING: ASSERT(false, "Obsolete level file format"); break;
        case TRAILER_CUT: refuseLevel("the file ends inside its trailer (theme, time limit, tutorial)");
        case TRAILER_MANA_CUT: refuseLevel("the file ends inside its initial mana");
    }
    // Nothing the game writes follows the mana. Such a file used to load as if the bytes were not there, and a
    // player's level must not stop loading now: it loads, and the player is told.
    const size_t trailing = reader.getLeft();
    if (trailing > 0)
        std::cerr << "Level file" << (parFileNameCanBeNull != NULL ? std::string(" ") + parFileNameCanBeNull : "")
                  << ": " << trailing << " bytes after its trailer are ignored (a damaged or foreign file?)"
                  << std::endl;
    if (parIsVerbose)
    {
        std::cout << "Loaded " << nbElements << " elements";
        if (parFileNameCanBeNull != NULL)
            std::cout << " from " << parFileNameCanBeNull;
        std::cout << std::endl;
    }
    return trailer;
}

unsigned int LevelFile::writeLevel(std::ostream& parStream, Scenery& parScenery, const LevelTrailer& parTrailer,
                                   bool parIsVerbose)
{
    // The count comes first but is known only after the entries: they go to a buffer first.
    std::ostringstream entries;
    const unsigned int nbElements = parScenery.saveWorldInFile(entries, parIsVerbose);
    LittleEndian::writeUInt32(parStream, nbElements);
    const std::string bytes = entries.str();
    parStream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    writeTrailer(parStream, parTrailer);
    return nbElements;
}

LevelTrailer LevelFile::loadFromPath(const char* parFileName, Scenery& parScenery, bool parIsVerbose)
{
    if (parIsVerbose)
        std::cout << "Loading " << parFileName << " ... ";
    // Only a plain file, and only up to the limit, is read: a named pipe would block the game, a huge file eat
    // its memory.
    std::string content;
    std::string problem;
    if (FileManager::readPlainFile(parFileName, maxFileBytes, content, problem) != FileManager::READ_OK)
        refuseLevel(problem);
    const long long size = static_cast<long long>(content.size());
    if (parIsVerbose)
        std::cout << "(" << size << " bytes)" << std::endl;
    std::istringstream stream(std::move(content));
    return readLevel(stream, size, parScenery, parIsVerbose, parFileName);
}

bool LevelFile::saveToPath(const char* parFileName, Scenery& parScenery, const LevelTrailer& parTrailer,
                           bool parIsVerbose)
{
    if (parIsVerbose)
        std::cout << "Saving ..." << std::endl;
    std::ostringstream content;
    const unsigned int nbElements = writeLevel(content, parScenery, parTrailer, parIsVerbose);
    std::cout << "initialManaWrite :" << parTrailer.initialMana << std::endl;
    if (!FileManager::writeFileAtomically(parFileName, content.str()))
    {
        std::cerr << "Could not save the level in " << parFileName << ": " << std::strerror(errno) << std::endl;
        return false;
    }
    if (parIsVerbose)
        std::cout << "Saved " << nbElements << " elements on " << parFileName << std::endl;
    return true;
}
