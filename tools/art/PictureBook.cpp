/*
 * Collects picture entries and turns each into a PNG on request. add checks an entry and stores
 * its drawing function without running it; render later runs that function on a new surface, with
 * a generator seeded from the entry's name. The name thus serves as key, file name and seed at
 * once.
 */
#include "PictureBook.hpp"

#include "Painter.hpp"
#include "Prng.hpp"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>

bool isPowerOfTwo(int parValue)
{
    // A power of two has a single bit set: 64 & 63 is 0, but 96 & 95 is 64. The lower bound
    // refuses 1, zero and negative sizes.
    return parValue >= 2 && (parValue & (parValue - 1)) == 0;
}

void PictureBook::add(const std::string& parName, int parWidth, int parHeight, const std::string& parReason,
                      std::function<void(Painter&)> parDraw)
{
    if (!isPowerOfTwo(parWidth) || !isPowerOfTwo(parHeight))
    {
        std::fprintf(stderr, "%s: %dx%d is not a power-of-two size\n", parName.c_str(), parWidth, parHeight);
        std::exit(1);
    }
    for (const PictureEntry& entry : pictures)
        if (entry.name == parName)
        {
            std::fprintf(stderr, "%s is defined twice\n", parName.c_str());
            std::exit(1);
        }
    // The function runs only in render, so whatever it captures by reference must live until then.
    pictures.push_back(PictureEntry{parName, parWidth, parHeight, parReason, std::move(parDraw)});
}

bool PictureBook::render(const PictureEntry& parEntry, const std::string& parFolder) const
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, parEntry.width, parEntry.height);
    cairo_t* cr = cairo_create(surface);
    Prng rng = Prng::fromName(parEntry.name);
    {
        Painter painter(cr, parEntry.width, parEntry.height, rng);
        parEntry.draw(painter);
    }
    // Cairo errors stick to the context, so one check after drawing covers every call, including a
    // failed surface creation. A failed drawing is not written.
    const bool isDrawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const std::string path = parFolder + "/" + parEntry.name;
    const bool isWritten = isDrawn && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!isWritten)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return isWritten;
}

std::string PictureBook::sizesTable() const
{
    // Sorts pointers, so the entries themselves keep the order in which they were added.
    std::vector<const PictureEntry*> sorted;
    for (const PictureEntry& entry : pictures)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(),
              [](const PictureEntry* a, const PictureEntry* b) { return a->name < b->name; });
    std::ostringstream out;
    out << "| Picture | Width | Height | Why this size |\n|---|---|---|---|\n";
    for (const PictureEntry* entry : sorted)
        out << "| " << entry->name << " | " << entry->width << " | " << entry->height << " | " << entry->reason
            << " |\n";
    return out.str();
}
