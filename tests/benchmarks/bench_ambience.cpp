// Cost of one frame of the sky and the sea (sun with rays and halos, three clouds, water with its surface tiles
// and fish), on the null graphics backend: the figures are the game's own work per frame, not the GPU's.
#include "ambience/Clouds.hpp"
#include "ambience/Sun.hpp"
#include "ambience/Underwater.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "support/BenchmarkWorld.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
    void setUpOnce()
    {
        BenchmarkWorld world;
        world.name = "bench_ambience";
        world.pngFiles = {{"sun.png", 256, 256},           {"halo.png", 256, 256},
                          {"cloud.png", 256, 128},         {"fish.png", 64, 32},
                          {"water_surface1.png", 128, 32}, {"water_surface2.png", 128, 32}};
        benchmarksupport::setUpOnce(world);
    }
}

// One frame of a level's sky and sea as the world draws them, the view scrolling a little each frame.
static void BM_SkyAndSeaFrame(benchmark::State& state)
{
    setUpOnce();
    Sun sun;
    Clouds clouds(-500);
    Underwater water;
    int originX = 0;
    for (auto _ : state)
    {
        Utils::advanceManualTimeByOneFrame();
        sun.scrolling = Int2(-1, 0);
        sun.draw(true);
        clouds.draw();
        originX--;
        water.draw(Int2(originX, 500), false);
        benchmark::DoNotOptimize(water.getNbSurfaceTilesDrawnLastTime());
    }
}
BENCHMARK(BM_SkyAndSeaFrame)->Unit(benchmark::kMicrosecond);
