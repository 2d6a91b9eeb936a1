// The 3D look in a real OpenGL window (run under Xvfb): a lit box shows its top brighter than its shaded side and
// its front brightest, an unlit box shows one brightness, and a mirrored face shows its picture mirrored.
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "Scene3D.hpp"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

extern DeviceManager* glTestDevice;

namespace
{
    std::vector<int> pixelAt(int x, int y)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(x, glTestDevice->getWindowRealSize().y() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    int brightness(const std::vector<int>& parPixel)
    {
        return parPixel[0] + parPixel[1] + parPixel[2];
    }

    int makeTexture(int parWidth, int parHeight, const std::vector<unsigned char>& parRgba)
    {
        const int id = glTestDevice->loadTexture(parWidth, parHeight, parRgba.data(), true);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        return id;
    }

    class Scene3DRenderingTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE(glTestDevice, nullptr);
            glTestDevice->setOrtho2DAutoWindowSize();
            scene = glTestDevice->getScene3D();
            scene->updateFromWindowSize(); // clears colour and depth
            glTestDevice->set2DMode();
            glTestDevice->clearBackground(0.0f, 0.0f, 0.0f);
            glTestDevice->clearDepthBuffer();
            glTestDevice->setColor(255, 255, 255, 255);
        }
        void TearDown() override
        {
            scene->setLightEnable(true);
            glTestDevice->set2DMode();
        }
        // A grey box right of and below the window's centre, so the camera sees its top, left side and front.
        void drawGreyBox(bool parIsLit)
        {
            const int texture = makeTexture(1, 1, {160, 160, 160, 255});
            scene->setLightEnable(parIsLit);
            scene->set3DMode();
            const AdvancedBox box(Int2(800, 600), Int2(600, 600), Int2(600, 500), Int2(800, 500));
            scene->draw3DCubeIn3DEnvironment(texture, texture, texture, box, 100);
            glTestDevice->set2DMode();
        }
        Scene3D* scene = NULL;
    };

    // Window points of the box drawn by drawGreyBox, through the 3D picture's perspective.
    const int topX = 720, topY = 509;   // between the back (y 497) and the front (y 521) top edges
    const int sideX = 607, sideY = 580; // between the back (x 597) and the front (x 616) left edges
    const int frontX = 720, frontY = 580;
}

TEST_F(Scene3DRenderingTest, LitBoxShowsItsTopBrighterThanItsSideAndItsFrontBrightest)
{
    drawGreyBox(true);
    const int top = brightness(pixelAt(topX, topY));
    const int side = brightness(pixelAt(sideX, sideY));
    const int front = brightness(pixelAt(frontX, frontY));
    EXPECT_GT(side, 0) << "the side is drawn";
    EXPECT_GT(top, side) << "top " << top << ", side " << side;
    EXPECT_GT(front, top) << "front " << front << ", top " << top;
    RecordProperty("top_side_front", std::to_string(top) + " " + std::to_string(side) + " " + std::to_string(front));
}

TEST_F(Scene3DRenderingTest, UnlitBoxShowsItsPictureAsItIsOnEveryVisibleFace)
{
    drawGreyBox(false);
    for (const std::vector<int>& pixel : {pixelAt(topX, topY), pixelAt(sideX, sideY), pixelAt(frontX, frontY)})
    {
        EXPECT_NEAR(pixel[0], 160, 2);
        EXPECT_NEAR(pixel[1], 160, 2);
        EXPECT_NEAR(pixel[2], 160, 2);
    }
}

TEST_F(Scene3DRenderingTest, BoxHidesNothingOutsideItAndLeavesTheBackgroundAlone)
{
    drawGreyBox(true);
    EXPECT_EQ(brightness(pixelAt(580, 480)), 0) << "above and left of the box";
    EXPECT_EQ(brightness(pixelAt(900, 700)), 0) << "below and right of the box";
}

TEST_F(Scene3DRenderingTest, MirroredFaceShowsItsPictureMirrored)
{
    // Left half red, right half green.
    const int texture = makeTexture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    const AdvancedBox box(Int2(612, 434), Int2(412, 434), Int2(412, 334), Int2(612, 334));
    struct MirrorCase
    {
        bool mirrorX;
        std::vector<int> left, right;
    };
    const MirrorCase cases[] = {{false, {255, 0, 0, 255}, {0, 255, 0, 255}}, {true, {0, 255, 0, 255}, {255, 0, 0, 255}}};
    for (const MirrorCase& c : cases)
    {
        SetUp();
        scene->set3DMode();
        scene->draw2DFaceIn3DEnvironment(texture, box, c.mirrorX, false);
        glTestDevice->set2DMode();
        EXPECT_EQ(pixelAt(462, 384), c.left) << "mirrorX " << c.mirrorX;
        EXPECT_EQ(pixelAt(562, 384), c.right) << "mirrorX " << c.mirrorX;
    }
}

TEST_F(Scene3DRenderingTest, CylinderStandsUprightCentredOnItsPositionWithItsRadiusAndHeight)
{
    const int texture = makeTexture(1, 1, {200, 200, 200, 255});
    for (bool isLit : {false, true})
    {
        SetUp();
        scene->setLightEnable(isLit);
        scene->set3DMode();
        // Width 32 gives radius 64; 200 high, centred on the window's middle.
        scene->draw3DCylinderIn3DEnvironment(texture, Int2(512, 384), 0.0f, 32.0f, 200.0f, 16, 1);
        glTestDevice->set2DMode();
        EXPECT_GT(brightness(pixelAt(512, 384)), 0) << "lit " << isLit << ": centre";
        EXPECT_GT(brightness(pixelAt(512, 300)), 0) << "lit " << isLit << ": upper part";
        EXPECT_GT(brightness(pixelAt(550, 384)), 0) << "lit " << isLit << ": inside the radius";
        EXPECT_EQ(brightness(pixelAt(512, 250)), 0) << "lit " << isLit << ": above its top";
        EXPECT_EQ(brightness(pixelAt(512, 520)), 0) << "lit " << isLit << ": below its bottom";
        EXPECT_EQ(brightness(pixelAt(600, 384)), 0) << "lit " << isLit << ": beyond its radius";
    }
}
