// Cost of one heroine frame (her manage and draw) with the hair strand on and a block held, in a level of 100
// decor blocks and in one of 10 000: her collisions are a handful of spatial-table queries, so both should cost
// the same. Null graphics backend: drawing calls return at once.
#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "support/BenchmarkWorld.hpp"
#include "support/PlayerTestSupport.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryTable.hpp"
#include "world/ElementType.hpp"
#include "XML.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
    void setUpOnce()
    {
        static bool isReady = false;
        if (isReady)
            return;
        isReady = true;
        BenchmarkWorld world;
        world.name = "bench_player";
        world.pngFiles = {{"sun.png", 64, 64}, {"brick.png", 64, 32}};
        world.hasHeroinePictures = true;
        benchmarksupport::setUpOnce(world);
        settings = new XML();
        settings->setBoolValue("is_hair_rendering", true);
        settings->setBoolValue("is_showing_selection", true);
    }

    const Int2 heldBlockPosition(600, 200);

    // A floor of 20 bricks under her, a brick to hold, and the rest of the bricks in rows 100 pixels apart,
    // spread over 40 000 pixels to the left and right and below her, as a long level lays out its ground.
    Scenery* makeLevel(int parNbBlocks)
    {
        Scenery* scenery = new Scenery();
        for (int i = 0; i < 20; i++)
            scenery->createAndAddElement(typeNumber(ElementType::decor), 1, true, Int2(i * 64 + 32, 416), 0.f);
        scenery->createAndAddElement(typeNumber(ElementType::decor), 1, true, heldBlockPosition, 0.f);
        for (int i = 0; i < parNbBlocks - 21; i++)
            scenery->createAndAddElement(typeNumber(ElementType::decor), 1, true,
                                         Int2(-20000 + (i % 400) * 100, 800 + (i / 400) * 60), 0.f);
        return scenery;
    }
}

static void BM_HeroineFrameHoldingABlock(benchmark::State& state)
{
    setUpOnce();
    Scenery* scenery = makeLevel(static_cast<int>(state.range(0)));
    Player* heroine = playertest::addHeroine(*scenery, Int2(400, 338));
    heroine->fixMana(true, Player::MAX_MANA);
    playertest::frames(*scenery, 30);
    playertest::moveMouse(heldBlockPosition);
    playertest::pressMouseButton(0, true);
    playertest::frame(*scenery);
    if (heroine->getObjectHolded() == NULL)
    {
        state.SkipWithError("the heroine took nothing");
        return;
    }
    int step = 1;
    for (auto _ : state)
    {
        // The cursor swings by a pixel, so the block is carried every frame.
        step = -step;
        playertest::moveMouse(deviceManager->getMousePosition() + Int2(step, 0));
        Utils::advanceManualTimeByOneFrame();
        heroine->manage(*scenery);
        heroine->draw();
    }
    if (heroine->getObjectHolded() == NULL || scenery->getPlayer() != heroine)
        state.SkipWithError("the heroine let go or died during the run");
    state.counters["blocks"] = static_cast<double>(scenery->getSceneryTable().getNbElements());
    playertest::releaseAllInputs();
    delete scenery;
}
BENCHMARK(BM_HeroineFrameHoldingABlock)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
