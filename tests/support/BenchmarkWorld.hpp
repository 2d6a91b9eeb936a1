// The set-up every game benchmark shares, done once per run: a scratch folder of its own as the working directory
// (with the pictures it asks for written there as plain PNG files), or pictures held in memory only; the manual
// clock; the null graphics backend; and the global device manager with its unseen 1024x768 window.
#ifndef TESTS_SUPPORT_BENCHMARK_WORLD_HPP
#define TESTS_SUPPORT_BENCHMARK_WORLD_HPP

#include <vector>

struct BenchmarkPicture
{
    const char* name;
    int width;
    int height;
};

struct BenchmarkWorld
{
    // The program's name; the scratch folder is /tmp/kelva_<name>XXXXXX.
    const char* name = "bench";
    // Written as plain grey PNG files in a fresh scratch folder, which becomes the working directory.
    std::vector<BenchmarkPicture> pngFiles;
    // Registered with the picture loader from memory (plain grey): no folder, no file.
    std::vector<BenchmarkPicture> memoryPictures;
    // The heroine's body, head, cursor and counters, written in the scratch folder.
    bool hasHeroinePictures = false;
    // The manual clock: where it starts and how far each frame moves it (microseconds).
    long long startMicroseconds = 1000000000000LL;
    long long framePeriodMicroseconds = 10000;
};

namespace benchmarksupport
{
    // The first call sets parWorld up and makes the global deviceManager; later calls do nothing. Anything that
    // fails (no scratch folder, a picture that cannot be written) aborts the run.
    void setUpOnce(const BenchmarkWorld& parWorld);

    // The same pictures, each of one size.
    std::vector<BenchmarkPicture> picturesOfSize(const std::vector<const char*>& parNames, int parWidth, int parHeight);

    // The pictures of the world around a level (sky, water, counters, messages) and the heroine's collision body,
    // 64 x 64 each.
    std::vector<BenchmarkPicture> worldPictures();
}

#endif
