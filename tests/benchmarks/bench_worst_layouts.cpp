// One whole world frame (manage and draw, null graphics backend) of a level at the element cap, laid out as badly as
// a hostile file can: everything heaped on one spot, on the heroine, beside her in the same square, a heap of foes,
// foes beside a heap of walls. No frame may take over 100 ms; the figures are per frame.
// Run: build/tests/bench_worst_layouts (figures: the CPU column, the wall clock counts the other programs too)
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"
#include "support/BenchmarkWorld.hpp"
#include "support/LevelPictures.hpp"
#include "Utils.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "world/ElementType.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{
    void setUpOnce()
    {
        BenchmarkWorld world;
        world.name = "bench_worst_layouts";
        for (const char* name : levelpictures::names)
        {
            int width = 0;
            int height = 0;
            levelpictures::sizeOf(name, width, height);
            world.memoryPictures.push_back({name, width, height});
        }
        benchmarksupport::setUpOnce(world);
    }

    // Where the heroine stands (screen pixels, the origin at (256, 600)).
    const Int2 heroine(300, 300);

    struct Layout
    {
        const char* name;
        ElementType type;           // what is heaped
        unsigned int subType;
        Int2 spot;                  // where, on screen
        unsigned int wallsBeside;   // that many of them bricks beside the heap, in the same square
    };

    const Layout layouts[] = {
        {"bricks heaped on the heroine", ElementType::decor, 1, heroine + Int2(0, 10), 0},
        {"bricks heaped beside the heroine, same square", ElementType::decor, 1, heroine + Int2(100, -20), 0},
        {"walking foes heaped on the heroine", ElementType::walker, 0, heroine, 0},
        {"flying foes heaped on the heroine", ElementType::flyer, 0, heroine, 0},
        {"stars heaped on the heroine", ElementType::star, 0, heroine, 0},
        {"potions heaped on the heroine", ElementType::potion, 0, heroine, 0},
        {"walking foes beside a heap of bricks, same square", ElementType::walker, 0, heroine + Int2(-30, -20),
         LevelLimits::maxElements / 2},
    };

    World* makeWorld(const Layout& parLayout)
    {
        World* world = new World(NULL, false, false, false, false);
        Scenery& scenery = world->getScenery();
        const unsigned int nbHeaped = LevelLimits::maxElements - 1 - parLayout.wallsBeside;
        for (unsigned int i = 0; i < parLayout.wallsBeside; i++)
            scenery.createAndAddElement(typeNumber(ElementType::decor), 1, true, heroine + Int2(-100, -20), 0.f);
        for (unsigned int i = 0; i < nbHeaped; i++)
            scenery.createAndAddElement(typeNumber(parLayout.type), parLayout.subType, true, parLayout.spot, 0.f);
        scenery.createAndAddElement(typeNumber(ElementType::heroine), 0, true, heroine, 0.f);
        world->manage();
        world->draw();
        return world;
    }
}

static void BM_FrameAtTheElementCap(benchmark::State& state)
{
    setUpOnce();
    const Layout& layout = layouts[state.range(0)];
    state.SetLabel(layout.name);
    World* world = makeWorld(layout);
    long nbRestarts = 0;
    for (auto _ : state)
    {
        Utils::advanceManualTimeByOneFrame();
        world->manage();
        world->draw();
        // A level that ends (heroine gone, stars taken) is torn down in its last frame, as in the game; the next
        // one is made unmeasured.
        Autodestroyable::checkAndGetStatus(&world);
        if (world == NULL)
        {
            state.PauseTiming();
            world = makeWorld(layout);
            nbRestarts++;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(nbRestarts);
    delete world;
}
BENCHMARK(BM_FrameAtTheElementCap)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(20);
