// The TGA decoder: types 1, 2, 3 (colour-mapped, true colour, grey) and their run-length forms 9, 10, 11, and the
// TGA writer (unused by the game, kept for the tests).
#include "ImageLoader.hpp"

#include "ImageLoaderFormats.hpp"

#include "ErrorsManager.hpp"

#include <GL/gl.h> // the pixel format names the TGA reader reports

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace
{
    // The header is unpacked byte by byte from a buffer of this size, so the padding and field
    // order of tga_header_t have no effect on the file format.
    const std::size_t tgaHeaderSize = 18; // bytes
    // The failure texts that ReadTGAFile hands out point into this one shared buffer, so a text
    // stays valid only until the next refusal overwrites it.
    char tgaFailure[256];                 // reason of the last refused TGA

    // Copies the reason because a caller may pass the c_str() of a temporary string, which is gone
    // by the time the message is shown. Anything past 255 characters is cut off.
    const char* setTgaFailure(const char* parReason)
    {
        std::snprintf(tgaFailure, sizeof(tgaFailure), "%s", parReason);
        return tgaFailure;
    }

    // Low byte first: the bytes 0x80 0x02 give 0x0280, which is 640. The result is a signed short,
    // so a stored value of 0x8000 or more comes out negative, and callers have to check for that.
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
        // Bytes one pixel takes in the file. The readers step through their input by this amount,
        // and their stack buffers assume it is at most 4.
        int storedBytes;
        // Writes exactly the number of bytes that GetTextureInfo puts in internalFormat for the
        // same type and depth. parMap is NULL for every format except the indexed one.
        bool (*decode)(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t* parMap);
    };

    // The stored byte is unsigned, so only the upper bound needs a check. Index 5 copies bytes 15
    // to 17 of the map; an index equal to the length is already outside and makes the whole
    // picture fail.
    bool decodeIndex(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t* parMap)
    {
        if (parStored[0] >= parMap->length)
            return false;
        std::memcpy(outDecoded, parMap->entries + parStored[0] * 3, 3);
        return true;
    }

    // Five bits per channel, red highest, each moved to the top of its byte. 0x7C00 gives 248, 0,
    // 0, and full intensity is 248 rather than 255 because the low three bits stay zero. Bit 15 is
    // ignored.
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

    // The file stores blue, green, red, so the order is reversed. Only the first three bytes are
    // read, which lets readColormap use this for 32-bit entries too.
    bool decode24(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t*)
    {
        outDecoded[0] = parStored[2];
        outDecoded[1] = parStored[1];
        outDecoded[2] = parStored[0];
        return true;
    }

    // Same reversal as decode24, with alpha kept in fourth place.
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

    // Grey first, then its alpha; loadTga relies on this order when it widens the pixel.
    bool decodeGray16(const unsigned char* parStored, unsigned char* outDecoded, const tga_colormap_t*)
    {
        outDecoded[0] = parStored[0];
        outDecoded[1] = parStored[1];
        return true;
    }

    // These sizes and decoders must stay in step with internalFormat from GetTextureInfo: the
    // index, 16-bit and 24-bit decoders write 3 bytes, the 32-bit one 4, and the grey ones 1 and
    // 2. A mismatch would leave gaps or write past the end of texels.
    const PixelFormat formatIndex = {1, decodeIndex};
    const PixelFormat format16 = {2, decode16};
    const PixelFormat format24 = {3, decode24};
    const PixelFormat format32 = {4, decode32};
    const PixelFormat formatGray8 = {1, decodeGray8};
    const PixelFormat formatGray16 = {2, decodeGray16};

    // Both sides are widened before the multiplication, so the product is not computed in int.
    std::size_t pixelCount(const gl_texture_t* texinfo)
    {
        return static_cast<std::size_t>(texinfo->width) * static_cast<std::size_t>(texinfo->height);
    }

    // Fills texels front to back in file order; rows are not flipped here. On false the buffer is
    // partly written, and ReadTGAFile discards it.
    bool readRawPixels(FILE* fp, const PixelFormat& parFormat, const tga_colormap_t* parMap, gl_texture_t* texinfo)
    {
        const std::size_t chunkPixels = 4096; // read in slices, so no second picture-sized buffer is needed
        // Room for a full slice of the widest stored pixel, 4 bytes, which makes 16384 bytes on
        // the stack.
        unsigned char stored[chunkPixels * 4];
        const std::size_t total = pixelCount(texinfo);
        unsigned char* out = texinfo->texels;
        for (std::size_t done = 0; done < total;)
        {
            // The last slice is shortened so that nothing is read beyond the picture: 10000 pixels
            // are read as 4096, 4096 and 1808.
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
        // The longest packet holds 128 pixels of at most 4 bytes each.
        unsigned char stored[128 * 4];
        unsigned char* out = texinfo->texels;
        for (std::size_t done = 0; done < total;)
        {
            // Kept as an int so that a header byte of 255 is not mistaken for EOF.
            const int header = std::getc(fp);
            if (header == EOF)
                return false;
            // Header 0x83 means one pixel repeated (3 & 127) + 1 = 4 times; with only 2 pixels
            // left to fill, count becomes 2. It is at least 1, so the loop always advances.
            const std::size_t count = std::min(static_cast<std::size_t>((header & 127) + 1), total - done);
            if (header & 128)
            {
                // The pixel is decoded once, straight into its first position, and the loop below
                // copies that decoded form. It starts at 1 because position 0 is already filled.
                if (std::fread(stored, 1, storedBytes, fp) != storedBytes || !parFormat.decode(stored, out, parMap))
                    return false;
                for (std::size_t i = 1; i < count; i++)
                    std::memcpy(out + i * decodedBytes, out, decodedBytes);
            }
            else
            {
                // count is already clipped here, so the surplus pixels of a final packet are left
                // unread in the file.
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
        // Rounds bits up to whole bytes: 15 and 16 give 2, 24 gives 3, 32 gives 4. ReadTGAFile has
        // already refused other sizes.
        const int entryBytes = (parHeader.cm_size + 7) / 8;
        // A negative cm_length would turn into a huge size here, so the caller must rule it out
        // first. Zero is accepted and leaves outEntries empty.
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

    // The run-length types are the plain ones plus 8. A type added here also needs its case in
    // GetTextureInfo and decodeTgaPixels.
    bool isKnownTgaType(int parType)
    {
        return parType == 1 || parType == 2 || parType == 3 || parType == 9 || parType == 10 || parType == 11;
    }

    bool isColormapped(int parType)
    {
        return parType == 1 || parType == 9;
    }

    // Relies on GetTextureInfo having accepted the depth. The final branches do not check it
    // again: true colour that is neither 32 nor 24 bits is taken as 15 or 16, which share a
    // reader, and grey that is not 8 bits is taken as 16.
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

// Fills in the size and the decoded layout, and returns whether the depth can be decoded at all.
// On false the fields may be set for a depth nobody can read, or format left unset, so texinfo
// must not be used. It never sets texels or isTopRowFirst; ReadTGAFile does that.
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
        // The index is resolved while reading, so the texture holds the map's RGB triples and not
        // the indices.
        texinfo->format = GL_RGB;
        texinfo->internalFormat = 3;
        return depth == 8;
    case 2:
    case 10:
        // Odd depths such as 30 also get a layout here, but the return below refuses them.
        texinfo->format = depth > 24 ? GL_RGBA : GL_RGB;
        texinfo->internalFormat = depth > 24 ? 4 : 3;
        return depth == 15 || depth == 16 || depth == 24 || depth == 32;
    default:
        return false;
    }
}

// Pairs with the malloc calls in ReadTGAFile, so both blocks go through free. It also accepts a
// texture whose texels are NULL, which happens when the pixel allocation fails.
void freeTgaTexture(gl_texture_t* texinfo)
{
    if (texinfo == NULL)
        return;
    std::free(texinfo->texels);
    std::free(texinfo);
}

// Reads header, identification field, colour map and pixels in the order they lie in the file;
// each step leaves fp where the next one starts, so they cannot be reordered. On success the
// caller owns the texture and releases it with freeTgaTexture. On failure it returns NULL and
// points outFailure at the reason; on success outFailure is left alone.
gl_texture_t* ReadTGAFile(FILE* fp, const char** outFailure)
{
    tga_header_t header;
    if (!readTgaHeader(fp, &header))
    {
        *outFailure = setTgaFailure("header cut short");
        return NULL;
    }
    // The length comes from a single byte, so 255 is enough for any file. The content is not used;
    // reading it only moves fp past it.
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
    // Checked before anything is allocated, because the sizes below are computed from these header
    // values.
    if (!ImageLoader::isAcceptableSize(header.width, header.height))
    {
        *outFailure = setTgaFailure(imageloading::sizeRefusal("TGA header", header.width, header.height).c_str());
        return NULL;
    }

    // Declared at function level because colormap points into this vector until the pixels are
    // decoded.
    std::vector<unsigned char> colormapEntries;
    // A map is read even when the picture is not colour-mapped, since its bytes stand before the
    // pixels and have to be passed over.
    if (header.colormap_type != 0)
    {
        const int bits = header.cm_size;
        // With these limits the map takes at most 32767 entries of 4 bytes, so the file cannot ask
        // for much memory here.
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
    // The length counts entries, not bytes: 768 bytes make 256 entries.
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
    // Bit 5 of the descriptor says the first stored row is the top one. The rows stay in file
    // order, and loadTga uses this flag to put them right.
    texinfo->isTopRowFirst = (header.image_descriptor & 0x20) != 0;
    // Sized for decoded pixels, not stored ones: a 640 by 480 picture with 8-bit indices needs 640
    // * 480 * 3 = 921600 bytes.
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

// Returns a new[] array of tightly packed rows, top row first, which the caller has to release
// with delete[]. The intermediate texture is always freed here.
unsigned char* loadTga(FILE* fp, int& width, int& height, int& bytesPerPixel, bool verbose,
                       const char* parNameForMessages)
{
    if (verbose)
        std::cout << "(tga)" << std::flush;
    const char* failure = "";
    gl_texture_t* const texinfo = ReadTGAFile(fp, &failure);
    // The code below dereferences texinfo, so this depends on ERROR_AND_QUIT not returning.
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
        // In a bottom-first picture of 4 rows, output row 0 comes from stored row 3 and output row
        // 3 from stored row 0.
        const int storedRow = texinfo->isTopRowFirst ? row : height - 1 - row;
        const unsigned char* in = texinfo->texels + storedRow * storedRowBytes;
        unsigned char* out = pixels + static_cast<std::size_t>(row) * width * bytesPerPixel;
        // Colour pictures already have 3 or 4 bytes per pixel, equal to bytesPerPixel, so a whole
        // row is copied at once.
        if (!isGray)
        {
            std::memcpy(out, in, storedRowBytes);
            continue;
        }
        for (int x = 0; x < width; x++, in += texinfo->internalFormat, out += bytesPerPixel)
        {
            // Grey 90 with alpha 128 becomes 90, 90, 90, 128. The input advances by 1 or 2 bytes
            // per pixel while the output advances by 3 or 4.
            out[0] = out[1] = out[2] = in[0];
            if (hasAlpha)
                out[3] = in[1];
        }
    }
    freeTgaTexture(texinfo);
    return pixels;
}
