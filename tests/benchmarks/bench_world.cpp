// Cost of loading a wide level and of one world frame, on the null graphics backend (no window: drawing calls
// return at once, so the draw figures are the game's own walk over the elements, not the GPU's work).
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "support/BenchmarkWorld.hpp"
#include "support/PlayerTestSupport.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/ElementsMaker.hpp"
#include "world/LevelFile.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryTable.hpp"
#include "world/World.hpp"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    void setUpOnce()
    {
        // The world around the level; the heroine's body, head, cursor and counters.
        BenchmarkWorld world;
        world.name = "bench_world";
        world.pngFiles = benchmarksupport::worldPictures();
        world.hasHeroinePictures = true;
        benchmarksupport::setUpOnce(world);
    }

    // Bricks (decor type 1, subtype 1) in rows 60 pixels apart, from left to right over a level about
    // parNbBlocks * 60 / 4 pixels wide, as a level designer lays out the ground.
    std::vector<Int2> wideLevelPositions(int parNbBlocks)
    {
        std::vector<Int2> positions;
        for (int i = 0; i < parNbBlocks; i++)
            positions.push_back(Int2((i / 4) * 60 - parNbBlocks * 15 / 2, (i % 4) * 40 - 200));
        return positions;
    }

    std::string wideLevelFile(int parNbBlocks)
    {
        Scenery scenery;
        std::vector<Int2> positions = wideLevelPositions(parNbBlocks);
        // Written through a scenery so the file is exactly what the game writes.
        for (const Int2& position : positions)
            scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true, position, 0.f);
        LevelTrailer trailer = {0, -1, false, 100, true};
        std::ostringstream out;
        LevelFile::writeLevel(out, scenery, trailer, false);
        return out.str();
    }
}

// Loading as the game does now: every entry read, the table sized once, then the elements filed.
static void BM_LoadWideLevel(benchmark::State& state)
{
    setUpOnce();
    const std::string file = wideLevelFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Scenery scenery;
        std::istringstream in(file);
        LevelFile::readLevel(in, static_cast<long long>(file.size()), scenery, false);
        benchmark::DoNotOptimize(scenery.getSceneryTable().getNbElements());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadWideLevel)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// Saving a loaded level: the table's elements are written in the order they were made.
static void BM_SaveWideLevel(benchmark::State& state)
{
    setUpOnce();
    const std::string file = wideLevelFile(static_cast<int>(state.range(0)));
    Scenery scenery;
    std::istringstream in(file);
    const LevelTrailer trailer = LevelFile::readLevel(in, static_cast<long long>(file.size()), scenery, false);
    for (auto _ : state)
    {
        std::ostringstream out;
        LevelFile::writeLevel(out, scenery, trailer, false);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveWideLevel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

// The table's list of elements is rebuilt (and ordered) whenever an element has left it, at most once a frame.
static void BM_TableReorderAfterARemoval(benchmark::State& state)
{
    setUpOnce();
    Scenery scenery;
    for (const Int2& position : wideLevelPositions(static_cast<int>(state.range(0))))
        scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true, position, 0.f);
    Element* moving = scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true, Int2(0, 0), 0.f);
    for (auto _ : state)
    {
        scenery.removeElementAndReturnFalseIfNotInScenery(moving, false);
        scenery.addExistingElement(moving, true);
        benchmark::DoNotOptimize(scenery.getSceneryTable().getNbElements());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TableReorderAfterARemoval)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

// The former loading: each element filed as it is read, so each one lying further right regenerates the grid
// with every element before it (kept here to show the difference).
static void BM_LoadWideLevelOneByOne(benchmark::State& state)
{
    setUpOnce();
    const std::vector<Int2> positions = wideLevelPositions(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Scenery scenery;
        for (const Int2& position : positions)
            scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true, position, 0.f);
        benchmark::DoNotOptimize(scenery.getSceneryTable().getNbRegenerations());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadWideLevelOneByOne)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

namespace
{
    World* makeWorld(int parNbBlocks)
    {
        World* world = new World(NULL, false, false, false, false);
        for (const Int2& position : wideLevelPositions(parNbBlocks))
            world->getScenery().createAndAddElement(typeNumber(ElementType::decor), 1, true, position + Int2(256, 600),
                                                    0.f);
        world->getScenery().createAndAddElement(typeNumber(ElementType::heroine), 0, true, Int2(300, 300), 0.f);
        return world;
    }
}

static void BM_WorldManage(benchmark::State& state)
{
    setUpOnce();
    World* world = makeWorld(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Utils::advanceManualTimeByOneFrame();
        world->manage();
    }
    delete world;
}
BENCHMARK(BM_WorldManage)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_WorldDraw(benchmark::State& state)
{
    setUpOnce();
    World* world = makeWorld(static_cast<int>(state.range(0)));
    world->manage();
    for (auto _ : state)
        world->draw();
    delete world;
}
BENCHMARK(BM_WorldDraw)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
