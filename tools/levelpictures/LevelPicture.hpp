// Pictures of whole levels: a level file painted by the game's own scenery, sky and sea through the software
// backend, and the contact sheet that lays out the pictures of every level with its number and size.
#ifndef TOOLS_LEVELPICTURES_LEVELPICTURE_HPP
#define TOOLS_LEVELPICTURES_LEVELPICTURE_HPP

#include "Core.hpp"

#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
class SoftwareBackend;

namespace levelpicture
{
    // Sky above the highest element, room on the sides and under the lowest, and always some of the sea.
    static const int marginTop = 192;
    static const int marginSide = 64;
    static const int marginBottom = 64;
    static const int seaShown = 128; // pixels of water under the surface at least

    // The numbers N of the files "N.lvl" in the folder (a plain positive number, no leading zero), in
    // increasing order; anything else in the folder is left out.
    std::vector<int> listLevels(const std::string& parFolder);

    // What a level picture shows: the drawn rectangle in level pixels, relative to the level's origin.
    struct Framing
    {
        Int2 min;
        Int2 max; // excluded
        Int2 getSize() const { return max - min; }
    };

    // Paints the level in parLevelFile whole, scaled by parScale (0 < scale <= 1), through the backend, which must
    // be the drawing backend of the running device manager; the working folder holds the game's pictures.
    // Returns a new picture (the caller destroys it), or null with the reason in outError.
    cairo_surface_t* render(SoftwareBackend& parBackend, const std::string& parLevelFile, double parScale,
                            Framing& outFraming, std::string& outError);

    // One tile of the contact sheet.
    struct SheetEntry
    {
        int number;
        Int2 levelSize;          // pixels of the level shown, full size
        cairo_surface_t* picture; // not owned
    };

    // The places of the tiles on the sheet, each picture's box (the picture is fitted inside, centred).
    struct SheetLayout
    {
        int width;
        int height;
        std::vector<Int2> boxTopLeft;
        Int2 boxSize;
    };
    SheetLayout layoutSheet(int parNbEntries);

    // The sheet of every entry in order, its number and size under each; a new picture, destroyed by the caller.
    cairo_surface_t* makeSheet(const std::vector<SheetEntry>& parEntries);

    // Writes the picture as PNG through a temporary file renamed over the old one; false with outError otherwise.
    bool writePng(cairo_surface_t* parPicture, const std::string& parFileName, std::string& outError);
}

#endif
