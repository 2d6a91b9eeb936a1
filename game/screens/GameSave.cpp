#include "screens/GameSave.hpp"

#include "app/GameFolders.hpp"
#include "app/SafeLoad.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"

#include <cstdint>
#include <cstring>
#include <iostream>

namespace
{
    void appendInt32(std::string& parBytes, std::uint32_t parValue)
    {
        for (int i = 0; i < 4; i++)
            parBytes.push_back(static_cast<char>((parValue >> (8 * i)) & 0xFF));
    }

    // Reads parts of the file one at a time and never past its end.
    class Reader
    {
    public:
        explicit Reader(const std::string& parBytes) : bytes(parBytes), position(0) {}

        bool readUInt32(std::uint32_t& outValue)
        {
            if (bytes.size() - position < 4)
                return false;
            outValue = 0;
            for (int i = 0; i < 4; i++)
                outValue |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[position + i])) << (8 * i);
            position += 4;
            return true;
        }

        bool readInt32(int& outValue)
        {
            std::uint32_t value = 0;
            if (!readUInt32(value))
                return false;
            outValue = static_cast<int>(static_cast<std::int32_t>(value));
            return true;
        }

        // Bytes up to a zero byte, which is consumed too.
        bool readZeroTerminated(std::string& outText)
        {
            const std::size_t end = bytes.find('\0', position);
            if (end == std::string::npos)
                return false;
            outText.assign(bytes, position, end - position);
            position = end + 1;
            return true;
        }

    private:
        const std::string& bytes;
        std::size_t position;
    };
}

GameSave::GameSave(const char* parFileName) : fileName(parFileName != NULL ? parFileName : "")
{
    if (!FileManager::fileExists(fileName.c_str()))
    {
        const bool isWritten = FileManager::writeFileAtomically(fileName.c_str(), encode(bestTimes, bestTimesUserLevels));
        const void* stream = isWritten ? this : NULL;
        ASSERT(stream != NULL, "Unable to write game save. Check that you have the rights to write in this folder.");
        return;
    }
    readFile();
}

void GameSave::readFile()
{
    // Through the plain-file reader: a named pipe in its place must not freeze start-up, nor a huge file fill memory.
    std::string bytes;
    std::string problem;
    const FileManager::ReadResult result = FileManager::readPlainFile(fileName.c_str(), maxFileBytes, bytes, problem);
    if (result != FileManager::READ_OK)
    {
        // Set aside rather than overwritten by the next win: the player's times may still be in it.
        std::string keptAs;
        const bool isKept = result != FileManager::READ_MISSING && SafeLoad::keepAside(fileName.c_str(), keptAs);
        std::cerr << "Cannot read the best times: " << problem << "; starting with none"
                  << (isKept ? "; the file is kept as \"" + keptAs + "\"" : std::string()) << std::endl;
    }
    else if (!decode(bytes, bestTimes, bestTimesUserLevels))
        std::cerr << "The best times in \"" << fileName << "\" stop short (" << bytes.size()
                  << " bytes): keeping the " << bestTimes.size() + bestTimesUserLevels.size()
                  << " whole entries before the end" << std::endl;
}

std::string GameSave::encode(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parUserTimes)
{
    std::string bytes;
    appendInt32(bytes, static_cast<std::uint32_t>(parBestTimes.size() + 1));
    for (int time : parBestTimes)
        appendInt32(bytes, static_cast<std::uint32_t>(time));
    appendInt32(bytes, static_cast<std::uint32_t>(parUserTimes.size()));
    for (const std::pair<const std::string, int>& entry : parUserTimes)
    {
        bytes += entry.first;
        bytes.push_back('\0');
        appendInt32(bytes, static_cast<std::uint32_t>(entry.second));
    }
    return bytes;
}

bool GameSave::decode(const std::string& parBytes, std::vector<int>& outBestTimes,
                      std::map<std::string, int>& outUserTimes)
{
    outBestTimes.clear();
    outUserTimes.clear();
    Reader reader(parBytes);
    int countPlusOne = 0;
    if (!reader.readInt32(countPlusOne))
        return false;
    // Counts are trusted only as far as the bytes go: each entry is read before it is stored.
    for (int i = 1; i < countPlusOne; i++)
    {
        int time = 0;
        if (!reader.readInt32(time))
            return false;
        outBestTimes.push_back(time);
    }
    std::uint32_t nbUserTimes = 0;
    if (!reader.readUInt32(nbUserTimes))
        return false;
    for (std::uint32_t i = 0; i < nbUserTimes; i++)
    {
        std::string name;
        int time = 0;
        if (!reader.readZeroTerminated(name) || !reader.readInt32(time))
            return false;
        outUserTimes[name] = time; // a repeated name keeps its last time
    }
    return true;
}

std::string GameSave::userLevelKey(const char* parLevelFileName)
{
    const char* name = parLevelFileName != NULL ? parLevelFileName : "";
    // Keys are as the game in its own folder wrote them ("user_levels/castle.lvl" gives castle.lvl): the
    // player's folder in front is not part of the key.
    const std::string userFolder = GameFolders::userFile("");
    if (userFolder != "" && std::strncmp(name, userFolder.c_str(), userFolder.size()) == 0)
        name += userFolder.size();
    const char* slash = std::strchr(name, '/');
    return slash == NULL ? name : slash + 1;
}

bool GameSave::setBestTimeIfBetter(int level, const char* levelfilename, int valueInMs)
{
    bool isBest = false;
    if (level > 0)
    {
        const std::size_t index = static_cast<std::size_t>(level - 1);
        if (index < bestTimes.size())
        {
            isBest = valueInMs < bestTimes[index];
            if (isBest)
                bestTimes[index] = valueInMs;
        }
        else if (index == bestTimes.size())
        {
            bestTimes.push_back(valueInMs);
            isBest = true;
        }
        else
            // The list's length is the number of levels reached: a time for a later level would unlock the ones
            // between without their times, so it is not stored.
            std::cerr << "Best time of level " << level << " not kept: level " << bestTimes.size() + 1
                      << " has none yet" << std::endl;
    }
    else
    {
        const std::string key = userLevelKey(levelfilename);
        std::map<std::string, int>::iterator found = bestTimesUserLevels.find(key);
        if (found == bestTimesUserLevels.end())
        {
            bestTimesUserLevels[key] = valueInMs;
            isBest = true;
        }
        else if (valueInMs < found->second)
        {
            found->second = valueInMs;
            isBest = true;
        }
    }
    writeFile();
    return isBest;
}

bool GameSave::findBestTime(int level, const char* levelfilename, int& outMs) const
{
    if (level > 0)
    {
        const std::size_t index = static_cast<std::size_t>(level - 1);
        if (index >= bestTimes.size())
            return false;
        outMs = bestTimes[index];
        return true;
    }
    const std::map<std::string, int>::const_iterator found = bestTimesUserLevels.find(userLevelKey(levelfilename));
    if (found == bestTimesUserLevels.end())
        return false;
    outMs = found->second;
    return true;
}

void GameSave::writeFile()
{
    const bool isWritten = FileManager::writeFileAtomically(fileName.c_str(), encode(bestTimes, bestTimesUserLevels));
    const void* stream = isWritten ? this : NULL;
    ASSERT(stream != NULL, NULL);
}
