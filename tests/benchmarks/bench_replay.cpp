// How fast a journal replays: a minute of play (6000 frames of 10 ms, keys changing, the mouse sweeping the window)
// from loading the level to the last frame, on the null graphics backend, for levels of 30 blocks (the size of the
// shipped demo level), 300 and 3000. The aim: a minute of play in under half a second.
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Sha256.hpp"
#include "support/BenchmarkWorld.hpp"
#include "support/PlayerTestSupport.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "world/ElementType.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
    std::string levelName(int parNbBlocks)
    {
        return "bench" + std::to_string(parNbBlocks) + ".lvl";
    }

    // Ground of bricks, four rows deep, centred under the heroine.
    void writeLevel(int parNbBlocks)
    {
        Scenery scenery;
        for (int i = 0; i < parNbBlocks; i++)
            scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true,
                                        Int2((i / 4) * 60 - (parNbBlocks / 4) * 30 + 300, (i % 4) * 40 + 300), 0.f);
        scenery.createAndAddElement(typeNumber(ElementType::heroine), 0, true, Int2(300, 100), 0.f);
        LevelTrailer trailer = LevelTrailer::standard();
        std::ofstream out(levelName(parNbBlocks).c_str(), std::ios::binary);
        LevelFile::writeLevel(out, scenery, trailer, false);
    }

    void setUpOnce()
    {
        static bool isReady = false;
        if (isReady)
            return;
        isReady = true;
        BenchmarkWorld world;
        world.name = "bench_replay";
        world.pngFiles = benchmarksupport::worldPictures();
        world.hasHeroinePictures = true;
        benchmarksupport::setUpOnce(world);
        for (int nbBlocks : {30, 300, 3000})
            writeLevel(nbBlocks);
    }

    // A minute of play: direction keys changing every half second, jumps, the mouse sweeping the window.
    InputJournal minuteOfPlay(int parNbBlocks)
    {
        InputJournal journal;
        journal.levelPath = levelName(parNbBlocks);
        std::string problem;
        Sha256::hexDigestOfFile(journal.levelPath.c_str(), LevelLimits::maxFileBytes, journal.levelSha256, problem);
        journal.seed = 12345;
        journal.clock = 1000000000;
        JournalFrame frame;
        frame.period = 10000;
        for (int i = 0; i < 6000; i++)
        {
            const int phase = (i / 50) % 4;
            frame.input.keyRight = phase == 0 || phase == 1;
            frame.input.keyLeft = phase == 2;
            frame.input.keyUp = i % 120 < 10;
            frame.input.mouseX = (i * 3) % 1024;
            frame.input.mouseY = 200 + (i % 300);
            frame.input.mouseButtons[0] = i % 200 < 60;
            frame.keyEvents = i % 50 == 0 ? std::string(1, static_cast<char>(phase == 2 ? 29 : 28)) : std::string();
            journal.addFrame(frame);
        }
        return journal;
    }
}

static void BM_ReplayAMinuteOfPlay(benchmark::State& state)
{
    setUpOnce();
    const InputJournal journal = minuteOfPlay(static_cast<int>(state.range(0)));
    long long frames = 0;
    for (auto _ : state)
    {
        Replay run(journal);
        if (!run.start())
            std::abort();
        while (run.playFrame())
        {
        }
        frames += run.getFramesPlayed();
        delete world;
        world = NULL;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayAMinuteOfPlay)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

// Reading the journal's text (what --replay does before playing).
static void BM_ReadAMinuteOfJournal(benchmark::State& state)
{
    setUpOnce();
    const std::string text = minuteOfPlay(30).toText();
    for (auto _ : state)
    {
        InputJournal journal;
        std::string error;
        benchmark::DoNotOptimize(InputJournal::parse(text, "bench.journal", journal, error));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(text.size()));
}
BENCHMARK(BM_ReadAMinuteOfJournal)->Unit(benchmark::kMillisecond);
