// The water surface in the 3D look: with the 3D flag its tiles are faces in the perspective scene, as many and
// where the flat ones are; the body and the deep zone stay flat. Headless.
#include "support/WorldTestSupport.hpp"

#include "ambience/Underwater.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Scene3D.hpp"
#include "Sprite.hpp"

#include <vector>

namespace
{
    class Water3DTest : public WorldTest
    {
    };
}

TEST_F(Water3DTest, SurfaceTilesAreFacesAndTheBodyStaysFlat)
{
    deviceManager->getScene3D()->updateFromWindowSize();
    Underwater water;
    for (bool is3D : {false, true})
    {
        GLManager::clearRecordedFrame();
        water.draw(Int2(37, 500), is3D);
        const int tiles = water.getNbSurfaceTilesDrawnLastTime();
        ASSERT_GT(tiles, 0);
        int flatPictures = 0;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            if (record.kind == DrawKind::picture && record.picture.rfind("water_surface", 0) == 0)
                flatPictures++;
        const std::vector<Draw3DRecord>& faces = GLManager::getRecorded3DFrame();
        if (is3D)
        {
            EXPECT_EQ(flatPictures, 0);
            ASSERT_EQ(static_cast<int>(faces.size()), tiles);
            for (const Draw3DRecord& face : faces)
            {
                EXPECT_EQ(face.shape, Shape3D::face);
                EXPECT_FALSE(face.isLit);
            }
            // The last tile lies where the flat one would: its face's top-left corner is the sprite's, hot spot off.
            const Sprite* surface = water.getWaterSurface();
            const Int2 topLeft = surface->getPosition() - surface->getHotSpot();
            EXPECT_FLOAT_EQ(faces.back().quads[0].vertices[3].x, static_cast<float>(topLeft.x()));
            EXPECT_FLOAT_EQ(faces.back().quads[0].vertices[3].y, static_cast<float>(topLeft.y()));
        }
        else
        {
            EXPECT_EQ(flatPictures, tiles);
            EXPECT_TRUE(faces.empty());
        }
        EXPECT_TRUE(water.wasBodyDrawnLastTime());
        bool isBodyFlat = false;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            isBodyFlat = isBodyFlat || record.kind == DrawKind::gradient;
        EXPECT_TRUE(isBodyFlat) << "3D " << is3D;
    }
}
