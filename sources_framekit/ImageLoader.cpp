#include "ImageLoader.hpp"

#include "DataPack.hpp"
#include "ErrorsManager.hpp"

#include <GL/gl.h> // the pixel format names the TGA reader reports

#include <cstdio> // before jpeglib.h, which uses FILE and size_t without including anything
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

unsigned char* image_buffer = NULL;
int image_height = 0;
int image_width = 0;

namespace
{
    const png_uint_32 maxPngHeaderSide = 65535;
    // Text, colour profiles and unknown chunks are read whole into memory, and the length is the file's word: a few
    // hundred bytes could ask for 2 GB. The pictures' own data (IDAT) is bounded by their size instead.
    const png_alloc_size_t maxPngChunkBytes = 4 * 1024 * 1024;

    std::string sizeRefusal(const char* parName, long long parWidth, long long parHeight)
    {
        return std::string(parName) + ": a picture of " + std::to_string(parWidth) + "x" +
               std::to_string(parHeight) + " pixels is refused (sides must be 1 to " +
               std::to_string(ImageLoader::maxSide) + " pixels and the stretched texture at most " +
               std::to_string(ImageLoader::maxTexturePixels) + " pixels)";
    }

    // Closes a loose file or a pack entry however loadImage leaves (a report can throw when a fuzzer installed its hook).
    class LooseFile
    {
    public:
        LooseFile() : file(NULL) {}
        ~LooseFile() { close(); }
        LooseFile(const LooseFile&) = delete;
        LooseFile& operator=(const LooseFile&) = delete;
        void close()
        {
            if (file != NULL)
                std::fclose(file);
            file = NULL;
        }
        FILE* file;
    };

    bool endsWith(const char* parName, std::size_t parLength, const char* parSuffix)
    {
        const std::size_t suffixLength = std::strlen(parSuffix);
        return parLength >= suffixLength && std::strcmp(parName + parLength - suffixLength, parSuffix) == 0;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Sizes and stretching

int ImageLoader::getPowerOfTwoAtLeast(int parSide)
{
    int target = 2;
    while (target < parSide && target < (1 << 30))
        target *= 2;
    return target;
}

bool ImageLoader::isAcceptableSize(long long parWidth, long long parHeight)
{
    if (parWidth < 1 || parHeight < 1 || parWidth > maxSide || parHeight > maxSide)
        return false;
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
            float position = (i + 0.5f) * parFrom / parTo - 0.5f;
            position = std::min(std::max(position, 0.0f), static_cast<float>(parFrom - 1));
            const int low = std::min(static_cast<int>(position), parFrom - 1);
            outLow[i] = low;
            outWeight[i] = position - low;
        }
    }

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
                    const float top = row0[x0 + c] + (row0[x1 + c] - row0[x0 + c]) * wx;
                    const float bottom = row1[x0 + c] + (row1[x1 + c] - row1[x0 + c]) * wx;
                    *out++ = static_cast<unsigned char>(top + (bottom - top) * wy + 0.5f);
                }
            }
        }
    }
}

unsigned char* ImageLoader::scaleImage(const unsigned char* parPixels, int parWidth, int parHeight, bool parIsAlpha,
                                       int parNewWidth, int parNewHeight)
{
    ASSERT(parPixels != NULL, "scaleImage: no pixels");
    ASSERT(parWidth > 0 && parHeight > 0 && parNewWidth > 0 && parNewHeight > 0, "scaleImage: empty picture");
    const int channels = parIsAlpha ? 4 : 3;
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
        static std::map<std::string, MemoryPicture> pictures;
        return pictures;
    }
}

void ImageLoader::registerMemoryPicture(const std::string& parFileName, int parWidth, int parHeight,
                                        const std::vector<unsigned char>& parRgba)
{
    ASSERT(isAcceptableSize(parWidth, parHeight), sizeRefusal(parFileName.c_str(), parWidth, parHeight).c_str());
    ASSERT(parRgba.size() == static_cast<std::size_t>(parWidth) * parHeight * 4,
           ("registerMemoryPicture: " + parFileName + ": the pixels do not match the size").c_str());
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

unsigned char* ImageLoader::loadImage(const char* fileName, int& width, int& height, bool& isAlpha, bool verbose)
{
    ASSERT(fileName != NULL, "loadImage: no file name");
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

    std::unique_ptr<unsigned char[]> pixels;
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

bool ImageLoader::stretchToPowersOfTwo(std::unique_ptr<unsigned char[]>& parPixels, int& parWidth, int& parHeight,
                                       bool parIsAlpha)
{
    // Old GL wants power-of-two textures: the picture is stretched, never cropped or padded.
    const int targetWidth = getPowerOfTwoAtLeast(parWidth);
    const int targetHeight = getPowerOfTwoAtLeast(parHeight);
    if (targetWidth == parWidth && targetHeight == parHeight)
        return false;
    parPixels.reset(scaleImage(parPixels.get(), parWidth, parHeight, parIsAlpha, targetWidth, targetHeight));
    parWidth = targetWidth;
    parHeight = targetHeight;
    return true;
}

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
    std::string ending(fileName + length - 4);
    for (std::string::iterator it = ending.begin(); it != ending.end(); ++it)
        *it = static_cast<char>(std::toupper(static_cast<unsigned char>(*it)));
    return ending == ".TGA";
}

// ---------------------------------------------------------------------------------------------------------------
// TGA

namespace
{
    const std::size_t tgaHeaderSize = 18; // bytes
    char tgaFailure[256];                 // reason of the last refused TGA

    const char* setTgaFailure(const char* parReason)
    {
        std::snprintf(tgaFailure, sizeof(tgaFailure), "%s", parReason);
        return tgaFailure;
    }

    short readLittleEndian16(const unsigned char* parBytes)
    {
        return static_cast<short>(parBytes[0] | (parBytes[1] << 8));
    }

    bool readTgaHeader(FILE* fp, tga_header_t* header)
    {
        unsigned char bytes[tgaHeaderSize];
        if (std::fread(bytes, 1, tgaHeaderSize, fp) != tgaHeaderSize)
            return false;
        header->id_lenght = bytes[0];
        header->colormap_type = bytes[1];
        header->image_type = bytes[2];
        header->cm_first_entry = readLittleEndian16(bytes + 3);
        header->cm_length = readLittleEndian16(bytes + 5);
        header->cm_size = bytes[7];
        header->x_origin = readLittleEndian16(bytes + 8);
        header->y_origin = readLittleEndian16(bytes + 10);
        header->width = readLittleEndian16(bytes + 12);
        header->height = readLittleEndian16(bytes + 14);
        header->pixel_depth = bytes[16];
        header->image_descriptor = bytes[17];
        return true;
    }

    // One stored pixel (storedBytes long) to its decoded form; false when it cannot be decoded.
    struct PixelFormat
    {
        int storedBytes;
        bool (*decode)(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t* parMap);
    };

    bool decodeIndex(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t* parMap)
    {
        if (parStored[0] >= parMap->length)
            return false;
        std::memcpy(outDecoded, parMap->entries + parStored[0] * 3, 3);
        return true;
    }

    void decode555(unsigned int parValue, unsigned char* outDecoded)
    {
        outDecoded[0] = static_cast<unsigned char>(((parValue >> 10) & 31) << 3);
        outDecoded[1] = static_cast<unsigned char>(((parValue >> 5) & 31) << 3);
        outDecoded[2] = static_cast<unsigned char>((parValue & 31) << 3);
    }

    bool decode16(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t*)
    {
        decode555(parStored[0] | (parStored[1] << 8), outDecoded);
        return true;
    }

    bool decode24(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t*)
    {
        outDecoded[0] = parStored[2];
        outDecoded[1] = parStored[1];
        outDecoded[2] = parStored[0];
        return true;
    }

    bool decode32(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t*)
    {
        outDecoded[0] = parStored[2];
        outDecoded[1] = parStored[1];
        outDecoded[2] = parStored[0];
        outDecoded[3] = parStored[3];
        return true;
    }

    bool decodeGray8(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t*)
    {
        outDecoded[0] = parStored[0];
        return true;
    }

    bool decodeGray16(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t*)
    {
        outDecoded[0] = parStored[0];
        outDecoded[1] = parStored[1];
        return true;
    }

    const PixelFormat formatIndex = {1, decodeIndex};
    const PixelFormat format16 = {2, decode16};
    const PixelFormat format24 = {3, decode24};
    const PixelFormat format32 = {4, decode32};
    const PixelFormat formatGray8 = {1, decodeGray8};
    const PixelFormat formatGray16 = {2, decodeGray16};

    std::size_t pixelCount(const gl_texture_t* texinfo)
    {
        return static_cast<std::size_t>(texinfo->width) * static_cast<std::size_t>(texinfo->height);
    }

    bool readRawPixels(FILE* fp, const PixelFormat& parFormat, const tga_colormap_t* parMap, gl_texture_t* texinfo)
    {
        const std::size_t chunkPixels = 4096; // read in slices, so no second picture-sized buffer is needed
        unsigned char stored[chunkPixels * 4];
        const std::size_t total = pixelCount(texinfo);
        unsigned char* out = texinfo->texels;
        for (std::size_t done = 0; done < total;)
        {
            const std::size_t count = std::min(chunkPixels, total - done);
            const std::size_t bytes = count * parFormat.storedBytes;
            if (std::fread(stored, 1, bytes, fp) != bytes)
                return false;
            for (std::size_t i = 0; i < count; i++)
            {
                if (!parFormat.decode(stored + i * parFormat.storedBytes, out, parMap))
                    return false;
                out += texinfo->internalFormat;
            }
            done += count;
        }
        return true;
    }

    // Packets: a header byte h, count (h & 127) + 1; bit 7 set, one pixel repeated, else count pixels.
    // Packets cross row ends freely; the last one is clipped at the end of the buffer.
    bool readRlePixels(FILE* fp, const PixelFormat& parFormat, const tga_colormap_t* parMap, gl_texture_t* texinfo)
    {
        const std::size_t total = pixelCount(texinfo);
        const std::size_t decodedBytes = static_cast<std::size_t>(texinfo->internalFormat);
        const std::size_t storedBytes = static_cast<std::size_t>(parFormat.storedBytes);
        unsigned char stored[128 * 4];
        unsigned char* out = texinfo->texels;
        for (std::size_t done = 0; done < total;)
        {
            const int header = std::getc(fp);
            if (header == EOF)
                return false;
            const std::size_t count = std::min(static_cast<std::size_t>((header & 127) + 1), total - done);
            if (header & 128)
            {
                if (std::fread(stored, 1, storedBytes, fp) != storedBytes || !parFormat.decode(stored, out, parMap))
                    return false;
                for (std::size_t i = 1; i < count; i++)
                    std::memcpy(out + i * decodedBytes, out, decodedBytes);
            }
            else
            {
                if (std::fread(stored, 1, count * storedBytes, fp) != count * storedBytes)
                    return false;
                for (std::size_t i = 0; i < count; i++)
                    if (!parFormat.decode(stored + i * storedBytes, out + i * decodedBytes, parMap))
                        return false;
            }
            out += count * decodedBytes;
            done += count;
        }
        return true;
    }

    // Colour map entries of 15, 16, 24 or 32 bits, turned into R, G, B triples (a 32-bit entry's alpha is dropped).
    bool readColormap(FILE* fp, const tga_header_t& parHeader, std::vector<unsigned char>& outEntries)
    {
        const int entryBytes = (parHeader.cm_size + 7) / 8;
        const std::size_t length = static_cast<std::size_t>(parHeader.cm_length);
        std::vector<unsigned char> stored(length * entryBytes);
        if (std::fread(stored.data(), 1, stored.size(), fp) != stored.size())
            return false;
        outEntries.resize(length * 3);
        for (std::size_t i = 0; i < length; i++)
        {
            const unsigned char* entry = stored.data() + i * entryBytes;
            if (entryBytes == 2)
                decode555(entry[0] | (entry[1] << 8), outEntries.data() + i * 3);
            else
                decode24(entry, outEntries.data() + i * 3, NULL);
        }
        return true;
    }

    bool isKnownTgaType(int parType)
    {
        return parType == 1 || parType == 2 || parType == 3 || parType == 9 || parType == 10 || parType == 11;
    }

    bool isColormapped(int parType)
    {
        return parType == 1 || parType == 9;
    }

    bool decodeTgaPixels(FILE* fp, const tga_header_t& parHeader, const tga_colormap_t* parMap,
                         gl_texture_t* texinfo)
    {
        switch (parHeader.image_type)
        {
        case 1:
            return ReadTGA8bits(fp, parMap, texinfo);
        case 9:
            return ReadTGA8bitsRLE(fp, parMap, texinfo);
        case 2:
            if (parHeader.pixel_depth == 32)
                return ReadTGA32bits(fp, texinfo);
            return parHeader.pixel_depth == 24 ? ReadTGA24bits(fp, texinfo) : ReadTGA16bits(fp, texinfo);
        case 10:
            if (parHeader.pixel_depth == 32)
                return ReadTGA32bitsRLE(fp, texinfo);
            return parHeader.pixel_depth == 24 ? ReadTGA24bitsRLE(fp, texinfo) : ReadTGA16bitsRLE(fp, texinfo);
        case 3:
            return parHeader.pixel_depth == 8 ? ReadTGAgray8bits(fp, texinfo) : ReadTGAgray16bits(fp, texinfo);
        case 11:
            return parHeader.pixel_depth == 8 ? ReadTGAgray8bitsRLE(fp, texinfo) : ReadTGAgray16bitsRLE(fp, texinfo);
        default:
            return false;
        }
    }
}

bool ReadTGA8bits(FILE* fp, const tga_colormap_t* colormap, gl_texture_t* texinfo)
{
    return readRawPixels(fp, formatIndex, colormap, texinfo);
}

bool ReadTGA16bits(FILE* fp, gl_texture_t* texinfo)
{
    return readRawPixels(fp, format16, NULL, texinfo);
}

bool ReadTGA24bits(FILE* fp, gl_texture_t* texinfo)
{
    return readRawPixels(fp, format24, NULL, texinfo);
}

bool ReadTGA32bits(FILE* fp, gl_texture_t* texinfo)
{
    return readRawPixels(fp, format32, NULL, texinfo);
}

bool ReadTGAgray8bits(FILE* fp, gl_texture_t* texinfo)
{
    return readRawPixels(fp, formatGray8, NULL, texinfo);
}

bool ReadTGAgray16bits(FILE* fp, gl_texture_t* texinfo)
{
    return readRawPixels(fp, formatGray16, NULL, texinfo);
}

bool ReadTGA8bitsRLE(FILE* fp, const tga_colormap_t* colormap, gl_texture_t* texinfo)
{
    return readRlePixels(fp, formatIndex, colormap, texinfo);
}

bool ReadTGA16bitsRLE(FILE* fp, gl_texture_t* texinfo)
{
    return readRlePixels(fp, format16, NULL, texinfo);
}

bool ReadTGA24bitsRLE(FILE* fp, gl_texture_t* texinfo)
{
    return readRlePixels(fp, format24, NULL, texinfo);
}

bool ReadTGA32bitsRLE(FILE* fp, gl_texture_t* texinfo)
{
    return readRlePixels(fp, format32, NULL, texinfo);
}

bool ReadTGAgray8bitsRLE(FILE* fp, gl_texture_t* texinfo)
{
    return readRlePixels(fp, formatGray8, NULL, texinfo);
}

bool ReadTGAgray16bitsRLE(FILE* fp, gl_texture_t* texinfo)
{
    return readRlePixels(fp, formatGray16, NULL, texinfo);
}

bool GetTextureInfo(const tga_header_t* header, gl_texture_t* texinfo)
{
    texinfo->width = header->width;
    texinfo->height = header->height;
    const int depth = header->pixel_depth;
    switch (header->image_type)
    {
    case 3:
    case 11:
        texinfo->format = depth == 8 ? GL_LUMINANCE : GL_LUMINANCE_ALPHA;
        texinfo->internalFormat = depth == 8 ? 1 : 2;
        return depth == 8 || depth == 16;
    case 1:
    case 9:
        texinfo->format = GL_RGB;
        texinfo->internalFormat = 3;
        return depth == 8;
    case 2:
    case 10:
        texinfo->format = depth > 24 ? GL_RGBA : GL_RGB;
        texinfo->internalFormat = depth > 24 ? 4 : 3;
        return depth == 15 || depth == 16 || depth == 24 || depth == 32;
    default:
        return false;
    }
}

void freeTgaTexture(gl_texture_t* texinfo)
{
    if (texinfo == NULL)
        return;
    std::free(texinfo->texels);
    std::free(texinfo);
}

gl_texture_t* ReadTGAFile(FILE* fp, const char** outFailure)
{
    tga_header_t header;
    if (!readTgaHeader(fp, &header))
    {
        *outFailure = setTgaFailure("header cut short");
        return NULL;
    }
    unsigned char identification[255];
    if (std::fread(identification, 1, header.id_lenght, fp) != header.id_lenght)
    {
        *outFailure = setTgaFailure("identification field cut short");
        return NULL;
    }
    if (header.image_type == 0)
    {
        *outFailure = setTgaFailure("type 0: the file holds no picture");
        return NULL;
    }
    if (!isKnownTgaType(header.image_type))
    {
        std::fprintf(stderr, "error: unknown TGA image type %i!\n", header.image_type);
        std::snprintf(tgaFailure, sizeof(tgaFailure), "unknown image type %i", header.image_type);
        *outFailure = tgaFailure;
        return NULL;
    }
    gl_texture_t info;
    if (!GetTextureInfo(&header, &info))
    {
        std::snprintf(tgaFailure, sizeof(tgaFailure), "image type %i with %i bits per pixel cannot be decoded",
                      header.image_type, header.pixel_depth);
        *outFailure = tgaFailure;
        return NULL;
    }
    if (!ImageLoader::isAcceptableSize(header.width, header.height))
    {
        *outFailure = setTgaFailure(sizeRefusal("TGA header", header.width, header.height).c_str());
        return NULL;
    }

    std::vector<unsigned char> colormapEntries;
    if (header.colormap_type != 0)
    {
        const int bits = header.cm_size;
        if (header.cm_length < 0 || (bits != 15 && bits != 16 && bits != 24 && bits != 32))
        {
            std::snprintf(tgaFailure, sizeof(tgaFailure), "colour map of %i entries of %i bits cannot be decoded",
                          header.cm_length, bits);
            *outFailure = tgaFailure;
            return NULL;
        }
        if (!readColormap(fp, header, colormapEntries))
        {
            *outFailure = setTgaFailure("colour map cut short");
            return NULL;
        }
    }
    const tga_colormap_t colormap = {colormapEntries.data(), static_cast<int>(colormapEntries.size() / 3)};
    if (isColormapped(header.image_type) && colormap.length == 0)
    {
        *outFailure = setTgaFailure("colour-mapped picture without a colour map");
        return NULL;
    }

    gl_texture_t* const texinfo = static_cast<gl_texture_t*>(std::malloc(sizeof(gl_texture_t)));
    if (texinfo == NULL)
    {
        *outFailure = setTgaFailure("out of memory");
        return NULL;
    }
    *texinfo = info;
    texinfo->isTopRowFirst = (header.image_descriptor & 0x20) != 0;
    texinfo->texels = static_cast<unsigned char*>(std::malloc(pixelCount(texinfo) * texinfo->internalFormat));
    if (texinfo->texels == NULL)
    {
        freeTgaTexture(texinfo);
        *outFailure = setTgaFailure("out of memory");
        return NULL;
    }
    if (!decodeTgaPixels(fp, header, &colormap, texinfo))
    {
        freeTgaTexture(texinfo);
        *outFailure = setTgaFailure(isColormapped(header.image_type)
                                        ? "pixel data cut short, or a colour index outside the colour map"
                                        : "pixel data cut short");
        return NULL;
    }
    return texinfo;
}

unsigned char* loadTga(FILE* fp, int& width, int& height, int& bytesPerPixel, bool verbose,
                       const char* parNameForMessages)
{
    if (verbose)
        std::cout << "(tga)" << std::flush;
    const char* failure = "";
    gl_texture_t* const texinfo = ReadTGAFile(fp, &failure);
    if (texinfo == NULL)
        ERROR_AND_QUIT((std::string("loadTga: cannot load TGA file ") + parNameForMessages + " (" + failure + ")")
                           .c_str());

    // Grey pictures are widened to RGB (RGBA with their alpha): textures here are always 3 or 4 bytes a pixel.
    const bool hasAlpha = texinfo->format == GL_RGBA || texinfo->format == GL_LUMINANCE_ALPHA;
    const bool isGray = texinfo->format == GL_LUMINANCE || texinfo->format == GL_LUMINANCE_ALPHA;
    width = texinfo->width;
    height = texinfo->height;
    bytesPerPixel = hasAlpha ? 4 : 3;
    unsigned char* const pixels =
        new (std::nothrow) unsigned char[static_cast<std::size_t>(width) * height * bytesPerPixel];
    if (pixels == NULL)
    {
        freeTgaTexture(texinfo);
        ERROR_AND_QUIT((std::string("loadTga: out of memory for ") + parNameForMessages).c_str());
    }

    // Rows are stored bottom first unless the descriptor says otherwise; the result is always top first.
    const std::size_t storedRowBytes = static_cast<std::size_t>(width) * texinfo->internalFormat;
    for (int row = 0; row < height; row++)
    {
        const int storedRow = texinfo->isTopRowFirst ? row : height - 1 - row;
        const unsigned char* in = texinfo->texels + storedRow * storedRowBytes;
        unsigned char* out = pixels + static_cast<std::size_t>(row) * width * bytesPerPixel;
        if (!isGray)
        {
            std::memcpy(out, in, storedRowBytes);
            continue;
        }
        for (int x = 0; x < width; x++, in += texinfo->internalFormat, out += bytesPerPixel)
        {
            out[0] = out[1] = out[2] = in[0];
            if (hasAlpha)
                out[3] = in[1];
        }
    }
    freeTgaTexture(texinfo);
    return pixels;
}

void tga_saveSurface(const char* filename, int width, int height, unsigned char* buf)
{
    ASSERT(buf != NULL, "tga_saveSurface: no pixels");
    // The header holds signed 16-bit sides: anything larger would be read back as a negative size.
    ASSERT(width > 0 && width <= 32767 && height > 0 && height <= 32767, "tga_saveSurface: sides must be 1 to 32767");
    std::cout << "Saving targa file: " << filename << std::endl;
    FILE* const fp = std::fopen(filename, "wb");
    if (fp == NULL)
        ERROR_AND_QUIT((std::string("Failed writing targa file: ") + filename).c_str());

    unsigned char header[tgaHeaderSize] = {0};
    header[2] = 2;
    header[12] = static_cast<unsigned char>(width);
    header[13] = static_cast<unsigned char>(width >> 8);
    header[14] = static_cast<unsigned char>(height);
    header[15] = static_cast<unsigned char>(height >> 8);
    header[16] = 32;
    header[17] = 240;
    bool isWritten = std::fwrite(header, 1, tgaHeaderSize, fp) == tgaHeaderSize;

    // The fourth byte goes out inverted; a slice is inverted in a copy so the caller's picture stays unchanged.
    const std::size_t chunkPixels = 4096;
    unsigned char chunk[chunkPixels * 4];
    const std::size_t total = static_cast<std::size_t>(width) * height;
    for (std::size_t done = 0; done < total && isWritten;)
    {
        const std::size_t count = std::min(chunkPixels, total - done);
        std::memcpy(chunk, buf + done * 4, count * 4);
        for (std::size_t i = 0; i < count; i++)
            chunk[i * 4 + 3] = static_cast<unsigned char>(~chunk[i * 4 + 3]);
        isWritten = std::fwrite(chunk, 1, count * 4, fp) == count * 4;
        done += count;
    }
    const bool isClosed = std::fclose(fp) == 0;
    if (!isWritten || !isClosed)
        ERROR_AND_QUIT((std::string("Failed writing targa file: ") + filename).c_str());
}

// ---------------------------------------------------------------------------------------------------------------
// PNG. libpng reports errors by longjmp: read_png_file keeps to plain C data between setjmp and the library calls,
// and its state lives in module variables so nothing needs to be volatile.

namespace
{
    int widthPNG;
    int heightPNG;
    png_byte color_type;
    png_byte bit_depth;
    png_structp png_ptr;
    png_infop info_ptr;
    int number_of_passes;
    png_bytep* row_pointers;
    std::size_t rowbytes;
    unsigned char* pixelsPNG;     // the decoded rows, handed to loadPng
    char pngLibraryMessage[256];  // libpng's own words for the last error

    enum PngOutcome
    {
        pngDecoded,
        pngNotRecognized,
        pngCreateReadFailed,
        pngCreateInfoFailed,
        pngInitIoFailed,
        pngReadImageFailed,
        pngTooLarge,
        pngOutOfMemory
    };
    PngOutcome pngFailureOutcome; // what a longjmp back into read_png_file means at this point

    void onPngError(png_structp parPng, png_const_charp parMessage)
    {
        std::snprintf(pngLibraryMessage, sizeof(pngLibraryMessage), "%s", parMessage);
        png_longjmp(parPng, 1);
    }

    void releasePngState()
    {
        delete[] row_pointers;
        row_pointers = NULL;
        if (png_ptr != NULL)
            png_destroy_read_struct(&png_ptr, info_ptr != NULL ? &info_ptr : NULL, NULL);
        png_ptr = NULL;
        info_ptr = NULL;
    }

    // Any PNG comes out as 8-bit RGB or RGBA: palettes and grey are expanded, 16-bit channels keep their high byte,
    // a tRNS chunk becomes an alpha channel.
    void requestEightBitRgb()
    {
        if (color_type == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(png_ptr);
        if ((color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) && bit_depth < 8)
            png_set_expand_gray_1_2_4_to_8(png_ptr);
        if (png_get_valid(png_ptr, info_ptr, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(png_ptr);
        if (bit_depth == 16)
            png_set_strip_16(png_ptr);
        if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png_ptr);
    }

    PngOutcome read_png_file(FILE* fp)
    {
        unsigned char signature[8];
        pngLibraryMessage[0] = '\0';
        if (std::fread(signature, 1, 8, fp) != 8 || png_sig_cmp(signature, 0, 8) != 0)
            return pngNotRecognized;
        png_ptr = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, onPngError, NULL);
        if (png_ptr == NULL)
            return pngCreateReadFailed;
        info_ptr = png_create_info_struct(png_ptr);
        if (info_ptr == NULL)
        {
            releasePngState();
            return pngCreateInfoFailed;
        }

        pngFailureOutcome = pngInitIoFailed;
        if (setjmp(png_jmpbuf(png_ptr)))
        {
            releasePngState();
            delete[] pixelsPNG;
            pixelsPNG = NULL;
            return pngFailureOutcome;
        }
        // libpng's own limit only keeps absurd headers out; the game's bound comes right after the header, with a
        // refusal that says it, before any pixel memory is taken.
        png_set_user_limits(png_ptr, maxPngHeaderSide, maxPngHeaderSide);
        png_set_chunk_malloc_max(png_ptr, maxPngChunkBytes);
        // libpng only warns about a chunk over that bound and then allocates it all the same ("benign" errors);
        // the game's pictures have no such flaws, so each one refuses the file instead.
        png_set_benign_errors(png_ptr, 0);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // Mutated files nearly always break a checksum; accepting them lets the fuzzer reach the decoder itself.
        png_set_crc_action(png_ptr, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
        png_set_option(png_ptr, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
        png_init_io(png_ptr, fp);
        png_set_sig_bytes(png_ptr, 8);
        png_read_info(png_ptr, info_ptr);
        widthPNG = static_cast<int>(png_get_image_width(png_ptr, info_ptr));
        heightPNG = static_cast<int>(png_get_image_height(png_ptr, info_ptr));
        color_type = png_get_color_type(png_ptr, info_ptr);
        bit_depth = png_get_bit_depth(png_ptr, info_ptr);
        if (!ImageLoader::isAcceptableSize(widthPNG, heightPNG))
        {
            releasePngState();
            return pngTooLarge;
        }
        requestEightBitRgb();
        number_of_passes = png_set_interlace_handling(png_ptr);
        png_read_update_info(png_ptr, info_ptr);
        rowbytes = png_get_rowbytes(png_ptr, info_ptr);

        const std::size_t width = static_cast<std::size_t>(widthPNG);
        if (rowbytes != width * 3 && rowbytes != width * 4)
            png_error(png_ptr, "unexpected row size after the RGB transforms");
        pixelsPNG = new (std::nothrow) unsigned char[rowbytes * heightPNG];
        row_pointers = new (std::nothrow) png_bytep[heightPNG];
        if (pixelsPNG == NULL || row_pointers == NULL)
        {
            releasePngState();
            delete[] pixelsPNG;
            pixelsPNG = NULL;
            return pngOutOfMemory;
        }
        for (int y = 0; y < heightPNG; y++)
            row_pointers[y] = pixelsPNG + y * rowbytes;

        pngFailureOutcome = pngReadImageFailed;
        png_read_image(png_ptr, row_pointers);
        releasePngState();
        return pngDecoded;
    }

    const char* describePngFailure(PngOutcome parOutcome)
    {
        switch (parOutcome)
        {
        case pngNotRecognized:
            return "[read_png_file] File is not recognized as a PNG file";
        case pngCreateReadFailed:
            return "[read_png_file] png_create_read_struct failed";
        case pngCreateInfoFailed:
            return "[read_png_file] png_create_info_struct failed";
        case pngInitIoFailed:
            return "[read_png_file] Error during init_io";
        case pngReadImageFailed:
            return "[read_png_file] Error during read_image";
        case pngOutOfMemory:
            return "[read_png_file] out of memory";
        default:
            return "[read_png_file] failed";
        }
    }
}

unsigned char* loadPng(FILE* fp, int& width, int& height, bool& isAlpha, bool verbose, const char* parNameForMessages)
{
    if (verbose)
        std::cout << "(png)" << std::flush;
    const PngOutcome outcome = read_png_file(fp);
    if (outcome == pngTooLarge)
        ERROR_AND_QUIT(sizeRefusal(parNameForMessages, widthPNG, heightPNG).c_str());
    if (outcome != pngDecoded)
    {
        std::string message = std::string(describePngFailure(outcome)) + ": " + parNameForMessages;
        if (pngLibraryMessage[0] != '\0')
            message += std::string(" (") + pngLibraryMessage + ")";
        ERROR_AND_QUIT(message.c_str());
    }
    width = widthPNG;
    height = heightPNG;
    isAlpha = rowbytes / static_cast<std::size_t>(widthPNG) == 4;
    unsigned char* const pixels = pixelsPNG;
    pixelsPNG = NULL;
    return pixels;
}

// ---------------------------------------------------------------------------------------------------------------
// JPEG. libjpeg's default fatal error calls exit(); ours prints the library's message and jumps back to the
// reader or writer, which cleans up and reports. Corrupt-data warnings (a file cut short among them) are fatal
// too: the library would otherwise hand back a grey-filled picture as if it were whole.

namespace
{
    struct JpegErrorManager
    {
        jpeg_error_mgr pub;
        jmp_buf setjmpBuffer;
    };

    const int maxJpegScans = 1000; // a legal progressive file has a few dozen; thousands only waste time
    char jpegLibraryMessage[JMSG_LENGTH_MAX];
    JpegErrorManager jpegErrors;
    jpeg_decompress_struct jpegDecompressor;
    jpeg_compress_struct jpegCompressor;
    jpeg_progress_mgr jpegProgress;
    bool isJpegTooLarge;

    [[noreturn]] void jumpBackFromJpeg(j_common_ptr cinfo)
    {
        std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->setjmpBuffer, 1);
    }

    [[noreturn]] void onJpegError(j_common_ptr cinfo)
    {
        (*cinfo->err->format_message)(cinfo, jpegLibraryMessage);
        std::cerr << jpegLibraryMessage << std::endl;
        jumpBackFromJpeg(cinfo);
    }

    void onJpegMessage(j_common_ptr cinfo, int msg_level)
    {
        if (msg_level < 0)
            onJpegError(cinfo);
    }

    void onJpegProgress(j_common_ptr cinfo)
    {
        if (!cinfo->is_decompressor)
            return;
        if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > maxJpegScans)
        {
            std::snprintf(jpegLibraryMessage, sizeof(jpegLibraryMessage), "more than %i scans", maxJpegScans);
            jumpBackFromJpeg(cinfo);
        }
    }

    void installJpegErrorManager(jpeg_common_struct* cinfo)
    {
        cinfo->err = jpeg_std_error(&jpegErrors.pub);
        jpegErrors.pub.error_exit = onJpegError;
        jpegErrors.pub.emit_message = onJpegMessage;
    }

    // Fills image_buffer (RGB rows, top first) with a new[] buffer; false with jpegLibraryMessage set on failure.
    bool read_JPEG_file(FILE* fp)
    {
        jpegLibraryMessage[0] = '\0';
        isJpegTooLarge = false;
        image_buffer = NULL;
        std::cout << "chmu1" << std::endl;
        installJpegErrorManager(reinterpret_cast<jpeg_common_struct*>(&jpegDecompressor));
        std::cout << "chmu2" << std::endl;
        if (setjmp(jpegErrors.setjmpBuffer))
        {
            jpeg_destroy_decompress(&jpegDecompressor);
            delete[] image_buffer;
            image_buffer = NULL;
            return false;
        }
        jpeg_create_decompress(&jpegDecompressor);
        jpegProgress.progress_monitor = onJpegProgress;
        jpegDecompressor.progress = &jpegProgress;
        jpeg_stdio_src(&jpegDecompressor, fp);
        jpeg_read_header(&jpegDecompressor, TRUE);
        image_width = static_cast<int>(jpegDecompressor.image_width);
        image_height = static_cast<int>(jpegDecompressor.image_height);
        if (!ImageLoader::isAcceptableSize(image_width, image_height))
        {
            isJpegTooLarge = true;
            jpeg_destroy_decompress(&jpegDecompressor);
            return false;
        }
        jpegDecompressor.out_color_space = JCS_RGB; // grey files come out as RGB too
        jpeg_start_decompress(&jpegDecompressor);
        if (jpegDecompressor.output_components != 3)
        {
            std::snprintf(jpegLibraryMessage, sizeof(jpegLibraryMessage), "%i components instead of 3",
                          jpegDecompressor.output_components);
            jpeg_destroy_decompress(&jpegDecompressor);
            return false;
        }
        const std::size_t rowBytes = static_cast<std::size_t>(image_width) * 3;
        image_buffer = new (std::nothrow) unsigned char[rowBytes * image_height];
        if (image_buffer == NULL)
        {
            std::snprintf(jpegLibraryMessage, sizeof(jpegLibraryMessage), "out of memory");
            jpeg_destroy_decompress(&jpegDecompressor);
            return false;
        }
        while (jpegDecompressor.output_scanline < jpegDecompressor.output_height)
        {
            JSAMPROW row = image_buffer + jpegDecompressor.output_scanline * rowBytes;
            jpeg_read_scanlines(&jpegDecompressor, &row, 1);
        }
        jpeg_finish_decompress(&jpegDecompressor);
        jpeg_destroy_decompress(&jpegDecompressor);
        return true;
    }

    bool encodeJpeg(FILE* parOutfile, int parQuality)
    {
        jpegLibraryMessage[0] = '\0';
        installJpegErrorManager(reinterpret_cast<jpeg_common_struct*>(&jpegCompressor));
        if (setjmp(jpegErrors.setjmpBuffer))
        {
            jpeg_destroy_compress(&jpegCompressor);
            return false;
        }
        jpeg_create_compress(&jpegCompressor);
        jpeg_stdio_dest(&jpegCompressor, parOutfile);
        jpegCompressor.image_width = static_cast<JDIMENSION>(image_width);
        jpegCompressor.image_height = static_cast<JDIMENSION>(image_height);
        jpegCompressor.input_components = 3;
        jpegCompressor.in_color_space = JCS_RGB;
        jpeg_set_defaults(&jpegCompressor);
        jpeg_set_quality(&jpegCompressor, parQuality, TRUE);
        jpeg_start_compress(&jpegCompressor, TRUE);
        const std::size_t rowBytes = static_cast<std::size_t>(image_width) * 3;
        while (jpegCompressor.next_scanline < jpegCompressor.image_height)
        {
            JSAMPROW row = image_buffer + jpegCompressor.next_scanline * rowBytes;
            jpeg_write_scanlines(&jpegCompressor, &row, 1);
        }
        jpeg_finish_compress(&jpegCompressor);
        jpeg_destroy_compress(&jpegCompressor);
        return true;
    }
}

unsigned char* loadJpeg(FILE* fp, int& width, int& height, bool verbose, const char* parNameForMessages)
{
    if (verbose)
        std::cout << "(jpeg)" << std::flush;
    if (!read_JPEG_file(fp))
    {
        if (isJpegTooLarge)
            ERROR_AND_QUIT(sizeRefusal(parNameForMessages, image_width, image_height).c_str());
        ERROR_AND_QUIT((std::string("loadJpeg : cannot load jpeg file ") + parNameForMessages + " (" +
                        jpegLibraryMessage + ")")
                           .c_str());
    }
    width = image_width;
    height = image_height;
    unsigned char* const pixels = image_buffer;
    image_buffer = NULL;
    return pixels;
}

void write_JPEG_file(char* filename, int quality)
{
    ASSERT(image_buffer != NULL, "write_JPEG_file: image_buffer holds no picture");
    ASSERT(image_width > 0 && image_height > 0, "write_JPEG_file: image_width and image_height must be positive");
    FILE* const outfile = std::fopen(filename, "wb");
    if (outfile == NULL)
        ERROR_AND_QUIT((std::string("can't open ") + filename).c_str());
    const bool isEncoded = encodeJpeg(outfile, quality);
    const bool isClosed = std::fclose(outfile) == 0;
    if (!isEncoded || !isClosed)
        ERROR_AND_QUIT((std::string("write_JPEG_file: cannot write ") + filename + " (" + jpegLibraryMessage + ")")
                           .c_str());
}
