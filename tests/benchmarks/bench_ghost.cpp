// What the ghost of the best run costs a frame, against a frame of the heaviest shipped level (9, Snowfields):
// the level's journal replayed headless as "kelva --replay" plays it, without the ghost and then with the ghost of
// its own run shown while the run is recorded as play records it; and the ghost's own work alone (recording the
// heroine's look, drawing the ghost with her hair) for one frame. The aim: the ghost under 2 % of a frame.
// Run from the build folder: tests/bench_ghost (it finds the game folder the build made).
#include "actors/Ghost.hpp"
#include "actors/GhostTrack.hpp"
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/GhostRace.hpp"
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "HeadlessGame.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace
{
    InputJournal journal;
    GhostTrack ownRun;

    const Player* heroine()
    {
        return world != NULL ? world->getScenery().getPlayer() : NULL;
    }

    int levelTime()
    {
        return static_cast<int>(Utils::getTime() - timeBeginningLevel);
    }

    // Plays the journal once; with the ghost, shows ownRun and records the heroine as live play does.
    long long replayOnce(bool parIsWithGhost, GhostTrack* outRecording)
    {
        Replay replay(journal);
        if (!replay.start())
            std::abort();
        if (parIsWithGhost)
            GhostRace::showTrack(*world, ownRun, true);
        long long frames = 0;
        for (bool isGoingOn = true; isGoingOn; frames++)
        {
            isGoingOn = replay.playFrame();
            const Player* player = heroine();
            if (outRecording != NULL && player != NULL)
                outRecording->add(GhostTrack::sample(*player, world->getScenery().getOriginPosition(), levelTime()));
        }
        GhostRace::clear();
        return frames;
    }

    void setUpOnce()
    {
        static bool isReady = false;
        if (isReady)
            return;
        isReady = true;
        if (chdir(KELVA_GAME_DIR) != 0)
            std::abort();
        headlessgame::start("bench_ghost");
        const std::string name = std::string(KELVA_SOURCE_DIR) + "/assets/levels/09-snowfields.journal";
        std::string error;
        if (!InputJournal::readFromFile(name, journal, error) || !Replay::checkLevel(journal, name, error))
        {
            std::cerr << error << std::endl;
            std::abort();
        }
        replayOnce(false, &ownRun);
    }
}

// One iteration is the whole level: the counter is the time of one frame.
static void BM_SnowfieldsFrame(benchmark::State& parState)
{
    setUpOnce();
    const bool isWithGhost = parState.range(0) != 0;
    long long frames = 0;
    for (auto _ : parState)
    {
        GhostTrack recording;
        frames += replayOnce(isWithGhost, isWithGhost ? &recording : NULL);
    }
    parState.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    parState.SetLabel(isWithGhost ? "with the ghost shown and the run recorded" : "without the ghost");
}
BENCHMARK(BM_SnowfieldsFrame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

// The ghost's own work in one frame of Snowfields: the heroine's look joins the run, the ghost is drawn.
static void BM_GhostWorkOfAFrame(benchmark::State& parState)
{
    setUpOnce();
    Replay replay(journal);
    if (!replay.start())
        std::abort();
    for (int i = 0; i < 300 && replay.playFrame(); i++)
    {
    }
    const Player* player = heroine();
    if (player == NULL)
        std::abort();
    Ghost ghost(ownRun, parState.range(0) != 0, timeBeginningLevel);
    GhostTrack recording;
    int time = 0;
    for (auto _ : parState)
    {
        const Int2 origin = world->getScenery().getOriginPosition();
        if (!recording.add(GhostTrack::sample(*player, origin, time)))
        {
            recording.clear();
            time = 0;
        }
        ghost.drawAt(origin, time);
        time = (time + 10) % (ownRun.getEndTime() + 1);
    }
    while (replay.playFrame())
    {
    }
    parState.SetLabel(parState.range(0) != 0 ? "with her hair" : "without hair");
}
BENCHMARK(BM_GhostWorkOfAFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond); // without / with her hair
