// What the largest files the game accepts cost: the settings store's worst shapes at its size limit, a level at the
// element cap loaded, played a frame and left, and sprite removal (once a search per sprite, now constant). The
// peak resident memory of the process is shown beside each, as "peak_MiB".
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"
#include "support/BenchmarkWorld.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "world/ElementType.hpp"
#include "XML.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{
    const std::string& scratchFolder()
    {
        static std::string folder;
        if (folder.empty())
        {
            char pattern[] = "/tmp/kelva_bench_filesXXXXXX";
            if (mkdtemp(pattern) == NULL)
                std::abort();
            folder = pattern;
        }
        return folder;
    }

    void setUpOnce()
    {
        // Every picture a level of decor blocks and the world around it ask for, plain grey from memory.
        BenchmarkWorld world;
        world.name = "bench_files";
        world.memoryPictures = benchmarksupport::picturesOfSize(
            {"sun.png", "halo.png", "cloud.png", "water_surface1.png", "water_surface2.png", "fish.png",
             "star_small.png", "remaining_time_english.png", "youlost_english.png", "timelimitdeath_english.png",
             "brick.png", "small_brick.png", "grass.png", "player_collision.png", "mouse.png", "mouse2.png",
             "heart.png"},
            32, 32);
        benchmarksupport::setUpOnce(world);
    }

    double peakMebibytes()
    {
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_maxrss) / 1024.0;
    }

    void writeText(const std::string& parPath, const std::string& parText)
    {
        FILE* file = std::fopen(parPath.c_str(), "wb");
        if (file == NULL || std::fwrite(parText.data(), 1, parText.size(), file) != parText.size() ||
            std::fclose(file) != 0)
            std::abort();
    }
}

// 0: one element with as many attributes as the limit allows (the parser's duplicate check is quadratic);
// 1: as many tiny elements as the limit allows (memory per node).
static void BM_SettingsWorstShapeAtTheLimit(benchmark::State& state)
{
    std::string text;
    if (state.range(0) == 0)
    {
        text = "<root><string><k";
        for (int i = 0; text.size() + 40 < XML::settingsMaxBytes; i++)
            text += " a" + std::to_string(i) + "=''";
        text += "/></string></root>";
    }
    else
    {
        text = "<root><int>";
        while (text.size() + 40 < XML::settingsMaxBytes)
            text += "<a/>";
        text += "</int></root>";
    }
    const std::string path = scratchFolder() + "/config.xml";
    writeText(path, text);
    for (auto _ : state)
    {
        XML store;
        store.loadFile(path.c_str(), true);
        benchmark::DoNotOptimize(store.getItemsInt().size());
    }
    state.counters["peak_MiB"] = peakMebibytes();
}
BENCHMARK(BM_SettingsWorstShapeAtTheLimit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Sprites made, then removed in the order they were made (a level's elements go that way when it is left).
static void BM_RemoveEverySprite(benchmark::State& state)
{
    setUpOnce();
    SpriteManager* sprites = deviceManager->getSpriteManager();
    std::vector<Sprite*> made(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        for (Sprite*& sprite : made)
            sprite = sprites->createSprite("brick.png", 1, false);
        state.ResumeTiming();
        for (Sprite* sprite : made)
            sprites->removeSprite(sprite);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RemoveEverySprite)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A level file of N decor blocks: read, made into a world, one frame played, then left.
static void BM_LevelLoadedPlayedAndLeft(benchmark::State& state)
{
    setUpOnce();
    const std::string path = scratchFolder() + "/crowded.lvl";
    {
        // Written through a scenery so the file is exactly what the game writes.
        Scenery scenery;
        for (int i = 0; i < state.range(0); i++)
            scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true,
                                        Int2((i % 500) * 40, 200 + (i / 500) * 40), 0.f);
        const LevelTrailer trailer = LevelTrailer::standard();
        std::ostringstream out;
        LevelFile::writeLevel(out, scenery, trailer, false);
        writeText(path, out.str());
    }
    for (auto _ : state)
    {
        World* playing = new World(path.c_str(), false, false, false, false);
        Utils::advanceManualTimeByOneFrame();
        playing->manage();
        playing->draw();
        delete playing;
    }
    state.counters["peak_MiB"] = peakMebibytes();
}
BENCHMARK(BM_LevelLoadedPlayedAndLeft)
    ->Arg(10000)
    ->Arg(LevelLimits::maxElements)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
