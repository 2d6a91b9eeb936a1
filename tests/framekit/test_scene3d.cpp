// The 3D look's geometry without a window: where window points land, each shape's vertices, picture coordinates
// and normals, and what the sprite operations hand to the drawing backend.
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Image.hpp"
#include "ImageLoader.hpp"
#include "RecordingBackend.hpp"
#include "Scene3D.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    // Checks the numbers behind the 3D look in two stages. The geometry tests call Scene3D's
    // static functions directly and compare matrices, vertices, picture coordinates and normals
    // with values worked out by hand. The drawing tests then build a device on the null backend,
    // call the drawAs... methods of a sprite and read back what was recorded. That record is
    // shared state in GLManager, so it has to be cleared before a test counts entries in it. The
    // corner order and the face order fixed by the geometry tests are what the drawing tests rely
    // on when they index quads and vertices.
    struct WindowPointCase
    {
        float width, height, x, y, z;
        float eyeX, eyeY, eyeZ;
    };

    // The plane is 102.4 by 76.8 units, so one pixel is worth 102.4 / width across and 76.8 /
    // height down, measured from the window's centre. At 1280 x 1024 the right edge gives 640 *
    // 0.08 = 51.2 and the top edge 512 * 0.075 = 38.4. Depth is scaled by 0.036 whatever the
    // window: 100 * 0.036 = 3.6, which brings -36 to -32.4.
    const WindowPointCase windowPointCases[] = {
        {1024, 768, 512, 384, 0, 0.0f, 0.0f, -36.0f},      // the centre lies straight ahead
        {1024, 768, 0, 0, 0, -51.2f, 38.4f, -36.0f},       // top-left corner: up and to the left
        {1024, 768, 1024, 768, 0, 51.2f, -38.4f, -36.0f},  // bottom-right: y grows downward as in 2D
        {1024, 768, 512, 384, 100, 0.0f, 0.0f, -32.4f},    // a box's front at depth 100 is nearer
        {1024, 768, 512, 384, -100, 0.0f, 0.0f, -39.6f},   // and its back farther
        {800, 600, 0, 600, 0, -51.2f, -38.4f, -36.0f},     // any window spans the same plane
        {1280, 1024, 1280, 0, 0, 51.2f, 38.4f, -36.0f},
    };

    // A square box 64 wide and 32 high, unturned: corners right-bottom, left-bottom, left-top, right-top.
    AdvancedBox squareBox()
    {
        // The sides differ (64 and 32), so an exchange of width and height shows up in the
        // expected values.
        return AdvancedBox(Int2(164, 132), Int2(100, 132), Int2(100, 100), Int2(164, 100));
    }

    // Needed because the box's side normals are not of unit length: the tests divide by this
    // before comparing directions.
    float length(const float* v)
    {
        return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
}

TEST(Scene3DGeometry, WindowPointsLandOnThePlaneThirtySixUnitsAhead)
{
    for (const WindowPointCase& c : windowPointCases)
    {
        float modelview[16];
        // The matrix depends on the window size, so it is computed afresh for each case and then
        // handed to mapWindowPoint.
        Scene3D::computeModelview(c.width, c.height, modelview);
        float eye[3];
        Scene3D::mapWindowPoint(modelview, c.x, c.y, c.z, eye);
        EXPECT_NEAR(eye[0], c.eyeX, 1e-3f) << c.width << "x" << c.height << " point " << c.x << "," << c.y;
        EXPECT_NEAR(eye[1], c.eyeY, 1e-3f) << c.width << "x" << c.height << " point " << c.x << "," << c.y;
        EXPECT_NEAR(eye[2], c.eyeZ, 1e-3f) << c.width << "x" << c.height << " point " << c.x << "," << c.y;
    }
}

TEST(Scene3DGeometry, ThreeDPictureIsAboutSixPointSevenPercentLargerThanTheFlatOne)
{
    float modelview[16];
    float projection[16];
    Scene3D::computeModelview(1024, 768, modelview);
    Scene3D::computeProjection(1024, 768, projection);
    // The window's right edge through the projection: in normalised device x it passes the screen edge (1).
    float eye[3];
    // The point is halfway down the window, so its eye y is 0 and the y terms can be left out of
    // the two sums below.
    Scene3D::mapWindowPoint(modelview, 1024, 384, 0, eye);
    // The matrix is stored column by column: 0, 8 and 12 are the x, z and constant terms of clip
    // x, and 3, 11 and 15 are those of clip w. Here clip x is 0.75 * 51.2 = 38.4 and clip w is 36.
    const float clipX = projection[0] * eye[0] + projection[8] * eye[2] + projection[12];
    const float clipW = projection[3] * eye[0] + projection[11] * eye[2] + projection[15];
    // At a distance of 36 a 90 degree view is 72 high and, at 4:3, 96 wide, while the window's
    // plane is 102.4 wide. The ratio is 1.0667, so the outer rim of the window falls off the
    // screen in 3D.
    EXPECT_NEAR(clipX / clipW, 102.4f / 96.0f, 1e-4f);
    EXPECT_NEAR(102.4f / 96.0f - 1.0f, 0.067f, 0.001f);
}

TEST(Scene3DGeometry, ProjectionIsNinetyDegreesWithTheWindowsAspect)
{
    float projection[16];
    Scene3D::computeProjection(1024, 768, projection);
    EXPECT_NEAR(projection[5], 1.0f, 1e-5f);            // tan(45 degrees) = 1
    EXPECT_NEAR(projection[0], 768.0f / 1024.0f, 1e-5f); // divided by the aspect
    // This entry makes clip w equal to minus eye z, so a point ahead of the eye is divided by its
    // distance.
    EXPECT_FLOAT_EQ(projection[11], -1.0f);
    // A point on the near plane maps to depth -1 and one on the far plane to +1.
    const float nearDepth = (projection[10] * -0.1f + projection[14]) / 0.1f;
    // The near plane is at 0.1 and the far plane at 100. The eye looks along negative z, hence the
    // minus signs, and the divisor is the distance itself, which is clip w.
    const float farDepth = (projection[10] * -100.0f + projection[14]) / 100.0f;
    EXPECT_NEAR(nearDepth, -1.0f, 1e-3f);
    EXPECT_NEAR(farDepth, 1.0f, 1e-3f);
}

TEST(Scene3DGeometry, FaceGoesRoundCorners1032WithItsPictureMirroredAsAsked)
{
    // Mirroring must change the picture coordinates and leave the vertices where they are.
    // Unmirrored, u runs from 0 at the left to 1 at the right and v from 0 at the top to 1 at the
    // bottom, so the left-bottom corner, which comes first, has (0, 1). With mirrorX it has (1,
    // 1).
    struct MirrorCase
    {
        bool mirrorX, mirrorY;
        float u[4], v[4]; // at corners 1, 0, 3, 2
    };
    const MirrorCase cases[] = {
        {false, false, {0, 1, 1, 0}, {1, 1, 0, 0}},
        {true, false, {1, 0, 0, 1}, {1, 1, 0, 0}},  // flipped left to right
        {false, true, {0, 1, 1, 0}, {0, 0, 1, 1}},  // upside down
        {true, true, {1, 0, 0, 1}, {0, 0, 1, 1}},   // turned by 180 degrees
    };
    const AdvancedBox box = squareBox();
    // Vertex i of the face sits on box corner cornerOrder[i]: vertex 2, for example, is corner 3,
    // the right-top one at (164, 100).
    const int cornerOrder[4] = {1, 0, 3, 2};
    for (const MirrorCase& c : cases)
    {
        const Quad3D face = Scene3D::makeFace(7, box, c.mirrorX, c.mirrorY);
        EXPECT_EQ(face.textureId, 7);
        EXPECT_FLOAT_EQ(face.normal[2], 1.0f);
        for (int i = 0; i < 4; i++)
        {
            const Int2& corner = box[cornerOrder[i]];
            EXPECT_FLOAT_EQ(face.vertices[i].x, static_cast<float>(corner.x()));
            EXPECT_FLOAT_EQ(face.vertices[i].y, static_cast<float>(corner.y()));
            EXPECT_FLOAT_EQ(face.vertices[i].z, 0.0f);
            EXPECT_FLOAT_EQ(face.vertices[i].u, c.u[i]) << "mirror " << c.mirrorX << c.mirrorY << " vertex " << i;
            EXPECT_FLOAT_EQ(face.vertices[i].v, c.v[i]) << "mirror " << c.mirrorX << c.mirrorY << " vertex " << i;
        }
    }
}

TEST(Scene3DGeometry, BoxHasFiveFacesWithTheirPicturesVerticesAndOutwardNormals)
{
    // One expected face: vertex i lies on box corner corners[i], at the depth times zSign[i], and
    // carries the picture coordinates u[i], v[i].
    struct FaceCase
    {
        const char* name;
        int texture;
        int corners[4];
        float zSign[4];
        float u[4], v[4];
        float normalDirection[3]; // unit direction in window coordinates (y down, z toward the viewer)
    };
    // The rows follow the order in which makeCube5Faces fills its array, since they are matched by
    // index. The two sides reuse the front's picture. Seen from outside, u still grows to the
    // right: on the right side the front edge has u 0 and on the left side it has u 1.
    const FaceCase cases[] = {
        {"top", 2, {2, 2, 3, 3}, {-1, 1, 1, -1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, -1, 0}},
        {"bottom", 3, {1, 0, 0, 1}, {-1, -1, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 0}},
        {"front", 1, {1, 0, 3, 2}, {1, 1, 1, 1}, {0, 1, 1, 0}, {1, 1, 0, 0}, {0, 0, 1}},
        {"right", 1, {0, 3, 3, 0}, {-1, -1, 1, 1}, {1, 1, 0, 0}, {1, 0, 0, 1}, {1, 0, 0}},
        {"left", 1, {1, 1, 2, 2}, {-1, 1, 1, -1}, {0, 1, 1, 0}, {1, 1, 0, 0}, {-1, 0, 0}},
    };
    const AdvancedBox box = squareBox();
    Quad3D faces[5];
    // The three textures are given as front, top, bottom, but the faces come out as top, bottom,
    // front, right, left. The caller provides room for five.
    Scene3D::makeCube5Faces(1, 2, 3, box, 16, faces);
    for (int f = 0; f < 5; f++)
    {
        const FaceCase& c = cases[f];
        const Quad3D& face = faces[f];
        EXPECT_EQ(face.textureId, c.texture) << c.name;
        for (int i = 0; i < 4; i++)
        {
            EXPECT_FLOAT_EQ(face.vertices[i].x, static_cast<float>(box[c.corners[i]].x())) << c.name << " " << i;
            EXPECT_FLOAT_EQ(face.vertices[i].y, static_cast<float>(box[c.corners[i]].y())) << c.name << " " << i;
            // Depth 16 spans 32 units of window depth, from -16 to +16.
            EXPECT_FLOAT_EQ(face.vertices[i].z, 16.0f * c.zSign[i]) << c.name << " " << i;
            EXPECT_FLOAT_EQ(face.vertices[i].u, c.u[i]) << c.name << " " << i;
            EXPECT_FLOAT_EQ(face.vertices[i].v, c.v[i]) << c.name << " " << i;
        }
        const float n = length(face.normal);
        // A normal of length zero would make the divisions below meaningless, so the test stops
        // here instead.
        ASSERT_GT(n, 0.0f) << c.name;
        for (int axis = 0; axis < 3; axis++)
            EXPECT_NEAR(face.normal[axis] / n, c.normalDirection[axis], 1e-5f) << c.name << " axis " << axis;
    }
    // No face lies wholly at the back (z = -depth): the back is never drawn.
    for (const Quad3D& face : faces)
    {
        // Stays true only if the four vertices have negative z. The top, bottom and side faces
        // each have two vertices at the front, and the front face has four.
        bool allBack = true;
        for (const Vertex3D& vertex : face.vertices)
            allBack = allBack && vertex.z < 0.0f;
        EXPECT_FALSE(allBack);
    }
}

TEST(Scene3DGeometry, SideNormalsAreTheUnnormalisedEdgeProducts)
{
    Quad3D faces[5];
    Scene3D::makeCube5Faces(1, 2, 3, squareBox(), 16, faces);
    // Top: (e, 2d) x (0, 0, 2d) with e = (64, 0) and d = 16.
    EXPECT_FLOAT_EQ(faces[0].normal[0], 0.0f);
    // (64, 0, 32) x (0, 0, 32) gives y = -(64 * 32) = -2048. Window y grows downward, so the
    // negative sign points up, out of the box, and the length is the area of the face.
    EXPECT_FLOAT_EQ(faces[0].normal[1], -64.0f * 32.0f);
    EXPECT_FLOAT_EQ(faces[0].normal[2], 0.0f);
    // Right: (e, 2d) x (e, 0) with e = (0, -32).
    EXPECT_FLOAT_EQ(faces[3].normal[0], 32.0f * 32.0f);
}

TEST(Scene3DGeometry, TurnedBoxTurnsItsNormalsWithIt)
{
    // The square box turned 90 degrees clockwise on screen: its top edge now faces right.
    const AdvancedBox turned(Int2(100, 164), Int2(100, 100), Int2(132, 100), Int2(132, 164));
    Quad3D faces[5];
    // The top edge runs from corner 2 at (132, 100) to corner 3 at (132, 164), so e = (0, 64) and
    // the product is (64 * 32, 0, 0): the normal of the top face points right.
    Scene3D::makeCube5Faces(1, 2, 3, turned, 16, faces);
    const float n = length(faces[0].normal);
    EXPECT_NEAR(faces[0].normal[0] / n, 1.0f, 1e-5f);
    EXPECT_NEAR(faces[0].normal[1] / n, 0.0f, 1e-5f);
}

namespace
{
    std::vector<unsigned char> plainPicture(int parWidth, int parHeight)
    {
        // Four bytes a pixel, with every byte 255. The cast comes first so that the whole product
        // is computed as std::size_t and not as int.
        return std::vector<unsigned char>(static_cast<std::size_t>(parWidth) * parHeight * 4, 255);
    }

    // Satisfies the constructor's display callback; the tests call the drawing methods themselves.
    void noDisplay() {}

    class Scene3DDrawingTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Has to come before the DeviceManager is built, so that the device starts on the
            // recording backend and needs no window.
            GLManager::useNullBackend(true);
            ImageLoader::registerMemoryPicture("column3d.png", 64, 128, plainPicture(64, 128));
            ImageLoader::registerMemoryPicture("top3d.png", 64, 32, plainPicture(64, 32));
            ImageLoader::registerMemoryPicture("walk3d1.png", 32, 64, plainPicture(32, 64));
            ImageLoader::registerMemoryPicture("walk3d2.png", 32, 64, plainPicture(32, 64));
            static char name[] = "kelva_tests";
            // Static storage keeps the name and the array alive beyond SetUp, and the closing NULL
            // matches the argv that main receives.
            static char* argv[] = {name, NULL};
            device = new DeviceManager(1, argv, noDisplay, "Kelva's world", 1024, 768, false);
            Utils::useManualTime(1000000, 10000);
            device->getScene3D()->updateFromWindowSize();
            // Drops whatever the set-up recorded, so a test counts just its own drawing.
            GLManager::clearRecordedFrame();
        }
        void TearDown() override
        {
            // The manual clock is process-wide, so it is given back here or later tests would run
            // on it.
            Utils::useRealTime();
            delete device;
            ImageLoader::forgetMemoryPictures();
            GLManager::clearRecordedFrame();
        }
        DeviceManager* device;
    };
}

TEST_F(Scene3DDrawingTest, SpriteSixtyFourWideBecomesACylinderOfRadiusThirtyTwo)
{
    struct CylinderCase
    {
        float scale;
        float radius, height;
    };
    // The height is truncated like the width: 128 * 1.1 = 140.8 becomes 140. At scale 1 the radius
    // is 64 / 4 * 2 = 32.
    const CylinderCase cases[] = {{1.0f, 32.0f, 128.0f}, {0.5f, 16.0f, 64.0f}, {1.1f, 34.0f, 140.0f}};
    Sprite* column = device->getSpriteManager()->createSprite("column3d.png", 2, false);
    for (const CylinderCase& c : cases)
    {
        // Without this the shapes of earlier rounds would still be in the record, and the size
        // check below would fail from the second round on.
        GLManager::clearRecordedFrame();
        column->setScale(c.scale);
        column->setPosition(400, 300);
        column->setRotationAngle(30.0f);
        column->drawAsCylinderIn3DWorld(10);
        ASSERT_EQ(GLManager::getRecorded3DFrame().size(), 1u);
        const Draw3DRecord& drawn = GLManager::getRecorded3DFrame()[0];
        EXPECT_EQ(drawn.shape, Shape3D::cylinder);
        // Width truncated, then divided by 4, then doubled: 70 / 4 = 17 at scale 1.1.
        EXPECT_FLOAT_EQ(drawn.radius, c.radius) << "scale " << c.scale;
        EXPECT_FLOAT_EQ(drawn.height, c.height) << "scale " << c.scale;
        EXPECT_EQ(drawn.position, Int2(400, 300));
        EXPECT_FLOAT_EQ(drawn.rotationAngle, 30.0f);
        EXPECT_EQ(drawn.slices, 10);
        EXPECT_EQ(drawn.stacks, 1);
        EXPECT_EQ(drawn.textureId, column->getImage()->getIdTexture());
    }
    EXPECT_TRUE(GLManager::getRecordedFrame().empty()) << "nothing drawn flat";
    device->getSpriteManager()->removeSprite(column);
}

TEST_F(Scene3DDrawingTest, LightSwitchDecidesBoxesAndCylindersButFacesAreAlwaysUnlit)
{
    Sprite* column = device->getSpriteManager()->createSprite("column3d.png", 2, false);
    Sprite* top = device->getSpriteManager()->createSprite("top3d.png", 1, false);
    for (bool isLit : {true, false})
    {
        GLManager::clearRecordedFrame();
        // Set explicitly in both rounds, so the test does not depend on the scene's initial state.
        device->getScene3D()->setLightEnable(isLit);
        column->drawAsFaceIn3DWorld();
        column->drawAsCubeIn3DWorld(top, top, 100);
        column->drawAsCylinderIn3DWorld(10);
        const std::vector<Draw3DRecord>& drawn = GLManager::getRecorded3DFrame();
        // The records keep the order of the calls above: face, box, cylinder. Stopping here on a
        // wrong count protects the indexing that follows.
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn[0].shape, Shape3D::face);
        EXPECT_FALSE(drawn[0].isLit);
        EXPECT_EQ(drawn[1].shape, Shape3D::box);
        EXPECT_EQ(drawn[1].isLit, isLit);
        ASSERT_EQ(drawn[1].quads.size(), 5u);
        EXPECT_EQ(drawn[1].quads[0].textureId, top->getImage()->getIdTexture()) << "top face shows the top picture";
        EXPECT_EQ(drawn[1].quads[2].textureId, column->getImage()->getIdTexture()) << "front shows the block";
        // The box's depth goes to the front face unhalved: a depth of 100 puts the front at z =
        // +100.
        EXPECT_FLOAT_EQ(drawn[1].quads[2].vertices[0].z, 100.0f);
        EXPECT_EQ(drawn[2].isLit, isLit);
    }
    device->getSpriteManager()->removeSprite(top);
    device->getSpriteManager()->removeSprite(column);
}

TEST_F(Scene3DDrawingTest, BoxWithoutTopAndBottomPicturesShowsItsOwnOnEveryFace)
{
    Sprite* column = device->getSpriteManager()->createSprite("column3d.png", 2, false);
    // With NULL for both pictures the sprite's own texture has to stand in on the top and bottom
    // faces, as it already does on the front and the sides.
    column->drawAsCubeIn3DWorld(NULL, NULL, 100);
    ASSERT_EQ(GLManager::getRecorded3DFrame().size(), 1u);
    for (const Quad3D& face : GLManager::getRecorded3DFrame()[0].quads)
        EXPECT_EQ(face.textureId, column->getImage()->getIdTexture());
    device->getSpriteManager()->removeSprite(column);
}

TEST_F(Scene3DDrawingTest, FaceShowsTheCurrentFrameMirroredAndAdvancesTheAnimation)
{
    Sprite* walker = device->getSpriteManager()->createAnimatedSprite({"walk3d1.png", "walk3d2.png"}, 2, false);
    walker->setAnimationSpeed(10);
    walker->setAnimationRun(true);
    walker->setMirror(true, false);
    walker->setPosition(200, 200);
    // Read before the clock moves, so it names the frame that the coming draw is expected to show.
    const int firstTexture = walker->getCurrentImage()->getIdTexture();
    // Moves the clock on from the 1000000 set in SetUp, which makes the next frame due. The draw
    // must still show the old frame and advance afterwards.
    Utils::useManualTime(2000000, 10000);
    walker->drawAsFaceIn3DWorld();
    ASSERT_EQ(GLManager::getRecorded3DFrame().size(), 1u);
    const Quad3D& face = GLManager::getRecorded3DFrame()[0].quads[0];
    EXPECT_EQ(face.textureId, firstTexture);
    EXPECT_FLOAT_EQ(face.vertices[0].u, 1.0f) << "mirrored: the left-bottom corner shows the picture's right edge";
    EXPECT_NE(walker->getCurrentImage()->getIdTexture(), firstTexture) << "the animation moved on";
    device->getSpriteManager()->removeSprite(walker);
}
