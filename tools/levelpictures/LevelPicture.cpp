/*
 * Draws a whole level into one cairo picture without playing it, and sets such pictures out on a
 * labelled sheet. render() checks and loads the file, measures the box around the elements,
 * scrolls the scenery so that this box starts at (0, 0), sizes the windows to it, then paints from
 * the sky forward to the sea. It works through the global deviceManager, which must exist
 * beforehand and keeps the sizes set here. The surfaces that render() and makeSheet() return
 * belong to the caller, who can hand them to writePng() and must destroy them.
 */
#include "LevelPicture.hpp"

#include "SoftwareBackend.hpp"

#include "actors/Player.hpp"
#include "ambience/Clouds.hpp"
#include "ambience/Sun.hpp"
#include "ambience/Underwater.hpp"
#include "app/everywhere.hpp"
#include "app/SafeLoad.hpp"
#include "art/TypeFaces.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "world/Element.hpp"
#include "world/LevelFile.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"
#include "world/SceneryTable.hpp"

#include <cairo.h>
#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace levelpicture
{
    namespace
    {
        // The sky's colour at the top for each played theme, fading to white at the bottom, as the world paints it.
        Color skyTop(int parPlayedTheme)
        {
            // The themes also decide what render() puts in the sky: clouds for 0 only, and a sun
            // for all but 2.
            switch (parPlayedTheme)
            {
            case 1: return Color(128, 0, 0, 255);
            case 2: return colorGrey;
            default: return colorBlue;
            }
        }

        // Until the first box arrives the corners hold nothing usable, so that box is copied whole
        // and later ones can only widen it. A box (0, 0)-(10, 10) followed by (-5, 4)-(6, 20)
        // gives (-5, 0)-(10, 20).
        void includeBox(const AdvancedBox& parBox, bool& ioHasAny, Int2& ioMin, Int2& ioMax)
        {
            const Int2 boxMin = parBox.getMin(), boxMax = parBox.getMax();
            if (!ioHasAny)
            {
                ioMin = boxMin;
                ioMax = boxMax;
                ioHasAny = true;
                return;
            }
            ioMin = Int2(std::min(ioMin.x(), boxMin.x()), std::min(ioMin.y(), boxMin.y()));
            ioMax = Int2(std::max(ioMax.x(), boxMax.x()), std::max(ioMax.y(), boxMax.y()));
        }

        // The rectangle to show, in screen pixels as the scenery stands now.
        void frameScenery(Scenery& parScenery, Int2& outMin, Int2& outMax)
        {
            // The scenery keeps its elements in two places, the table and the basic list, and both
            // must be measured or some elements could fall outside the picture.
            bool hasAny = false;
            SceneryTable& table = parScenery.getSceneryTable();
            for (auto element = table.getAllElementsIteratorBegin(); element != table.getAllElementsIteratorEnd();
                 ++element)
                includeBox((*element)->getBoundingBox(), hasAny, outMin, outMax);
            // The basic list can hold NULL entries, which are passed over here and again when
            // drawing.
            for (Element* element : parScenery.getSceneryBasic().getElements())
                if (element != NULL)
                    includeBox(element->getBoundingBox(), hasAny, outMin, outMax);
            const Int2 origin = parScenery.getOriginPosition();
            // Without elements the corners are still unset, so the picture is framed around the
            // origin alone, by the margins.
            if (!hasAny)
            {
                outMin = origin;
                outMax = origin;
            }
            outMin = outMin - Int2(marginSide, marginTop);
            outMax = outMax + Int2(marginSide, marginBottom);
            // The sea's surface lies on the origin's height.
            if (outMax.y() < origin.y() + seaShown)
                outMax = Int2(outMax.x(), origin.y() + seaShown);
        }

        // Gives render() a surface of its own to return, separate from the one the backend holds.
        // The SOURCE operator replaces the pixels instead of blending them over the new surface,
        // and RGB24 keeps no alpha.
        cairo_surface_t* copyPicture(cairo_surface_t* parPicture)
        {
            const int width = cairo_image_surface_get_width(parPicture);
            const int height = cairo_image_surface_get_height(parPicture);
            cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
            cairo_t* cr = cairo_create(copy);
            cairo_set_source_surface(cr, parPicture, 0, 0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_destroy(cr);
            return copy;
        }

        // Accepts one to nine digits without a leading zero, then ".lvl": "12.lvl" gives 12, while
        // "012.lvl", "0.lvl" and "12.LVL" are refused. Nine digits make at most 999999999, which
        // fits a 32-bit int. outNumber is written only on success.
        bool isLevelName(const char* parName, int& outNumber)
        {
            const std::size_t length = std::strlen(parName);
            // The length is tested first, as a name shorter than four characters would make the
            // suffix comparison start before the name.
            if (length < 5 || length > 13 || std::strcmp(parName + length - 4, ".lvl") != 0 || parName[0] == '0')
                return false;
            int number = 0;
            for (std::size_t i = 0; i + 4 < length; i++)
            {
                if (parName[i] < '0' || parName[i] > '9')
                    return false;
                number = number * 10 + (parName[i] - '0');
            }
            outNumber = number;
            return true;
        }

        // Writes the text with its baseline's start at (parX, parY); returns how far it reaches to the right.
        double label(cairo_t* parContext, const char* parFace, double parSize, double parX, double parY,
                     const std::string& parText, double parGrey)
        {
            // The face, options and size must be set before the text is measured, since cairo
            // measures with the font currently set.
            cairo_set_font_face(parContext, TypeFaces::get(parFace));
            cairo_set_font_options(parContext, TypeFaces::options());
            cairo_set_font_size(parContext, parSize);
            cairo_set_source_rgb(parContext, parGrey, parGrey, parGrey);
            cairo_move_to(parContext, parX, parY);
            cairo_text_extents_t extents;
            // The advance is where a following text would start, trailing spaces included, which
            // the width of the ink would leave out. Measuring does not move the current point.
            cairo_text_extents(parContext, parText.c_str(), &extents);
            cairo_show_text(parContext, parText.c_str());
            return parX + extents.x_advance;
        }

        const int gameWindowHeight = 768;     // the window the game opens
        const int cloudsHeightModifier = -500; // as the world has its clouds

        const int sheetColumns = 3;
        const int sheetMargin = 16;
        const int sheetBoxWidth = 400;
        const int sheetBoxHeight = 240;
        const int sheetLabelHeight = 36;
    }

    // A folder that cannot be opened gives an empty list, the same as one without levels.
    // readdir() promises no order, hence the sort, which is by number: 2 comes before 10.
    std::vector<int> listLevels(const std::string& parFolder)
    {
        std::vector<int> numbers;
        DIR* folder = opendir(parFolder.c_str());
        if (folder == NULL)
            return numbers;
        while (const dirent* entry = readdir(folder))
        {
            int number = 0;
            if (isLevelName(entry->d_name, number))
                numbers.push_back(number);
        }
        closedir(folder);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // parBackend must be the backend that deviceManager draws on, since the result is read from
    // it. On failure this returns NULL with the reason in outError.
    cairo_surface_t* render(SoftwareBackend& parBackend, const std::string& parLevelFile, double parScale,
                            Framing& outFraming, std::string& outError)
    {
        // Written as a negation so that a NaN scale is refused too: every comparison with NaN is
        // false.
        if (!(parScale > 0.0 && parScale <= 1.0))
        {
            outError = "the scale must lie in ]0, 1]";
            return NULL;
        }
        // The loading call below hands back only the trailer and no error, so a bad file has to be
        // caught here.
        if (!SafeLoad::checkLevelFile(parLevelFile.c_str(), outError))
            return NULL;
        std::unique_ptr<Scenery> scenery(new Scenery());
        const LevelTrailer trailer = LevelFile::loadFromPath(parLevelFile.c_str(), *scenery, false);
        scenery->getSceneryBasic().initNewElements();
        Int2 min, max;
        frameScenery(*scenery, min, max);
        const Int2 origin = scenery->getOriginPosition();
        // Stored relative to the origin, so the framing does not depend on how far the scenery is
        // scrolled. With the origin at (100, 400), a corner at (-50, 100) is stored as (-150,
        // -300).
        outFraming.min = min - origin;
        outFraming.max = max - origin;
        const Int2 size = max - min;
        // A level far larger than any the editor makes would ask for an unreasonable picture.
        static const int largestSide = 1 << 16;
        // The limit applies to the level's own size, before scaling: a level 70000 wide is refused
        // even at a scale of 0.1.
        if (size.x() > largestSide || size.y() > largestSide)
        {
            outError = "the level spans " + std::to_string(size.x()) + " x " + std::to_string(size.y()) +
                       " pixels, more than a picture can hold";
            return NULL;
        }
        scenery->scrollAllSprites(Int2(0, 0) - min);
        // The sky objects are made after the scroll, which moves every sprite there is. The clouds find their places
        // in a window as wide as the level and as high as the game's, so they float across the top of the sky.
        const int theme = LevelFile::getPlayedTheme(trailer.theme);
        deviceManager->setOrtho2DSize(Int2(size.x(), std::min(size.y(), gameWindowHeight)));
        std::unique_ptr<Clouds> clouds(theme == 0 ? new Clouds(cloudsHeightModifier) : NULL);
        // The logical window is the whole level; the real one, the picture, is that scaled down.
        deviceManager->setOrtho2DSize(size);
        // Rounded up, so that no part of a pixel is lost, and never below 1. A level 2501 wide at
        // 0.25 gives 625.25, hence 626 pixels.
        GLManager::onReshape(std::max(1, static_cast<int>(std::ceil(size.x() * parScale))),
                             std::max(1, static_cast<int>(std::ceil(size.y() * parScale))));
        std::unique_ptr<Sun> sun(theme != 2 ? new Sun() : NULL);
        Underwater underwater;

        // Drawn in the world's order, without the counters, texts and curtain laid over a level being played.
        parBackend.beginFrame(deviceManager->getWindowRealSize());
        parBackend.clearBackground(0.0f, 0.0f, 0.0f);
        const Color top = skyTop(theme);
        deviceManager->drawGradingSquare(0, 0, size.x(), size.y(), top, top, colorWhite, colorWhite);
        deviceManager->setColor(colorWhite);
        if (clouds)
            clouds->draw();
        // Looked up after the scroll, with the sun's point and the elements in the same
        // coordinates. An element over that point means the sun is drawn before the scenery, which
        // then covers it; otherwise it is drawn after. The two calls exclude each other.
        const bool isSunHidden = scenery->getElementCollidingPoint(Sun::getSunPoint(), false) != NULL;
        if (sun && isSunHidden)
            sun->draw(false);
        // The scenery as it draws itself, but with only the heroine's body of all she draws: her counters and the
        // reach of her hair belong to the screen, not to the level.
        const Int2 window = deviceManager->getWindowSize();
        scenery->getSceneryTable().drawOnlyElementsInSquare(scenery->getOriginPosition(), Int2(0, 0),
                                                            Int2(window.x() * 2, window.y() * 2));
        for (Element* element : scenery->getSceneryBasic().getElements())
        {
            if (element == NULL)
                continue;
            // The filter is state kept by the backend. It is reset after each element, or the
            // player's filter would still apply to the elements drawn after her.
            if (element == scenery->getPlayer())
                parBackend.setPictureFilter("player_");
            element->draw();
            parBackend.setPictureFilter("");
        }
        if (sun && !isSunHidden)
            sun->draw(true);
        // The origin is asked for again because the local copy was taken before the scroll. The
        // water comes last so that it lies over the scenery.
        underwater.draw(scenery->getOriginPosition(), false);
        deviceManager->setColor(colorWhite);
        parBackend.finishFrame();
        return copyPicture(parBackend.getPicture());
    }

    // Rows are rounded up and there is at least one cell, even without entries. Seven entries take
    // 3 columns and 3 rows of cells 416 x 292, so the sheet is 1264 x 892, and entry 4 (column 1,
    // row 1) has its box at (432, 308).
    SheetLayout layoutSheet(int parNbEntries)
    {
        SheetLayout layout;
        const int columns = std::max(1, std::min(sheetColumns, parNbEntries));
        const int rows = std::max(1, (parNbEntries + columns - 1) / columns);
        const int cellWidth = sheetBoxWidth + sheetMargin;
        const int cellHeight = sheetBoxHeight + sheetLabelHeight + sheetMargin;
        layout.width = columns * cellWidth + sheetMargin;
        layout.height = rows * cellHeight + sheetMargin;
        layout.boxSize = Int2(sheetBoxWidth, sheetBoxHeight);
        for (int i = 0; i < parNbEntries; i++)
            layout.boxTopLeft.push_back(
                Int2(sheetMargin + (i % columns) * cellWidth, sheetMargin + (i / columns) * cellHeight));
        return layout;
    }

    // The entries' pictures are only read and stay the caller's. An entry whose picture is NULL
    // still gets its dark box and its label.
    cairo_surface_t* makeSheet(const std::vector<SheetEntry>& parEntries)
    {
        const SheetLayout layout = layoutSheet(static_cast<int>(parEntries.size()));
        cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height);
        cairo_t* cr = cairo_create(sheet);
        cairo_set_source_rgb(cr, 0.16, 0.17, 0.20);
        cairo_paint(cr);
        for (std::size_t i = 0; i < parEntries.size(); i++)
        {
            const SheetEntry& entry = parEntries[i];
            const double boxX = layout.boxTopLeft[i].x(), boxY = layout.boxTopLeft[i].y();
            const double boxW = layout.boxSize.x(), boxH = layout.boxSize.y();
            cairo_set_source_rgb(cr, 0.10, 0.10, 0.12);
            cairo_rectangle(cr, boxX, boxY, boxW, boxH);
            cairo_fill(cr);
            if (entry.picture != NULL)
            {
                const double w = cairo_image_surface_get_width(entry.picture);
                const double h = cairo_image_surface_get_height(entry.picture);
                // The smaller ratio makes the whole picture fit with its proportions kept, and a
                // small picture is enlarged. In a 400 x 240 box, 1000 x 300 gives min(0.4, 0.8) =
                // 0.4, so it is shown as 400 x 120, 60 pixels below the box's top.
                const double factor = std::min(boxW / w, boxH / h);
                // Whole pixels, so that the picture's edges are sharp.
                const double shownW = std::max(1.0, std::floor(w * factor)), shownH = std::max(1.0, std::floor(h * factor));
                const double x = boxX + std::floor((boxW - shownW) / 2.0), y = boxY + std::floor((boxH - shownH) / 2.0);
                // The clip and the scaling must end with this picture, or they would also act on
                // the labels and the next entries.
                cairo_save(cr);
                cairo_rectangle(cr, x, y, shownW, shownH);
                cairo_clip(cr);
                cairo_translate(cr, x, y);
                // Scaled by the rounded sizes rather than by the factor, so the picture fills its
                // whole-pixel rectangle exactly.
                cairo_scale(cr, shownW / w, shownH / h);
                cairo_set_source_surface(cr, entry.picture, 0, 0);
                // The filter belongs to the source pattern, so it has to be set after the source
                // surface, which makes a new pattern.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            const double baseline = boxY + boxH + 24;
            const double end =
                label(cr, "DejaVuSans-Bold.ttf", 16.0, boxX, baseline, "Level " + std::to_string(entry.number), 0.95);
            // Starts 14 pixels after the end of the bold label, however wide the level number is.
            // The escaped bytes are the UTF-8 multiplication sign, the encoding cairo expects.
            label(cr, "DejaVuSans.ttf", 13.0, end + 14.0, baseline,
                  std::to_string(entry.levelSize.x()) + " \xC3\x97 " + std::to_string(entry.levelSize.y()) + " px",
                  0.75);
        }
        cairo_destroy(cr);
        return sheet;
    }

    // Writes beside the target and then renames, so a failed write leaves an earlier picture of
    // that name untouched. The temporary file is removed on both failure paths.
    bool writePng(cairo_surface_t* parPicture, const std::string& parFileName, std::string& outError)
    {
        const std::string temporary = parFileName + ".tmp";
        const cairo_status_t status = cairo_surface_write_to_png(parPicture, temporary.c_str());
        if (status != CAIRO_STATUS_SUCCESS)
        {
            outError = std::string("cannot write ") + temporary + ": " + cairo_status_to_string(status);
            std::remove(temporary.c_str());
            return false;
        }
        if (std::rename(temporary.c_str(), parFileName.c_str()) != 0)
        {
            // The message is built before remove(), which could change errno.
            outError = "cannot rename " + temporary + " to " + parFileName + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
        return true;
    }
}
