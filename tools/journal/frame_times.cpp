// Figures for the shipped levels: replays each journal headless, as "kelva --replay" does, and prints the level's
// element count, the journal's result and the work of one frame (manage and draw on the null backend), mean and
// worst, in milliseconds of real time.
// Usage: kelva_frame_times GAME_FOLDER JOURNAL...
#include "actors/BookDescriptions.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "HeadlessGame.hpp"
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "Sound.hpp"
#include "world/LevelFile.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"
#include "world/SceneryTable.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
    // Must run before main() enters the game folder, as a relative name is completed with the
    // folder the process stands in at that moment. From /home/user, "a.jnl" becomes
    // "/home/user/a.jnl". If getcwd() fails, the name comes back unchanged.
    std::string absolute(const std::string& parName)
    {
        if (!parName.empty() && parName[0] == '/')
            return parName;
        char folder[4096];
        return getcwd(folder, sizeof(folder)) != NULL ? std::string(folder) + "/" + parName : parName;
    }

    // The count is what the level writer returns when it saves the scenery. The text it writes
    // goes to a stream that is thrown away, and the scenery dies on return, before the replay is
    // made.
    unsigned int countElements(const std::string& parLevel)
    {
        Scenery scenery;
        LevelFile::loadFromPath(parLevel.c_str(), scenery, false);
        std::ostringstream ignored;
        return scenery.saveWorldInFile(ignored, false);
    }
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: " << argv[0] << " GAME_FOLDER JOURNAL..." << std::endl;
        return 2;
    }
    // Completed before chdir(), or relative names would be looked up in the game folder.
    std::vector<std::string> journals;
    for (int i = 2; i < argc; i++)
        journals.push_back(absolute(argv[i]));
    if (chdir(argv[1]) != 0)
    {
        std::cerr << "cannot enter " << argv[1] << std::endl;
        return 2;
    }
    headlessgame::start(argv[0]);

    std::printf("| level | elements | frames | result | mean frame (ms) | worst frame (ms) |\n");
    std::printf("|---|---|---|---|---|---|\n");
    // Stays 0 only if every journal is read, starts and ends won. One failure sets it to 1 but
    // does not stop the remaining journals.
    int status = 0;
    for (const std::string& name : journals)
    {
        InputJournal journal;
        std::string error;
        if (!InputJournal::readFromFile(name, journal, error) || !Replay::checkLevel(journal, name, error))
        {
            std::cerr << error << std::endl;
            status = 1;
            continue;
        }
        // Done outside the timed loop, so this extra load does not weigh on the frame figures.
        const unsigned int elements = countElements(journal.levelPath);
        Replay run(journal);
        if (!run.start())
        {
            status = 1;
            continue;
        }
        double total = 0, worst = 0;
        long long frames = 0;
        // The end is tested after the frame is counted, so at least one frame is played and the
        // mean never divides by zero. Frames of 2, 4 and 9 ms give a mean of 5.000 and a worst of
        // 9.000.
        for (;;)
        {
            // The steady clock never goes backwards, even if the system time is set during a
            // replay.
            const auto begin = std::chrono::steady_clock::now();
            const bool isGoingOn = run.playFrame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            total += ms;
            worst = std::max(worst, ms);
            frames++;
            if (!isGoingOn)
                break;
        }
        // The + 8 leaves out the first eight characters of the result line, so that line must be
        // at least that long.
        std::printf("| %s | %u | %lld | %s | %.3f | %.3f |\n", journal.levelPath.c_str(), elements, frames,
                    run.getResultLine().c_str() + 8, total / frames, worst);
        if (run.getOutcome() != Replay::outcomeWon)
            status = 1;
    }
    freeAll();
    return status;
}
