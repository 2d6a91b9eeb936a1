// The level pictures: the software backend paints each kind of drawing call where and how the OpenGL backend shows
// it; a small level made here comes out with its bricks where the level puts them, sky above and sea below; the
// contact sheet has one tile per level in level order; only the files "N.lvl" of a folder count as levels.
// The level tests use the game's generated pictures (the folder comes from the build).
#include "LevelPicture.hpp"
#include "SoftwareBackend.hpp"

#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/LevelFile.hpp"
#include "world/Scenery.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    // Each channel within parTolerance of the expected one.
    ::testing::AssertionResult isNear(const Color& parActual, const Color& parExpected, int parTolerance = 2)
    {
        // Alpha is compared as well. The channels become int before the subtraction, so that a
        // difference may be negative: 3 against 5 gives -2, which is within the default tolerance.
        for (int i = 0; i < 4; i++)
            if (std::abs(static_cast<int>(parActual[i]) - static_cast<int>(parExpected[i])) > parTolerance)
                return ::testing::AssertionFailure()
                       << "got (" << int(parActual.r()) << ", " << int(parActual.g()) << ", " << int(parActual.b())
                       << ", " << int(parActual.a()) << ") instead of (" << int(parExpected.r()) << ", "
                       << int(parExpected.g()) << ", " << int(parExpected.b()) << ", " << int(parExpected.a())
                       << ")";
        return ::testing::AssertionSuccess();
    }

    const Color red(255, 0, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255), black(0, 0, 0, 255);

    // A picture of parWidth x parHeight whose left half is red and right half blue, RGBA rows.
    std::vector<unsigned char> halves(int parWidth, int parHeight)
    {
        // Rows run from the top down, four bytes a texel. With an odd width the middle column is
        // blue: for a width of 5, x 0 and 1 are red, and 2 to 4 blue.
        std::vector<unsigned char> data;
        for (int y = 0; y < parHeight; y++)
            for (int x = 0; x < parWidth; x++)
            {
                const Color& c = x < parWidth / 2 ? red : blue;
                data.insert(data.end(), {c.r(), c.g(), c.b(), 255});
            }
        return data;
    }

    // What GLManager hands over for a picture filling the box.
    DrawCommand pictureCommand(int parTexture, const AdvancedBox& parBox, bool parMirrorX)
    {
        // The command comes from the game's own description of a textured box, so these tests feed
        // the backend the corner order that real drawing uses.
        return GLManager::describeTexturedBox(static_cast<unsigned int>(parTexture), parBox, parMirrorX, false);
    }

    // Corners go right bottom, left bottom, left top, right top, with y growing downwards.
    // uprightBox(2, 3, 8, 4) gives (10, 7), (2, 7), (2, 3), (10, 3).
    AdvancedBox uprightBox(int parX, int parY, int parWidth, int parHeight)
    {
        return AdvancedBox(Int2(parX + parWidth, parY + parHeight), Int2(parX, parY + parHeight), Int2(parX, parY),
                           Int2(parX + parWidth, parY));
    }

    // Takes edges, not a size, and puts the corners in the same order as uprightBox. Corner
    // colours given to such a command follow that order too.
    DrawCommand rectangleCommand(DrawKind parKind, int parLeft, int parTop, int parRight, int parBottom)
    {
        DrawCommand command;
        command.kind = parKind;
        command.corners[0] = Int2(parRight, parBottom);
        command.corners[1] = Int2(parLeft, parBottom);
        command.corners[2] = Int2(parLeft, parTop);
        command.corners[3] = Int2(parRight, parTop);
        return command;
    }

    // Each test begins with a black window of 16 x 16 pixels whose logical size is the same, so a
    // drawing coordinate is also a pixel coordinate.
    class SoftwareBackendTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            backend.openWindow(0, NULL, "test", 16, 16, false);
            backend.beginFrame(Int2(16, 16));
            backend.clearBackground(0.0f, 0.0f, 0.0f);
        }

        SoftwareBackend backend;
    };

    TEST_F(SoftwareBackendTest, APictureLandsOnItsCornersUprightMirroredOrTurned)
    {
        const std::vector<unsigned char> data = halves(8, 4);
        const int texture = backend.loadTexture(8, 4, data.data(), true, "halves.png");
        // The box covers x 2 to 9 and y 3 to 6, red up to x 5. The pixels checked are two opposite
        // corners inside it and the nearest ones outside.
        backend.draw(pictureCommand(texture, uprightBox(2, 3, 8, 4), false));
        EXPECT_TRUE(isNear(backend.getPixel(2, 3), red));
        EXPECT_TRUE(isNear(backend.getPixel(9, 6), blue));
        EXPECT_TRUE(isNear(backend.getPixel(1, 3), black)) << "left of the picture";
        EXPECT_TRUE(isNear(backend.getPixel(10, 6), black)) << "right of the picture";
        EXPECT_TRUE(isNear(backend.getPixel(5, 7), black)) << "under the picture";

        // Wiped first, so that nothing of the upright picture can pass for the mirrored one.
        backend.clearBackground(0.0f, 0.0f, 0.0f);
        backend.draw(pictureCommand(texture, uprightBox(2, 3, 8, 4), true));
        EXPECT_TRUE(isNear(backend.getPixel(2, 3), blue)) << "mirrored, the right half shows on the left";
        EXPECT_TRUE(isNear(backend.getPixel(9, 6), red));

        // A quarter turn clockwise about the picture's top-left corner: its left half ends up on top.
        backend.clearBackground(0.0f, 0.0f, 0.0f);
        AdvancedBox turned;
        turned.calculate(Int2(8, 2), Int2(8, 4), Int2(0, 0), 90.0f, 0, 0);
        backend.draw(pictureCommand(texture, turned, false));
        const Int2 min = turned.getMin(), max = turned.getMax();
        // A quarter turn swaps the sides: the 8 x 4 picture must now be 4 wide and 8 high, or the
        // points chosen below would mean nothing.
        ASSERT_EQ(max.x() - min.x(), 4);
        ASSERT_EQ(max.y() - min.y(), 8);
        // Halfway across the 4 px width. Red should fill the upper four rows and blue the lower
        // four, so one row below the top and two above the bottom edge lie well inside each half.
        EXPECT_TRUE(isNear(backend.getPixel(min.x() + 2, min.y() + 1), red));
        EXPECT_TRUE(isNear(backend.getPixel(min.x() + 2, max.y() - 2), blue));
        EXPECT_TRUE(isNear(backend.getPixel(min.x() + 2, max.y() + 1), black));
    }

    TEST_F(SoftwareBackendTest, TheCurrentColourTintsAndBlendsAPicture)
    {
        // 4 x 4 texels of 4 bytes, all opaque white, so that the colour painted is the tint
        // itself.
        const std::vector<unsigned char> whitePixels(4 * 4 * 4, 255);
        const int texture = backend.loadTexture(4, 4, whitePixels.data(), true, NULL);
        backend.clearBackground(1.0f, 1.0f, 1.0f);
        struct Case
        {
            Color tint;
            Color expected; // over white
        };
        // The third case works out as 255 * (1 - 128 / 255) = 127 in each channel; the fourth has
        // a colour but no alpha, so it must leave the white as it was.
        const Case cases[] = {
            {Color(255, 255, 255, 255), white},
            {Color(255, 0, 0, 255), red},
            {Color(0, 0, 0, 128), Color(127, 127, 127, 255)}, // half black over white
            {Color(255, 0, 0, 0), white},                     // invisible
        };
        for (const Case& c : cases)
        {
            // Each case blends over what is there, so the white has to be put back every time.
            backend.clearBackground(1.0f, 1.0f, 1.0f);
            backend.setColor(c.tint);
            backend.draw(pictureCommand(texture, uprightBox(0, 0, 4, 4), false));
            // A tolerance of 3 leaves room for rounding in the blending.
            EXPECT_TRUE(isNear(backend.getPixel(1, 1), c.expected, 3))
                << "tint " << int(c.tint.r()) << "," << int(c.tint.g()) << "," << int(c.tint.b()) << ","
                << int(c.tint.a());
        }
    }

    TEST_F(SoftwareBackendTest, ATransparentTexelLeavesWhatLiesUnder)
    {
        // Left texel opaque green, right one fully transparent.
        const unsigned char data[] = {0, 255, 0, 255, 200, 10, 10, 0};
        // Two texels stretched over 8 pixels: the left one covers x 0 to 3, the right one x 4 to
        // 7. Only the outermost columns are checked, away from the seam. The transparent texel has
        // a reddish colour of its own, which would show if its alpha were ignored.
        const int texture = backend.loadTexture(2, 1, data, true, NULL);
        backend.clearBackground(0.0f, 0.0f, 1.0f);
        backend.draw(pictureCommand(texture, uprightBox(0, 0, 8, 4), false));
        EXPECT_TRUE(isNear(backend.getPixel(0, 1), Color(0, 255, 0, 255)));
        EXPECT_TRUE(isNear(backend.getPixel(7, 1), blue));
    }

    TEST_F(SoftwareBackendTest, ShapesUseTheCurrentColourOrTheirCornerColours)
    {
        backend.setColor(red);
        // Edges 2 and 6 paint the pixels 2 to 5 in both directions.
        backend.draw(rectangleCommand(DrawKind::filledRectangle, 2, 2, 6, 6));
        EXPECT_TRUE(isNear(backend.getPixel(2, 2), red));
        EXPECT_TRUE(isNear(backend.getPixel(5, 5), red));
        EXPECT_TRUE(isNear(backend.getPixel(6, 6), black)) << "the right and bottom edges are outside";

        // The sky: blue at the top, white at the bottom.
        DrawCommand gradient = rectangleCommand(DrawKind::gradient, 0, 0, 16, 16);
        // The first two colours belong to the bottom corners and the last two to the top ones, as
        // rectangleCommand orders them.
        gradient.hasCornerColors = true;
        gradient.cornerColors[0] = white;
        gradient.cornerColors[1] = white;
        gradient.cornerColors[2] = blue;
        gradient.cornerColors[3] = blue;
        backend.draw(gradient);
        // Red rises from 0 to 255 over 16 rows. Taken at pixel centres that is about 8 in row 0,
        // 135 in row 8 and 247 in row 15, which the limits below allow for.
        const Color top = backend.getPixel(8, 0), middle = backend.getPixel(8, 8), bottom = backend.getPixel(8, 15);
        EXPECT_LT(top.r(), 20);
        EXPECT_GT(top.b(), 240);
        EXPECT_NEAR(middle.r(), 128, 12);
        EXPECT_GT(bottom.r(), 235);
        // A gradient therefore changes the current colour: whatever is drawn after it must set its
        // own, as the line below does.
        EXPECT_TRUE(isNear(backend.getCurrentColor(), blue, 0)) << "GL leaves the last corner's colour current";

        // A line in the current colour.
        backend.setColor(red);
        DrawCommand line;
        line.kind = DrawKind::line;
        line.corners[0] = Int2(0, 12);
        line.corners[1] = Int2(16, 12);
        // Read before the line is drawn, three rows above it, to show afterwards that this pixel
        // has not changed at all.
        const Color beside = backend.getPixel(8, 9);
        backend.draw(line);
        const Color onLine = backend.getPixel(8, 12);
        // Between white and blue, red and green are equal on every row, so a surplus of red can
        // only come from the line. The margin of 60 also accepts a line that covers just part of
        // the pixel.
        EXPECT_GT(onLine.r(), onLine.g() + 60) << "red over the sky";
        EXPECT_TRUE(isNear(backend.getPixel(8, 9), beside, 0)) << "the line is one pixel thin";
    }

    // The filter goes by the picture name in the command. The texture is loaded without a name and
    // shared by both commands, so the name set on each is the only thing that tells them apart.
    TEST_F(SoftwareBackendTest, AFilterPaintsOnlyThePicturesItNames)
    {
        const std::vector<unsigned char> data = halves(4, 4);
        const int texture = backend.loadTexture(4, 4, data.data(), true, NULL);
        DrawCommand body = pictureCommand(texture, uprightBox(0, 0, 4, 4), false);
        body.picture = "player_head_front.png";
        DrawCommand heart = pictureCommand(texture, uprightBox(8, 0, 4, 4), false);
        heart.picture = "heart.png";
        backend.setPictureFilter("player_");
        backend.draw(body);
        backend.draw(heart);
        backend.setColor(blue);
        // A shape carries no picture name, so while a filter is set it is left out as well.
        backend.draw(rectangleCommand(DrawKind::filledRectangle, 0, 8, 4, 12));
        backend.setPictureFilter("");
        EXPECT_TRUE(isNear(backend.getPixel(0, 0), red)) << "the body is painted";
        EXPECT_TRUE(isNear(backend.getPixel(8, 0), black)) << "the heart is not";
        EXPECT_TRUE(isNear(backend.getPixel(1, 9), black)) << "nor a shape";
        // The same rectangle as before, still in blue: only the emptied filter can make the
        // difference.
        backend.draw(rectangleCommand(DrawKind::filledRectangle, 0, 8, 4, 12));
        EXPECT_TRUE(isNear(backend.getPixel(1, 9), blue)) << "everything again without a filter";
    }

    // The window has 4 pixels a side for 16 logical units, a scale of 1/4. The 8 x 8 rectangle
    // thus becomes 2 x 2 pixels: 0 and 1 are red, 2 and 3 stay black.
    TEST(SoftwareBackendScale, ALargerLogicalWindowPaintsASmallerPicture)
    {
        SoftwareBackend backend;
        backend.openWindow(0, NULL, "test", 4, 4, false);
        backend.reshape(Int2(4, 4), Int2(16, 16));
        backend.clearBackground(0.0f, 0.0f, 0.0f);
        backend.setColor(red);
        backend.draw(rectangleCommand(DrawKind::filledRectangle, 0, 0, 8, 8));
        EXPECT_TRUE(isNear(backend.getPixel(0, 0), red));
        EXPECT_TRUE(isNear(backend.getPixel(1, 1), red));
        EXPECT_TRUE(isNear(backend.getPixel(2, 2), black));
        EXPECT_TRUE(isNear(backend.getPixel(3, 0), black));
    }

    // Drawing with an unloaded number must be harmless and leave no trace, even when the texture
    // has been used with a tint before.
    TEST(SoftwareBackendTextures, AnUnloadedTextureIsGoneAndPaintsNothing)
    {
        SoftwareBackend backend;
        backend.openWindow(0, NULL, "test", 4, 4, false);
        backend.clearBackground(0.0f, 0.0f, 0.0f);
        const std::vector<unsigned char> data = halves(2, 2);
        // Two textures from the same data must still get numbers of their own, neither shared nor
        // 0.
        const int first = backend.loadTexture(2, 2, data.data(), true, NULL);
        const int second = backend.loadTexture(2, 2, data.data(), true, NULL);
        EXPECT_NE(first, second);
        EXPECT_NE(first, 0);
        backend.setColor(Color(0, 255, 0, 255)); // a tinted copy is made too
        backend.draw(pictureCommand(first, uprightBox(0, 0, 2, 2), false));
        backend.unloadTexture(first);
        // Only the second texture is left: the tinted copy of the first must not linger in the
        // count.
        EXPECT_EQ(backend.getNbTextures(), 1);
        // The first draw has painted the corner pixel, so it is cleared to let the check tell
        // about the last draw alone.
        backend.clearBackground(0.0f, 0.0f, 0.0f);
        backend.draw(pictureCommand(first, uprightBox(0, 0, 2, 2), false));
        EXPECT_TRUE(isNear(backend.getPixel(0, 0), black));
    }

    // A scratch folder, removed with what it holds.
    class ScratchFolder
    {
    public:
        // mkdtemp writes the final name over the X's, hence a local array and not a pointer to a
        // literal. If it fails the path stays empty, which the tests can assert on.
        ScratchFolder()
        {
            char pattern[] = "/tmp/kelva_level_pictures_XXXXXX";
            const char* made = mkdtemp(pattern);
            path = made != NULL ? made : "";
        }
        ~ScratchFolder()
        {
            // With an empty path no folder was made, and there is nothing to remove.
            if (!path.empty())
                std::system(("rm -rf '" + path + "'").c_str());
        }
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // when touch returns.
        void touch(const std::string& parName) const { std::ofstream(path + "/" + parName) << "x"; }
        std::string path;
    };

    // Of these names only three count: a leading zero, zero itself, a minus sign, a further
    // extension and capital letters all rule a file out. 10 comes after 2, which sorting the names
    // as text would not give. A missing folder yields an empty list.
    TEST(LevelList, OnlyFilesNamedWithALevelNumberCountAndTheyComeInNumberOrder)
    {
        ScratchFolder folder;
        ASSERT_FALSE(folder.path.empty());
        for (const char* name : {"10.lvl", "2.lvl", "1.lvl", "03.lvl", "0.lvl", "x.lvl", "2.lvl.bak", "notes.txt",
                                 ".lvl", "-4.lvl", "5.LVL"})
            folder.touch(name);
        EXPECT_EQ(levelpicture::listLevels(folder.path), (std::vector<int>{1, 2, 10}));
        EXPECT_TRUE(levelpicture::listLevels(folder.path + "/missing").empty());
    }

    // Channels go from 0 to 1. Only the drawing context is released here; the surface passes to
    // the caller, who destroys it.
    cairo_surface_t* solidPicture(int parWidth, int parHeight, double r, double g, double b)
    {
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, parWidth, parHeight);
        cairo_t* cr = cairo_create(picture);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        cairo_destroy(cr);
        return picture;
    }

    // Reads one pixel of a cairo image with 32 bits a pixel. The point must lie inside the image,
    // as nothing checks it; the top byte is ignored and the colour returned as opaque.
    Color sheetPixel(cairo_surface_t* parSheet, int parX, int parY)
    {
        // cairo may hold back drawing until a flush, so the bytes are only up to date after it.
        cairo_surface_flush(parSheet);
        // The stride is counted in bytes and may be more than four times the width, so the row is
        // found in bytes first and only then read as pixels.
        const unsigned char* row =
            cairo_image_surface_get_data(parSheet) + parY * cairo_image_surface_get_stride(parSheet);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[parX];
        return Color((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, 255);
    }

    TEST(LevelSheet, OneTilePerLevelInTheOrderGiven)
    {
        // A wide level, a tall one and a small one.
        cairo_surface_t* pictures[3] = {solidPicture(800, 100, 1, 0, 0), solidPicture(60, 300, 0, 1, 0),
                                        solidPicture(20, 10, 0, 0, 1)};
        // Each entry has the level's number, its full size and its picture. The sizes are four
        // times the pictures', as for levels painted at a quarter: 800 x 100 stands for 3200 x
        // 400.
        const std::vector<levelpicture::SheetEntry> entries = {
            {1, Int2(3200, 400), pictures[0]}, {2, Int2(240, 1200), pictures[1]}, {10, Int2(80, 40), pictures[2]}};
        cairo_surface_t* sheet = levelpicture::makeSheet(entries);
        const levelpicture::SheetLayout layout = levelpicture::layoutSheet(3);
        ASSERT_EQ(cairo_image_surface_get_width(sheet), layout.width);
        ASSERT_EQ(cairo_image_surface_get_height(sheet), layout.height);
        ASSERT_EQ(layout.boxTopLeft.size(), 3u);
        const Color expected[3] = {red, Color(0, 255, 0, 255), blue};
        for (int i = 0; i < 3; i++)
        {
            // Each picture should be centred in its box, so even the small one must cover this
            // point.
            const Int2 centre = layout.boxTopLeft[i] + layout.boxSize / 2;
            EXPECT_TRUE(isNear(sheetPixel(sheet, centre.x(), centre.y()), expected[i])) << "tile " << i;
        }
        // The wide picture fills its box across, not down; the tall one down, not across.
        const Int2 wide = layout.boxTopLeft[0], tall = layout.boxTopLeft[1];
        // The wide picture is 8 times as wide as it is high, the tall one 5 times as high as it is
        // wide. Fitted with their shapes kept, they reach two opposite edges of the box and leave
        // bands along the other two.
        EXPECT_TRUE(isNear(sheetPixel(sheet, wide.x() + 1, wide.y() + layout.boxSize.y() / 2), red));
        EXPECT_FALSE(isNear(sheetPixel(sheet, wide.x() + layout.boxSize.x() / 2, wide.y() + 1), red, 60));
        EXPECT_TRUE(isNear(sheetPixel(sheet, tall.x() + layout.boxSize.x() / 2, tall.y() + 1), expected[1]));
        EXPECT_FALSE(isNear(sheetPixel(sheet, tall.x() + 1, tall.y() + layout.boxSize.y() / 2), expected[1], 60));
        // makeSheet leaves the tile pictures to the caller, so they are destroyed here along with
        // the sheet.
        cairo_surface_destroy(sheet);
        for (cairo_surface_t* picture : pictures)
            cairo_surface_destroy(picture);
    }

    TEST(LevelSheet, TilesOfTwelveLevelsDoNotOverlapAndFitTheSheet)
    {
        // The layout needs only the number of levels, so it can be checked without painting
        // anything.
        const levelpicture::SheetLayout layout = levelpicture::layoutSheet(12);
        ASSERT_EQ(layout.boxTopLeft.size(), 12u);
        for (std::size_t i = 0; i < 12; i++)
        {
            const Int2& a = layout.boxTopLeft[i];
            EXPECT_GE(a.x(), 0);
            EXPECT_GE(a.y(), 0);
            EXPECT_LE(a.x() + layout.boxSize.x(), layout.width);
            EXPECT_LE(a.y() + layout.boxSize.y(), layout.height);
            // Starting at i + 1 takes each pair once: 66 pairs for 12 tiles.
            for (std::size_t j = i + 1; j < 12; j++)
            {
                const Int2& b = layout.boxTopLeft[j];
                // Two boxes are apart when one ends where the other begins, or before, on either
                // axis. Boxes that merely touch pass.
                const bool isApart = a.x() + layout.boxSize.x() <= b.x() || b.x() + layout.boxSize.x() <= a.x() ||
                                     a.y() + layout.boxSize.y() <= b.y() || b.y() + layout.boxSize.y() <= a.y();
                EXPECT_TRUE(isApart) << "tiles " << i << " and " << j;
            }
        }
    }

    // A level made here, saved with the game's writer and painted at full size.
    class LevelPictureTest : public ::testing::Test
    {
    protected:
        // Order matters here: the folder is entered first, since pictures are opened by bare names
        // such as brick.png, and the software backend is in place before the device manager is
        // made.
        void SetUp() override
        {
            char buffer[4096];
            ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
            previousDirectory = buffer;
            ASSERT_EQ(chdir(KELVA_ASSET_DIR), 0);
            // A clock set by hand, so that what is painted does not depend on when the test runs.
            Utils::useManualTime(1000000000000LL, 10000);
            GLManager::useBackend(&backend);
            // Static, so that the arguments outlive SetUp just as the device manager does.
            static char name[] = "kelva_level_pictures_tests";
            static char* argv[] = {name, NULL};
            deviceManager = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
        }

        void TearDown() override
        {
            if (picture != NULL)
                cairo_surface_destroy(picture);
            // The device manager goes while the software backend is still in use. Only then is
            // GLManager turned away from the backend, which is a member of this fixture and
            // disappears with it.
            delete deviceManager;
            // The pointer is global: left as it was, it would point to a deleted object in the
            // next test.
            deviceManager = NULL;
            GLManager::useNullBackend(true);
            Utils::useRealTime();
            ASSERT_EQ(chdir(previousDirectory.c_str()), 0);
        }

        // The colour of the picture at a point of the level (relative to its origin).
        Color at(const Int2& parLevelPoint) const
        {
            // framing.min is the level point shown at pixel (0, 0). Nothing is scaled, so this
            // holds only for a picture rendered at scale 1.
            const Int2 p = parLevelPoint - framing.min;
            return sheetPixel(picture, p.x(), p.y());
        }

        SoftwareBackend backend;
        std::string previousDirectory;
        ScratchFolder folder;
        // Filled by render() and read by at(), so it must come from the same call as the picture.
        levelpicture::Framing framing;
        // Owned by the fixture: TearDown destroys the last one, and a test that renders more than
        // once destroys the earlier ones itself.
        cairo_surface_t* picture = NULL;
    };

    const unsigned int typeDecor = typeNumber(ElementType::decor);
    const unsigned int decorBrick = 1;
    // y grows downwards, so -400 lies above the origin, well clear of the sea.
    const Int2 brickRow(300, -400); // level position of the first brick of the row

    // Where the first brick of the row lies (its box's top-left corner, relative to the origin) and a brick's size,
    // which the game takes from its picture.
    struct BrickRow
    {
        Int2 topLeft;
        Int2 size;
    };

    // A row of four bricks from brickRow and one turned brick, under the sky of the theme, saved as 1.lvl.
    BrickRow writeBrickLevel(const std::string& parFolder, int parTheme)
    {
        Scenery scenery;
        // Zero until the first brick is made, which puts that brick exactly at brickRow. If bricks
        // were 64 px wide, the four would stand at x 300, 364, 428 and 492.
        Int2 size(0, 0);
        Int2 topLeft(0, 0);
        for (int i = 0; i < 4; i++)
        {
            // Each brick right of the previous one, whose size is known once it is made.
            const Int2 place = scenery.getOriginPosition() + brickRow + Int2(size.x() * i, 0);
            Element* brick = scenery.createAndAddElement(typeDecor, decorBrick, true, place, 0.0f);
            size = brick->getBoundingBox().getMax() - brick->getBoundingBox().getMin();
            // Measured from the brick's box, not assumed from the place it was given, since the
            // two need not be the same point.
            if (i == 0)
                topLeft = brick->getBoundingBox().getMin() - scenery.getOriginPosition();
        }
        // Lower than the row and far to its right, so the row still decides the left and top edges
        // of the framing.
        scenery.createAndAddElement(typeDecor, decorBrick, true, scenery.getOriginPosition() + Int2(1200, -200), 90.0f);
        const LevelTrailer trailer = {parTheme, -1, false, 100, true};
        EXPECT_TRUE(LevelFile::saveToPath((parFolder + "/1.lvl").c_str(), scenery, trailer, false));
        // Plain values, which stay valid when the scenery built here is gone; the tests then work
        // from the saved file.
        return BrickRow{topLeft, size};
    }

    // The brick's picture seen at a point of a brick of parSize: the mean of the texels under that pixel.
    Color brickTexels(const Int2& parPoint, const Int2& parSize)
    {
        // Opened by its bare name, so the current folder must be the asset folder, as SetUp leaves
        // it.
        cairo_surface_t* brick = cairo_image_surface_create_from_png("brick.png");
        EXPECT_EQ(cairo_surface_status(brick), CAIRO_STATUS_SUCCESS);
        // The number of texels along one pixel of the brick. A picture 256 wide for a brick of 64
        // gives 4, and the point (10, 5) then averages the 16 texels from x 40 to 43 and y 20 to
        // 23.
        const int factor = cairo_image_surface_get_width(brick) / parSize.x();
        EXPECT_GE(factor, 1);
        EXPECT_EQ(cairo_image_surface_get_height(brick), parSize.y() * factor) << "the brick keeps its picture's shape";
        int sum[3] = {0, 0, 0};
        for (int dy = 0; dy < factor; dy++)
            for (int dx = 0; dx < factor; dx++)
            {
                const Color texel = sheetPixel(brick, parPoint.x() * factor + dx, parPoint.y() * factor + dy);
                for (int k = 0; k < 3; k++)
                    sum[k] += texel[k];
            }
        cairo_surface_destroy(brick);
        // A failed EXPECT does not stop the function, so a factor of 0 can reach this line; the 1
        // avoids a division by zero.
        const int n = std::max(1, factor * factor);
        return Color(static_cast<unsigned char>(sum[0] / n), static_cast<unsigned char>(sum[1] / n),
                     static_cast<unsigned char>(sum[2] / n), 255);
    }

    // The points compared on each brick are its centre and two others placed unevenly, so that a
    // brick flipped, shifted or drawn at the wrong size does not match by symmetry.
    TEST_F(LevelPictureTest, BricksShowWhereTheLevelPutsThemUnderTheSkyAndAboveTheSea)
    {
        // The grey sky: no sun nor clouds to cover what is checked.
        const BrickRow row = writeBrickLevel(folder.path, 2);
        const Int2 size = row.size;
        // Also protects brickTexels, which divides by the brick's width.
        ASSERT_GT(size.x(), 16);
        ASSERT_GT(size.y(), 16);
        std::string problem;
        // Scale 1 makes a picture pixel a level pixel, which at() and the size checks below count
        // on.
        picture = levelpicture::render(backend, folder.path + "/1.lvl", 1.0, framing, problem);
        ASSERT_NE(picture, nullptr) << problem;
        EXPECT_EQ(cairo_image_surface_get_width(picture), framing.getSize().x());
        EXPECT_EQ(cairo_image_surface_get_height(picture), framing.getSize().y());
        // Framed on the bricks with the margins, down into the sea.
        EXPECT_EQ(framing.min.x(), row.topLeft.x() - levelpicture::marginSide);
        EXPECT_EQ(framing.min.y(), row.topLeft.y() - levelpicture::marginTop);
        EXPECT_EQ(framing.max.y(), levelpicture::seaShown);

        // Each brick shows its picture, drawn at the brick's size, at the brick's place.
        for (int i = 0; i < 4; i++)
            for (const Int2& point : {size / 2, Int2(size.x() / 5, size.y() / 3), Int2(size.x() * 4 / 5, size.y() * 3 / 4)})
                EXPECT_TRUE(isNear(at(row.topLeft + Int2(size.x() * i, 0) + point), brickTexels(point, size), 4))
                    << "brick " << i << " at " << point.x() << ", " << point.y();
        // The grey sky above the bricks, paler lower down, clear of the waves; under the origin's height, the sea.
        const Color high = at(row.topLeft + Int2(32, -150)), low = at(Int2(row.topLeft.x() + 32, -60));
        // The lower sky point is at y -60; with the bricks ending above -80 it cannot fall on one
        // of them.
        ASSERT_LT(row.topLeft.y() + size.y(), -80) << "the sky is seen under the bricks";
        EXPECT_NEAR(high.r(), high.b(), 8) << "grey";
        EXPECT_LT(high.r(), 200);
        EXPECT_GT(low.r(), high.r() + 40) << "paler near the horizon";
        // 20 px below the row's first brick, where a brick drawn too low or too large would show.
        EXPECT_FALSE(isNear(at(row.topLeft + Int2(size.x() / 2, size.y() + 20)), brickTexels(size / 2, size), 20))
            << "nothing under the bricks";
        // 20 px up from the bottom edge of the picture, which was checked above to be at seaShown.
        const Color sea = at(Int2(row.topLeft.x() + 32, levelpicture::seaShown - 20));
        EXPECT_FALSE(isNear(sea, low, 20)) << "the sea is not the sky";
        EXPECT_GT(sea.b(), sea.r()) << "the sea is bluish";
    }

    TEST_F(LevelPictureTest, TheSkyHasTheColourOfTheLevelsTheme)
    {
        struct Case
        {
            int theme;
            const char* sky;
        };
        const Case cases[] = {{0, "blue"}, {1, "red"}, {2, "grey"}};
        for (const Case& c : cases)
        {
            // Each round writes over 1.lvl, so the file always holds the theme being tested.
            writeBrickLevel(folder.path, c.theme);
            std::string problem;
            // The previous round's picture is released before its pointer is replaced.
            if (picture != NULL)
                cairo_surface_destroy(picture);
            // A quarter of the size is enough here, as only the sky's colour is read and at() is
            // not used.
            picture = levelpicture::render(backend, folder.path + "/1.lvl", 0.25, framing, problem);
            ASSERT_NE(picture, nullptr) << problem;
            // Along the top row, whatever the sun and the clouds cover: most of it is the sky's own colour.
            const int width = cairo_image_surface_get_width(picture);
            int nbSky = 0;
            for (int x = 0; x < width; x++)
            {
                // Row 1 is at the very top, above the bricks by the framing's top margin.
                const Color p = sheetPixel(picture, x, 1);
                const std::string sky = c.sky;
                // Each theme has its own test of the channels: a clear lead of blue or of red, or
                // the two nearly equal. The limit of 200 keeps white from counting as grey.
                if ((sky == "blue" && p.b() > p.r() + 100) || (sky == "red" && p.r() > p.b() + 60) ||
                    (sky == "grey" && std::abs(p.r() - p.b()) < 8 && p.r() < 200))
                    nbSky++;
            }
            // More than half of the row is asked for, not all of it: clouds or the sun may hide
            // the rest.
            EXPECT_GT(nbSky, width / 2) << "theme " << c.theme << " should show a " << c.sky << " sky";
        }
    }

    TEST_F(LevelPictureTest, AFileThatIsNotALevelIsRefusedWithItsReason)
    {
        // The temporary stream is closed at the end of this line, so render() finds the whole
        // text.
        std::ofstream(folder.path + "/1.lvl") << "not a level";
        std::string problem;
        picture = levelpicture::render(backend, folder.path + "/1.lvl", 0.25, framing, problem);
        EXPECT_EQ(picture, nullptr);
        EXPECT_FALSE(problem.empty());
        // No test step has written 2.lvl, so this one fails for want of a file, not for its
        // content.
        picture = levelpicture::render(backend, folder.path + "/2.lvl", 0.25, framing, problem);
        EXPECT_EQ(picture, nullptr) << "a missing file";
        EXPECT_FALSE(problem.empty());
    }
}
