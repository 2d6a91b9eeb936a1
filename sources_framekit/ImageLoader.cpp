// The entry point of picture loading: which decoder a file name goes to, pictures registered in memory, and the
// stretch to power-of-two sides. The decoders live in ImageLoaderTga.cpp, ImageLoaderPng.cpp and ImageLoaderJpeg.cpp.
#include "ImageLoader.hpp"

#include "ImageLoaderFormats.hpp"

#include "DataPack.hpp"
#include "ErrorsManager.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

// Only builds the text; the caller decides on the refusal. The sides are long long so that a size
// beyond the range of int is still printed in full.
std::string imageloading::sizeRefusal(const char* parName, long long parWidth, long long parHeight)
{
    return std::string(parName) + ": a picture of " + std::to_string(parWidth) + "x" + std::to_string(parHeight) +
           " pixels is refused (sides must be 1 to " + std::to_string(ImageLoader::maxSide) +
           " pixels and the stretched texture at most " + std::to_string(ImageLoader::maxTexturePixels) + " pixels)";
}

namespace
{
    // Closes a loose file or a pack entry however loadImage leaves (a report can throw when a fuzzer installed its hook).
    class LooseFile
    {
    public:
        LooseFile() : file(NULL) {}
        ~LooseFile() { close(); }
        // A copy would hold the same FILE and close it a second time.
        LooseFile(const LooseFile&) = delete;
        LooseFile& operator=(const LooseFile&) = delete;
        void close()
        {
            if (file != NULL)
                std::fclose(file);
            // Cleared so that the destructor does nothing after an explicit close.
            file = NULL;
        }
        FILE* file;
    };

    bool endsWith(const char* parName, std::size_t parLength, const char* parSuffix)
    {
        const std::size_t suffixLength = std::strlen(parSuffix);
        // The length test comes first, otherwise a name shorter than the suffix would be read from
        // before its start. The comparison is case-sensitive.
        return parLength >= suffixLength && std::strcmp(parName + parLength - suffixLength, parSuffix) == 0;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Sizes and stretching

int ImageLoader::getPowerOfTwoAtLeast(int parSide)
{
    // Doubling starts at 2, so a side of 1 becomes 2; 300 becomes 512 and 512 stays 512. The loop
    // stops at 2 to the power 30, since one more doubling would overflow int. A side above that
    // gets a result smaller than itself.
    int target = 2;
    while (target < parSide && target < (1 << 30))
        target *= 2;
    return target;
}

// Takes long long so that sides can be tested before they are narrowed to int; the range test must
// stay ahead of the casts below.
bool ImageLoader::isAcceptableSize(long long parWidth, long long parHeight)
{
    if (parWidth < 1 || parHeight < 1 || parWidth > maxSide || parHeight > maxSide)
        return false;
    // The limit applies to the stretched texture, not to the picture: 1025x600 counts as
    // 2048x1024, or 2097152 pixels. The product is computed in long long so that it can't overflow
    // int.
    const long long texturePixels = static_cast<long long>(getPowerOfTwoAtLeast(static_cast<int>(parWidth))) *
                                    getPowerOfTwoAtLeast(static_cast<int>(parHeight));
    return texturePixels <= maxTexturePixels;
}

namespace
{
    // Sample positions of a bilinear stretch along one axis: pixel centres mapped onto pixel centres.
    void computeSamples(int parFrom, int parTo, std::vector<int>& outLow, std::vector<float>& outWeight)
    {
        outLow.resize(parTo);
        outWeight.resize(parTo);
        for (int i = 0; i < parTo; i++)
        {
            // For 3 pixels stretched to 4, the positions are -0.125, 0.625, 1.375 and 2.125. The
            // clamp below brings the first to 0 and the last to 2, so the edge pixels are repeated
            // rather than read past.
            float position = (i + 0.5f) * parFrom / parTo - 0.5f;
            position = std::min(std::max(position, 0.0f), static_cast<float>(parFrom - 1));
            const int low = std::min(static_cast<int>(position), parFrom - 1);
            outLow[i] = low;
            outWeight[i] = position - low;
        }
    }

    // Positions and weights are worked out once per column and once per row, then shared by all
    // pixels. Each output byte blends four source bytes, first along x in two neighbouring rows,
    // then along y between the two results. Rows are packed without padding, and the output buffer
    // must hold parNewWidth * parNewHeight * parChannels bytes.
    void scaleBilinear(const unsigned char* parPixels, int parWidth, int parHeight, int parChannels,
                       unsigned char* outPixels, int parNewWidth, int parNewHeight)
    {
        std::vector<int> lowX, lowY;
        std::vector<float> weightX, weightY;
        computeSamples(parWidth, parNewWidth, lowX, weightX);
        computeSamples(parHeight, parNewHeight, lowY, weightY);
        for (int y = 0; y < parNewHeight; y++)
        {
            const int y0 = lowY[y];
            // On the last row the lower neighbour is the row itself, which keeps the read inside
            // the picture; x1 does the same for the last column.
            const int y1 = std::min(y0 + 1, parHeight - 1);
            const unsigned char* row0 = parPixels + static_cast<std::size_t>(y0) * parWidth * parChannels;
            const unsigned char* row1 = parPixels + static_cast<std::size_t>(y1) * parWidth * parChannels;
            unsigned char* out = outPixels + static_cast<std::size_t>(y) * parNewWidth * parChannels;
            for (int x = 0; x < parNewWidth; x++)
            {
                const int x0 = lowX[x] * parChannels;
                const int x1 = std::min(lowX[x] + 1, parWidth - 1) * parChannels;
                const float wx = weightX[x];
                const float wy = weightY[y];
                for (int c = 0; c < parChannels; c++)
                {
                    // Blending 10 and 20 with weight 0.625 gives 16.25. The 0.5 added at the end
                    // turns the cast's truncation into rounding, and a blend of bytes stays within
                    // 0 to 255, so no clamp is needed.
                    const float top = row0[x0 + c] + (row0[x1 + c] - row0[x0 + c]) * wx;
                    const float bottom = row1[x0 + c] + (row1[x1 + c] - row1[x0 + c]) * wx;
                    *out++ = static_cast<unsigned char>(top + (bottom - top) * wy + 0.5f);
                }
            }
        }
    }
}

// Returns a new[] buffer that the caller must delete[]; the source pixels are neither changed nor
// freed.
unsigned char* ImageLoader::scaleImage(const unsigned char* parPixels, int parWidth, int parHeight, bool parIsAlpha,
                                       int parNewWidth, int parNewHeight)
{
    ASSERT(parPixels != NULL, "scaleImage: no pixels");
    ASSERT(parWidth > 0 && parHeight > 0 && parNewWidth > 0 && parNewHeight > 0, "scaleImage: empty picture");
    const int channels = parIsAlpha ? 4 : 3;
    // The nothrow form returns NULL on failure, so that running out of memory is reported with the
    // wanted size instead of raising bad_alloc.
    unsigned char* const scaled =
        new (std::nothrow) unsigned char[static_cast<std::size_t>(parNewWidth) * parNewHeight * channels];
    if (scaled == NULL)
        ERROR_AND_QUIT(("scaleImage: out of memory for " + std::to_string(parNewWidth) + "x" +
                        std::to_string(parNewHeight) + " pixels").c_str());
    scaleBilinear(parPixels, parWidth, parHeight, channels, scaled, parNewWidth, parNewHeight);
    return scaled;
}

// ---------------------------------------------------------------------------------------------------------------
// Loading

namespace
{
    struct MemoryPicture
    {
        int width;
        int height;
        std::vector<unsigned char> rgba; // rows top first
    };

    std::map<std::string, MemoryPicture>& getMemoryPictures()
    {
        // Being local, the map is built on first use, so pictures can be registered even during
        // the initialisation of other static objects.
        static std::map<std::string, MemoryPicture> pictures;
        return pictures;
    }
}

// The pixels are copied, so the caller's vector may go away afterwards. They must be RGBA, 4 bytes
// each, even for an opaque picture: 2x2 needs exactly 16 bytes.
void ImageLoader::registerMemoryPicture(const std::string& parFileName, int parWidth, int parHeight,
                                        const std::vector<unsigned char>& parRgba)
{
    ASSERT(isAcceptableSize(parWidth, parHeight),
           imageloading::sizeRefusal(parFileName.c_str(), parWidth, parHeight).c_str());
    ASSERT(parRgba.size() == static_cast<std::size_t>(parWidth) * parHeight * 4,
           ("registerMemoryPicture: " + parFileName + ": the pixels do not match the size").c_str());
    // Registering a name again replaces its earlier picture.
    MemoryPicture& picture = getMemoryPictures()[parFileName];
    picture.width = parWidth;
    picture.height = parHeight;
    picture.rgba = parRgba;
}

void ImageLoader::forgetMemoryPictures()
{
    getMemoryPictures().clear();
}

std::size_t ImageLoader::getNbMemoryPictures()
{
    return getMemoryPictures().size();
}

// Returns pixels in a new[] buffer owned by the caller, 3 or 4 bytes each according to isAlpha.
// The width and height given back are those after the stretch, so they match the buffer and may
// differ from the file's.
unsigned char* ImageLoader::loadImage(const char* fileName, int& width, int& height, bool& isAlpha, bool verbose)
{
    ASSERT(fileName != NULL, "loadImage: no file name");
    // Registered pictures come first and match on the exact name, so one of them hides a pack
    // entry or a file of the same name, and its name needs no known extension.
    const std::map<std::string, MemoryPicture>::const_iterator memory = getMemoryPictures().find(fileName);
    if (memory != getMemoryPictures().end())
        return loadMemoryPicture(memory->second.rgba.data(), memory->second.width, memory->second.height, width,
                                 height, isAlpha);

    DataPack* const pack = DataPack::defaultDataPack;
    if (verbose)
        std::cout << "Loading image \"" << fileName << (pack != NULL ? " from data pack" : "") << "\" ..."
                  << std::flush;

    LooseFile looseFile;
    FILE* fp = NULL;
    // When a pack is set, a name missing from it is an error; the disk is not tried as a fallback.
    if (pack != NULL)
    {
        unsigned int size = 0;
        // The decoder gets exactly its entry: a damaged picture that reads on meets the end of its own bytes.
        looseFile.file = pack->openEntry(fileName, size, false);
        if (looseFile.file == NULL)
            ERROR_AND_QUIT((std::string("loadImage: can't find ") + fileName + " in data pack").c_str());
        fp = looseFile.file;
    }
    else
    {
        looseFile.file = std::fopen(fileName, "rb");
        if (looseFile.file == NULL)
            ERROR_AND_QUIT((std::string("loadImage: can't open ") + fileName).c_str());
        fp = looseFile.file;
    }

    // Owns the decoded pixels until the final release, so they are freed if a report throws during
    // the stretch.
    std::unique_ptr<unsigned char[]> pixels;
    // The extension alone picks the decoder; the content is not looked at here.
    if (getIsJpegFile(fileName))
    {
        isAlpha = false;
        pixels.reset(loadJpeg(fp, width, height, verbose, fileName));
    }
    else if (getIsPngFile(fileName))
        pixels.reset(loadPng(fp, width, height, isAlpha, verbose, fileName));
    else if (getIsTgaFile(fileName))
    {
        int bytesPerPixel = 0;
        pixels.reset(loadTga(fp, width, height, bytesPerPixel, verbose, fileName));
        isAlpha = bytesPerPixel == 4;
    }
    else
        ERROR_AND_QUIT((std::string("loadImage : File format not recognised") + fileName).c_str());
    looseFile.close();

    // isAlpha must be settled by now, as it tells the stretch how many bytes each pixel takes.
    const bool isStretched = stretchToPowersOfTwo(pixels, width, height, isAlpha);
    if (verbose)
    {
        if (isStretched)
            std::cout << " (image was streched) ";
        std::cout << "... done (width=" << width << " height=" << height << " isAlpha=" << (isAlpha ? 1 : 0) << ")"
                  << std::endl;
    }
    return pixels.release();
}

// Returns whether anything changed. If so, the buffer and both sides are replaced together; if
// not, all three are left alone.
bool ImageLoader::stretchToPowersOfTwo(std::unique_ptr<unsigned char[]>& parPixels, int& parWidth, int& parHeight,
                                       bool parIsAlpha)
{
    // Old GL wants power-of-two textures: the picture is stretched, never cropped or padded.
    const int targetWidth = getPowerOfTwoAtLeast(parWidth);
    const int targetHeight = getPowerOfTwoAtLeast(parHeight);
    if (targetWidth == parWidth && targetHeight == parHeight)
        return false;
    // scaleImage finishes reading the old buffer before reset frees it.
    parPixels.reset(scaleImage(parPixels.get(), parWidth, parHeight, parIsAlpha, targetWidth, targetHeight));
    parWidth = targetWidth;
    parHeight = targetHeight;
    return true;
}

// Works on a copy, because the stretch may free its input and the caller will delete[] the result,
// while the registered picture must survive for later loads.
unsigned char* ImageLoader::loadMemoryPicture(const unsigned char* parRgba, int parWidth, int parHeight, int& width,
                                              int& height, bool& isAlpha)
{
    const std::size_t bytes = static_cast<std::size_t>(parWidth) * parHeight * 4;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[bytes]);
    std::memcpy(pixels.get(), parRgba, bytes);
    width = parWidth;
    height = parHeight;
    isAlpha = true;
    stretchToPowersOfTwo(pixels, width, height, isAlpha);
    return pixels.release();
}

// Accepts all-lower or all-upper case only, so "a.Jpg" is not recognised, and a name that is
// nothing but the extension is refused.
bool getIsJpegFile(const char* fileName)
{
    const std::size_t length = std::strlen(fileName);
    return (length > 4 && (endsWith(fileName, length, ".jpg") || endsWith(fileName, length, ".JPG"))) ||
           (length > 5 && (endsWith(fileName, length, ".jpeg") || endsWith(fileName, length, ".JPEG")));
}

bool getIsPngFile(const char* fileName)
{
    const std::size_t length = std::strlen(fileName);
    return length > 4 && (endsWith(fileName, length, ".png") || endsWith(fileName, length, ".PNG"));
}

bool getIsTgaFile(const char* fileName)
{
    const std::size_t length = std::strlen(fileName);
    if (length < 4)
        return false;
    // The last four characters are upper-cased before the comparison, so mixed case such as
    // "a.Tga" is accepted, unlike for the other two formats.
    std::string ending(fileName + length - 4);
    for (std::string::iterator it = ending.begin(); it != ending.end(); ++it)
        *it = static_cast<char>(std::toupper(static_cast<unsigned char>(*it)));
    return ending == ".TGA";
}
