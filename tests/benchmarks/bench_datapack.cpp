// Start-up and loader cost of the data pack: opening and indexing a pack shaped like the game's (200 pictures and
// sounds of a few KB to 100 KB), and looking entries up by name.
#include "DataPack.hpp"

#include "support/FileTestSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
    const int entryCount = 200;

    // The pack is built once for the whole run, in a scratch directory removed at exit.
    class SamplePack
    {
    public:
        SamplePack()
        {
            unsigned int seed = 12345; // fixed, so every run measures the same pack
            for (int i = 0; i < entryCount; i++)
            {
                seed = seed * 1103515245u + 12345u;
                const size_t size = 2048 + (seed >> 8) % (100 * 1024 - 2048); // bytes
                const std::string name = "picture" + std::to_string(i) + (i % 5 == 0 ? ".wav" : ".png");
                writeBytes(directory.file(name), std::string(size, static_cast<char>('a' + i % 26)));
                names.push_back(name);
                totalBytes += size;
            }
            const ScopedWorkingDirectory inside(directory.getPath());
            DataPack::saveFilesInDataPack(names, "datapack.bin", false);
        }

        std::string path() const { return directory.file("datapack.bin"); }

        TemporaryDirectory directory;
        std::vector<std::string> names;
        size_t totalBytes = 0;
    };

    const SamplePack& samplePack()
    {
        static const SamplePack pack;
        return pack;
    }
}

static void BM_OpenAndIndex(benchmark::State& state)
{
    const std::string path = samplePack().path();
    for (auto _ : state)
    {
        DataPack pack(path.c_str(), false);
        benchmark::DoNotOptimize(&pack);
    }
    state.counters["entries"] = entryCount;
    state.counters["packMiB"] = static_cast<double>(samplePack().totalBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenAndIndex)->Unit(benchmark::kMicrosecond);

static void BM_Lookup200(benchmark::State& state)
{
    DataPack pack(samplePack().path().c_str(), false);
    const std::vector<std::string>& names = samplePack().names;
    for (auto _ : state)
    {
        for (const std::string& name : names)
        {
            unsigned int size = 0;
            FILE* file = pack.getFileDescriptor(name.c_str(), size, false);
            benchmark::DoNotOptimize(file);
            benchmark::DoNotOptimize(size);
        }
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}
BENCHMARK(BM_Lookup200)->Unit(benchmark::kMicrosecond);

// What the image and sound loaders do after a lookup: read the whole entry from the pack's file.
static void BM_LookupAndRead200(benchmark::State& state)
{
    DataPack pack(samplePack().path().c_str(), false);
    const std::vector<std::string>& names = samplePack().names;
    std::vector<char> buffer(100 * 1024);
    for (auto _ : state)
    {
        for (const std::string& name : names)
        {
            unsigned int size = 0;
            FILE* file = pack.getFileDescriptor(name.c_str(), size, false);
            benchmark::DoNotOptimize(std::fread(buffer.data(), 1, size, file));
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(samplePack().totalBytes));
}
BENCHMARK(BM_LookupAndRead200)->Unit(benchmark::kMillisecond);
