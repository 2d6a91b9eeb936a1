// Turns a picture file (TGA, PNG or JPEG, from the default data pack or a loose file) into a pixel buffer of
// 3 or 4 bytes a pixel, rows top first, sides stretched to powers of two. The caller owns every buffer returned.
// Tests can register pictures held in memory under a file name; such a name is served before any pack or file.
// Bad input never comes back as a picture: it ends in the assertion report, naming the file.
// Decoders keep the last decode's state in module variables: main thread only, one load at a time.
#ifndef INCLUDES_FRAMEKIT_IMAGELOADER_HPP
#define INCLUDES_FRAMEKIT_IMAGELOADER_HPP

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class ImageLoader
{
public:
    // A new buffer (release with delete[]) of width x height pixels, RGBA when isAlpha, else RGB.
    static unsigned char* loadImage(const char* fileName, int& width, int& height, bool& isAlpha, bool verbose);

    // Limits checked before any pixel buffer is allocated, so a forged header cannot ask for gigabytes.
    // The game's widest picture (the big font strip) is 4096 x 64 and its largest 262144 pixels: the bounds leave
    // room for new art while a forged picture can ask for no more than 16 MiB of RGBA per copy (the decoder's and
    // the stretched one), far below what would strain the machine.
    static constexpr int maxSide = 4096;                     // pixels
    static constexpr long long maxTexturePixels = 1LL << 22; // of the power-of-two texture the picture becomes
    // The smallest power of two that is at least parSide, never below 2.
    static int getPowerOfTwoAtLeast(int parSide);
    // Both sides within 1..maxSide and the stretched texture within maxTexturePixels.
    static bool isAcceptableSize(long long parWidth, long long parHeight);

    // Stretches (or shrinks) a picture with bilinear filtering, pixel centres onto pixel centres; a new buffer of
    // parNewWidth x parNewHeight pixels. The same with a window or without.
    static unsigned char* scaleImage(const unsigned char* parPixels, int parWidth, int parHeight, bool parIsAlpha,
                                     int parNewWidth, int parNewHeight);

    // A picture in memory (RGBA, rows top first, width x height x 4 bytes, copied) that loadImage hands out for
    // parFileName from now on, stretched like a file; registering a name again replaces its picture. A size out
    // of range or pixels of the wrong length stop with the report.
    static void registerMemoryPicture(const std::string& parFileName, int parWidth, int parHeight,
                                      const std::vector<unsigned char>& parRgba);
    static void forgetMemoryPictures();
    static std::size_t getNbMemoryPictures();

private:
    // Stretches the buffer to power-of-two sides when it is not already; true when it did.
    static bool stretchToPowersOfTwo(std::unique_ptr<unsigned char[]>& parPixels, int& parWidth, int& parHeight,
                                     bool parIsAlpha);
    static unsigned char* loadMemoryPicture(const unsigned char* parRgba, int parWidth, int parHeight, int& width,
                                            int& height, bool& isAlpha);
};

// Name tests. JPEG: ".jpg" (longer than 4 characters) or ".jpeg" (longer than 5); PNG: ".png" (longer than 4);
// these two want all lower case or all capitals. TGA: ".tga" in any case (4 characters or more).
bool getIsTgaFile(const char* fileName);
bool getIsPngFile(const char* fileName);
bool getIsJpegFile(const char* fileName);

// Decoders reading from an open file at its current position; each returns a new[] buffer, rows top first,
// or stops with the report naming parNameForMessages.
unsigned char* loadTga(FILE* fp, int& width, int& height, int& bytesPerPixel, bool verbose,
                       const char* parNameForMessages = "(unnamed)"); // bytesPerPixel: 3 or 4
unsigned char* loadPng(FILE* fp, int& width, int& height, bool& isAlpha, bool verbose,
                       const char* parNameForMessages = "(unnamed)");
unsigned char* loadJpeg(FILE* fp, int& width, int& height, bool verbose,
                        const char* parNameForMessages = "(unnamed)"); // always RGB

// The 18-byte TGA header, decoded from its little-endian block.
struct tga_header_t
{
    unsigned char id_lenght; // bytes of identification text after the header
    unsigned char colormap_type;
    unsigned char image_type;
    short cm_first_entry; // ignored
    short cm_length;      // colour map entries
    unsigned char cm_size; // bits per colour map entry
    short x_origin;        // ignored
    short y_origin;        // ignored
    short width;
    short height;
    unsigned char pixel_depth; // bits per pixel
    unsigned char image_descriptor; // bit 5: rows stored top first
};

// What the TGA reader decodes, rows as stored in the file.
struct gl_texture_t
{
    int width;
    int height;
    unsigned int format;    // GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB or GL_RGBA
    int internalFormat;     // bytes per pixel: 1, 2, 3 or 4
    unsigned char* texels;  // width x height x internalFormat bytes, from malloc
    bool isTopRowFirst;     // the header's origin bit; rows are stored bottom first otherwise
};

// A colour map already turned into 3-byte R, G, B entries.
struct tga_colormap_t
{
    const unsigned char* entries;
    int length; // entries
};

// Sets width, height, format and bytes per pixel from the header; false for a type or depth it cannot decode.
bool GetTextureInfo(const tga_header_t* header, gl_texture_t* texinfo);
// The decoded picture (release with freeTgaTexture), or NULL with a reason in outFailure.
gl_texture_t* ReadTGAFile(FILE* fp, const char** outFailure);
void freeTgaTexture(gl_texture_t* texinfo);

// Pixel readers: each fills texinfo->texels completely or returns false (data cut short, index outside the map).
// Run-length packets that would run past the end of the buffer are clipped there.
bool ReadTGA8bits(FILE* fp, const tga_colormap_t* colormap, gl_texture_t* texinfo);
bool ReadTGA16bits(FILE* fp, gl_texture_t* texinfo);
bool ReadTGA24bits(FILE* fp, gl_texture_t* texinfo);
bool ReadTGA32bits(FILE* fp, gl_texture_t* texinfo);
bool ReadTGAgray8bits(FILE* fp, gl_texture_t* texinfo);
bool ReadTGAgray16bits(FILE* fp, gl_texture_t* texinfo);
bool ReadTGA8bitsRLE(FILE* fp, const tga_colormap_t* colormap, gl_texture_t* texinfo);
bool ReadTGA16bitsRLE(FILE* fp, gl_texture_t* texinfo);
bool ReadTGA24bitsRLE(FILE* fp, gl_texture_t* texinfo);
bool ReadTGA32bitsRLE(FILE* fp, gl_texture_t* texinfo);
bool ReadTGAgray8bitsRLE(FILE* fp, gl_texture_t* texinfo);
bool ReadTGAgray16bitsRLE(FILE* fp, gl_texture_t* texinfo);

// The JPEG decoder's last picture (image_width x image_height, RGB rows top first); a decode hands its buffer
// over to the caller and leaves image_buffer null.
extern unsigned char* image_buffer;
extern int image_height;
extern int image_width;

#endif
