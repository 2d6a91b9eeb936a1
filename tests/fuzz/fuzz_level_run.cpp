// A level the reader accepts is played: a few hundred frames on the manual clock with the heroine walking, jumping
// and carrying, then the world is torn down. Whatever the file holds, the frames and the teardown must neither
// crash nor hang (a teardown that searched lists per element once took minutes on a large level), and the
// teardown must leave no sprite or picture of the level behind.
#include "fuzz/FuzzWorld.hpp"
#include "GLManager.hpp"
#include "Utils.hpp"
#include "world/LevelFile.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <GL/freeglut.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace
{
    const int nbFrames = 300;

    // The input of one frame, from the frame number and a few bytes of the level, so each level gets its own.
    void playFrame(int parFrame, const uint8_t* parData, size_t parSize)
    {
        const uint8_t seed = parSize == 0 ? 0 : parData[(static_cast<size_t>(parFrame) * 7) % parSize];
        if (parFrame % 10 != 0)
            return;
        const int keys[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP};
        for (int i = 0; i < 3; i++)
        {
            if ((seed >> i) & 1)
                GLManager::onSpecialKeyDown(keys[i], 0, 0);
            else
                GLManager::onSpecialKeyUp(keys[i], 0, 0);
        }
        GLManager::onMousePassiveMotion(100 + (seed & 0x7F) * 6, 100 + (seed >> 1) * 4);
        GLManager::onMouseButton(GLUT_LEFT_BUTTON, (seed & 0x10) != 0 ? GLUT_DOWN : GLUT_UP, 100 + (seed & 0x7F) * 6,
                                 100 + (seed >> 1) * 4);
    }

    void releaseInputs()
    {
        for (const int key : {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP})
            GLManager::onSpecialKeyUp(key, 0, 0);
        GLManager::onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 0, 0);
        deviceManager->initKeysAsNotPressed();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool isReady = fuzzWorld::setUp();
    (void)isReady;
    // The quick refusal first: only accepted levels are worth the frames.
    try
    {
        Scenery scenery;
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        LevelFile::readLevel(in, static_cast<long long>(size), scenery, false);
    }
    catch (const fuzzWorld::LevelRefused&)
    {
        return 0;
    }
    fuzzWorld::writeScratchLevel(data, size);
    Utils::useManualTime(1000000000000LL, 10000);
    World* playing = NULL;
    try
    {
        playing = new World(fuzzWorld::scratchLevelPath().c_str(), false, false, false, false);
        for (int frame = 0; frame < nbFrames && playing != NULL; frame++)
        {
            playFrame(frame, data, size);
            Utils::advanceManualTimeByOneFrame();
            playing->manage();
            playing->draw();
            Autodestroyable::checkAndGetStatus(&playing);
        }
    }
    catch (const fuzzWorld::LevelRefused&)
    {
        // A check during play stopped the world, as the report would have stopped the game.
    }
    delete playing;
    fuzzWorld::checkNothingLeftBehind();
    releaseInputs();
    std::remove(fuzzWorld::scratchLevelPath().c_str());
    return 0;
}
