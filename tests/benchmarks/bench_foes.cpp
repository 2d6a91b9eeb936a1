// Cost of a whole frame (manage, then draw on the null graphics backend) of a wide level with the heroine on a long
// floor, with 200 ground enemies and 50 flyers throwing stones at her, against the same level without them.
#include "actors/FlyingEnemy.hpp"
#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "support/BenchmarkWorld.hpp"
#include "support/PlayerTestSupport.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
    // The shipped sizes, so that boxes and collisions cost what they cost in the game.
    const std::vector<BenchmarkPicture> pictures = {
        {"sun.png", 64, 64},          {"grass.png", 64, 64},         {"grass_top.png", 64, 64},
        {"grass_top2.png", 64, 64},   {"enemy1.png", 128, 256},      {"enemy1_dead1.png", 128, 256},
        {"enemy1_dead2.png", 128, 256}, {"enemy1_dead3.png", 128, 256}, {"enemy1_walk1.png", 128, 256},
        {"enemy1_walk2.png", 128, 256}, {"weapon_enemy1.png", 64, 256}, {"circle.png", 128, 128},
        {"flying_enemy1.png", 128, 128}, {"flying_enemy2.png", 128, 128}, {"flying_enemy3.png", 128, 128},
        {"flying_enemy4.png", 128, 128}, {"arrow.png", 64, 32},       {"stone.png", 32, 32},
        {"stone_exploding1.png", 64, 64}, {"stone_exploding2.png", 64, 64}};

    void setUpOnce()
    {
        BenchmarkWorld world;
        world.name = "bench_foes";
        world.pngFiles = pictures;
        world.hasHeroinePictures = true;
        world.framePeriodMicroseconds = 16667;
        benchmarksupport::setUpOnce(world);
    }

    const int floorTop = 600;
    const int floorHalfWidth = 6400; // pixels either side of the heroine: 200 blocks
    const int nbEnemies = 200;
    const int nbFlyers = 50;
    const int warmUpFrames = 600; // ten seconds: stones are in flight everywhere by then

    // She must outlive every stone and weapon of the run: her life is brought back before each frame (to a few
    // hearts only, since each one is drawn).
    const int heroineLife = 20;

    void frame(Scenery& parScenery, Player& parHeroine)
    {
        parHeroine.modifyLife(heroineLife - parHeroine.getLife());
        Utils::advanceManualTimeByOneFrame();
        parScenery.manage();
        parScenery.draw(NULL);
    }
}

// Argument: 1 with the foes, 0 without them.
static void BM_FoesFrame(benchmark::State& state)
{
    setUpOnce();
    const bool hasFoes = state.range(0) != 0;
    Scenery scenery;
    playertest::addFloor(scenery, 512 - floorHalfWidth, 512 + floorHalfWidth, floorTop);
    Player* heroine = playertest::addHeroine(scenery, Int2(480, floorTop - 61));
    if (hasFoes)
    {
        for (int i = 0; i < nbEnemies; i++)
            scenery.createAndAddElement(typeNumber(ElementType::walker), 0, true,
                                        Int2(512 - floorHalfWidth + 64 * i, floorTop - 300), 0.f);
        for (int i = 0; i < nbFlyers; i++)
            scenery.createAndAddElement(typeNumber(ElementType::flyer), 0, true,
                                        Int2(512 - floorHalfWidth / 2 + 128 * i, -200 - 40 * (i % 5)), 0.f);
    }
    for (int i = 0; i < warmUpFrames; i++)
        frame(scenery, *heroine);
    for (auto _ : state)
        frame(scenery, *heroine);
    long stones = 0;
    for (Element* element : scenery.getSceneryBasic().getElements())
        if (element != NULL && element->getIdType() == typeNumber(ElementType::flyer))
            stones += static_cast<long>(static_cast<FlyingEnemy*>(element)->getProjectiles().size());
    state.counters["stones_in_flight"] = static_cast<double>(stones);
}
BENCHMARK(BM_FoesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
