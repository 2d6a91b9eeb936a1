// Small helpers for tests: a scratch folder and uncompressed 32-bit TGA pictures written by hand.
#ifndef TESTS_TESTPICTURES_HPP
#define TESTS_TESTPICTURES_HPP

#include <cstdio>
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

    // A plain opaque picture of one colour.
    inline void writePlainTga(const std::string& parPath, int parWidth, int parHeight)
    {
        writeTga(parPath, parWidth, parHeight,
                 std::vector<unsigned char>(static_cast<std::size_t>(parWidth) * parHeight * 4, 200));
    }
}

#endif
