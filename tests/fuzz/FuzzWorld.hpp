// Shared set-up of the level fuzz targets: every element picture served from memory (no folder, no change of
// working directory, so the corpus and crash paths stay the fuzzer's own), the null graphics backend, a device
// manager, and refusals thrown back to the target instead of ending the fuzzer.
#ifndef TESTS_FUZZ_FUZZWORLD_HPP
#define TESTS_FUZZ_FUZZWORLD_HPP

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"
#include "SpriteManager.hpp"
#include "support/LevelPictures.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzWorld
{
    struct LevelRefused
    {
    };

    inline void throwOnReport(const std::string&)
    {
        throw LevelRefused();
    }

    // The sprite manager frees a picture with its last sprite: without these, every input would decode every
    // picture again, the bulk of a small level's time. One sprite per picture for the process keeps them all.
    inline void keepPicturesLoaded()
    {
        for (const char* name : levelpictures::names)
            deviceManager->getSpriteManager()->createSprite(name, 1, false); // 1: top-left hot spot
    }

    // What the sprite manager holds between inputs, taken once set up: the kept pictures, nothing of any level.
    struct Held
    {
        std::size_t nbSprites;
        std::size_t nbPictures;
    };

    inline Held& heldBetweenInputs()
    {
        static Held held = {0, 0};
        return held;
    }

    // A level torn down must leave no sprite and no picture behind (a leak the sanitizer would not see: the
    // manager still points at them).
    inline void checkNothingLeftBehind()
    {
        const SpriteManager* sprites = deviceManager->getSpriteManager();
        const Held& held = heldBetweenInputs();
        if (sprites->getNbSprites() != held.nbSprites || sprites->getNbImagesLoaded() != held.nbPictures)
        {
            std::fprintf(stderr, "after the level: %zu sprites and %zu pictures instead of %zu and %zu\n",
                         sprites->getNbSprites(), sprites->getNbImagesLoaded(), held.nbSprites, held.nbPictures);
            std::abort();
        }
    }

    // Once per process.
    inline bool setUp()
    {
        // At the game's own sizes: smaller pictures would multiply the tiles of the water and the sky, and the
        // frames would spend their time drawing those instead of playing the level.
        for (const char* name : levelpictures::names)
        {
            int width = 0;
            int height = 0;
            levelpictures::sizeOf(name, width, height);
            ImageLoader::registerMemoryPicture(
                name, width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4, 200));
        }
        Errors::setQuitHook(throwOnReport);
        GLManager::useNullBackend(true);
        static char programName[] = "fuzz_level";
        static char* argv[] = {programName, NULL};
        deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
        keepPicturesLoaded();
        heldBetweenInputs().nbSprites = deviceManager->getSpriteManager()->getNbSprites();
        heldBetweenInputs().nbPictures = deviceManager->getSpriteManager()->getNbImagesLoaded();
        return true;
    }

    // A scratch file of this process in the system's temporary folder, for code that reads levels by name.
    inline const std::string& scratchLevelPath()
    {
        static const std::string path = "/tmp/kelva_fuzz_level_" + std::to_string(::getpid()) + ".lvl";
        return path;
    }

    inline void writeScratchLevel(const void* parData, std::size_t parSize)
    {
        FILE* file = std::fopen(scratchLevelPath().c_str(), "wb");
        if (file == NULL || std::fwrite(parData, 1, parSize, file) != parSize || std::fclose(file) != 0)
            std::abort(); // the fuzzer itself cannot work without its scratch file
    }
}

#endif
