// The JPEG decoder over libjpeg, and the JPEG writer. libjpeg's default fatal error calls exit(); ours prints the
// library's message and jumps back to the reader or writer, which cleans up and reports. Corrupt-data warnings (a
// file cut short among them) are fatal too: the library would otherwise hand back a grey-filled picture as if it
// were whole.
#include "ImageLoader.hpp"

#include "ImageLoaderFormats.hpp"

#include "ErrorsManager.hpp"

#include <cstdio> // before jpeglib.h, which uses FILE and size_t without including anything
#include <jpeglib.h>

#include <csetjmp>
#include <iostream>
#include <new>
#include <string>

unsigned char* image_buffer = NULL;
int image_height = 0;
int image_width = 0;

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
}

unsigned char* loadJpeg(FILE* fp, int& width, int& height, bool verbose, const char* parNameForMessages)
{
    if (verbose)
        std::cout << "(jpeg)" << std::flush;
    if (!read_JPEG_file(fp))
    {
        if (isJpegTooLarge)
            ERROR_AND_QUIT(imageloading::sizeRefusal(parNameForMessages, image_width, image_height).c_str());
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
