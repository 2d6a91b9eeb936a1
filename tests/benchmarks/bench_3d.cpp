// Cost of the 3D look on the game's side, on the null graphics backend (no window: the figures are the geometry
// built and handed over per frame, not the renderer's filling): a screenful of 300 blocks drawn flat, as lit
// boxes, as faces and as cylinders, and one box's five faces alone. The renderer's share is measured in the game
// with KELVA_FPS=unpaced (README).
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"
#include "Scene3D.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "support/BenchmarkWorld.hpp"
#include "Utils.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
    // Times four ways of drawing the same grid of sprites, plus the building of one box's faces
    // without any drawing. The four screen benchmarks differ only in the Look they pass to
    // drawScreen, which gets its sprites from blocks, which in turn gets the graphics set up
    // through device. Both keep their result in statics, so the work is done once, before any
    // timed loop, and shared by later runs.
    const int nbBlocks = 300;

    DeviceManager* device()
    {
        static bool isReady = false;
        if (!isReady)
        {
            isReady = true;
            BenchmarkWorld world;
            world.name = "bench_3d";
            world.memoryPictures = {{"bench_brick.png", 64, 64}};
            world.startMicroseconds = 1000000;
            benchmarksupport::setUpOnce(world);
            deviceManager->getScene3D()->updateFromWindowSize();
        }
        return deviceManager;
    }

    std::vector<Sprite*>& blocks()
    {
        // Filled on the first call only: the library may call a benchmark function several times,
        // and each call must draw the same 300 sprites.
        static std::vector<Sprite*> sprites;
        if (sprites.empty())
            for (int i = 0; i < nbBlocks; i++)
            {
                Sprite* sprite = device()->getSpriteManager()->createSprite("bench_brick.png", 2, false);
                // Twenty columns by fifteen rows, 52 apart. Block 47 is in column 7, row 2, so it
                // goes to (364, 104), and its angle is 47 % 7 = 5 steps of ten, 50 degrees.
                sprite->setPosition((i % 20) * 52, (i / 20) * 52);
                sprite->setRotationAngle(static_cast<float>(i % 7) * 10.0f);
                sprites.push_back(sprite);
            }
        return sprites;
    }

    enum class Look
    {
        flat,
        box,
        face,
        cylinder
    };

    void drawScreen(benchmark::State& state, Look look)
    {
        std::vector<Sprite*>& sprites = blocks();
        Scene3D* scene = device()->getScene3D();
        scene->setLightEnable(true);
        for (auto _ : state)
        {
            GLManager::clearRecordedFrame();
            // The flat look stays in 2D mode. The switch back after the sprites gives the next
            // pass, or the next benchmark, the same starting mode; both switches are inside the
            // timed loop and count in the figures.
            if (look != Look::flat)
                scene->set3DMode();
            for (Sprite* sprite : sprites)
                switch (look)
                {
                case Look::flat: sprite->draw(); break;
                case Look::box: sprite->drawAsCubeIn3DWorld(sprite, sprite, 100); break;
                case Look::face: sprite->drawAsFaceIn3DWorld(); break;
                case Look::cylinder: sprite->drawAsCylinderIn3DWorld(10); break;
                }
            device()->set2DMode();
            benchmark::ClobberMemory();
        }
        // Counts blocks rather than screens, so the rate reads as blocks per second.
        state.SetItemsProcessed(state.iterations() * nbBlocks);
    }

    void BM_ScreenOfBlocksFlat(benchmark::State& state) { drawScreen(state, Look::flat); }
    void BM_ScreenOfBlocksAsLitBoxes(benchmark::State& state) { drawScreen(state, Look::box); }
    void BM_ScreenOfBlocksAsFaces(benchmark::State& state) { drawScreen(state, Look::face); }
    void BM_ScreenOfBlocksAsCylinders(benchmark::State& state) { drawScreen(state, Look::cylinder); }

    void BM_BoxFiveFaces(benchmark::State& state)
    {
        // Corners of an upright box 64 wide and 32 high; built outside the loop, so only the
        // making of the faces is timed.
        const AdvancedBox box(Int2(164, 132), Int2(100, 132), Int2(100, 100), Int2(164, 100));
        Quad3D faces[5];
        for (auto _ : state)
        {
            Scene3D::makeCube5Faces(1, 2, 3, box, 100, faces);
            benchmark::DoNotOptimize(faces);
        }
    }
}

BENCHMARK(BM_ScreenOfBlocksFlat);
BENCHMARK(BM_ScreenOfBlocksAsLitBoxes);
BENCHMARK(BM_ScreenOfBlocksAsFaces);
BENCHMARK(BM_ScreenOfBlocksAsCylinders);
BENCHMARK(BM_BoxFiveFaces);
