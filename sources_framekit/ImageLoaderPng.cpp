// The PNG decoder over libpng. libpng reports errors by longjmp: read_png_file keeps to plain C data between setjmp
// and the library calls, and its state lives in module variables so nothing needs to be volatile.
#include "ImageLoader.hpp"

#include "ImageLoaderFormats.hpp"

#include "ErrorsManager.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>

namespace
{
    const png_uint_32 maxPngHeaderSide = 65535;
    // Text, colour profiles and unknown chunks are read whole into memory, and the length is the file's word: a few
    // hundred bytes could ask for 2 GB. The pictures' own data (IDAT) is bounded by their size instead.
    const png_alloc_size_t maxPngChunkBytes = 4 * 1024 * 1024;
}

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
        ERROR_AND_QUIT(imageloading::sizeRefusal(parNameForMessages, widthPNG, heightPNG).c_str());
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
