// What the recording backend keeps of a frame: sprites, font texts, shapes and colours, as tests read them.
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "Image.hpp"
#include "ImageLoader.hpp"
#include "RecordingBackend.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // Four bytes per pixel, all 255, so each pixel is opaque white; a 32 x 64 picture takes 8192
    // bytes. The cast comes first so that the whole product is computed in std::size_t rather than
    // int.
    std::vector<unsigned char> plainPicture(int parWidth, int parHeight)
    {
        return std::vector<unsigned char>(static_cast<std::size_t>(parWidth) * parHeight * 4, 255);
    }

    // A font picture of 512 x 16: character 33 + i inked on columns 5i+1 to 5i+3, every other column clear.
    std::vector<unsigned char> fontPicture()
    {
        // Everything starts at zero, and the loops then set just the fourth byte of a pixel, its
        // alpha, so ink differs from background by alpha alone. 'A' is character 65, so glyph 32,
        // inked on columns 161 to 163. The last glyph, 93, ends at column 468, inside the 512
        // columns.
        std::vector<unsigned char> rgba(512 * 16 * 4, 0);
        for (int glyph = 0; glyph < 94; glyph++)
            for (int column = glyph * 5 + 1; column <= glyph * 5 + 3; column++)
                for (int y = 0; y < 16; y++)
                    rgba[(static_cast<std::size_t>(y) * 512 + column) * 4 + 3] = 255;
        return rgba;
    }

    // Asks for the list anew on each call, so a test sees what has been drawn or cleared since its
    // last look.
    const std::vector<DrawRecord>& frame()
    {
        return GLManager::getRecordedFrame();
    }

    DeviceManager* currentDevice = NULL; // for the frame's display function, which takes no argument
    // What a test wants drawn inside a frame; NULL leaves the frame empty. Being a plain function
    // pointer, it takes a lambda only if that captures nothing, which is why the device is reached
    // through currentDevice.
    void (*drawInFrame)() = NULL;
    void displayFunction()
    {
        if (drawInFrame != NULL)
            drawInFrame();
    }

    // Gives each test its own device on the recording backend, three pictures held in memory, a
    // manual clock, white as the current colour and an empty list of records.
    class RecordingTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The backend is chosen before the device is built, so the device's construction
            // already runs on the recorder.
            GLManager::useNullBackend(true);
            ImageLoader::registerMemoryPicture("walk1.png", 32, 64, plainPicture(32, 64));
            ImageLoader::registerMemoryPicture("walk2.png", 32, 64, plainPicture(32, 64));
            ImageLoader::registerMemoryPicture("letters.png", 512, 16, fontPicture());
            // The arguments have the shape of main's: writable characters and a closing NULL that
            // argc does not count. They are static so that they outlive SetUp, should the pointers
            // be kept.
            static char name[] = "kelva_tests";
            static char* argv[] = {name, NULL};
            device = new DeviceManager(1, argv, displayFunction, "Kelva's world", 1024, 768, false);
            currentDevice = device;
            // With a manual clock, animation results do not depend on how fast the machine runs
            // the test.
            Utils::useManualTime(1000000, 10000);
            device->setColor(colorWhite);
            // Clearing comes last, so whatever the set-up may have drawn is not counted by the
            // tests, which check exact record counts.
            GLManager::clearRecordedFrame();
        }
        void TearDown() override
        {
            // A global outlives the fixture: without this reset, a later test's frame would run
            // this test's drawing.
            drawInFrame = NULL;
            Utils::useRealTime();
            delete device;
            ImageLoader::forgetMemoryPictures();
            GLManager::clearRecordedFrame();
        }
        DeviceManager* device;
    };
}

TEST_F(RecordingTest, TurnedMirroredSpriteRecordsItsPictureFramePlaceSizeAngleMirrorAndColour)
{
    Sprite* sprite = device->getSpriteManager()->createAnimatedSprite({"walk1.png", "walk2.png"}, 2, false);
    // The animation is stopped before frame 1 is picked, so the draw shows walk2.png whatever the
    // clock says.
    sprite->setAnimationRun(false);
    sprite->setAnimationFrame(1);
    sprite->setPosition(300, 200);
    sprite->setScale(1.5f);
    sprite->setRotationAngle(30.0f);
    sprite->setMirror(true, false);
    device->setColor(Color(10, 20, 30, 128));
    sprite->draw();

    // An ASSERT, not an EXPECT: it leaves the test on a wrong count, before frame()[0] could read
    // past the end of an empty list.
    ASSERT_EQ(frame().size(), 1u);
    const DrawRecord& drawn = frame()[0];
    EXPECT_EQ(drawn.kind, DrawKind::picture);
    EXPECT_EQ(drawn.picture, "walk2.png");
    EXPECT_EQ(drawn.frame, 1u);
    EXPECT_EQ(drawn.position, Int2(300, 200));
    // The picture's 32 x 64 times the scale of 1.5.
    EXPECT_EQ(drawn.size, Int2(48, 96));
    EXPECT_FLOAT_EQ(drawn.angle, 30.0f);
    EXPECT_TRUE(drawn.mirrorX);
    EXPECT_FALSE(drawn.mirrorY);
    EXPECT_EQ(drawn.color, Color(10, 20, 30, 128));
    EXPECT_EQ(drawn.textureId, sprite->getCurrentImage()->getIdTexture());
    // The recorded corners are compared with the sprite's own turned box, so the rotation is not
    // worked out a second time here.
    const AdvancedBox& box = sprite->getAdvancedBox();
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(drawn.corners[i], box.data[i]) << "corner " << i;
    // Mirrored on x: the picture's left edge (u = 0) is shown on the right-hand corners 0 and 3.
    EXPECT_EQ(drawn.texCoords[0], Float2(0.0f, 1.0f));
    // Corner 2 is diagonally opposite corner 0, on the left, so it gets the picture's right edge
    // (u = 1). v is not swapped, as only x is mirrored.
    EXPECT_EQ(drawn.texCoords[2], Float2(1.0f, 0.0f));
}

TEST_F(RecordingTest, RunningAnimationRecordsEachFrameItShows)
{
    Sprite* sprite = device->getSpriteManager()->createAnimatedSprite({"walk1.png", "walk2.png"}, 1, false);
    sprite->setAnimationSpeed(100);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; i++)
    {
        // Emptied before each draw, so that record 0 is the one from this pass.
        GLManager::clearRecordedFrame();
        sprite->draw();
        ASSERT_EQ(frame().size(), 1u);
        // Name and index are joined into a string of the test's own, which survives the next
        // clearing.
        shown.push_back(frame()[0].picture + "#" + std::to_string(frame()[0].frame));
        // Two pictures over three draws: the index goes 0, 1 and back to 0, which also checks that
        // the animation wraps round.
        Utils::advanceManualTime(150000);
    }
    // Drawing advances the animation after it has drawn the current frame.
    EXPECT_EQ(shown, (std::vector<std::string>{"walk1.png#0", "walk2.png#1", "walk1.png#0"}));
}

TEST_F(RecordingTest, FontTextRecordsTheTextAndItsPlaceThenOneGlyphPerCharacter)
{
    // The 7 is the width the space is expected to take, as the pen sum below shows.
    Font font(device, "letters.png", 7, false);
    device->setColor(colorBlack);
    font.drawText(40, 50, "AB C");

    ASSERT_EQ(frame().size(), 4u); // the text, then A, B and C; the space draws nothing
    EXPECT_EQ(frame()[0].kind, DrawKind::text);
    EXPECT_EQ(frame()[0].text, "AB C");
    EXPECT_EQ(frame()[0].position, Int2(40, 50));
    EXPECT_EQ(frame()[0].size, Int2(font.getWidth("AB C"), 16));
    EXPECT_EQ(frame()[0].picture, "letters.png");
    EXPECT_EQ(frame()[0].color, colorBlack);
    int penX = 40;
    for (int i = 1; i < 4; i++)
    {
        EXPECT_EQ(frame()[i].kind, DrawKind::glyph);
        EXPECT_EQ(frame()[i].position, Int2(penX, 50)) << "glyph " << i;
        // Widths come from the records themselves: A stands at 40, B at 40 plus A's width, C at
        // that plus B's width plus 7. The space has no record of its own, so its 7 is added after
        // record 2, which is B.
        penX += frame()[i].size.x() + (i == 2 ? 7 : 0); // the space after B
    }
}

TEST_F(RecordingTest, OnlyTheCharactersAskedForAreRecorded)
{
    Font font(device, "letters.png", 7, false);
    // The last argument limits the text to 2 characters: one text record plus the glyphs A and B
    // make 3, and the text record holds the shortened string.
    font.drawText(0, 0, "ABCDEF", 1.0f, 2);
    ASSERT_EQ(frame().size(), 3u);
    EXPECT_EQ(frame()[0].text, "AB");
}

TEST_F(RecordingTest, ShapesRecordTheirKindCornersAndColour)
{
    device->setColor(Color(0, 255, 0, 200));
    // The larger point is given first here and the smaller one first in the next call, to show
    // that the corners follow the order of the arguments and are not sorted.
    device->drawRectangle(Int2(20, 30), Int2(10, 10), true);
    device->drawRectangle(Int2(1, 2), Int2(3, 4), false);
    device->drawLine(Int2(5, 6), Int2(7, 8));

    ASSERT_EQ(frame().size(), 3u);
    const DrawKind kinds[] = {DrawKind::filledRectangle, DrawKind::rectangle, DrawKind::line};
    for (std::size_t i = 0; i < 3; i++)
    {
        EXPECT_EQ(frame()[i].kind, kinds[i]) << i;
        EXPECT_EQ(frame()[i].color, Color(0, 255, 0, 200)) << i;
        EXPECT_FALSE(frame()[i].hasCornerColors) << i;
    }
    // Rectangles: corners in box order from the first given corner (x1, y1) and the opposite one (x2, y2).
    EXPECT_EQ(frame()[0].corners[0], Int2(10, 10));
    // With (20, 30) as first point and (10, 10) as second, corner 0 is the second point, corner 2
    // the first, and corners 1 and 3 mix the two: (x1, y2) is (20, 10) and (x2, y1) is (10, 30).
    EXPECT_EQ(frame()[0].corners[1], Int2(20, 10));
    EXPECT_EQ(frame()[0].corners[2], Int2(20, 30));
    EXPECT_EQ(frame()[0].corners[3], Int2(10, 30));
    EXPECT_EQ(frame()[1].corners[0], Int2(3, 4));
    EXPECT_EQ(frame()[1].corners[2], Int2(1, 2));
    EXPECT_EQ(frame()[2].corners[0], Int2(5, 6));
    EXPECT_EQ(frame()[2].corners[1], Int2(7, 8));
}

TEST_F(RecordingTest, ShapesWithColouredCornersLeaveTheLastCornersColourCurrentAsGLDoes)
{
    const Color topLeft(1, 2, 3, 4), topRight(5, 6, 7, 8), bottomLeft(9, 10, 11, 12), bottomRight(13, 14, 15, 16);
    device->drawGradingSquare(0, 0, 100, 50, topLeft, topRight, bottomLeft, bottomRight);
    // No setColor between these calls: the rectangle and the last line show which colour the call
    // before them left behind.
    device->drawRectangle(Int2(0, 0), Int2(1, 1), true);
    device->drawLineTwoColors(Int2(0, 0), Int2(9, 9), colorRed, colorBlue);
    device->drawLine(Int2(0, 0), Int2(1, 1));

    ASSERT_EQ(frame().size(), 4u);
    const DrawRecord& gradient = frame()[0];
    EXPECT_EQ(gradient.kind, DrawKind::gradient);
    EXPECT_TRUE(gradient.hasCornerColors);
    const Int2 corners[4] = {Int2(100, 50), Int2(0, 50), Int2(0, 0), Int2(100, 0)};
    // The colours are passed from top left to bottom right but recorded in box order, which begins
    // at the bottom right and ends at the top right. That makes topRight the last one set, and so
    // the colour of the following rectangle.
    const Color colours[4] = {bottomRight, bottomLeft, topLeft, topRight};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(gradient.corners[i], corners[i]) << i;
        EXPECT_EQ(gradient.cornerColors[i], colours[i]) << i;
    }
    EXPECT_EQ(frame()[1].color, topRight);
    EXPECT_EQ(frame()[2].cornerColors[0], colorRed);
    EXPECT_EQ(frame()[2].cornerColors[1], colorBlue);
    // The two-coloured line ends on blue, so the plain line after it is blue.
    EXPECT_EQ(frame()[3].color, colorBlue);
}

TEST_F(RecordingTest, BlurredBoxAndPlainBoxRecordTheBoxCorners)
{
    const AdvancedBox box(Int2(30, 40), Int2(10, 40), Int2(10, 20), Int2(30, 20));
    device->drawBoundingBox(box);
    device->drawBoundingBoxWithBlurredBorder(box, 0.5f, Color(1, 2, 3, 200));
    ASSERT_EQ(frame().size(), 2u);
    EXPECT_EQ(frame()[0].kind, DrawKind::polygon);
    EXPECT_EQ(frame()[1].kind, DrawKind::blurredBorder);
    EXPECT_FLOAT_EQ(frame()[1].borderCoefficient, 0.5f);
    // The single colour passed to the call is found on a corner, since this shape records its
    // colours per corner.
    EXPECT_EQ(frame()[1].cornerColors[2], Color(1, 2, 3, 200));
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(frame()[0].corners[i], box.data[i]);
        EXPECT_EQ(frame()[1].corners[i], box.data[i]);
    }
}

TEST_F(RecordingTest, TextureDrawnByNumberRecordsThePictureItWasLoadedFrom)
{
    Image image(device, "walk1.png", false);
    // Drawn at 70 x 80 although the picture is 32 x 64, so the check below tells the drawn size
    // from the picture's own.
    device->drawTexture(image.getIdTexture(), 5, 6, 70, 80);
    Image blank(8, 8, true);
    device->drawTextureRotated(static_cast<unsigned int>(blank.getIdTexture()), 1, 2, 8, 8, 90.0f, 4, 4, false, true);
    ASSERT_EQ(frame().size(), 2u);
    EXPECT_EQ(frame()[0].picture, "walk1.png");
    EXPECT_EQ(frame()[0].position, Int2(5, 6));
    EXPECT_EQ(frame()[0].size, Int2(70, 80));
    EXPECT_EQ(frame()[1].picture, ""); // made in memory: no file name
    EXPECT_FLOAT_EQ(frame()[1].angle, 90.0f);
    EXPECT_TRUE(frame()[1].mirrorY);
}

TEST_F(RecordingTest, BitmapStringRecordsItsTextAndAMissingStringNothing)
{
    device->drawString(3, 4, NULL, "score");
    // A NULL text must leave no record, so the count below stays at 1.
    device->drawString(3, 4, NULL, NULL);
    ASSERT_EQ(frame().size(), 1u);
    EXPECT_EQ(frame()[0].kind, DrawKind::bitmapText);
    EXPECT_EQ(frame()[0].text, "score");
    EXPECT_EQ(frame()[0].position, Int2(3, 4));
}

TEST_F(RecordingTest, EachFrameStartsEmptyAndInOpaqueWhite)
{
    device->drawLine(Int2(0, 0), Int2(1, 1)); // left over from before the frame
    // Red is set outside the frame to prove that it does not carry over: the rectangle drawn by
    // onDisplay is expected in white.
    device->setColor(colorRed);
    drawInFrame = [] { currentDevice->drawRectangle(Int2(0, 0), Int2(4, 4), true); };
    GLManager::onDisplay();
    ASSERT_EQ(frame().size(), 1u);
    EXPECT_EQ(frame()[0].kind, DrawKind::filledRectangle);
    EXPECT_EQ(frame()[0].color, colorWhite);
    GLManager::onDisplay();
    EXPECT_EQ(frame().size(), 1u) << "the previous frame's records are gone";
}

TEST_F(RecordingTest, AFullListDropsFurtherCallsAndCountsThem)
{
    // Five calls more than the list can hold: the first maxRecords are kept, and the rest only
    // raise the dropped count, which clearing sets back to 0 along with the list.
    for (std::size_t i = 0; i < RecordingBackend::maxRecords + 5; i++)
        device->drawLine(Int2(0, 0), Int2(1, 1));
    EXPECT_EQ(frame().size(), RecordingBackend::maxRecords);
    EXPECT_EQ(GLManager::getNbDroppedRecords(), 5u);
    GLManager::clearRecordedFrame();
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(GLManager::getNbDroppedRecords(), 0u);
}

TEST(RecordingBackendChoice, NullBackendIsTheRecorderAndTheWindowIsOpenGL)
{
    GLManager::useNullBackend(false);
    EXPECT_FALSE(GLManager::isNullBackend());
    // Ends on the recorder, so the OpenGL choice above does not stay in force after this test.
    GLManager::useNullBackend(true);
    EXPECT_TRUE(GLManager::isNullBackend());
}

TEST(RecordingBackendChoice, ABackendOfTheCallersOwnGetsEveryCallUntilAnotherIsChosen)
{
    RecordingBackend own;
    GLManager::useBackend(&own);
    // False although this object is a RecordingBackend too: the answer depends on which backend
    // was chosen, not on its type.
    EXPECT_FALSE(GLManager::isNullBackend());
    GLManager manager;
    manager.setColor(Color(1, 2, 3, 4));
    manager.drawLine(Int2(0, 0), Int2(3, 4));
    // Switching away also matters for lifetime: own is a local, and it must no longer be the
    // chosen backend when the test ends, even if the ASSERT below leaves early.
    GLManager::useNullBackend(true);
    manager.drawLine(Int2(5, 5), Int2(6, 6)); // to the recorder now
    // One record, not two: setColor changes the current colour without adding a record, and the
    // second line went to the other backend.
    ASSERT_EQ(own.getRecords().size(), 1u);
    EXPECT_EQ(own.getRecords()[0].kind, DrawKind::line);
    EXPECT_EQ(own.getRecords()[0].corners[1], Int2(3, 4));
    EXPECT_EQ(own.getCurrentColor(), Color(1, 2, 3, 4));
}
