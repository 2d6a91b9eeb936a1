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
    // Reads the file, or creates it holding no time. A file shorter than its counts announce keeps the entries
    // that are whole and nothing past its end (said on standard error).
    explicit GameSave(const char* parFileName);
    virtual ~GameSave() {}

    // level: shipped level number from 1, or 0 for a user level (then keyed by the path after its first '/').
    // Keeps the smaller time, then rewrites the file. True when valueInMs is now the stored best (the level's first
    // time, or one strictly better than the stored one).
    bool setBestTimeIfBetter(int level, const char* levelfilename, int valueInMs);
    // The stored best of a level named as for setBestTimeIfBetter; false when it has none.
    bool findBestTime(int level, const char* levelfilename, int& outMs) const;
    std::vector<int> getBestTimes() const { return bestTimes; }
    std::map<std::string, int> getBestTimesUserLevels() const { return bestTimesUserLevels; }

    // The file's bytes for these tables, and the tables read back from bytes; false when the bytes end before
    // their counts do (the tables then hold the whole entries read before that).
    static std::string encode(const std::vector<int>& parBestTimes, const std::map<std::string, int>& parUserTimes);
    static bool decode(const std::string& parBytes, std::vector<int>& outBestTimes,
                       std::map<std::string, int>& outUserTimes);

    // A file holds 4 bytes per shipped level and a name and 4 bytes per user level: 1 MiB is thousands of levels
    // with long paths. A larger file, or one that is not a plain file, is not read (said on standard error).
    static const std::size_t maxFileBytes = 1024 * 1024;

private:
    // The key of a user level: the path after the player's folder and after its first '/'.
    static std::string userLevelKey(const char* parLevelFileName);
    void readFile();
    void writeFile();

    std::string fileName;
    std::vector<int> bestTimes; // milliseconds, index = level - 1
    std::map<std::string, int> bestTimesUserLevels; // milliseconds by file name
};

#endif
