// Drawing into a real OpenGL window (run under Xvfb): colours, rectangles, textures and their orientation.
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "Image.hpp"
#include "ImageLoader.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <vector>

// The one window of the program, for every windowed test file.
DeviceManager* glTestDevice = NULL;

namespace
{
    // NULL until the environment below has run its SetUp, so it must not be used while static
    // objects are being initialised.
    DeviceManager* device = NULL;

    // One window for the whole program: the window system allows a single init.
    class WindowEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            // The real backend is chosen before the device is made, so that the window and the
            // drawing go to OpenGL and not to the recorder.
            GLManager::useNullBackend(false);
            // A writable array, because argv holds pointers to non-const characters and a string
            // literal is const. Being static, it outlives this method.
            static char name[] = "kelva_gl_tests";
            static char* argv[] = {name, NULL};
            device = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
            glTestDevice = device;
            // Each call handles the pending window events and returns. Several rounds give the
            // window time to appear and take its size before the first test draws.
            for (int i = 0; i < 20; i++)
                glutMainLoopEvent();
        }
    };
    // Initialising this constant registers the environment before main starts the tests.
    // GoogleTest takes ownership of the object, so nothing here may delete it.
    const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new WindowEnvironment);

    // RGBA of the back-buffer pixel at logical (x, y), y downwards as the game draws.
    std::vector<int> pixelAt(int x, int y)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        // OpenGL counts rows from the bottom, so y is turned over: in a window 768 high, y 0 reads
        // row 767. No scaling is applied, so the coordinates must be real window pixels.
        glReadPixels(x, device->getWindowRealSize().y() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    class DrawingTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The projection and 2D mode are set again for each test, and the black background
            // makes any pixel that was not drawn compare equal to black.
            device->setOrtho2DAutoWindowSize();
            device->set2DMode();
            device->clearBackground(0.0f, 0.0f, 0.0f);
        }
    };

    // A 2x2 texture: red top-left, green top-right, blue bottom-left, white bottom-right.
    int makeQuadrantTexture()
    {
        unsigned char data[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        // The glTexParameteri calls that follow act on the bound texture, so they rely on
        // loadTexture leaving the new one bound.
        const int id = device->loadTexture(2, 2, data, true);
        // Sharp texels so the quadrants read back exactly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return id;
    }

    const std::vector<int> red = {255, 0, 0, 255}, green = {0, 255, 0, 255}, blue = {0, 0, 255, 255},
                           white = {255, 255, 255, 255}, black = {0, 0, 0, 255};
}

TEST_F(DrawingTest, ColourIsGivenAlphaFirst)
{
    device->setColor(128, 255, 0, 0);
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
    // The first argument, 128, must come back as the fourth component, about 0.502.
    EXPECT_NEAR(colour[3], 128 / 255.0f, 1e-6);
}

TEST_F(DrawingTest, FilledRectangleCoversItsCornersWhicheverOrderTheyCome)
{
    device->setColor(255, 0, 255, 0);
    // The bottom-right corner comes first. The area is x 10 to 20 and y 10 to 30, so the two black
    // probes lie 5 pixels to the right of it and 5 below it.
    device->drawRectangle(Int2(20, 30), Int2(10, 10), true);
    EXPECT_EQ(pixelAt(15, 20), green);
    EXPECT_EQ(pixelAt(25, 20), black);
    EXPECT_EQ(pixelAt(15, 35), black);
}

TEST_F(DrawingTest, TextureRowZeroIsDrawnAtTheTop)
{
    const int id = makeQuadrantTexture();
    device->setColor(colorWhite);
    // Each texel covers 32 pixels, with the quadrants meeting at (132, 132). The probes at 110 and
    // 150 stay well away from that seam.
    device->drawTexture(id, 100, 100, 64, 64);
    EXPECT_EQ(pixelAt(110, 110), red);
    EXPECT_EQ(pixelAt(150, 110), green);
    EXPECT_EQ(pixelAt(110, 150), blue);
    EXPECT_EQ(pixelAt(150, 150), white);
    device->unloadTexture(id);
}

TEST_F(DrawingTest, FragmentShowsTheTopRightQuarterStretched)
{
    const int id = makeQuadrantTexture();
    device->setColor(colorWhite);
    // The fractions run from (0.5, 0) to (1, 0.5), which is the right half of the top half. Probes
    // near two opposite corners show that green fills the whole 40x40 area.
    device->drawFragmentOfTexture(id, 200, 200, 0.5f, 0.0f, 1.0f, 0.5f, 40, 40);
    EXPECT_EQ(pixelAt(205, 205), green);
    EXPECT_EQ(pixelAt(235, 235), green);
    device->unloadTexture(id);
}

TEST_F(DrawingTest, BothMirrorsTurnThePictureHalfRound)
{
    const int id = makeQuadrantTexture();
    device->setColor(colorWhite);
    // Swapping both left with right and top with bottom brings the white bottom-right texel to the
    // top left and the red one to the bottom right.
    device->drawTextureRotated(id, 300, 100, 64, 64, 0.0f, 0, 0, true, true);
    EXPECT_EQ(pixelAt(310, 110), white);
    EXPECT_EQ(pixelAt(350, 150), red);
    // Here the point (32, 32) of the picture is its pivot and lands on (400, 100), so the
    // picture's corner is at (368, 68). The probe is 10 pixels inside that corner.
    device->drawTextureRotated(id, 400, 100, 64, 64, 180.0f, 32, 32, false, false);
    EXPECT_EQ(pixelAt(400 - 32 + 10, 100 - 32 + 10), white);
    device->unloadTexture(id);
}

TEST_F(DrawingTest, GradientInterpolatesTheCornerColours)
{
    device->drawGradingSquare(0, 0, 100, 100, colorRed, colorRed, colorBlue, colorBlue);
    // The colour changes over 100 rows, so rows 1 and 98 are nearly pure (about 251 of 255) and
    // row 50 holds about half of each.
    const std::vector<int> top = pixelAt(50, 1), middle = pixelAt(50, 50), bottom = pixelAt(50, 98);
    EXPECT_GT(top[0], 240);
    EXPECT_GT(bottom[2], 240);
    EXPECT_NEAR(middle[0], 128, 8);
    EXPECT_NEAR(middle[2], 128, 8);
}

TEST_F(DrawingTest, BlurredBorderWithNoBorderDrawsOnlyTheBox)
{
    // The corners start at the bottom right and span x 20 to 60 and y 520 to 560, so the probe at
    // x 17 is 3 pixels outside the left edge.
    const AdvancedBox box(Int2(60, 560), Int2(20, 560), Int2(20, 520), Int2(60, 520));
    device->drawBoundingBoxWithBlurredBorder(box, 0.0f, colorYellow);
    EXPECT_EQ(pixelAt(40, 540), (std::vector<int>{255, 255, 0, 255}));
    EXPECT_EQ(pixelAt(17, 540), black);
    // Cleared again, so that any colour found outside the box can only come from the second draw.
    device->clearBackground(0.0f, 0.0f, 0.0f);
    device->drawBoundingBoxWithBlurredBorder(box, 0.5f, colorYellow);
    EXPECT_GT(pixelAt(17, 540)[0], 0); // the fading border reaches outside the box
}

TEST_F(DrawingTest, PictureLoadedWithTheWindowIsStretchedLikeOneLoadedWithout)
{
    const struct
    {
        // Each side grows to the next power of two, 5 to 8 and 100 to 128, while 16 is one already
        // and stays.
        int width, height, expectedWidth, expectedHeight;
    } cases[] = {{3, 5, 4, 8}, {100, 30, 128, 32}, {16, 16, 16, 16}};
    for (const auto& c : cases)
    {
        std::vector<unsigned char> rgba;
        // The casts wrap the values at 256. The three colours change at different rates from pixel
        // to pixel, so swapped channels or shifted rows would show in the comparison.
        for (int i = 0; i < c.width * c.height; i++)
            rgba.insert(rgba.end(), {static_cast<unsigned char>(i * 7), static_cast<unsigned char>(i * 3),
                                     static_cast<unsigned char>(255 - i), 255});
        // The name is the same in each turn, so the new picture must replace the earlier one for
        // the expected sizes to hold.
        ImageLoader::registerMemoryPicture("stretched.png", c.width, c.height, rgba);
        Image windowed(device, "stretched.png", false);
        GLManager::useNullBackend(true);
        // Made with new so that it can be deleted while the null backend is still on; a local
        // object would live until after the switch back.
        Image* windowless = new Image(device, "stretched.png", false);
        const Int2 windowlessSize = windowless->getSize();
        // The pixels are copied, four bytes each, because the image that owns them is deleted
        // before the comparison.
        const std::vector<unsigned char> windowlessPixels(
            windowless->getDataPixels(), windowless->getDataPixels() + windowlessSize.x() * windowlessSize.y() * 4);
        delete windowless; // its texture number belongs to the recorder
        // The real backend must be back before the turn ends, when the windowed image is destroyed
        // and its real texture with it.
        GLManager::useNullBackend(false);
        EXPECT_EQ(windowed.getSize(), Int2(c.expectedWidth, c.expectedHeight));
        EXPECT_EQ(windowlessSize, windowed.getSize());
        EXPECT_EQ(windowlessPixels, std::vector<unsigned char>(windowed.getDataPixels(),
                                                               windowed.getDataPixels() + windowlessPixels.size()));
    }
    ImageLoader::forgetMemoryPictures();
}

TEST_F(DrawingTest, SpriteDrawnThroughTheBackendShowsItsPictureWhereItWasPlaced)
{
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 32 * 32; i++)
        rgba.insert(rgba.end(), {0, 255, 0, 255});
    ImageLoader::registerMemoryPicture("green.png", 32, 32, rgba);
    Sprite* sprite = device->getSpriteManager()->createSprite("green.png", 1, false);
    // The position is the top-left corner: the 32x32 picture covers x 200 to 232, so 195 and 235
    // fall just outside on either side.
    sprite->setPosition(200, 300);
    device->setColor(colorWhite);
    sprite->draw();
    EXPECT_EQ(pixelAt(215, 315), green);
    EXPECT_EQ(pixelAt(195, 315), black);
    EXPECT_EQ(pixelAt(235, 315), black);
    // The sprite goes back to the manager that created it and is not deleted here.
    device->getSpriteManager()->removeSprite(sprite);
    ImageLoader::forgetMemoryPictures();
}

// An opaque draw goes without blending, for speed: it must give the pixels blending gives, and anything that lets
// the background through (a translucent colour or texel) must still be blended.
TEST_F(DrawingTest, OpaqueDrawsCoverAndSeeThroughDrawsStillBlend)
{
    const struct
    {
        unsigned char texelAlpha; // 0: a filled rectangle, no texture
        unsigned char colourAlpha;
        // With colour alpha 128, green gives 255 * 128 / 255 = 128 and the red behind keeps 127.
        // Texel alpha 1 leaves red at about 254, within the tolerance of 1.
        std::vector<int> expected; // green over red
    } cases[] = {{255, 255, green}, {255, 128, {127, 128, 0, 255}}, {1, 255, red}, {0, 255, green},
                 {0, 128, {127, 128, 0, 255}}};
    for (const auto& c : cases)
    {
        device->clearBackground(1.0f, 0.0f, 0.0f);
        // Color takes its alpha last, unlike the four-number setColor, which takes it first.
        device->setColor(Color(0, 255, 0, c.colourAlpha));
        // OpenGL does not hand out 0 as a texture name, so 0 can mark the rows that have no
        // texture to unload.
        int id = 0;
        if (c.texelAlpha != 0)
        {
            // A texel of alpha 1 counts as see-through: the texture is not opaque, and blends to red.
            std::vector<unsigned char> rgba;
            for (int i = 0; i < 4; i++)
                rgba.insert(rgba.end(), {255, 255, 255, c.texelAlpha});
            id = device->loadTexture(2, 2, rgba.data(), true);
            device->drawTexture(id, 100, 100, 64, 64);
        }
        else
            device->drawRectangle(Int2(100, 100), Int2(164, 164), true);
        const std::vector<int> pixel = pixelAt(130, 130);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(pixel[i], c.expected[i], 1) << "texel alpha " << int(c.texelAlpha) << ", colour alpha "
                                                     << int(c.colourAlpha) << ", channel " << i;
        if (id != 0)
            device->unloadTexture(id);
    }
}

TEST_F(DrawingTest, PictureOutsideTheWindowIsNotDrawnAndOneOverlappingItIs)
{
    const int id = makeQuadrantTexture();
    device->setColor(colorWhite);
    // The right edge falls exactly on x 0, so even the first column of the window must stay black.
    device->drawTexture(id, -64, 100, 64, 64); // wholly left of the window
    // Only 24 of the 64 columns fit in the window, and the probe at (1010, 310) lies in the red
    // quadrant. A test that dropped pictures not wholly inside would lose it.
    device->drawTexture(id, 1000, 300, 64, 64); // across the right edge
    EXPECT_EQ(pixelAt(0, 110), black);
    EXPECT_EQ(pixelAt(1010, 310), red);
    device->unloadTexture(id);
}

TEST(Window, LeavingFullScreenGivesA1024By768WindowAtTenTen)
{
    device->setFullscreen(false);
    // The change of size reaches the program as window events, so they are handled before the
    // sizes are read.
    for (int i = 0; i < 20; i++)
        glutMainLoopEvent();
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 1024);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 768);
    EXPECT_EQ(glutGet(GLUT_WINDOW_X), 10);
    EXPECT_EQ(glutGet(GLUT_WINDOW_Y), 10);
    EXPECT_EQ(device->getWindowRealSize(), Int2(1024, 768));
}
