// The player's best times, shipped levels by number and user levels by file name, kept in "saves.bin" and rewritten
// whole after every win. One instance for the run, held by the global gameSave.
#ifndef GAME_SCREENS_GAME_SAVE_HPP
#define GAME_SCREENS_GAME_SAVE_HPP

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class GameSave
{
public:
    // Reads the file, or creates it holding no time. A file the game will not use as it stands (too large, not a
    // plain file, counts that do not match its length, a name that is no level path) gives no time: it is renamed
    // beside itself (".damaged") before anything is written over it, and said on standard error.
    explicit GameSave(const char* parFileName);
    virtual ~GameSave() {}

    // level: shipped level number from 1, or 0 for a user level (then keyed by the path after its first '/').
    // Keeps the smaller time, then rewrites the file. Two games may share the folder: under a lock on it, the file
    // is read again and merged (the better time of each level) before it is written, so neither loses the other's
    // times. True when valueInMs is now the stored best (the level's first time, or one strictly better). When the
    // time could not be saved (a full disk, or a file that would pass maxFileBytes), the reason goes to standard
    // error, *parIsSaved (if given) becomes false and the game goes on.
    bool setBestTimeIfBetter(int level, const char* levelfilename, int valueInMs, bool* parIsSaved = NULL);
    // The stored best of a level named as for setBestTimeIfBetter; false when it has none.
    bool findBestTime(int level, const char* levelfilename, int& outMs) const;
    std::vector<int> getBestTimes() const { return bestTimes; }
    std::map<std::string, int> getBestTimesUserLevels() const { return bestTimesUserLevels; }

    // The file's bytes for these tables, and the tables read back from bytes; false when the bytes are not such a
    // file: counts the bytes cannot hold (checked before the entries are read), bytes past the last entry, a name
    // that is no level path. The tables then hold the whole entries read before the fault.
    static std::string encode(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parUserTimes);
    static bool decode(const std::string& parBytes, std::vector<int>& outBestTimes,
                       std::map<std::string, int>& outUserTimes);

    // A file holds 4 bytes per shipped level and a name and 4 bytes per user level: 1 MiB is thousands of levels
    // with long paths. A larger file, or one that is not a plain file, is not read (said on standard error).
    static const std::size_t maxFileBytes = 1024 * 1024;

    // A user level's name as the file keeps it: a level path, never empty, without control characters.
    static bool isLevelName(const std::string& parName);
    static const std::size_t maxNameBytes = 4096;
    // Beside the file in the player's folder: held while the file is read, merged and written.
    static std::string lockFileFor(const std::string& parFileName);

private:
    // The key of a user level: the path after the player's folder and after its first '/'.
    static std::string userLevelKey(const char* parLevelFileName);
    // The file's tables, or false when it is missing or damaged (then set aside when damaged).
    bool readTables(std::vector<int>& outBestTimes, std::map<std::string, int>& outUserTimes);
    void mergeTables(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parUserTimes);

    std::string fileName;
    std::vector<int> bestTimes; // milliseconds, index = level - 1
    std::map<std::string, int> bestTimesUserLevels; // milliseconds by file name
};

#endif
