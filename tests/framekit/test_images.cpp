// Picture loading without a window: name tests, the three decoders, the power-of-two stretch,
// the data pack path, Image itself, and refusals of damaged files (each ends in the report, status 1).
#include "DataPack.hpp"
#include "GLManager.hpp"
#include "Image.hpp"
#include "ImageLoader.hpp"

#include <gtest/gtest.h>
#include <zlib.h>
#include <png.h>

#include <cstdio>
#include <jpeglib.h> // after cstdio: it needs FILE
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    // Holds both encoded file contents and decoded pixels; the test it is used in tells which.
    typedef std::vector<unsigned char> Bytes;

    // Folder of ready-made fixture files, joined with "/" and a name. The build has to define the
    // macro as a string, or this file does not compile.
    const std::string dataDir = KELVA_TEST_DATA_DIR;

    // Creates or overwrites the file. An ASSERT in a helper leaves just the helper, so after a
    // failed write the calling test is marked as failed but keeps running.
    void writeFile(const std::string& parPath, const Bytes& parBytes)
    {
        std::ofstream file(parPath, std::ios::binary);
        file.write(reinterpret_cast<const char*>(parBytes.data()), static_cast<std::streamsize>(parBytes.size()));
        ASSERT_TRUE(file.good()) << parPath;
    }

    // Reads the file byte for byte to its end. A file that cannot be opened gives an empty vector,
    // so callers that index into the result depend on the fixture being there.
    Bytes readFile(const std::string& parPath)
    {
        std::ifstream file(parPath, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    // A PNG written with libpng's low-level writer, so every colour type, depth, palette and interlace is reachable.
    // parRows holds the rows exactly as PNG stores them (packed bits, big-endian 16-bit samples).
    struct PngSpec
    {
        // The tests fill this struct with positional braces, as in {2, 1, PNG_COLOR_TYPE_GRAY, 8,
        // false, {5, 6}, {}, {}, 6}. Moving or inserting a field changes the meaning of those
        // lists.
        int width;
        int height;
        int colorType;
        int bitDepth;
        bool isInterlaced;
        Bytes rows;
        std::vector<png_color> palette;
        // Alphas for palette entries from index 0 on. It may be shorter than the palette, and the
        // entries past its end stay opaque: {128} makes entry 0 half transparent and leaves entry
        // 1 at 255.
        Bytes transparentIndexes; // tRNS for palettes
        // A grey sample value, compared at the picture's own bit depth. It needs -1 for "none",
        // because 0 is black and a valid choice.
        int transparentGray;      // tRNS for grey, -1 for none
    };

    // Drives libpng in its required order: header, palette and transparency, info, rows, end. No
    // error handler is installed, so parSpec must be a colour type and depth pair that libpng
    // accepts, and rows must hold height equal rows.
    void writePng(const std::string& parPath, const PngSpec& parSpec)
    {
        FILE* file = std::fopen(parPath.c_str(), "wb");
        ASSERT_NE(file, nullptr) << parPath;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_IHDR(png, info, parSpec.width, parSpec.height, parSpec.bitDepth, parSpec.colorType,
                     parSpec.isInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (!parSpec.palette.empty())
            png_set_PLTE(png, info, parSpec.palette.data(), static_cast<int>(parSpec.palette.size()));
        if (!parSpec.transparentIndexes.empty())
            png_set_tRNS(png, info, parSpec.transparentIndexes.data(),
                         static_cast<int>(parSpec.transparentIndexes.size()), NULL);
        png_color_16 gray = {};
        // With -1 the cast gives 65535, which does no harm because the value is handed over only
        // after the sign test below.
        gray.gray = static_cast<png_uint_16>(parSpec.transparentGray);
        if (parSpec.transparentGray >= 0)
            png_set_tRNS(png, info, NULL, 0, &gray);
        // Writes the chunks that come before the pixel data, so palette and transparency have to
        // be set by this point.
        png_write_info(png, info);
        // The row length comes from the data and not from width and depth, so packed rows need no
        // special case: three 1-bit pixels are one byte, and rows = {0xA0} with height 1 gives
        // rowBytes = 1.
        const std::size_t rowBytes = parSpec.rows.size() / parSpec.height;
        std::vector<png_bytep> rowPointers;
        for (int y = 0; y < parSpec.height; y++)
            rowPointers.push_back(const_cast<png_bytep>(parSpec.rows.data() + y * rowBytes));
        // png_write_image runs the seven Adam7 passes itself for an interlaced header. The caller
        // therefore gives plain full rows in both cases.
        png_write_image(png, rowPointers.data());
        png_write_end(png, NULL);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }

    // 8-bit RGBA PNG from top-first pixels.
    void writeRgbaPng(const std::string& parPath, int parWidth, int parHeight, const Bytes& parPixels)
    {
        writePng(parPath, {parWidth, parHeight, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, parPixels, {}, {}, -1});
    }

    // Makes a picture in which a misplaced pixel shows. Green depends on y alone and blue on x
    // alone, so swapped rows or columns change the bytes, and alpha varies too. Pixel (1, 0) is 7,
    // 0, 5, 254. Large values wrap modulo 256: at x = 99, y = 0 red is 693 - 512 = 181.
    Bytes patternRgba(int parWidth, int parHeight)
    {
        Bytes pixels;
        for (int y = 0; y < parHeight; y++)
            for (int x = 0; x < parWidth; x++)
                pixels.insert(pixels.end(), {static_cast<unsigned char>(x * 7 + y * 3), static_cast<unsigned char>(y * 11),
                                             static_cast<unsigned char>(x * 5), static_cast<unsigned char>(255 - x - y)});
        return pixels;
    }

    // Builds the 18-byte TGA header, with 16-bit fields low byte first: width 20000 (0x4E20)
    // becomes 0x20, 0x4E. The descriptor's 0x20 bit means top row first, and the default 0 means
    // bottom row first. The colour map flag is set when a map length is given. An identification
    // field, a colour map and the pixels have to be appended by the caller, in that order.
    Bytes tgaHeader(int parType, int parWidth, int parHeight, int parDepth, int parDescriptor = 0, int parIdLength = 0,
                    int parColormapLength = 0, int parColormapBits = 0)
    {
        return {static_cast<unsigned char>(parIdLength), static_cast<unsigned char>(parColormapLength > 0 ? 1 : 0),
                static_cast<unsigned char>(parType), 0, 0, static_cast<unsigned char>(parColormapLength),
                static_cast<unsigned char>(parColormapLength >> 8), static_cast<unsigned char>(parColormapBits), 0, 0,
                0, 0, static_cast<unsigned char>(parWidth), static_cast<unsigned char>(parWidth >> 8),
                static_cast<unsigned char>(parHeight), static_cast<unsigned char>(parHeight >> 8),
                static_cast<unsigned char>(parDepth), static_cast<unsigned char>(parDescriptor)};
    }

    // Joins the parts in the order given. It lets a test list the header, map and packets of a
    // file as separate groups.
    Bytes concat(std::initializer_list<Bytes> parParts)
    {
        Bytes all;
        for (const Bytes& part : parParts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // A decoded picture copied into a vector, so that tests can compare it with == and need not
    // free anything. Pixels have 4 bytes when isAlpha is true and 3 otherwise, with no padding
    // between rows.
    struct LoadedImage
    {
        int width = 0;
        int height = 0;
        bool isAlpha = false;
        Bytes pixels;
    };

    // Goes through the whole loader: choice by name, memory pictures, data pack or loose file,
    // decoding and stretching. The sides it returns are therefore those after the stretch, and 3x5
    // comes back as 4x8.
    LoadedImage loadWithLoader(const std::string& parPath, bool parVerbose = false)
    {
        LoadedImage loaded;
        unsigned char* pixels =
            ImageLoader::loadImage(parPath.c_str(), loaded.width, loaded.height, loaded.isAlpha, parVerbose);
        // The byte count depends on the three values that loadImage has just filled in. The array
        // belongs to the caller and is released with delete[] once copied.
        loaded.pixels.assign(pixels, pixels + loaded.width * loaded.height * (loaded.isAlpha ? 4 : 3));
        delete[] pixels;
        return loaded;
    }

    // Calls the PNG decoder directly, past the stretch, so sides such as 5x7 come back unchanged
    // and pixels can be compared byte for byte.
    LoadedImage decodePng(const std::string& parPath)
    {
        LoadedImage loaded;
        FILE* file = std::fopen(parPath.c_str(), "rb");
        unsigned char* pixels = loadPng(file, loaded.width, loaded.height, loaded.isAlpha, false, parPath.c_str());
        std::fclose(file);
        loaded.pixels.assign(pixels, pixels + loaded.width * loaded.height * (loaded.isAlpha ? 4 : 3));
        delete[] pixels;
        return loaded;
    }

    // The TGA counterpart of decodePng. This decoder reports bytes per pixel instead of an alpha
    // flag, so isAlpha is derived from it: 4 means RGBA, and 3 means RGB even for grey or 16-bit
    // sources.
    LoadedImage decodeTga(const std::string& parPath)
    {
        LoadedImage loaded;
        int bytesPerPixel = 0;
        FILE* file = std::fopen(parPath.c_str(), "rb");
        unsigned char* pixels = loadTga(file, loaded.width, loaded.height, bytesPerPixel, false, parPath.c_str());
        std::fclose(file);
        loaded.isAlpha = bytesPerPixel == 4;
        loaded.pixels.assign(pixels, pixels + loaded.width * loaded.height * bytesPerPixel);
        delete[] pixels;
        return loaded;
    }

    // A 24-bit RGB JPEG written by the JPEG library itself (the game only reads them): top half parTop, bottom
    // half parBottom.
    void writeTwoColorJpeg(const std::string& parPath, int parWidth, int parHeight, const Bytes& parTop,
                           const Bytes& parBottom, int parQuality = 95)
    {
        // Rows with y < height / 2 take parTop, so a height of 6 gives three rows of each colour.
        // Both branches of the conditional are references, so begin() and end() belong to the same
        // vector.
        Bytes pixels;
        for (int y = 0; y < parHeight; y++)
            for (int x = 0; x < parWidth; x++)
                pixels.insert(pixels.end(), (y < parHeight / 2 ? parTop : parBottom).begin(),
                              (y < parHeight / 2 ? parTop : parBottom).end());
        FILE* const file = std::fopen(parPath.c_str(), "wb");
        ASSERT_NE(file, nullptr) << parPath;
        jpeg_compress_struct compressor;
        jpeg_error_mgr errors;
        // The error manager has to be in place before jpeg_create_compress, since creating the
        // compressor can itself report an error through it.
        compressor.err = jpeg_std_error(&errors);
        jpeg_create_compress(&compressor);
        jpeg_stdio_dest(&compressor, file);
        compressor.image_width = static_cast<JDIMENSION>(parWidth);
        compressor.image_height = static_cast<JDIMENSION>(parHeight);
        compressor.input_components = 3;
        compressor.in_color_space = JCS_RGB;
        // jpeg_set_defaults reads in_color_space to choose the stored colour space and sampling,
        // so it has to follow the four input fields. The quality comes after it because the
        // defaults set a quality of their own.
        jpeg_set_defaults(&compressor);
        jpeg_set_quality(&compressor, parQuality, TRUE);
        jpeg_start_compress(&compressor, TRUE);
        while (compressor.next_scanline < compressor.image_height)
        {
            JSAMPROW row = pixels.data() + static_cast<std::size_t>(compressor.next_scanline) * parWidth * 3;
            jpeg_write_scanlines(&compressor, &row, 1);
        }
        jpeg_finish_compress(&compressor);
        jpeg_destroy_compress(&compressor);
        // fclose flushes the last buffered bytes, so its result is checked. A failure here would
        // leave a shortened JPEG behind.
        ASSERT_EQ(std::fclose(file), 0) << parPath;
    }

    // Compares as many channels as parExpected has, each allowed to differ by parTolerance
    // inclusive. JPEG is lossy, so exact equality cannot be asked of it. The bytes are promoted to
    // int before subtracting, so 0 - 255 is -255 and does not wrap.
    bool isNear(const unsigned char* parPixel, const Bytes& parExpected, int parTolerance)
    {
        for (std::size_t c = 0; c < parExpected.size(); c++)
            if (std::abs(parPixel[c] - parExpected[c]) > parTolerance)
                return false;
        return true;
    }

    // Gives each test an empty folder of its own and a known starting state. The null backend, the
    // default data pack and the registered memory pictures are shared by the whole process, so
    // what one test leaves there would reach the next.
    class Images : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            GLManager::useNullBackend(true);
            DataPack::setAsDefaultDataPackCanBeNull(NULL);
            // mkdtemp replaces the six X characters in place, so this has to be a writable array
            // and not a pointer to a literal. The death tests' patterns rely on the
            // /tmp/kelva_images_ prefix.
            char pattern[] = "/tmp/kelva_images_XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            dir = pattern;
        }
        void TearDown() override
        {
            // A test's DataPack is a local object that is already destroyed at this point, while
            // the default still points to it. Clearing the pointer keeps the next load from
            // following it.
            DataPack::setAsDefaultDataPackCanBeNull(NULL);
            ImageLoader::forgetMemoryPictures();
            std::filesystem::remove_all(dir);
        }
        std::string path(const std::string& parName) const { return dir + "/" + parName; }

        std::string dir;
    };

    // An alias is enough to share the fixture under a second suite name. GoogleTest runs suites
    // whose names end in DeathTest before the others.
    typedef Images ImagesDeathTest;
}

// ---------------------------------------------------------------------------------------------------------------
// Names and sizes

TEST(ImageNames, FormatIsChosenByTheEndingWithTheCaseRules)
{
    struct Case
    {
        const char* name;
        bool isJpeg;
        bool isPng;
        bool isTga;
    };
    // PNG and JPEG endings count in all lower or all upper case and need at least one character
    // before the dot. TGA endings count in any mix of case, and ".tga" alone is accepted. The last
    // ending decides, so "x.jpg.png" is a PNG, and "apng" fails for want of a dot.
    const Case cases[] = {
        {"a.png", false, true, false},   {"a.PNG", false, true, false},   {"a.Png", false, false, false},
        {".png", false, false, false},   {"a.jpg", true, false, false},   {"a.JPG", true, false, false},
        {"a.jPg", false, false, false},  {".jpg", false, false, false},   {"a.jpeg", true, false, false},
        {"a.JPEG", true, false, false},  {".jpeg", false, false, false},  {"a.Jpeg", false, false, false},
        {"a.tga", false, false, true},   {"a.tGa", false, false, true},   {".tga", false, false, true},
        {"tga", false, false, false},    {"a.TGA", false, false, true},   {"a.bmp", false, false, false},
        {"", false, false, false},       {"x.jpg.png", false, true, false}, {"apng", false, false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(getIsJpegFile(c.name), c.isJpeg) << c.name;
        EXPECT_EQ(getIsPngFile(c.name), c.isPng) << c.name;
        EXPECT_EQ(getIsTgaFile(c.name), c.isTga) << c.name;
    }
}

TEST(ImageSizes, TextureSideIsTheNextPowerOfTwoAndNeverBelowTwo)
{
    // A power of two stays as it is and anything else goes up: 65 gives 128. 1 gives 2 because of
    // the lower bound. 16384 passes through, so the limit on sides is not applied by this function
    // but by isAcceptableSize.
    const int cases[][2] = {{1, 2}, {2, 2}, {3, 4}, {30, 32}, {64, 64}, {65, 128}, {100, 128}, {16384, 16384}};
    for (const auto& c : cases)
        EXPECT_EQ(ImageLoader::getPowerOfTwoAtLeast(c[0]), c[1]) << c[0];
}

TEST(ImageSizes, SidesAndStretchedTextureAreBounded)
{
    struct Case
    {
        long long width;
        long long height;
        bool isAcceptable;
    };
    // Two rules apply: both sides lie within 1 to 4096, and the area after stretching is at most
    // 4194304 pixels. 4096x1024 and 2048x2048 meet that area exactly. 4096x1025 has valid sides
    // but would stretch to 4096x2048, which is 8388608, and 2049x2048 fails the same way.
    const Case cases[] = {{1, 1, true},          {0, 5, false},         {5, 0, false},       {-1, 3, false},
                          {4096, 1024, true},    {4096, 64, true},      {1024, 4096, true},  {2048, 2048, true},
                          {4097, 1, false},      {1, 4097, false},      {4096, 1025, false}, {2049, 2048, false},
                          {4096, 4096, false},   {16384, 4096, false},  {16384, 16384, false},
                          {32767, 32767, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ImageLoader::isAcceptableSize(c.width, c.height), c.isAcceptable) << c.width << "x" << c.height;
}

// ---------------------------------------------------------------------------------------------------------------
// loadImage: stretch, names, verbose line

TEST_F(Images, SidesAreStretchedToPowersOfTwoAndTheVerboseLineSaysSo)
{
    struct Case
    {
        int width;
        int height;
        int expectedWidth;
        int expectedHeight;
    };
    // Covers both sides changed, neither changed, and the raise from 1 to 2. Only {64, 64} and {2,
    // 2} take the exact comparison below; the others go on to the corner check.
    const Case cases[] = {{100, 30, 128, 32}, {64, 64, 64, 64}, {1, 1, 2, 2}, {3, 5, 4, 8}, {2, 2, 2, 2}};
    for (const Case& c : cases)
    {
        const std::string file = path(std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        const Bytes source = patternRgba(c.width, c.height);
        writeRgbaPng(file, c.width, c.height, source);
        const bool isStretched = c.width != c.expectedWidth || c.height != c.expectedHeight;

        // Standard output is captured around the load alone, so the whole text can be compared,
        // including the note that appears when a side changed.
        testing::internal::CaptureStdout();
        const LoadedImage loaded = loadWithLoader(file, true);
        const std::string output = testing::internal::GetCapturedStdout();

        EXPECT_EQ(output, "Loading image \"" + file + "\" ...(png)" + (isStretched ? " (image was streched) " : "") +
                              "... done (width=" + std::to_string(c.expectedWidth) + " height=" +
                              std::to_string(c.expectedHeight) + " isAlpha=1)\n");
        ASSERT_EQ(loaded.width, c.expectedWidth);
        ASSERT_EQ(loaded.height, c.expectedHeight);
        EXPECT_TRUE(loaded.isAlpha);
        if (!isStretched)
        {
            // Without a stretch the loader has to hand the decoded bytes through untouched, so the
            // whole picture is compared and the corner check is skipped.
            EXPECT_EQ(loaded.pixels, source) << file;
            continue;
        }
        // Stretching up keeps the four corner pixels exactly.
        const int corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (const auto& corner : corners)
        {
            // Maps a corner to the last column and row of both pictures: for 100x30 to 128x32,
            // corner (1, 1) compares source pixel (99, 29) with result pixel (127, 31). For 1x1
            // the source position is (0, 0) for all four corners.
            const int sx = corner[0] * (c.width - 1), sy = corner[1] * (c.height - 1);
            const int tx = corner[0] * (c.expectedWidth - 1), ty = corner[1] * (c.expectedHeight - 1);
            const Bytes expected(source.begin() + (sy * c.width + sx) * 4, source.begin() + (sy * c.width + sx) * 4 + 4);
            const Bytes actual(loaded.pixels.begin() + (ty * c.expectedWidth + tx) * 4,
                               loaded.pixels.begin() + (ty * c.expectedWidth + tx) * 4 + 4);
            EXPECT_EQ(actual, expected) << file << " corner " << corner[0] << "," << corner[1];
        }
    }
}

// With a single source pixel there is no neighbour to blend with, so sampling has to stay inside
// the picture and repeat that pixel, alpha included.
TEST_F(Images, OnePixelBecomesFourEqualPixels)
{
    writeRgbaPng(path("dot.png"), 1, 1, {10, 200, 30, 128});
    const LoadedImage loaded = loadWithLoader(path("dot.png"));
    EXPECT_EQ(loaded.pixels, Bytes({10, 200, 30, 128, 10, 200, 30, 128, 10, 200, 30, 128, 10, 200, 30, 128}));
}

TEST_F(Images, StretchBlendsNeighboursBilinearly)
{
    // Two pixels, black and white, widened to four: the middle samples fall a quarter and three quarters across.
    unsigned char* scaled = ImageLoader::scaleImage(Bytes({0, 0, 0, 200, 200, 200}).data(), 2, 1, false, 4, 1);
    // These values fit sampling at pixel centres: (i + 0.5) * 2 / 4 - 0.5 gives -0.25, 0.25, 0.75
    // and 1.25. The outer two are held at the edge pixels, 0 and 200, and the inner two give 50
    // and 150. The returned array belongs to the caller.
    EXPECT_EQ(Bytes(scaled, scaled + 12), Bytes({0, 0, 0, 50, 50, 50, 150, 150, 150, 200, 200, 200}));
    delete[] scaled;
}

TEST_F(Images, PngAndTgaNamesLoadInTheirAcceptedCases)
{
    const Bytes pixels = patternRgba(2, 2);
    writeRgbaPng(path("a.PNG"), 2, 2, pixels);
    writeRgbaPng(path("a.png"), 2, 2, pixels);
    writeFile(path("a.tGa"), concat({tgaHeader(2, 2, 1, 24), {1, 2, 3, 4, 5, 6}}));

    EXPECT_EQ(loadWithLoader(path("a.PNG")).pixels, pixels);
    EXPECT_EQ(loadWithLoader(path("a.png")).pixels, pixels);
    const LoadedImage tga = loadWithLoader(path("a.tGa"));
    EXPECT_EQ(tga.width, 2);
    EXPECT_EQ(tga.height, 2); // 1 stretched to 2
    EXPECT_FALSE(tga.isAlpha);
    // The six bytes are the first row, two pixels with blue, green, red turned into RGB. The
    // second row exists because of the stretch.
    EXPECT_EQ(Bytes(tga.pixels.begin(), tga.pixels.begin() + 6), Bytes({3, 2, 1, 6, 5, 4}));
}

// The content is a valid PNG, so the refusal can come from the name alone. EXPECT_EXIT runs the
// load in a child process: its exit with status 1 does not end the test run, and whatever it
// changed in memory is lost.
TEST_F(ImagesDeathTest, MixedCaseEndingStopsWithTheFormatMessage)
{
    writeRgbaPng(path("a.Png"), 2, 2, patternRgba(2, 2));
    EXPECT_EXIT(loadWithLoader(path("a.Png")), testing::ExitedWithCode(1),
                "Message: loadImage : File format not recognised/tmp/kelva_images_.*/a\\.Png");
}

TEST_F(ImagesDeathTest, MissingLooseFileStops)
{
    EXPECT_EXIT(loadWithLoader(path("absent.png")), testing::ExitedWithCode(1),
                "Message: loadImage: can't open /tmp/kelva_images_.*/absent\\.png");
}

// ---------------------------------------------------------------------------------------------------------------
// Data pack

TEST_F(Images, PicturesLoadFromTheDataPackOneAfterAnother)
{
    // 4x2 is already a power of two on both sides, so the pixels read from the pack can be
    // compared exactly.
    const Bytes pngPixels = patternRgba(4, 2);
    writeRgbaPng(path("first.png"), 4, 2, pngPixels);
    writeFile(path("second.tga"), concat({tgaHeader(2, 2, 2, 32), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}));
    writeTwoColorJpeg(path("third.jpg"), 8, 8, {255, 0, 0}, {0, 0, 255});
    // The entries are looked up by the same full path strings that are passed here, which is why
    // the loads below use path() and not the bare names.
    DataPack::saveFilesInDataPack({path("first.png"), path("second.tga"), path("third.jpg")}, path("pack.bin").c_str(),
                                  false);
    // Only the pack may answer from now on.
    std::filesystem::remove(path("first.png"));
    std::filesystem::remove(path("second.tga"));
    std::filesystem::remove(path("third.jpg"));
    DataPack pack(path("pack.bin").c_str(), false);
    // The default is a plain pointer to this local, so the pack has to stay alive for the loads
    // that follow.
    DataPack::setAsDefaultDataPackCanBeNull(&pack);

    testing::internal::CaptureStdout();
    const LoadedImage first = loadWithLoader(path("first.png"), true);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(output, "Loading image \"" + path("first.png") + " from data pack\" ...(png)... done (width=4 height=2 "
                      "isAlpha=1)\n");
    EXPECT_EQ(first.pixels, pngPixels);

    const LoadedImage second = loadWithLoader(path("second.tga"));
    EXPECT_TRUE(second.isAlpha);
    // The header has descriptor 0, so the file's first row (bytes 1 to 8) is the bottom one. The
    // result starts with bytes 9 to 12 as 11, 10, 9, 12: red and blue swapped, alpha left in
    // place.
    EXPECT_EQ(second.pixels, Bytes({11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8}));

    // The JPEG decoder prints to standard output even when parVerbose is false. Capturing and
    // dropping the text keeps it out of the test log.
    testing::internal::CaptureStdout();
    const LoadedImage third = loadWithLoader(path("third.jpg"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(third.width, 8);
    EXPECT_TRUE(isNear(&third.pixels[0], {255, 0, 0}, 40));

    // And again in another order: each load finds its entry whatever the pack's file position was.
    EXPECT_EQ(loadWithLoader(path("second.tga")).pixels, second.pixels);
    EXPECT_EQ(loadWithLoader(path("first.png")).pixels, pngPixels);
}

// Once a default pack is set, the disk is no longer consulted. loose.png exists and is valid, yet
// the load stops because the pack has no entry of that name.
TEST_F(ImagesDeathTest, NameMissingFromThePackStopsEvenWithALooseFile)
{
    writeRgbaPng(path("in_pack.png"), 2, 2, patternRgba(2, 2));
    writeRgbaPng(path("loose.png"), 2, 2, patternRgba(2, 2));
    DataPack::saveFilesInDataPack({path("in_pack.png")}, path("pack.bin").c_str(), false);
    DataPack pack(path("pack.bin").c_str(), false);
    DataPack::setAsDefaultDataPackCanBeNull(&pack);
    EXPECT_EXIT(loadWithLoader(path("loose.png")), testing::ExitedWithCode(1),
                "Message: loadImage: can't find /tmp/kelva_images_.*/loose\\.png in data pack");
}

// ---------------------------------------------------------------------------------------------------------------
// Pictures from memory

TEST_F(Images, MemoryPictureLoadsAndStretchesExactlyLikeTheSameFile)
{
    // Mixes stretched and unstretched sizes. The widths differ from one another because the memory
    // name is built from the width alone.
    const struct
    {
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{3, 5, 4, 8}, {64, 32, 64, 32}, {1, 1, 2, 2}, {100, 30, 128, 32}};
    for (const auto& c : cases)
    {
        const std::string file = path(std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        const Bytes source = patternRgba(c.width, c.height);
        writeRgbaPng(file, c.width, c.height, source);
        const LoadedImage fromFile = loadWithLoader(file);

        const std::string name = std::to_string(c.width) + "_in_memory.png";
        // The registered data is raw RGBA, top row first, not an encoded file, although the name
        // ends in .png. No file or pack entry is created under this name, so a successful load
        // shows that the pixels came from memory.
        ImageLoader::registerMemoryPicture(name, c.width, c.height, source);
        const LoadedImage fromMemory = loadWithLoader(name);
        EXPECT_EQ(fromMemory.width, c.expectedWidth) << name;
        EXPECT_EQ(fromMemory.height, c.expectedHeight) << name;
        EXPECT_TRUE(fromMemory.isAlpha);
        EXPECT_EQ(fromMemory.pixels, fromFile.pixels) << name;
    }
}

TEST_F(Images, MemoryPictureIsServedBeforeThePackAndForgettingItBringsThePackBack)
{
    const Bytes inPack = patternRgba(2, 2);
    writeRgbaPng(path("shared.png"), 2, 2, inPack);
    DataPack::saveFilesInDataPack({path("shared.png")}, path("pack.bin").c_str(), false);
    DataPack pack(path("pack.bin").c_str(), false);
    DataPack::setAsDefaultDataPackCanBeNull(&pack);

    // Parentheses matter here: this is 16 bytes of value 9, where braces would give two bytes, 16
    // and 9. The constant differs from patternRgba, so the source that answered can be told from
    // the pixels.
    const Bytes inMemory(2 * 2 * 4, 9);
    ImageLoader::registerMemoryPicture(path("shared.png"), 2, 2, inMemory);
    EXPECT_EQ(ImageLoader::getNbMemoryPictures(), 1u);
    EXPECT_EQ(loadWithLoader(path("shared.png")).pixels, inMemory);
    ImageLoader::registerMemoryPicture(path("shared.png"), 2, 2, Bytes(16, 7)); // a second registration replaces
    EXPECT_EQ(loadWithLoader(path("shared.png")).pixels, Bytes(16, 7));

    // Only the registrations go away. The default pack is still set, so the same name is found in
    // it again and yields the first pixels.
    ImageLoader::forgetMemoryPictures();
    EXPECT_EQ(ImageLoader::getNbMemoryPictures(), 0u);
    EXPECT_EQ(loadWithLoader(path("shared.png")).pixels, inPack);
}

TEST_F(Images, ImageFromMemoryKeepsItsFileNameAndTexture)
{
    // 6x3 is stretched to 8x4, so getSize reports the sides of the texture and not those that were
    // registered.
    ImageLoader::registerMemoryPicture("hero.png", 6, 3, patternRgba(6, 3));
    Image image(NULL, "hero.png", false);
    EXPECT_EQ(image.getFileName(), "hero.png");
    EXPECT_EQ(image.getSize(), Int2(8, 4));
    EXPECT_NE(image.getIdTexture(), 0);
}

TEST_F(ImagesDeathTest, MissingFileNameStopsWithTheReport)
{
    int width = 0, height = 0;
    bool isAlpha = false;
    EXPECT_EXIT(ImageLoader::loadImage(NULL, width, height, isAlpha, false), testing::ExitedWithCode(1),
                "loadImage: no file name");
    // The pointer needs its type. Image also has a constructor taking two ints and a bool, and a
    // bare NULL could convert to int; a const char* selects the constructor that takes a file
    // name.
    const char* const noName = NULL;
    EXPECT_EXIT(Image(NULL, noName, false), testing::ExitedWithCode(1), "loadImage: no file name");
}

TEST_F(ImagesDeathTest, MemoryPictureOfABadSizeOrLengthStopsWithTheReport)
{
    // The pixel vector matches the stated size here, 20000 * 1 * 4 bytes, and so does the empty
    // one for 0x4. The sides are therefore the sole ground for refusal. The third case turns this
    // round: 2x2 is fine but needs 16 bytes and gets 15.
    EXPECT_EXIT(ImageLoader::registerMemoryPicture("wide.png", 20000, 1, Bytes(20000 * 4, 0)),
                testing::ExitedWithCode(1), "wide\\.png: a picture of 20000x1 pixels is refused");
    EXPECT_EXIT(ImageLoader::registerMemoryPicture("empty.png", 0, 4, Bytes()), testing::ExitedWithCode(1),
                "empty\\.png: a picture of 0x4 pixels is refused");
    EXPECT_EXIT(ImageLoader::registerMemoryPicture("short.png", 2, 2, Bytes(15, 0)), testing::ExitedWithCode(1),
                "registerMemoryPicture: short\\.png: the pixels do not match the size");
}

// ---------------------------------------------------------------------------------------------------------------
// TGA

TEST_F(Images, TgaDecodesEveryTypeAndDepthIntoTopFirstRgbOrRgba)
{
    const Bytes map24 = {0, 0, 255, 0, 255, 0, 255, 0, 0}; // B, G, R: red, green, blue
    // The same red, green and blue as 16-bit entries, low byte first: 0x7C00, 0x03E0 and 0x001F.
    // Each channel has five bits, moved up by three, so a full 31 becomes 248 and not 255.
    const Bytes map16 = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00};
    struct Case
    {
        const char* name;
        Bytes file;
        int width;
        int height;
        bool isAlpha;
        Bytes pixels; // top row first
    };
    // Colours are stored as B, G, R and come out as R, G, B. In the 16-bit row, 0xE0, 0x83 is
    // 0x83E0: its top bit is set, yet the pixel is plain green and the picture stays RGB. The
    // clipped packets promise more than the picture holds: 0x87 repeats a pixel 8 times and 0x05
    // brings 6 pixels, but both pictures have room for two.
    const Case cases[] = {
        {"bottom-up 24-bit, red above blue", concat({tgaHeader(2, 1, 2, 24), {255, 0, 0, 0, 0, 255}}), 1, 2, false,
         {255, 0, 0, 0, 0, 255}},
        {"top-first 24-bit (origin bit set), red above blue", concat({tgaHeader(2, 1, 2, 24, 0x20), {0, 0, 255, 255, 0, 0}}),
         1, 2, false, {255, 0, 0, 0, 0, 255}},
        {"32-bit BGRA", concat({tgaHeader(2, 2, 1, 32), {1, 2, 3, 4, 5, 6, 7, 8}}), 2, 1, true, {3, 2, 1, 4, 7, 6, 5, 8}},
        {"16-bit 5-5-5, top bit ignored", concat({tgaHeader(2, 3, 1, 16), {0x00, 0x7C, 0xE0, 0x83, 0x1F, 0x00}}), 3, 1,
         false, {248, 0, 0, 0, 248, 0, 0, 0, 248}},
        {"identification field skipped", concat({tgaHeader(2, 1, 1, 24, 0, 3), {'a', 'b', 'c'}, {10, 20, 30}}), 1, 1,
         false, {30, 20, 10}},
        {"colour-mapped, 24-bit entries", concat({tgaHeader(1, 3, 1, 8, 0, 0, 3, 24), map24, {2, 0, 1}}), 3, 1, false,
         {0, 0, 255, 255, 0, 0, 0, 255, 0}},
        {"colour-mapped, 16-bit entries", concat({tgaHeader(1, 3, 1, 8, 0, 0, 3, 16), map16, {1, 2, 0}}), 3, 1, false,
         {0, 248, 0, 0, 0, 248, 248, 0, 0}},
        {"grey 8-bit widened to RGB", concat({tgaHeader(3, 2, 1, 8), {7, 200}}), 2, 1, false, {7, 7, 7, 200, 200, 200}},
        {"grey and alpha widened to RGBA", concat({tgaHeader(3, 2, 1, 16), {7, 100, 200, 0}}), 2, 1, true,
         {7, 7, 7, 100, 200, 200, 200, 0}},
        // 3x3, top first: a run of 4 crosses from row 0 into row 1, a raw packet of 3, a run of 2 ends the buffer.
        {"RLE 24-bit packets crossing rows",
         concat({tgaHeader(10, 3, 3, 24, 0x20), {0x83, 1, 2, 3}, {0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0x81, 13, 14, 15}}),
         3, 3, false, {3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 15, 14, 13}},
        {"RLE 32-bit", concat({tgaHeader(10, 2, 1, 32), {0x81, 1, 2, 3, 4}}), 2, 1, true, {3, 2, 1, 4, 3, 2, 1, 4}},
        {"RLE 16-bit", concat({tgaHeader(10, 2, 1, 16), {0x01, 0x00, 0x7C, 0x1F, 0x00}}), 2, 1, false,
         {248, 0, 0, 0, 0, 248}},
        {"RLE colour-mapped", concat({tgaHeader(9, 3, 1, 8, 0, 0, 3, 24), map24, {0x81, 1, 0x00, 2}}), 3, 1, false,
         {0, 255, 0, 0, 255, 0, 0, 0, 255}},
        {"RLE grey", concat({tgaHeader(11, 3, 1, 8), {0x82, 9}}), 3, 1, false, {9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"RLE grey and alpha", concat({tgaHeader(11, 2, 1, 16), {0x81, 9, 50}}), 2, 1, true, {9, 9, 9, 50, 9, 9, 9, 50}},
        {"RLE run clipped at the end of the buffer", concat({tgaHeader(10, 2, 1, 24), {0x87, 1, 2, 3}}), 2, 1, false,
         {3, 2, 1, 3, 2, 1}},
        {"RLE raw packet clipped at the end of the buffer",
         concat({tgaHeader(10, 2, 1, 24), {0x05, 1, 2, 3, 4, 5, 6, 7, 8, 9}}), 2, 1, false, {3, 2, 1, 6, 5, 4}},
    };
    for (const Case& c : cases)
    {
        writeFile(path("case.tga"), c.file);
        // decodeTga and not the loader, since several cases have a side of 1 or 3, which the
        // loader would stretch.
        const LoadedImage loaded = decodeTga(path("case.tga"));
        EXPECT_EQ(loaded.width, c.width) << c.name;
        EXPECT_EQ(loaded.height, c.height) << c.name;
        EXPECT_EQ(loaded.isAlpha, c.isAlpha) << c.name;
        EXPECT_EQ(loaded.pixels, c.pixels) << c.name;
    }
}

// A packet byte with its top bit set is a run, otherwise it is raw, and the low seven bits hold
// the count minus one. 0x83 is a run of 3 + 1 = 4 pixels from one stored colour. 0x02 is followed
// by 2 + 1 = 3 stored pixels. Together they fill the width of 7.
TEST_F(Images, RunPacketWritesItsPixelFourTimesAndRawPacketTakesThree)
{
    // 7 pixels on one row: 0x83 then 0x02.
    writeFile(path("packets.tga"), concat({tgaHeader(10, 7, 1, 24), {0x83, 0, 0, 255}, {0x02, 255, 0, 0, 0, 255, 0, 1, 2, 3}}));
    const LoadedImage loaded = decodeTga(path("packets.tga"));
    EXPECT_EQ(loaded.pixels, Bytes({255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 0, 3, 2, 1}));
}

TEST_F(Images, RunRepeatingPastTheLastPixelIsClippedFixture)
{
    const LoadedImage loaded = decodeTga(dataDir + "/rle_past_buffer_end.tga");
    // decodeTga takes its length from the returned sides, so the twelve expected bytes also pin
    // the picture to four RGB pixels.
    EXPECT_EQ(loaded.pixels, Bytes({0x30, 0x20, 0x10, 0x30, 0x20, 0x10, 0x30, 0x20, 0x10, 0x30, 0x20, 0x10}));
}

TEST_F(ImagesDeathTest, DamagedTgaStopsWithTheReasonAndTheFileName)
{
    struct Case
    {
        const char* name;
        Bytes file;
        const char* reason; // regular expression
    };
    // Cases that are just a header are refused before pixel data is needed. A height of 0xFFFF is
    // reported as -1, so the sides are read as signed 16-bit numbers. In the cut-short cases the
    // count falls short: 2x2 at 24 bits needs 12 bytes and has 6, and 0x81 gives two of the four
    // pixels before the data ends. Index 2 is outside a map of two entries, which ends at 1.
    const Case cases[] = {
        {"empty", {}, "header cut short"},
        {"short header", {0, 0, 2, 0}, "header cut short"},
        {"identification cut short", concat({tgaHeader(2, 1, 1, 24, 0, 9), {1, 2}}), "identification field cut short"},
        {"type 0", tgaHeader(0, 2, 2, 24), "type 0: the file holds no picture"},
        {"unknown type", tgaHeader(7, 2, 2, 24), "unknown image type 7"},
        {"true colour of 8 bits", concat({tgaHeader(2, 1, 1, 8), {1}}), "image type 2 with 8 bits per pixel"},
        {"grey of 24 bits", concat({tgaHeader(3, 1, 1, 24), {1, 2, 3}}), "image type 3 with 24 bits per pixel"},
        {"zero width", tgaHeader(2, 0, 4, 24), "0x4 pixels is refused"},
        {"negative height", tgaHeader(2, 4, 0xFFFF, 24), "4x-1 pixels is refused"},
        {"sides beyond the limit", tgaHeader(2, 20000, 2, 24), "20000x2 pixels is refused"},
        {"raw data cut short", concat({tgaHeader(2, 2, 2, 24), {1, 2, 3, 4, 5, 6}}), "pixel data cut short"},
        {"RLE data cut short", concat({tgaHeader(10, 4, 1, 24), {0x81, 1, 2, 3}}), "pixel data cut short"},
        {"RLE raw packet cut short", concat({tgaHeader(10, 4, 1, 24), {0x03, 1, 2, 3}}), "pixel data cut short"},
        {"colour index outside the map", concat({tgaHeader(1, 2, 1, 8, 0, 0, 2, 24), {1, 2, 3, 4, 5, 6}, {0, 2}}),
         "colour index outside the colour map"},
        {"colour-mapped without a map", concat({tgaHeader(1, 2, 1, 8), {0, 0}}), "without a colour map"},
        {"colour map cut short", concat({tgaHeader(1, 2, 1, 8, 0, 0, 3, 24), {1, 2, 3}}), "colour map cut short"},
        {"colour map of 8-bit entries", concat({tgaHeader(1, 1, 1, 8, 0, 0, 1, 8), {1, 0}}),
         "colour map of 1 entries of 8 bits"},
    };
    for (const Case& c : cases)
    {
        writeFile(path("bad.tga"), c.file);
        // Besides the status, the pattern demands the file name followed by the reason in
        // brackets. A file that is refused for a different reason than intended therefore fails
        // its case.
        EXPECT_EXIT(decodeTga(path("bad.tga")), testing::ExitedWithCode(1),
                    std::string("Message: loadTga: cannot load TGA file /tmp/kelva_images_.*/bad\\.tga \\(.*") +
                        c.reason)
            << c.name;
    }
}

TEST_F(ImagesDeathTest, DamagedTgaFixturesStop)
{
    const char* const cases[][2] = {
        {"huge_sides.tga", "30000x30000 pixels is refused"},
        {"rle_cut_short.tga", "pixel data cut short"},
        {"unknown_type.tga", "unknown image type 7"},
    };
    // These go through loadWithLoader, so they also show that the decoder's refusal and its
    // message come through the full loading path.
    for (const auto& c : cases)
        EXPECT_EXIT(loadWithLoader(dataDir + "/" + c[0]), testing::ExitedWithCode(1),
                    std::string("loadTga: cannot load TGA file .*") + c[0] + " \\(.*" + c[1])
            << c[0];
}

TEST_F(Images, UnknownTypeIsAlsoNamedOnTheErrorStream)
{
    writeFile(path("bad.tga"), tgaHeader(5, 2, 2, 24));
    FILE* file = std::fopen(path("bad.tga").c_str(), "rb");
    const char* failure = NULL;
    testing::internal::CaptureStderr();
    // ReadTGAFile returns null and lets the process go on, whereas loadTga exits. That is why this
    // test can run in the main process, capture the error stream and close the file itself.
    EXPECT_EQ(ReadTGAFile(file, &failure), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: unknown TGA image type 5!\n");
    std::fclose(file);
}

TEST_F(Images, TgaWhoseHeaderSaysTopRowFirstKeepsItsRowOrder)
{
    // 2x2, 32 bits, descriptor 240: top row first. Bytes are taken as B, G, R, A.
    writeFile(path("top_first.tga"), concat({{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 240},
                                             {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 239, 10, 11, 12, 127}}));
    const LoadedImage loaded = decodeTga(path("top_first.tga"));
    // 240 is 0xF0, which contains the 0x20 bit for top row first. The other bits set there change
    // nothing: pixels keep their order within a row, and alpha is kept although the low four bits
    // of the descriptor are zero.
    EXPECT_EQ(loaded.pixels, Bytes({3, 2, 1, 255, 6, 5, 4, 0, 9, 8, 7, 239, 12, 11, 10, 127}));
}

// ---------------------------------------------------------------------------------------------------------------
// PNG

TEST_F(Images, AnyPngComesOutAsEightBitRgbOrRgba)
{
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 8, 7}};
    struct Case
    {
        const char* name;
        PngSpec png;
        bool isAlpha;
        Bytes pixels;
    };
    // 0xA0 is 1010 0000, so three 1-bit greys are white, black, white. 0x1B is 00 01 10 11, the
    // palette indexes 0 to 3 in order. 16-bit samples keep their high byte: 0xABCD becomes 0xAB. A
    // transparent grey or palette entry adds an alpha channel to the whole picture, so grey 5 gets
    // alpha 255 and grey 6 gets 0.
    const Case cases[] = {
        {"RGB 8", {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 4, 5, 6}, {}, {}, -1}, false, {1, 2, 3, 4, 5, 6}},
        {"RGBA 8", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {1, 2, 3, 4}, {}, {}, -1}, true, {1, 2, 3, 4}},
        {"grey 8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {77, 200}, {}, {}, -1}, false, {77, 77, 77, 200, 200, 200}},
        {"grey 1", {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0xA0}, {}, {}, -1}, false, {255, 255, 255, 0, 0, 0, 255, 255, 255}},
        {"grey 16", {1, 1, PNG_COLOR_TYPE_GRAY, 16, false, {0xAB, 0xCD}, {}, {}, -1}, false, {0xAB, 0xAB, 0xAB}},
        {"grey and alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {60, 90}, {}, {}, -1}, true, {60, 60, 60, 90}},
        {"grey with a transparent value", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {5, 6}, {}, {}, 6}, true,
         {5, 5, 5, 255, 6, 6, 6, 0}},
        {"RGB 16", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {1, 2, 3, 4, 5, 6}, {}, {}, -1}, false, {1, 3, 5}},
        {"palette 8", {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {2, 0, 3}, palette, {}, -1}, false,
         {0, 0, 255, 255, 0, 0, 9, 8, 7}},
        {"palette 2", {4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {0x1B}, palette, {}, -1}, false,
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7}},
        {"palette with transparency", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1}, palette, {128}, -1}, true,
         {255, 0, 0, 128, 0, 255, 0, 255}},
    };
    for (const Case& c : cases)
    {
        writePng(path("case.png"), c.png);
        const LoadedImage loaded = decodePng(path("case.png"));
        EXPECT_EQ(loaded.width, c.png.width) << c.name;
        EXPECT_EQ(loaded.isAlpha, c.isAlpha) << c.name;
        EXPECT_EQ(loaded.pixels, c.pixels) << c.name;
    }
}

// Adam7 stores the picture as seven partial passes, and the decoder has to put them together
// before handing rows out. An incomplete merge would leave pixels that differ from the pattern.
// Calling decodePng avoids the stretch to 8x8.
TEST_F(Images, InterlacedPngComesOutWhole)
{
    const Bytes pixels = patternRgba(5, 7);
    writePng(path("interlaced.png"), {5, 7, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, pixels, {}, {}, -1});
    EXPECT_EQ(decodePng(path("interlaced.png")).pixels, pixels);
}

TEST_F(ImagesDeathTest, DamagedPngStopsWithTheReadPngFileMessages)
{
    writeFile(path("empty.png"), {});
    Bytes badCrc = readFile(dataDir + "/truncated.png");
    // The signature takes 8 bytes, the chunk's length and type 4 each and the IHDR data 13, so its
    // CRC fills bytes 29 to 32. Inverting one of these bytes makes the stored CRC differ while the
    // header itself stays intact.
    badCrc[29] ^= 0xFF; // inside IHDR's CRC
    writeFile(path("bad_crc.png"), badCrc);
    // The texts name the stage that failed: the signature check, the header (init_io) or the
    // pixels (read_image). They show how far reading got before the stop.
    const char* const cases[][2] = {
        {"not_a_png.png", "\\[read_png_file\\] File is not recognized as a PNG file: .*not_a_png\\.png"},
        {"truncated.png", "\\[read_png_file\\] Error during read_image: .*truncated\\.png \\("},
        {"huge_sides.png", "huge_sides\\.png: a picture of 16384x16384 pixels is refused \\(sides must be 1 to 4096 "
                           "pixels and the stretched texture at most 4194304 pixels\\)"},
        // IEND straight after the header: refused while the header is read, before any size is believed.
        {"too_wide.png", "\\[read_png_file\\] Error during init_io: .*too_wide\\.png \\(IEND: out of place"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(loadWithLoader(dataDir + "/" + c[0]), testing::ExitedWithCode(1), c[1]) << c[0];
    // A font strip four times as wide as the widest the game has: a few hundred bytes that would have asked for
    // gigabytes once decoded and stretched.
    Bytes fontStrip = readFile(dataDir + "/huge_sides.png");
    const unsigned char size[8] = {0, 0, 0x40, 0, 0, 0, 0x10, 0}; // 16384 x 4096, big-endian
    // Width and height are the first eight bytes of the IHDR data, at offset 8 + 4 + 4 = 16.
    std::copy(size, size + 8, fontStrip.begin() + 16);
    const uLong crc = crc32(0, &fontStrip[12], 17); // over "IHDR" and its 13 bytes
    // Stores the new CRC high byte first, with shifts of 24, 16, 8 and 0. Without it the file
    // would stop with a CRC error, as bad_crc.png does, before its sides were looked at.
    for (int i = 0; i < 4; i++)
        fontStrip[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    writeFile(path("font_strip.png"), fontStrip);
    EXPECT_EXIT(loadWithLoader(path("font_strip.png")), testing::ExitedWithCode(1),
                "font_strip\\.png: a picture of 16384x4096 pixels is refused \\(sides must be 1 to 4096 pixels");
    // A text chunk announcing 2 GB after a valid header: refused by its length, before anything is allocated for it.
    Bytes hugeText(fontStrip.begin(), fontStrip.begin() + 33); // the signature and IHDR
    // The length field reads 0x7E7E7E7E, which is 2122219134 bytes, while 64 bytes follow. The
    // header in front still says 16384x4096, so getting the tEXt message also shows that this
    // chunk is met before the sides are checked.
    const unsigned char textHeader[8] = {0x7e, 0x7e, 0x7e, 0x7e, 't', 'E', 'X', 't'};
    hugeText.insert(hugeText.end(), textHeader, textHeader + 8);
    hugeText.insert(hugeText.end(), 64, 'a');
    writeFile(path("huge_text.png"), hugeText);
    EXPECT_EXIT(loadWithLoader(path("huge_text.png")), testing::ExitedWithCode(1),
                "\\[read_png_file\\] Error during init_io: .*huge_text\\.png \\(tEXt: chunk data is too large\\)");
    EXPECT_EXIT(loadWithLoader(path("empty.png")), testing::ExitedWithCode(1),
                "\\[read_png_file\\] File is not recognized as a PNG file: .*empty\\.png");
    EXPECT_EXIT(loadWithLoader(path("bad_crc.png")), testing::ExitedWithCode(1),
                "\\[read_png_file\\] Error during init_io: .*bad_crc\\.png \\(IHDR: CRC error\\)");
}

// ---------------------------------------------------------------------------------------------------------------
// JPEG

TEST_F(Images, JpegRoundTripKeepsTheTopRowFirst)
{
    // 16x16 needs no stretch, so pixel positions are those of the source. The second file checks
    // the upper-case .JPEG ending with other colours, so the two results cannot be mistaken for
    // each other.
    writeTwoColorJpeg(path("two.jpg"), 16, 16, {255, 0, 0}, {0, 0, 255});
    writeTwoColorJpeg(path("two.JPEG"), 16, 16, {0, 255, 0}, {255, 255, 255});
    testing::internal::CaptureStdout();
    const LoadedImage jpg = loadWithLoader(path("two.jpg"), true);
    const LoadedImage jpeg = loadWithLoader(path("two.JPEG"));
    const std::string output = testing::internal::GetCapturedStdout();

    // The chmu lines appear for both loads, but the "Loading image" text only for the first, which
    // asked for it. A change to what the decoder prints has to be matched here.
    EXPECT_EQ(output, "Loading image \"" + path("two.jpg") + "\" ...(jpeg)chmu1\nchmu2\n... done (width=16 height=16 "
                      "isAlpha=0)\nchmu1\nchmu2\n");
    EXPECT_FALSE(jpg.isAlpha);
    // The corners are compared because they lie farthest from the colour edge in the middle, where
    // compression mixes the halves. The offset (15 * 16 + 15) * 3 is the last pixel, and (15 * 16)
    // * 3 the first pixel of the last row.
    EXPECT_TRUE(isNear(&jpg.pixels[0], {255, 0, 0}, 30));
    EXPECT_TRUE(isNear(&jpg.pixels[(15 * 16 + 15) * 3], {0, 0, 255}, 30));
    EXPECT_TRUE(isNear(&jpeg.pixels[0], {0, 255, 0}, 30));
    EXPECT_TRUE(isNear(&jpeg.pixels[(15 * 16) * 3], {255, 255, 255}, 30));
    EXPECT_EQ(image_buffer, nullptr); // the decode's buffer went to the caller
}

TEST_F(Images, JpegOfOddSizeIsStretched)
{
    // One grey for both halves, since this test looks at the sides alone: 10 goes up to 16 and 6
    // to 8.
    writeTwoColorJpeg(path("odd.jpg"), 10, 6, {200, 200, 200}, {200, 200, 200});
    testing::internal::CaptureStdout();
    const LoadedImage loaded = loadWithLoader(path("odd.jpg"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loaded.width, 16);
    EXPECT_EQ(loaded.height, 8);
}

TEST_F(ImagesDeathTest, DamagedJpegStops)
{
    writeTwoColorJpeg(path("whole.jpg"), 64, 64, {255, 0, 0}, {0, 0, 255});
    const Bytes whole = readFile(path("whole.jpg"));
    // The first half still contains a readable header, so decoding begins and then runs out of
    // data.
    writeFile(path("truncated.jpg"), Bytes(whole.begin(), whole.begin() + whole.size() / 2));
    writeFile(path("empty.jpg"), {});
    // The frame header (FF C0) with its sides rewritten to 20000 x 20000.
    Bytes huge = whole;
    // After the two marker bytes come a 2-byte length and a 1-byte precision, so the height is at
    // offsets 5 and 6 and the width at 7 and 8, high byte first. 0x4E20 is 20000. The loop bound
    // keeps i + 8 inside the file, and the search stops at the first match.
    for (std::size_t i = 0; i + 8 < huge.size(); i++)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0)
        {
            huge[i + 5] = 0x4E, huge[i + 6] = 0x20, huge[i + 7] = 0x4E, huge[i + 8] = 0x20;
            break;
        }
    writeFile(path("huge.jpg"), huge);

    // Strings and not literals, because the paths are put together at run time. The second column
    // is a regular expression, hence the escaped dots and bracket.
    const std::string cases[][2] = {
        {dataDir + "/garbage.jpg", "loadJpeg : cannot load jpeg file .*garbage\\.jpg \\(Not a JPEG file"},
        {path("truncated.jpg"), "loadJpeg : cannot load jpeg file .*truncated\\.jpg \\(Premature end of JPEG file"},
        {path("empty.jpg"), "loadJpeg : cannot load jpeg file .*empty\\.jpg \\("},
        {path("huge.jpg"), "huge\\.jpg: a picture of 20000x20000 pixels is refused"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(loadWithLoader(c[0]), testing::ExitedWithCode(1), c[1]) << c[0];
}

// ---------------------------------------------------------------------------------------------------------------
// Image

TEST_F(Images, ImageFromFileHoldsPixelsAndATextureUntilFreed)
{
    writeRgbaPng(path("four.png"), 4, 2, patternRgba(4, 2));
    Image image(NULL, path("four.png").c_str(), false);
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getSize(), Int2(4, 2));
    EXPECT_TRUE(image.getIsAlpha());
    EXPECT_NE(image.getIdTexture(), 0);
    ASSERT_NE(image.getDataPixels(), nullptr);
    // 4 * 2 pixels of 4 bytes are 32 bytes, and no stretch takes place, so Image holds the decoded
    // picture unchanged.
    EXPECT_EQ(Bytes(image.getDataPixels(), image.getDataPixels() + 32), patternRgba(4, 2));

    std::ostringstream text;
    text << image;
    EXPECT_EQ(text.str(), "Image (width=4;height=2)");

    const int texture = image.getIdTexture();
    // Pixels and texture are released separately. This call drops the pixels and keeps the texture
    // usable under the same id; freeTexture then sets the id to 0. The destructor later runs on an
    // image that has neither.
    image.freeUselessMemory();
    EXPECT_EQ(image.getDataPixels(), nullptr);
    EXPECT_EQ(image.getIdTexture(), texture);
    image.freeTexture();
    EXPECT_EQ(image.getIdTexture(), 0);
}

TEST_F(Images, BlankImageIsZeroedAndUploaded)
{
    Image image(4, 2, false);
    EXPECT_FALSE(image.getIsAlpha());
    EXPECT_NE(image.getIdTexture(), 0);
    // An RGB image of 4x2 takes 24 bytes. They have to be set to zero by the constructor, since
    // nothing is drawn into the image here.
    EXPECT_EQ(Bytes(image.getDataPixels(), image.getDataPixels() + 24), Bytes(24, 0));
}

TEST_F(Images, TransparentColorKeysWithinToleranceAndMakesTheImageRgba)
{
    Image image(2, 1, false);
    // Against the key (255, 0, 255), the first pixel differs by 5, 5 and 10, all within 10, so it
    // becomes transparent. The second has a red of 240, which is 15 away, and stays opaque.
    const Bytes pixels = {250, 5, 245, 240, 0, 255};
    std::copy(pixels.begin(), pixels.end(), image.getDataPixels());
    const int textureBefore = image.getIdTexture();

    testing::internal::CaptureStdout();
    image.setTransparentColor(255, 0, 255, 10, true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Setting transparent color (255 0 255) with tolerance 10 (converting to RGBA)  ... done.\n");
    EXPECT_TRUE(image.getIsAlpha());
    // The conversion grows the data from 6 to 8 bytes, so the pixels are fetched anew and not
    // through a pointer kept from before the call. The colours stay as they were, also under alpha
    // 0.
    EXPECT_EQ(Bytes(image.getDataPixels(), image.getDataPixels() + 8), Bytes({250, 5, 245, 0, 240, 0, 255, 255}));
    EXPECT_NE(image.getIdTexture(), textureBefore); // uploaded again
}

TEST_F(Images, TransparentColorBoundsAreInclusiveAndOverwriteEveryAlpha)
{
    // Key (100, 100, 100), tolerance 10, on an RGBA image whose alphas are all 77 beforehand.
    const unsigned char rgb[][3] = {{110, 90, 100}, {111, 100, 100}, {100, 89, 100}, {95, 105, 100}, {0, 0, 0}};
    // A channel exactly 10 away still matches, in both directions: 110 and 90 pass, 111 and 89 do
    // not. One channel out of range is enough to stay opaque. The starting alpha of 77 appears
    // nowhere in this list, so a pixel that was left untouched would be noticed.
    const unsigned char expectedAlpha[] = {0, 255, 255, 0, 255};
    const int count = 5;
    Image image(count, 1, true);
    for (int i = 0; i < count; i++)
    {
        std::copy(rgb[i], rgb[i] + 3, image.getDataPixels() + i * 4);
        image.getDataPixels()[i * 4 + 3] = 77;
    }
    image.setTransparentColor(100, 100, 100, 10, false);
    for (int i = 0; i < count; i++)
    {
        EXPECT_EQ(image.getDataPixels()[i * 4 + 3], expectedAlpha[i]) << i;
        EXPECT_EQ(Bytes(image.getDataPixels() + i * 4, image.getDataPixels() + i * 4 + 3), Bytes(rgb[i], rgb[i] + 3));
    }
}

// Keying works on the pixels in main memory and not on the texture. It therefore has to come
// before freeUselessMemory, and the message reminds the caller of that order.
TEST_F(ImagesDeathTest, TransparentColorNeedsThePixels)
{
    Image image(2, 2, false);
    image.freeUselessMemory();
    EXPECT_EXIT(image.setTransparentColor(0, 0, 0, 0, false), testing::ExitedWithCode(1),
                "Condition: data != NULL\nMessage: Image::setTransparentColor: data == NULL\n\\(Do you have called "
                "freeUselessMemory before calling this function\\?\\)");
}

TEST_F(ImagesDeathTest, BlankImageOfImpossibleSizeStops)
{
    EXPECT_EXIT(Image(0, 4, false), testing::ExitedWithCode(1), "Image: sides out of range");
    EXPECT_EXIT(Image(16384, 16384, true), testing::ExitedWithCode(1), "Image: sides out of range");
    // Both sides are within 4096 here, but the area of 16777216 pixels is four times the limit, so
    // this case covers the area rule. 16384x16384 breaks the side rule as well.
    EXPECT_EXIT(Image(4096, 4096, true), testing::ExitedWithCode(1), "Image: sides out of range");
}
