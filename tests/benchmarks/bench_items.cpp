// Cost of the items' share of a frame on the null graphics backend: the hair strand's relaxation at a fast and a slow
// frame rate, and a level's potions each asking whether the heroine touches them (the spatial table manages every
// nearly static element in every frame), with 100 and 10 000 potions.
#include "actors/PlayerHair.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "support/BenchmarkWorld.hpp"
#include "support/PlayerTestSupport.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/ElementType.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
    void setUpOnce()
    {
        // The scenery's origin marker, the potions and the floor.
        BenchmarkWorld world;
        world.name = "bench_items";
        world.pngFiles = benchmarksupport::picturesOfSize(
            {"sun.png", "mana_potion1.png", "mana_potion2.png", "mana_potion3.png", "brick.png"}, 64, 64);
        world.hasHeroinePictures = true;
        world.framePeriodMicroseconds = 16667;
        benchmarksupport::setUpOnce(world);
    }
}

// One frame of the strand following a moving cursor; the argument is the frame period in microseconds.
static void BM_HairFrame(benchmark::State& state)
{
    setUpOnce();
    Utils::setManualFramePeriod(state.range(0));
    PlayerHair hair(Int2(300, 300));
    int cursorX = 0;
    for (auto _ : state)
    {
        cursorX = (cursorX + 37) % 800;
        hair.calculate(Int2(300, 300), Int2(100 + cursorX, 200));
        benchmark::DoNotOptimize(hair.getParticle(PlayerHair::NB_PARTICLES - 1).getPosition());
    }
    Utils::setManualFramePeriod(16667);
}
BENCHMARK(BM_HairFrame)->Arg(16667)->Arg(200000);

// The scenery's manage with the heroine and parNbPotions potions in rows far from her, none drunk.
static void BM_PotionsFrame(benchmark::State& state)
{
    setUpOnce();
    const int nbPotions = static_cast<int>(state.range(0));
    Scenery scenery;
    playertest::addFloor(scenery, 0, 1024, 600);
    playertest::addHeroine(scenery, Int2(500, 500));
    for (int i = 0; i < nbPotions; i++)
        scenery.createAndAddElement(typeNumber(ElementType::potion), 0, true,
                                    Int2(2000 + (i % 100) * 80, -2000 + (i / 100) * 80), 0.f);
    for (auto _ : state)
    {
        Utils::advanceManualTimeByOneFrame();
        scenery.manage();
    }
    state.SetItemsProcessed(state.iterations() * nbPotions);
}
BENCHMARK(BM_PotionsFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
