#include "screens/GameSave.hpp"

#include "app/GameFolders.hpp"
#include "app/SafeLoad.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "LittleEndian.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace
{
    // A lock on the player's folder for the time of one update of the best times: another game sharing the
    // folder waits for it (never for long: an update is one read and one write). Waits at most about 5 s for a
    // game that holds it stopped, then goes on without.
    class FolderLock
    {
    public:
        explicit FolderLock(const std::string& parLockFile) : fd(-1)
        {
            fd = ::open(parLockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            if (fd < 0)
                return;
            for (int attempt = 0; attempt < 500; attempt++)
            {
                if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                    return;
                ::usleep(10000);
            }
            std::cerr << "The best times are being saved by another game for too long: saving without waiting"
                      << std::endl;
        }
        ~FolderLock()
        {
            if (fd >= 0)
                ::close(fd); // releases the lock
        }
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;

    private:
        int fd;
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
    const FolderLock lock(lockFileFor(fileName));
    readTables(bestTimes, bestTimesUserLevels);
}

std::string GameSave::lockFileFor(const std::string& parFileName)
{
    const std::string::size_type slash = parFileName.rfind('/');
    return (slash == std::string::npos ? std::string() : parFileName.substr(0, slash + 1)) + ".kelva-saves.lock";
}

bool GameSave::readTables(std::vector<int>& outBestTimes, std::map<std::string, int>& outUserTimes)
{
    outBestTimes.clear();
    outUserTimes.clear();
    // Through the plain-file reader: a named pipe in its place must not freeze start-up, nor a huge file fill memory.
    std::string bytes;
    std::string problem;
    const FileManager::ReadResult result = FileManager::readPlainFile(fileName.c_str(), maxFileBytes, bytes, problem);
    if (result == FileManager::READ_MISSING)
        return false;
    if (result == FileManager::READ_OK)
    {
        if (decode(bytes, outBestTimes, outUserTimes))
            return true;
        // Entries before the fault may be made of the bytes of others: none is taken.
        outBestTimes.clear();
        outUserTimes.clear();
        problem = "\"" + FileManager::nameForMessage(fileName) + "\" is damaged (its " + std::to_string(bytes.size()) +
                  " bytes do not match what its counts announce)";
    }
    // Set aside rather than overwritten by the next win: the player's times may still be in it.
    std::string keptAs;
    const bool isKept = SafeLoad::keepAside(fileName.c_str(), keptAs);
    std::cerr << "Cannot read the best times: " << problem << "; starting with none"
              << (isKept ? "; the file is kept as \"" + FileManager::nameForMessage(keptAs) + "\"" : std::string())
              << std::endl;
    return false;
}
std::string GameSave::encode(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parUserTimes)
{
    std::string bytes;
    LittleEndian::appendUInt32(bytes, static_cast<std::uint32_t>(parBestTimes.size() + 1));
    for (int time : parBestTimes)
        LittleEndian::appendInt32(bytes, time);
    LittleEndian::appendUInt32(bytes, static_cast<std::uint32_t>(parUserTimes.size()));
    for (const std::pair<const std::string, int>& entry : parUserTimes)
    {
        bytes += entry.first;
        bytes.push_back('\0');
        LittleEndian::appendInt32(bytes, entry.second);
    }
    return bytes;
}

bool GameSave::decode(const std::string& parBytes, std::vector<int>& outBestTimes,
                      std::map<std::string, int>& outUserTimes)
{
    outBestTimes.clear();
    outUserTimes.clear();
    LittleEndianReader reader(parBytes);
    int countPlusOne = 0;
    if (!reader.readInt32(countPlusOne))
        return false;
    // Counts are checked against the bytes left before any entry is taken: a changed count byte must not turn
    // the bytes of other entries into times.
    const std::size_t nbBestTimes = countPlusOne > 1 ? static_cast<std::size_t>(countPlusOne) - 1 : 0;
    if (nbBestTimes > reader.getLeft() / 4)
        return false;
    for (std::size_t i = 0; i < nbBestTimes; i++)
    {
        int time = 0;
        if (!reader.readInt32(time))
            return false;
        outBestTimes.push_back(time);
    }
    std::uint32_t nbUserTimes = 0;
    if (!reader.readUInt32(nbUserTimes))
        return false;
    // A record is at least one letter, its zero and 4 bytes.
    if (nbUserTimes > reader.getLeft() / 6)
        return false;
    for (std::uint32_t i = 0; i < nbUserTimes; i++)
    {
        std::string name;
        int time = 0;
        if (!reader.readZeroTerminated(name) || !isLevelName(name) || !reader.readInt32(time))
            return false;
        outUserTimes[name] = time; // a repeated name keeps its last time
    }
    return reader.getLeft() == 0;
}

bool GameSave::isLevelName(const std::string& parName)
{
    if (parName.empty() || parName.size() > maxNameBytes)
        return false;
    for (char c : parName)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return false;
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

void GameSave::mergeTables(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parUserTimes)
{
    // The better time of each level: the other game's times join ours and neither side loses one.
    for (std::size_t i = 0; i < parBestTimes.size(); i++)
    {
        if (i < bestTimes.size())
            bestTimes[i] = std::min(bestTimes[i], parBestTimes[i]);
        else
            bestTimes.push_back(parBestTimes[i]);
    }
    for (const std::pair<const std::string, int>& entry : parUserTimes)
    {
        const std::map<std::string, int>::iterator found = bestTimesUserLevels.find(entry.first);
        if (found == bestTimesUserLevels.end())
            bestTimesUserLevels.insert(entry);
        else
            found->second = std::min(found->second, entry.second);
    }
}

bool GameSave::setBestTimeIfBetter(int level, const char* levelfilename, int valueInMs, bool* parIsSaved)
{
    bool isBest = false;
    bool isSaved = false;
    {
        const FolderLock lock(lockFileFor(fileName));
        // What another game sharing the folder saved since this one read the file.
        std::vector<int> savedTimes;
        std::map<std::string, int> savedUserTimes;
        if (readTables(savedTimes, savedUserTimes))
            mergeTables(savedTimes, savedUserTimes);
        const std::vector<int> previousTimes = bestTimes;
        const std::map<std::string, int> previousUserTimes = bestTimesUserLevels;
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
                // The list's length is the number of levels reached: a time for a later level would unlock the
                // ones between without their times, so it is not stored.
                std::cerr << "Best time of level " << level << " not kept: level " << bestTimes.size() + 1
                          << " has none yet" << std::endl;
        }
        else
        {
            const std::string key = userLevelKey(levelfilename);
            std::map<std::string, int>::iterator found = bestTimesUserLevels.find(key);
            if (!isLevelName(key))
                std::cerr << "Best time of \"" << FileManager::nameForMessage(key)
                          << "\" not kept: the file of best times cannot hold that name" << std::endl;
            else if (found == bestTimesUserLevels.end())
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
        std::string bytes = encode(bestTimes, bestTimesUserLevels);
        if (bytes.size() > maxFileBytes)
        {
            // Written, it would be refused at the next start and every time lost: this one is said, not saved.
            std::cerr << "Best time of \"" << FileManager::nameForMessage(levelfilename != NULL ? levelfilename : "")
                      << "\" not saved: the file of best times would pass its limit of " << maxFileBytes << " bytes"
                      << std::endl;
            bestTimes = previousTimes;
            bestTimesUserLevels = previousUserTimes;
            isBest = false;
            bytes = encode(bestTimes, bestTimesUserLevels);
            if (bytes.size() <= maxFileBytes)
                FileManager::writeFileAtomically(fileName.c_str(), bytes); // the other game's times, merged
        }
        else if (!FileManager::writeFileAtomically(fileName.c_str(), bytes))
            std::cerr << "Best time not saved: \"" << FileManager::nameForMessage(fileName)
                      << "\" could not be written (full disk or no right to write); the game goes on" << std::endl;
        else
            isSaved = true;
    }
    if (parIsSaved != NULL)
        *parIsSaved = isSaved;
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
