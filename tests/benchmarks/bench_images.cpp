// Figures for picture loading: opening and indexing a data pack of 200 entries, decoding a 256x256 RGBA PNG out
// of it, and the power-of-two stretch. The null backend is on, so no texture upload is counted.
#include "DataPack.hpp"
#include "GLManager.hpp"
#include "ImageLoader.hpp"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{
    // This counts the picture too: 199 filler files are written and the PNG makes the 200th.
    const int entryCount = 200;
    const int pictureSide = 256; // pixels

    // The pack is built once per run, in a temporary folder removed at exit.
    class PackOnDisk
    {
    public:
        PackOnDisk()
        {
            // mkdtemp writes the chosen name over the X's, so this must be a writable array and
            // not a pointer to a literal.
            char pattern[] = "/tmp/kelva_bench_images_XXXXXX";
            if (mkdtemp(pattern) == NULL)
                std::abort();
            dir = pattern;
            packPath = dir + "/datapack.bin";
            pictureName = dir + "/picture.png";

            // The fixed seed gives the same sizes and bytes in every run, so figures can be
            // compared; writePicture draws on from the same generator, so a change to the loop
            // below changes the picture's noise as well.
            std::mt19937 random(1234);
            std::vector<std::string> names;
            for (int i = 0; i < entryCount - 1; i++)
            {
                names.push_back(dir + "/entry_" + std::to_string(i) + ".bin");
                // Sizes run from 1024 to 9215 bytes.
                std::vector<unsigned char> bytes(1024 + random() % 8192);
                for (unsigned char& byte : bytes)
                    byte = static_cast<unsigned char>(random());
                FILE* file = std::fopen(names.back().c_str(), "wb");
                std::fwrite(bytes.data(), 1, bytes.size(), file);
                std::fclose(file);
            }
            writePicture(random);
            // The picture goes in at index 100 of the 199 names, so it is neither the first nor
            // the last entry. Its full path is the name decodePngFromPack asks for later.
            names.insert(names.begin() + entryCount / 2, pictureName);
            DataPack::saveFilesInDataPack(names, packPath.c_str(), false);
        }
        ~PackOnDisk() { std::filesystem::remove_all(dir); }

        std::string dir;
        std::string packPath;
        std::string pictureName;

    private:
        // Smooth gradients with a little noise, about as compressible as drawn game art.
        void writePicture(std::mt19937& parRandom)
        {
            // Four bytes a pixel, row after row with no padding. Red wraps past 255 (x = 255 with
            // noise 7 gives 6), while alpha peaks at 255 * 255 >> 8 = 254.
            std::vector<unsigned char> pixels;
            for (int y = 0; y < pictureSide; y++)
                for (int x = 0; x < pictureSide; x++)
                    pixels.insert(pixels.end(), {static_cast<unsigned char>(x + parRandom() % 8),
                                                 static_cast<unsigned char>(y), static_cast<unsigned char>(x ^ y),
                                                 static_cast<unsigned char>((x * y) >> 8)});
            png_image image = {};
            image.version = PNG_IMAGE_VERSION;
            image.width = pictureSide;
            image.height = pictureSide;
            image.format = PNG_FORMAT_RGBA;
            // The row stride of 0 tells libpng that the rows are tightly packed, as the loop above
            // lays them out.
            if (!png_image_write_to_file(&image, pictureName.c_str(), 0, pixels.data(), 0, NULL))
                std::abort();
        }
    };

    const PackOnDisk& getPack()
    {
        // Built on the first call, so each benchmark that needs the pack calls this before its
        // timed loop.
        static const PackOnDisk pack;
        return pack;
    }
}

static void openAndIndexPack(benchmark::State& state)
{
    const PackOnDisk& pack = getPack();
    for (auto _ : state)
    {
        // The destructor runs inside the loop as well, so closing the pack is part of the time.
        DataPack dataPack(pack.packPath.c_str(), false);
        benchmark::DoNotOptimize(&dataPack);
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}
BENCHMARK(openAndIndexPack)->Unit(benchmark::kMicrosecond);

static void decodePngFromPack(benchmark::State& state)
{
    const PackOnDisk& pack = getPack();
    GLManager::useNullBackend(true);
    DataPack dataPack(pack.packPath.c_str(), false);
    DataPack::setAsDefaultDataPackCanBeNull(&dataPack);
    for (auto _ : state)
    {
        int width = 0;
        int height = 0;
        bool isAlpha = false;
        unsigned char* pixels = ImageLoader::loadImage(pack.pictureName.c_str(), width, height, isAlpha, false);
        benchmark::DoNotOptimize(pixels);
        // The caller owns the array; freeing it here keeps memory flat and is counted in the time.
        delete[] pixels;
    }
    // dataPack is a local, so the default must be cleared before it goes out of scope, or it would
    // dangle.
    DataPack::setAsDefaultDataPackCanBeNull(NULL);
    // Counts decoded bytes, 262144 a picture, not the compressed size.
    state.SetBytesProcessed(state.iterations() * pictureSide * pictureSide * 4);
}
BENCHMARK(decodePngFromPack)->Unit(benchmark::kMicrosecond);

// A 200x150 RGBA picture stretched to 256x256, the software path of the headless runs.
static void stretchToPowerOfTwo(benchmark::State& state)
{
    GLManager::useNullBackend(true);
    std::vector<unsigned char> pixels(200 * 150 * 4, 100);
    for (auto _ : state)
    {
        unsigned char* stretched = ImageLoader::scaleImage(pixels.data(), 200, 150, true, 256, 256);
        benchmark::DoNotOptimize(stretched);
        delete[] stretched;
    }
    // Items are output pixels, 65536 a pass.
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(stretchToPowerOfTwo)->Unit(benchmark::kMicrosecond);
