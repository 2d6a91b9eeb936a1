// Lays out every picture of the manifest with its name and size on one PNG, over a
// checkerboard that shows transparency, for reviewing the whole set at a glance.
// Usage: kelva_contact_sheet MANIFEST ASSET_FOLDER OUTPUT.png [NAME_FILTER [CELL_PIXELS]]
#include "art/TypeFaces.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const int columns = 10;
const int margin = 8;
const int labelHeight = 30;

// Copies share the surface pointer; main releases each image once, after the sheet is written.
struct Shown
{
    std::string name;
    cairo_surface_t* image;
};

bool isWide(cairo_surface_t* parImage)
{
    // 1024x256 is wide, while 1024x512 (too tall) and 512x64 (not above 512) are not. Wide
    // pictures get strips at full size instead of a cell.
    const int w = cairo_image_surface_get_width(parImage);
    return w > 512 && w >= 4 * cairo_image_surface_get_height(parImage);
}

void checkerboard(cairo_t* parContext, double parX, double parY, double parW, double parH)
{
    cairo_save(parContext);
    cairo_rectangle(parContext, parX, parY, parW, parH);
    // Squares are a fixed 8 by 8, so those at the right and bottom edges may overrun the area; the
    // clip cuts them off.
    cairo_clip(parContext);
    cairo_set_source_rgb(parContext, 0.80, 0.80, 0.82);
    cairo_paint(parContext);
    cairo_set_source_rgb(parContext, 0.68, 0.68, 0.71);
    // Even rows fill squares 0, 2, 4 and odd rows 1, 3, 5 over the lighter ground.
    for (int y = 0; y * 8 < parH; ++y)
        for (int x = (y % 2); x * 8 < parW; x += 2)
            cairo_rectangle(parContext, parX + x * 8, parY + y * 8, 8, 8);
    cairo_fill(parContext);
    cairo_restore(parContext);
}

// parY is the baseline, not the top, and the font and dark source colour stay set in the context
// afterwards.
void label(cairo_t* parContext, double parX, double parY, const std::string& parText, double parSize)
{
    cairo_set_font_face(parContext, TypeFaces::get("DejaVuSans.ttf"));
    cairo_set_font_options(parContext, TypeFaces::options());
    cairo_set_font_size(parContext, parSize);
    cairo_set_source_rgb(parContext, 0.1, 0.1, 0.1);
    cairo_move_to(parContext, parX, parY);
    cairo_show_text(parContext, parText.c_str());
}

std::string sizeText(cairo_surface_t* parImage)
{
    return std::to_string(cairo_image_surface_get_width(parImage)) + "x" +
           std::to_string(cairo_image_surface_get_height(parImage));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: %s MANIFEST ASSET_FOLDER OUTPUT.png [NAME_FILTER [CELL_PIXELS]]\n", argv[0]);
        return 2;
    }
    const std::string filter = argc > 4 ? argv[4] : "";
    const int cell = argc > 5 ? std::atoi(argv[5]) : 176;
    std::ifstream manifest(argv[1]);
    std::vector<Shown> normal;
    std::vector<Shown> wide;
    std::vector<std::string> sounds;
    std::string name;
    int missing = 0;
    while (std::getline(manifest, name))
    {
        if (name.empty() || name.find(filter) == std::string::npos)
            continue;
        const std::string path = std::string(argv[2]) + "/" + name;
        // Sounds are only listed by name: they are never opened, so an absent one does not count
        // as missing.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0)
        {
            sounds.push_back(name);
            continue;
        }
        cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
        // Cairo reports a failed load through the status of the surface it returns, not through a
        // null pointer.
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
        {
            // Shown as a red cell so that a missing picture stands out in the review.
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            cairo_surface_destroy(image);
            image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
            cairo_t* red = cairo_create(image);
            cairo_set_source_rgb(red, 0.9, 0.1, 0.1);
            cairo_paint(red);
            cairo_destroy(red);
            ++missing;
        }
        (isWide(image) ? wide : normal).push_back(Shown{name, image});
    }

    const int cellWidth = cell + 2 * margin;
    const int cellHeight = cell + labelHeight + 2 * margin;
    const int sheetWidth = columns * cellWidth;
    // Rounds up: 23 pictures in 10 columns give (23 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(normal.size()) + columns - 1) / columns;
    int wideHeight = 0;
    for (const Shown& shown : wide)
    {
        const int w = cairo_image_surface_get_width(shown.image);
        // Rounds up as well. With the default cell of 176 the sheet is 1920 wide and a strip holds
        // 1904, so a picture 4096 wide needs 3 strips.
        const int segments = (w + sheetWidth - 2 * margin - 1) / (sheetWidth - 2 * margin);
        // Must add up to what the drawing loop further down moves y by: labelHeight - 8 before the
        // strips, height plus margin for each strip, and 8 after them.
        wideHeight += segments * (cairo_image_surface_get_height(shown.image) + margin) + labelHeight;
    }
    const int soundsHeight = sounds.empty() ? 0 : labelHeight * 2;
    const int sheetHeight = rows * cellHeight + wideHeight + soundsHeight + margin;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.93);
    cairo_paint(cr);

    for (std::size_t i = 0; i < normal.size(); ++i)
    {
        const double x = (i % columns) * cellWidth + margin;
        const double y = (i / columns) * cellHeight + margin;
        const int w = cairo_image_surface_get_width(normal[i].image);
        const int h = cairo_image_surface_get_height(normal[i].image);
        double factor = std::min(static_cast<double>(cell) / w, static_cast<double>(cell) / h);
        // Small pictures are at most doubled and larger ones never enlarged: 32x32 could grow 5.5
        // times but gets 2, 128x128 stays at 1, and 256x128 shrinks to 0.6875, or 176x88.
        factor = std::min(factor, std::max(w, h) <= 64 ? 2.0 : 1.0);
        checkerboard(cr, x, y, cell, cell);
        cairo_save(cr);
        // Centres the scaled picture in its cell: 32x32 drawn at 64 starts (176 - 64) / 2 = 56 in.
        // The translation comes before the scale so that these offsets are in sheet pixels.
        cairo_translate(cr, x + (cell - w * factor) / 2.0, y + (cell - h * factor) / 2.0);
        cairo_scale(cr, factor, factor);
        cairo_set_source_surface(cr, normal[i].image, 0.0, 0.0);
        cairo_paint(cr);
        cairo_restore(cr);
        // Both baselines, 12 and 25 below the cell, fall within the labelHeight of 30 reserved
        // under it.
        label(cr, x, y + cell + 12, normal[i].name, 11.0);
        label(cr, x, y + cell + 25, sizeText(normal[i].image), 10.0);
    }

    // The grid ends at a multiple of cellHeight, so wide pictures start right below the last row,
    // or at the top when there is none.
    double y = rows * cellHeight + margin;
    for (const Shown& shown : wide)
    {
        const int w = cairo_image_surface_get_width(shown.image);
        const int h = cairo_image_surface_get_height(shown.image);
        label(cr, margin, y + 14, shown.name + "  " + sizeText(shown.image), 12.0);
        y += labelHeight - 8;
        const int span = sheetWidth - 2 * margin;
        for (int start = 0; start < w; start += span)
        {
            const int part = std::min(span, w - start);
            checkerboard(cr, margin, y, part, h);
            cairo_save(cr);
            cairo_rectangle(cr, margin, y, part, h);
            cairo_clip(cr);
            // Shifts the picture left by what earlier strips showed: for start 1904 its origin is
            // at 8 - 1904 = -1896, which puts column 1904 at x 8. The clip hides the rest.
            cairo_set_source_surface(cr, shown.image, margin - start, y);
            cairo_paint(cr);
            cairo_restore(cr);
            y += h + margin;
        }
        y += 8;
    }
    if (!sounds.empty())
    {
        std::string line = "Sounds:";
        for (const std::string& sound : sounds)
            line += "  " + sound;
        label(cr, margin, y + 20, line, 13.0);
    }

    cairo_destroy(cr);
    const bool isWritten = cairo_surface_write_to_png(sheet, argv[3]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    // The pixels were copied to the sheet when painted, so the images are no longer needed.
    for (const Shown& shown : normal)
        cairo_surface_destroy(shown.image);
    for (const Shown& shown : wide)
        cairo_surface_destroy(shown.image);
    if (!isWritten)
    {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("contact sheet of %zu pictures written to %s\n", normal.size() + wide.size(), argv[3]);
    // The sheet is written even when pictures could not be read; the exit code 1 still tells a
    // calling script.
    return missing == 0 ? 0 : 1;
}
