// Small helpers for tests: a scratch folder, uncompressed 32-bit TGA pictures written by hand, plain PNG pictures.
#ifndef TESTS_SUPPORT_TEST_PICTURES_HPP
#define TESTS_SUPPORT_TEST_PICTURES_HPP

#include <cstdio>
#include <png.h>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace testpictures
{
    // A fresh folder under /tmp, unique to this process and call.
    inline std::string makeScratchFolder()
    {
        char pattern[] = "/tmp/kelva_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        return made != NULL ? std::string(made) : std::string("/tmp");
    }

    // Writes a top-down RGBA picture as an uncompressed 32-bit TGA (stored bottom-up, as the loader expects).
    inline void writeTga(const std::string& parPath, int parWidth, int parHeight,
                         const std::vector<unsigned char>& parRgba)
    {
        unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    static_cast<unsigned char>(parWidth & 255), static_cast<unsigned char>(parWidth >> 8),
                                    static_cast<unsigned char>(parHeight & 255), static_cast<unsigned char>(parHeight >> 8),
                                    32, 8};
        FILE* file = std::fopen(parPath.c_str(), "wb");
        if (file == NULL)
            return;
        std::fwrite(header, 1, sizeof(header), file);
        for (int row = parHeight - 1; row >= 0; row--)
            for (int x = 0; x < parWidth; x++)
            {
                const unsigned char* p = &parRgba[(static_cast<std::size_t>(row) * parWidth + x) * 4];
                const unsigned char bgra[4] = {p[2], p[1], p[0], p[3]};
                std::fwrite(bgra, 1, 4, file);
            }
        std::fclose(file);
    }

    const unsigned char plainGrey = 200; // every byte, alpha too, of the plain pictures below

    // A plain RGBA PNG of one light grey; false when the file cannot be created.
    inline bool writePlainPng(const std::string& parPath, int parWidth, int parHeight)
    {
        FILE* file = std::fopen(parPath.c_str(), "wb");
        if (file == NULL)
            return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_IHDR(png, info, parWidth, parHeight, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(static_cast<std::size_t>(parWidth) * 4, plainGrey);
        for (int y = 0; y < parHeight; y++)
            png_write_row(png, row.data());
        png_write_end(png, NULL);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return true;
    }

    // A plain opaque picture of one colour.
    inline void writePlainTga(const std::string& parPath, int parWidth, int parHeight)
    {
        writeTga(parPath, parWidth, parHeight,
                 std::vector<unsigned char>(static_cast<std::size_t>(parWidth) * parHeight * 4, plainGrey));
    }
}

#endif
