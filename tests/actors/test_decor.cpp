// Decor blocks: the 28 kinds (pictures, solid, catchable, 3D look, cube faces, tuft or snow edge), where a block and
// its tuft or edge lie, turning, the 3D pictures, and the subtype checks. Headless.
#include "support/ActorTestSupport.hpp"

#include "actors/SceneElement.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Boxes.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "world/ElementsMaker.hpp"

#include <cstring>
#include <memory>
#include <string>

namespace
{
    class DecorTest : public ActorTest
    {
    protected:
        // googletest runs this even after a failed ASSERT, so the static 3D switch is put back
        // whatever happened in the test. Left on, it would give later blocks cube pictures, and
        // the table test expects none.
        void TearDown() override
        {
            ElementUnidentified::setIsRendered3D(false);
            ActorTest::TearDown();
        }
    };

    // The caller owns the block, so it goes when the pointer leaves scope; the tests that count
    // sprites depend on that. The cast is unchecked and holds because the type number passed here
    // is always decor.
    std::unique_ptr<SceneElement> makeBlock(unsigned int parSubType)
    {
        return std::unique_ptr<SceneElement>(static_cast<SceneElement*>(
            ElementsMaker::createElementInstance(typeNumber(ElementType::decor), parSubType)));
    }

    // The expected shape maps to two flags on the block: C wants the cube flag alone, Y the
    // cylinder flag alone, and F neither.
    enum Look
    {
        C, // cube
        Y, // cylinder
        F  // flat face
    };

    struct DecorCase
    {
        const char* picture;
        bool isSolid;
        bool isCatchable;
        Look look;
        const char* cubeTop;    // the block's own picture when the table shows a dash
        const char* cubeBottom;
        bool hasExtra; // a tuft above or a snow edge below
    };

    // A row's position is its subtype number, so the order matters: row 0 is grass, row 10 snow,
    // row 13 red grass and row 27 the small wall. A row put in the middle would shift all rows
    // after it to the next subtype.
    const DecorCase decorCases[] = {
        {"grass.png", true, true, C, "fullgrass.png", "brick.png", true},
        {"brick.png", true, true, C, "brick.png", "brick.png", false},
        {"small_brick.png", true, true, C, "small_brick.png", "small_brick.png", false},
        {"grass_top_left.png", false, true, F, "grass_top_left.png", "grass_top_left.png", false},
        {"grass_top_right.png", false, true, F, "grass_top_right.png", "grass_top_right.png", false},
        {"egypt1.png", true, true, C, "egypt1.png", "egypt1.png", false},
        {"wall.png", true, false, C, "wall.png", "wall.png", false},
        {"egypt2.png", true, true, C, "egypt2.png", "egypt2.png", false},
        {"egypt_small.png", true, true, C, "egypt_small.png", "egypt_small.png", false},
        {"column.png", true, true, Y, "column.png", "column.png", false},
        {"snow.png", true, true, C, "fullsnow.png", "snowbrick.png", true},
        {"snow_small.png", true, true, C, "snow_small.png", "snow_small.png", false},
        {"snowbrick.png", true, true, C, "snowbrick.png", "snowbrick.png", false},
        {"redgrass.png", true, true, C, "fullgrassred.png", "redbrick.png", true},
        {"redbrick.png", true, true, C, "redbrick.png", "redbrick.png", false},
        {"red_column.png", true, true, Y, "red_column.png", "red_column.png", false},
        {"red_egypt1.png", true, true, C, "red_egypt1.png", "red_egypt1.png", false},
        {"home_window.png", true, true, C, "home_brick.png", "home_brick.png", false},
        {"home_window_right.png", true, true, C, "home_brick.png", "home_brick.png", false},
        {"home_brick.png", true, true, C, "home_brick.png", "home_brick.png", false},
        {"home_brick2.png", true, true, C, "home_brick.png", "home_brick.png", false},
        {"home_roof_left.png", true, true, C, "home_roof_left.png", "home_roof_left.png", false},
        {"home_roof_right.png", true, true, C, "home_roof_right.png", "home_roof_right.png", false},
        {"home_roof_middle.png", true, true, C, "home_roof_middle.png", "home_roof_middle.png", false},
        {"castle_big.png", true, true, C, "castle_big.png", "castle_big.png", false},
        {"castle_small.png", true, true, C, "castle_small.png", "castle_small.png", false},
        {"final.png", false, false, F, "final.png", "final.png", false},
        {"small_wall.png", true, false, C, "small_wall.png", "small_wall.png", false}};
}

TEST_F(DecorTest, TheTwentyEightKindsOfBlock)
{
    // An ASSERT, because the loop indexes the table up to the class's own count: with more
    // subtypes than rows it would read past the end.
    ASSERT_EQ(sizeof(decorCases) / sizeof(decorCases[0]), SceneElement::getNbSubTypes());
    EXPECT_EQ(ElementsMaker::getNbSubTypesFromElementType(typeNumber(ElementType::decor)), 28u);
    for (unsigned int subType = 0; subType < SceneElement::getNbSubTypes(); subType++)
    {
        const DecorCase& c = decorCases[subType];
        SCOPED_TRACE(std::string("subtype ") + std::to_string(subType) + " " + c.picture);
        EXPECT_STREQ(SceneElement::getImageFileNameForEditor(subType), c.picture);
        EXPECT_EQ(ElementsMaker::getFileNameFromElementType(typeNumber(ElementType::decor), subType), c.picture);
        // Must hold before the first entry is read on the next line.
        ASSERT_EQ(getSceneElementImage(subType).size(), 1u);
        EXPECT_STREQ(getSceneElementImage(subType)[0], c.picture);
        EXPECT_STREQ(getSceneElementImageTopFor3DCube(subType), c.cubeTop);
        EXPECT_STREQ(getSceneElementImageBottomFor3DCube(subType), c.cubeBottom);

        std::unique_ptr<SceneElement> block = makeBlock(subType);
        EXPECT_EQ(block->isCollidable(), c.isSolid);
        EXPECT_EQ(block->isCatchable(), c.isCatchable);
        EXPECT_TRUE(block->isOptimizedForNearlyStaticObjects());
        EXPECT_EQ(block->getIsCubeIn3D(), c.look == C);
        EXPECT_EQ(block->getIsCylinderIn3D(), c.look == Y);
        EXPECT_EQ(block->getAdditionalSprite() != NULL, c.hasExtra);
        // Depends on the 3D switch being off when the block is made; with it on, the same check
        // must give true for each subtype.
        EXPECT_FALSE(block->hasCubePictures()) << "made in a flat world";
    }
}

TEST_F(DecorTest, ABlockIsPlacedByItsCentre)
{
    std::unique_ptr<SceneElement> brick = makeBlock(1); // 64 x 32
    brick->setPosition(Int2(500, 300));
    // The half sizes are 32 and 16, so the box runs from 500 - 32 = 468 to 532 across and from 300
    // - 16 = 284 to 316 down.
    const AdvancedBox box = brick->getBoundingBox();
    EXPECT_EQ(box.getMin(), Int2(468, 284));
    EXPECT_EQ(box.getMax(), Int2(532, 316));
}

TEST_F(DecorTest, ABlockTurnsAboutItsCentre)
{
    std::unique_ptr<SceneElement> brick = makeBlock(1); // 64 x 32
    brick->setPosition(Int2(500, 300));
    // A quarter turn swaps the half sizes while the centre stays: 16 now counts across, giving 484
    // to 516, and 32 counts down, giving 268 to 332.
    brick->setRotationAngle(90.f);
    const AdvancedBox box = brick->getBoundingBox();
    EXPECT_EQ(box.getMin(), Int2(484, 268));
    EXPECT_EQ(box.getMax(), Int2(516, 332));
}

TEST_F(DecorTest, TheGrassTuftStandsOnTheBlockAndTurnsWithItAboutTheBlockCentre)
{
    struct Case
    {
        unsigned int subType;
        const char *block, *tuft;
    };
    const Case cases[] = {{0, "grass.png", "grass_top.png"}, {13, "redgrass.png", "red_grass_top.png"}};
    for (const Case& c : cases)
    {
        const Int2 block = getPictureSize(c.block), tuftSize = getPictureSize(c.tuft);
        const int halfW = block.width() / 2, halfH = block.height() / 2;
        std::unique_ptr<SceneElement> grass = makeBlock(c.subType);
        grass->setPosition(Int2(500, 300));
        grass->draw();
        AdvancedBox tuft = grass->getAdditionalSprite()->getAdvancedBox();
        // The tuft's left edge lines up with the block's left edge, it is not centred. Its right
        // edge follows from its own width, which may differ from the block's.
        EXPECT_EQ(tuft.getMin(), Int2(500 - halfW, 300 - halfH - tuftSize.height())) << c.tuft;
        EXPECT_EQ(tuft.getMax(), Int2(500 - halfW + tuftSize.width(), 300 - halfH)) << "on the block's top edge";

        // With y growing downward, a clockwise quarter turn takes an offset (x, y) from the
        // block's centre to (-y, x). The tuft's lower left corner at (-halfW, -halfH) thus lands
        // at (halfH, -halfW), the new minimum corner: for a 64 x 32 block, (-32, -16) becomes (16,
        // -32).
        grass->setRotationAngle(90.f);
        // Drawn again before the tuft is read, so that its box is checked for the new angle.
        grass->draw();
        tuft = grass->getAdditionalSprite()->getAdvancedBox();
        // A quarter turn clockwise takes the block's top edge to its right side.
        EXPECT_EQ(tuft.getMin(), Int2(500 + halfH, 300 - halfW)) << c.tuft;
        // The tuft's height now counts across and its width counts down.
        EXPECT_EQ(tuft.getMax(), Int2(500 + halfH + tuftSize.height(), 300 - halfW + tuftSize.width()));
    }
}

TEST_F(DecorTest, TheSnowEdgeHangsUnderTheBlock)
{
    const Int2 block = getPictureSize("snow.png"), edgeSize = getPictureSize("snow_bottom.png");
    std::unique_ptr<SceneElement> snow = makeBlock(10);
    snow->setPosition(Int2(500, 300));
    snow->draw();
    const AdvancedBox edge = snow->getAdditionalSprite()->getAdvancedBox();
    // The edge's upper left corner sits on the block's lower left corner, so the two touch without
    // overlapping.
    EXPECT_EQ(edge.getMin(), Int2(500 - block.width() / 2, 300 + block.height() / 2));
    EXPECT_EQ(edge.getMax(), Int2(500 - block.width() / 2 + edgeSize.width(), 300 + block.height() / 2 + edgeSize.height()));
}

TEST_F(DecorTest, BlocksMadeIn3DGetTheirCubePicturesAndAreStillDrawn)
{
    // Has to come before the blocks are made, since their cube pictures are checked straight after
    // creation, before any draw.
    ElementUnidentified::setIsRendered3D(true);
    const std::size_t spritesBefore = deviceManager->getSpriteManager()->getNbSprites();
    for (unsigned int subType = 0; subType < SceneElement::getNbSubTypes(); subType++)
    {
        // Each block dies at the end of its turn of the loop, so the count after the loop sees
        // none of them alive.
        std::unique_ptr<SceneElement> block = makeBlock(subType);
        EXPECT_TRUE(block->hasCubePictures()) << "subtype " << subType;
        block->setPosition(Int2(100, 100));
        block->draw();
    }
    EXPECT_EQ(deviceManager->getSpriteManager()->getNbSprites(), spritesBefore) << "every sprite given back";
}

TEST_F(DecorTest, BlocksGiveBackEverySpriteTheyMade)
{
    const std::size_t spritesBefore = deviceManager->getSpriteManager()->getNbSprites();
    // The first three subtypes carry a tuft or snow edge as a second sprite, the last does not.
    // The unnamed pointer destroys each block at the end of its own statement.
    for (unsigned int subType : {0u, 10u, 13u, 1u})
        makeBlock(subType);
    EXPECT_EQ(deviceManager->getSpriteManager()->getNbSprites(), spritesBefore);
}

TEST_F(DecorTest, ASubtypeOfTwentyEightOrMoreStopsWithTheReport)
{
    // EXPECT_EXIT runs the statement in a child process and matches the text against its error
    // output, so the exit does not end the test run. 28 is the first number out of range.
    EXPECT_EXIT(SceneElement block(28), testing::ExitedWithCode(1), "parIdSubType < NB_SUBTYPES");
    EXPECT_EXIT(SceneElement::getImageFileNameForEditor(28), testing::ExitedWithCode(1),
                "parIdSubType < NB_SUBTYPES");
    // This number does not fit a signed 32-bit int, where it would turn negative and pass a plain
    // "less than 28" check. The comparison therefore has to stay unsigned.
    EXPECT_EXIT(getSceneElementImageTopFor3DCube(4000000000u), testing::ExitedWithCode(1),
                "parIdSubType < NB_SUBTYPES");
}
