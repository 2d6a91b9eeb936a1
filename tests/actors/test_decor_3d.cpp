// Decor and other elements in the 3D look: blocks become boxes of depth 100 with their top and bottom pictures,
// columns become cylinders, flat decor and the tuft become faces, puzzle stones become boxes of their own picture,
// and nothing of them is drawn flat. Headless, on the recording backend.
#include "support/ActorTestSupport.hpp"

#include "actors/Puzzle2.hpp"
#include "actors/SceneElement.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Image.hpp"
#include "Scene3D.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "world/ElementsMaker.hpp"

#include <cmath>
#include <memory>
#include <vector>

namespace
{
    const unsigned int typePuzzle2 = typeNumber(ElementType::wallPuzzle);

    class Decor3DTest : public ActorTest
    {
    protected:
        void SetUp() override
        {
            ActorTest::SetUp();
            ElementUnidentified::setIsRendered3D(true);
            deviceManager->getScene3D()->updateFromWindowSize();
            GLManager::clearRecordedFrame();
        }
        void TearDown() override
        {
            ElementUnidentified::setIsRendered3D(false);
            ActorTest::TearDown();
        }
    };

    std::unique_ptr<Element> make(unsigned int parType, unsigned int parSubType)
    {
        return std::unique_ptr<Element>(static_cast<Element*>(ElementsMaker::createElementInstance(parType, parSubType)));
    }

    struct LookCase
    {
        unsigned int subType;
        Shape3D shape;
        int nbFaces;  // the extra face of a tuft or a snow edge counts
        bool hasOwnTopPicture;
    };

    const LookCase lookCases[] = {
        {0, Shape3D::box, 2, true},     // grass: full grass on top, tuft as a face
        {1, Shape3D::box, 1, false},    // brick: its own picture all round
        {3, Shape3D::face, 1, false},   // grass corner: flat
        {9, Shape3D::cylinder, 1, false},
        {10, Shape3D::box, 2, true},    // snow with its edge
        {15, Shape3D::cylinder, 1, false},
        {26, Shape3D::face, 1, false},  // the final door stays flat
    };
}

TEST_F(Decor3DTest, EachBlockIsDrawnInItsOwnShapeAndNothingFlat)
{
    for (const LookCase& c : lookCases)
    {
        std::unique_ptr<Element> block = make(typeNumber(ElementType::decor), c.subType);
        block->setPosition(Int2(300, 400));
        GLManager::clearRecordedFrame();
        block->draw();
        const std::vector<Draw3DRecord>& drawn = GLManager::getRecorded3DFrame();
        ASSERT_EQ(static_cast<int>(drawn.size()), c.nbFaces) << "subtype " << c.subType;
        EXPECT_EQ(drawn[0].shape, c.shape) << "subtype " << c.subType;
        for (std::size_t i = 1; i < drawn.size(); i++)
            EXPECT_EQ(drawn[i].shape, Shape3D::face) << "subtype " << c.subType;
        if (c.shape == Shape3D::box)
        {
            ASSERT_EQ(drawn[0].quads.size(), 5u);
            EXPECT_FLOAT_EQ(drawn[0].quads[2].vertices[0].z, 100.0f) << "depth 100";
            EXPECT_EQ(drawn[0].quads[0].textureId != drawn[0].quads[2].textureId, c.hasOwnTopPicture)
                << "subtype " << c.subType;
        }
        if (c.shape == Shape3D::cylinder)
        {
            EXPECT_EQ(drawn[0].slices, 10);
        }
        EXPECT_TRUE(GLManager::getRecordedFrame().empty()) << "subtype " << c.subType << " drew something flat";
    }
}

TEST_F(Decor3DTest, TurnedBlockTurnsItsBox)
{
    std::unique_ptr<Element> block = make(typeNumber(ElementType::decor), 1);
    block->setPosition(Int2(300, 400));
    block->setRotationAngle(90.0f);
    block->draw();
    ASSERT_EQ(GLManager::getRecorded3DFrame().size(), 1u);
    const Quad3D& top = GLManager::getRecorded3DFrame()[0].quads[0];
    // The top edge now stands on the right: its normal points along +x on screen.
    EXPECT_GT(top.normal[0], 0.0f);
    EXPECT_NEAR(top.normal[1], 0.0f, 1e-3f * std::fabs(top.normal[0]));
}

TEST_F(Decor3DTest, PuzzleStoneIsABoxShowingItsOwnPictureOnEveryFace)
{
    std::unique_ptr<Element> stone = make(typePuzzle2, 1);
    stone->setPosition(Int2(300, 400));
    stone->draw();
    ASSERT_EQ(GLManager::getRecorded3DFrame().size(), 1u);
    const Draw3DRecord& drawn = GLManager::getRecorded3DFrame()[0];
    EXPECT_EQ(drawn.shape, Shape3D::box);
    for (const Quad3D& face : drawn.quads)
        EXPECT_EQ(face.textureId, drawn.quads[2].textureId);
    EXPECT_TRUE(GLManager::getRecordedFrame().empty());
}
