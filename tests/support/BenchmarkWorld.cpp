/*
 * Builds the surroundings of a benchmark in a fixed order: pictures first, on disk or in memory,
 * then the manual clock and the null backend, and last the global device manager, which thus
 * starts with all of them in place. The list helpers only fill in picture descriptions for the
 * caller to put in its world.
 */
#include "support/BenchmarkWorld.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"
#include "support/PlayerTestSupport.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"

#include <cstdlib>
#include <string>
#include <unistd.h>

void benchmarksupport::setUpOnce(const BenchmarkWorld& parWorld)
{
    static bool isReady = false;
    // The flag takes no account of parWorld: the first world given holds for the whole process,
    // even if a later call passes another.
    if (isReady)
        return;
    isReady = true;
    if (!parWorld.pngFiles.empty() || parWorld.hasHeroinePictures)
    {
        std::string pattern = std::string("/tmp/kelva_") + parWorld.name + "XXXXXX";
        // mkdtemp writes the final name over the X's, hence the writable string. Once inside the
        // folder, the bare picture names below land in it.
        if (mkdtemp(&pattern[0]) == NULL || chdir(pattern.c_str()) != 0)
            std::abort();
        for (const BenchmarkPicture& picture : parWorld.pngFiles)
            if (!testpictures::writePlainPng(picture.name, picture.width, picture.height))
                std::abort();
        if (parWorld.hasHeroinePictures)
            playertest::writeHeroinePictures(".");
    }
    for (const BenchmarkPicture& picture : parWorld.memoryPictures)
        ImageLoader::registerMemoryPicture(
            picture.name, picture.width, picture.height,
            std::vector<unsigned char>(static_cast<std::size_t>(picture.width) * picture.height * 4,
                                       testpictures::plainGrey));
    Utils::useManualTime(parWorld.startMicroseconds, parWorld.framePeriodMicroseconds);
    GLManager::useNullBackend(true);
    // The window system keeps the program's name: it must outlive the device manager.
    static std::string programName;
    programName = parWorld.name;
    // Set after the name is assigned, since assigning can move the characters. The closing NULL is
    // not part of the count of 1, as with main's arguments.
    static char* argv[] = {&programName[0], NULL};
    deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
}

// Only the name pointers are kept, so the names must outlive the returned list; string literals
// do.
std::vector<BenchmarkPicture> benchmarksupport::picturesOfSize(const std::vector<const char*>& parNames, int parWidth,
                                                              int parHeight)
{
    std::vector<BenchmarkPicture> pictures;
    for (const char* name : parNames)
        pictures.push_back({name, parWidth, parHeight});
    return pictures;
}

std::vector<BenchmarkPicture> benchmarksupport::worldPictures()
{
    return picturesOfSize({"sun.png", "cloud.png", "water_surface1.png", "water_surface2.png", "halo.png", "fish.png",
                           "star_small.png", "remaining_time_english.png", "youlost_english.png",
                           "timelimitdeath_english.png", "brick.png", "player_collision.png"},
                          64, 64);
}
