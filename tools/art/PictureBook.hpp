// The list of every picture the game names, with its size, the reason for that size
// and the function that draws it; renders them to PNG files. Owns its entries.
#ifndef TOOLS_ART_PICTUREBOOK_HPP
#define TOOLS_ART_PICTUREBOOK_HPP

#include <functional>
#include <string>
#include <vector>

class Painter;

struct PictureEntry
{
    std::string name;
    int width;  // pixels, a power of two
    int height; // pixels, a power of two
    std::string reason;
    std::function<void(Painter&)> draw;
};

class PictureBook
{
public:
    // Stops the tool when a side is not a power of two or the name is already taken:
    // the game would stretch such a picture or load the wrong one.
    void add(const std::string& parName, int parWidth, int parHeight, const std::string& parReason,
             std::function<void(Painter&)> parDraw);
    const std::vector<PictureEntry>& entries() const { return pictures; }
    // Draws one picture on a transparent surface and writes it as parFolder/name: 8-bit
    // RGBA, or 8-bit RGB when no pixel is transparent (both load in the game).
    bool render(const PictureEntry& parEntry, const std::string& parFolder) const;
    // The markdown table of assets/SIZES.md, one row per picture in name order.
    std::string sizesTable() const;

private:
    std::vector<PictureEntry> pictures;
};

bool isPowerOfTwo(int parValue);

#endif
