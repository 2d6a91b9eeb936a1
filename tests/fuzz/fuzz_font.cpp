// Feeds arbitrary bytes as a font picture: decoded as PNG, stretched as the loader does, then the glyph scan. A
// refusal is fine; the scan must stay inside the picture and give cells that lie inside it, whatever the ink, for
// the ASCII glyphs and the accented ones after them.
#include "Font.hpp"
#include "FuzzDecoder.hpp"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* parData, std::size_t parSize)
{
    return fuzzDecoder::run(parData, parSize, [](FILE* parFile, int& outWidth, int& outHeight, bool& outIsAlpha) {
        std::unique_ptr<unsigned char[]> pixels(loadPng(parFile, outWidth, outHeight, outIsAlpha, false, "font.png"));
        if (!outIsAlpha)
            return pixels.release(); // the font refuses pictures without alpha before any scan
        const int width = ImageLoader::getPowerOfTwoAtLeast(outWidth);
        const int height = ImageLoader::getPowerOfTwoAtLeast(outHeight);
        std::unique_ptr<unsigned char[]> stretched(
            ImageLoader::scaleImage(pixels.get(), outWidth, outHeight, true, width, height));
        int positions[256];
        int widths[256];
        for (int i = 0; i < 256; i++)
            positions[i] = widths[i] = -1;
        int x = 0;
        const bool isComplete = Font::scanGlyphs(stretched.get(), width, height, 33, 126, positions, widths, x, false);
        for (int code = 33; code <= 126; code++)
        {
            if (positions[code] == -1 && widths[code] == -1)
            {
                if (isComplete)
                    std::abort(); // a complete scan gives every character a cell
                continue;
            }
            // A cell starts one column left of the ink (two of margin) and ends at most one past the edge.
            if (positions[code] < -2 || widths[code] < 4 || positions[code] + widths[code] > width + 3)
                std::abort();
        }
        // The glyphs after the ASCII ones (accented letters), found only when the ASCII ones are all there.
        if (isComplete)
        {
            int extraPositions[fontcharacters::nbExtraCharacters];
            int extraWidths[fontcharacters::nbExtraCharacters];
            const int nbExtra = Font::scanExtraGlyphs(stretched.get(), width, height, fontcharacters::nbExtraCharacters,
                                                      extraPositions, extraWidths, x);
            if (nbExtra < 0 || nbExtra > fontcharacters::nbExtraCharacters)
                std::abort();
            for (int k = 0; k < nbExtra; k++)
                if (extraPositions[k] < -2 || extraWidths[k] < 4 || extraPositions[k] + extraWidths[k] > width + 3)
                    std::abort();
        }
        return pixels.release();
    });
}
