#include "screens/GameSave.hpp"

#include <cstring>

GameSave::GameSave(const char*) {}

void GameSave::setBestTimeIfBetter(int level, const char* levelfilename, int valueInMs)
{
    if (level > 0)
    {
        const size_t index = static_cast<size_t>(level - 1);
        if (bestTimes.size() <= index)
            bestTimes.resize(index + 1, -1);
        if (bestTimes[index] < 0 || valueInMs < bestTimes[index])
            bestTimes[index] = valueInMs;
        return;
    }
    const char* slash = std::strrchr(levelfilename, '/');
    const std::string key = slash == NULL ? levelfilename : slash + 1;
    std::map<std::string, int>::iterator found = bestTimesUserLevels.find(key);
    if (found == bestTimesUserLevels.end())
        bestTimesUserLevels[key] = valueInMs;
    else if (valueInMs < found->second)
        found->second = valueInMs;
}
