// Best times: a level keeps the smaller of its times, whatever order they come in; equal times change nothing.
#include "screens/GameSave.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    // A best-time file of its own for each store, missing at first (a fresh start) and removed afterwards.
    class FreshSaveFile
    {
    public:
        FreshSaveFile()
        {
            char name[] = "/tmp/kelva_saves_testXXXXXX";
            const int descriptor = mkstemp(name);
            if (descriptor >= 0)
                close(descriptor);
            path = name;
            std::remove(path.c_str());
        }
        ~FreshSaveFile() { std::remove(path.c_str()); }
        const char* get() const { return path.c_str(); }

    private:
        std::string path;
    };

    struct Case
    {
        int level;                 // 0: a user level
        const char* fileName;
        std::vector<int> times;    // milliseconds, in the order the level was won
        int kept;
    };
}

TEST(GameSaveTest, EachLevelKeepsTheBestOfItsTimes)
{
    // Cases come in pairs (and a triple) with the same times in the other order.
    const Case cases[] = {
        {1, "levels/1.lvl", {12345, 15000}, 12345},
        {1, "levels/1.lvl", {15000, 12345}, 12345},
        {1, "levels/1.lvl", {12345, 15000, 9000}, 9000},
        {1, "levels/1.lvl", {9000, 15000, 12345}, 9000},
        {1, "levels/1.lvl", {7000, 7000}, 7000},
        {1, "levels/1.lvl", {1, 2}, 1},
        {1, "levels/1.lvl", {2, 1}, 1},
        {0, "user_levels/castle.lvl", {5000, 6000}, 5000},
        {0, "user_levels/castle.lvl", {6000, 5000}, 5000},
        {0, "user_levels/castle.lvl", {6000, 5999, 6001}, 5999},
        {0, "user_levels/castle.lvl", {6001, 5999, 6000}, 5999},
        {0, "user_levels/castle.lvl", {4000, 4000}, 4000},
    };
    for (const Case& c : cases)
    {
        const FreshSaveFile file;
        GameSave save(file.get());
        for (int time : c.times)
            save.setBestTimeIfBetter(c.level, c.fileName, time);
        const int kept = c.level == 0 ? save.getBestTimesUserLevels().at("castle.lvl")
                                      : save.getBestTimes().at(static_cast<size_t>(c.level - 1));
        EXPECT_EQ(kept, c.kept) << c.fileName << " won " << c.times.size() << " times, first in " << c.times[0];
    }
}

TEST(GameSaveTest, LevelsKeepTheirTimesApart)
{
    const FreshSaveFile file;
    GameSave save(file.get());
    save.setBestTimeIfBetter(1, "levels/1.lvl", 3000);
    save.setBestTimeIfBetter(2, "levels/2.lvl", 8000);
    save.setBestTimeIfBetter(1, "levels/1.lvl", 9000);
    save.setBestTimeIfBetter(2, "levels/2.lvl", 4000);
    save.setBestTimeIfBetter(0, "user_levels/b.lvl", 700);
    save.setBestTimeIfBetter(0, "user_levels/a.lvl", 900);
    save.setBestTimeIfBetter(0, "user_levels/b.lvl", 800);
    EXPECT_EQ(save.getBestTimes(), (std::vector<int>{3000, 4000}));
    const std::map<std::string, int> user = save.getBestTimesUserLevels();
    EXPECT_EQ(user, (std::map<std::string, int>{{"a.lvl", 900}, {"b.lvl", 700}}));
}
