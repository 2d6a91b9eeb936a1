// Stand-in for the best-time file (held by the global gameSave). It lacks the file "saves.bin" entirely: best
// times are kept in memory for this run only.
#ifndef GAME_SCREENS_GAME_SAVE_HPP
#define GAME_SCREENS_GAME_SAVE_HPP

#include <map>
#include <string>
#include <vector>

class GameSave
{
public:
    explicit GameSave(const char* parFileName);
    virtual ~GameSave() {}

    // level: shipped level number from 1, or 0 for a user level (then keyed by the file name without folder).
    void setBestTimeIfBetter(int level, const char* levelfilename, int valueInMs);
    std::vector<int> getBestTimes() const { return bestTimes; }
    std::map<std::string, int> getBestTimesUserLevels() const { return bestTimesUserLevels; }

private:
    std::vector<int> bestTimes; // milliseconds, index = level - 1
    std::map<std::string, int> bestTimesUserLevels;
};

#endif
