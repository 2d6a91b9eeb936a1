// The spatial table: grid growth, square indices, filing in several squares, queries, removal, scrolling.
#include "support/WorldTestSupport.hpp"

#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "world/Element.hpp"
#include "world/ElementsMaker.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryTable.hpp"

#include <algorithm>
#include <memory>
#include <sstream>

using namespace worldtest;

namespace
{
    // A nearly static element that counts what the table does with it.
    class CountingElement : public Element
    {
    public:
        explicit CountingElement(const char* parPicture) : Element(parPicture), nbDraws(0), nbManages(0),
            isLeavingAtNextManage(false)
        {
        }
        virtual void draw() { nbDraws++; }
        // The counter goes up before the leave request, so the call in which the element asks to
        // go is counted too. autoDestroy() is reached from inside the table's own walk over its
        // elements, which is the situation the removal test needs.
        virtual void manage(Scenery&)
        {
            nbManages++;
            if (isLeavingAtNextManage)
                autoDestroy();
        }
        virtual bool isCollidable() const { return true; }
        virtual bool isOptimizedForNearlyStaticObjects() const { return true; }
        int nbDraws;
        int nbManages;
        // Stays set once raised: each later manage() would ask to leave again.
        bool isLeavingAtNextManage;
    };

    class TableTest : public WorldTest
    {
    protected:
        // Matches the origin a fresh Scenery starts with: the scrolling test moves by -1000 and
        // expects x to go from 256 to -744. With this origin, screen and level positions coincide.
        const Int2 origin = Int2(256, 600);

        // Looks the element up in one square's list. getCell() can answer NULL, so that is tested
        // first and counts as "not in".
        bool isIn(const SceneryTableInternal& parTable, int parI, int parJ, Element* parElement)
        {
            const SceneryTableInternal::Cell* cell = parTable.getCell(parI, parJ);
            return cell != NULL && std::find(cell->begin(), cell->end(), parElement) != cell->end();
        }
    };
}

TEST_F(TableTest, FirstBlockGrowsTheGridFromTheSmallRectangle)
{
    SceneryTable table(Int2(256, 256), origin, false);
    Element* block = ElementsMaker::createElementInstance(typeNumber(ElementType::decor), 2); // 64 x 64
    // The position is the centre: 500 - 32 = 468 and 500 + 32 = 532 across, 268 and 332 down. The
    // two assertions below pin this, since the grid figures that follow depend on it.
    block->setPosition(Int2(500, 300));
    ASSERT_EQ(block->getMinPosition(), Int2(468, 268));
    ASSERT_EQ(block->getMaxPosition(), Int2(532, 332));
    table.addElement(block, origin);
    // The low corner stays at -10 although the block starts at 468, because the grid grows from
    // its starting rectangle instead of shrinking around the element.
    EXPECT_EQ(table.getMinPos(), Int2(-10, -10));
    EXPECT_EQ(table.getMaxPos(), Int2(532, 332));
    // Across, 532 + 10 = 542 pixels need three squares of 256; down, 332 + 10 = 342 need two.
    EXPECT_EQ(table.getSizeNbSquares(), Int2(3, 2));
    EXPECT_EQ(table.getNbRegenerations(), 2u); // the first grid, then one for corner 0
    // The left edge gives (468 + 10) / 256 = 1 and the right edge (532 + 10) / 256 = 2, while both
    // vertical edges give 1, so the block is filed in two squares of the same row.
    EXPECT_TRUE(isIn(table, 1, 1, block));
    EXPECT_TRUE(isIn(table, 2, 1, block));
    EXPECT_EQ(table.getNbElements(), 1u);
    table.clear();
}

TEST_F(TableTest, SquareIndicesTruncateTowardZeroAndTheBorderIsOutside)
{
    SceneryTable table(Int2(256, 256), origin, false);
    table.generate(origin, Int2(-10, -10), Int2(600, 600));
    struct Case
    {
        Int2 position;
        Int2 square;
        bool isInTable;
    };
    // The index is (position + 10) / 256 in integers: 245 gives 255 / 256 = 0 and 246 gives 1. For
    // -11 the result is -1 / 256, which truncates to 0, a valid index for a point outside. An
    // index alone therefore cannot tell whether a point is in the table; isInTable() must be asked
    // as well, and it refuses points lying exactly on the -10 and 600 borders.
    const Case cases[] = {{Int2(245, 0), Int2(0, 0), true},   {Int2(246, 0), Int2(1, 0), true},
                          {Int2(-11, 0), Int2(0, 0), false},  {Int2(-10, 0), Int2(0, 0), false},
                          {Int2(599, 599), Int2(2, 2), true}, {Int2(600, 5), Int2(2, 0), false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(table.getIdPosFromPosition(c.position), c.square) << c.position.x() << "," << c.position.y();
        EXPECT_EQ(table.isInTable(c.position), c.isInTable) << c.position.x() << "," << c.position.y();
    }
}

TEST_F(TableTest, ElementAcrossFourSquaresIsDrawnAndManagedOnce)
{
    Scenery scenery;
    SceneryTable& table = scenery.getSceneryTable();
    table.generate(origin, Int2(-10, -10), Int2(1000, 1000));
    CountingElement* element = new CountingElement("castle_big.png");
    element->getSprite()->setScale(Float2(100.f / 256.f, 100.f / 256.f)); // 100 x 100
    // Squares 0 and 1 meet at 246, as 246 + 10 = 256. The element straddles that line on both
    // axes, hence the four squares checked below.
    element->setPosition(Int2(200, 200) + Int2(0, 0));                      // spans 200..300 around 246
    table.addElement(element, origin);
    EXPECT_TRUE(isIn(table, 0, 0, element));
    EXPECT_TRUE(isIn(table, 1, 0, element));
    EXPECT_TRUE(isIn(table, 0, 1, element));
    EXPECT_TRUE(isIn(table, 1, 1, element));
    table.drawOnlyElementsInSquare(origin, Int2(0, 0), Int2(2048, 1536));
    table.manage(scenery);
    // Four squares list the element, so a walk that did not skip repeats would count 4 here.
    EXPECT_EQ(element->nbDraws, 1);
    EXPECT_EQ(element->nbManages, 1);
}

TEST_F(TableTest, ElementAskingToLeaveIsRemovedAndDeletedDuringTheWalk)
{
    Scenery scenery;
    CountingElement* element = new CountingElement("small_brick.png");
    element->setPosition(Int2(300, 300));
    scenery.addExistingElement(element, true);
    // Raised after the element is filed, so the next manage() is the one that removes it. The
    // pointer is not used after that call.
    element->isLeavingAtNextManage = true;
    scenery.manage();
    EXPECT_EQ(scenery.getSceneryTable().getNbElements(), 0u);
    EXPECT_EQ(scenery.getElementCollidingPoint(Int2(300, 300), false), nullptr);
}

TEST_F(TableTest, AfterScrollingAnElementIsFiledAtItsLevelPosition)
{
    Scenery scenery;
    scenery.scrollAllSprites(-1000, 0);
    ASSERT_EQ(scenery.getOriginPosition(), Int2(-744, 600));
    // The given position is on screen. With the view scrolled by -1000, screen x 300 is level x
    // 1300, and the right edge is 1300 + 32 = 1332.
    Element* block = scenery.createAndAddElement(typeNumber(ElementType::decor), 2, true, Int2(300, 300), 0.f);
    SceneryTable& table = scenery.getSceneryTable();
    // Level x of the block's centre is 1300: square (1300 + 10) / 256 = 5 from minPos.x = -10.
    EXPECT_EQ(table.getMaxPos().x(), 1332);
    EXPECT_TRUE(isIn(table, 5, 1, block));
    // Queries take screen positions too, so the point used to create the block finds it again.
    EXPECT_EQ(scenery.getElementCollidingPoint(Int2(300, 300), false), block);
}

TEST_F(TableTest, RemovingTwiceAnswersFalseTheSecondTime)
{
    Scenery scenery;
    Element* block = scenery.createAndAddElement(typeNumber(ElementType::decor), 2, true, Int2(300, 300), 0.f);
    // Passing false leaves the element alive: the second call still uses the pointer, and the test
    // deletes it itself at the end.
    EXPECT_TRUE(scenery.removeElementAndReturnFalseIfNotInScenery(block, false));
    EXPECT_FALSE(scenery.removeElementAndReturnFalseIfNotInScenery(block, false));
    delete block;
}

TEST_F(TableTest, QueriesOutsideTheGridOrOnAnEmptyTableFindNothing)
{
    Scenery scenery;
    EXPECT_EQ(scenery.getElementCollidingPoint(Int2(300, 300), false), nullptr);
    scenery.createAndAddElement(typeNumber(ElementType::decor), 2, true, Int2(300, 300), 0.f);
    EXPECT_EQ(scenery.getElementCollidingPoint(Int2(5000, 300), false), nullptr);
    // Here the offset is -290, and -290 / 256 truncates to -1, an index before the first square;
    // 5000 above lies past the last one.
    EXPECT_EQ(scenery.getElementCollidingPoint(Int2(-300, -300), false), nullptr);
}

TEST_F(TableTest, CollisionQueriesHonourSolidity)
{
    Scenery scenery;
    Element* corner = scenery.createAndAddElement(typeNumber(ElementType::decor), 3, true, Int2(300, 300),
                                                  0.f); // grass corner: not solid
    Sprite* probe = deviceManager->getSpriteManager()->createSprite("small_brick.png", 2, false);
    probe->setPosition(Int2(320, 320));
    const AdvancedBox box = probe->getAdvancedBox();
    // With true, the query passes over elements that are not solid; with false, the same box finds
    // the corner.
    EXPECT_EQ(scenery.getCollidingSceneryElementOrNull(box, true), nullptr);
    EXPECT_EQ(scenery.getCollidingSceneryElementOrNull(box, false), corner);
    EXPECT_EQ(scenery.getRoughlyCollidingSceneryElementOrNull(box, false), corner);
    EXPECT_FALSE(scenery.isCollidingScenery(box));
    deviceManager->getSpriteManager()->removeSprite(probe);
}

TEST_F(TableTest, BulkLoadingEndsWithTheSameGridAsAddingOneByOne)
{
    // The later positions push the grid out in every direction: right and up, then left and down,
    // then further right.
    const Int2 positions[] = {Int2(300, 300), Int2(5000, -700), Int2(-2000, 900), Int2(12000, 100)};
    Scenery oneByOne;
    for (const Int2& position : positions)
        oneByOne.createAndAddElement(typeNumber(ElementType::decor), 2, true, position, 30.f);
    std::ostringstream saved;
    const unsigned int nb = oneByOne.saveWorldInFile(saved, false);
    Scenery loaded;
    std::istringstream in(saved.str());
    loaded.loadWorldFromFile(in, nb, false);
    EXPECT_EQ(loaded.getSceneryTable().getMinPos(), oneByOne.getSceneryTable().getMinPos());
    EXPECT_EQ(loaded.getSceneryTable().getMaxPos(), oneByOne.getSceneryTable().getMaxPos());
    EXPECT_EQ(loaded.getSceneryTable().getSizeNbSquares(), oneByOne.getSceneryTable().getSizeNbSquares());
    // Loading builds the grid a single time for all four blocks, whereas adding one block to an
    // empty table took two generations in the first test.
    EXPECT_EQ(loaded.getSceneryTable().getNbRegenerations(), 1u);
    for (const Int2& position : positions)
        EXPECT_NE(loaded.getElementCollidingPoint(position, false), nullptr);
}

TEST_F(TableTest, QueriesWiderOrTallerThanASquareFindWhatLiesOnlyUnderTheirMiddle)
{
    Scenery scenery;
    Element* block = scenery.createAndAddElement(typeNumber(ElementType::decor), 2, true, Int2(1000, 1000), 0.f);
    // Stretches the grid to 3032 on both axes, so the squares to the right of and below the first
    // block exist.
    scenery.createAndAddElement(typeNumber(ElementType::decor), 2, true, Int2(3000, 3000), 0.f); // a wide grid
    ASSERT_EQ(block->getMinPosition(), Int2(968, 968));
    struct Case
    {
        const char* name;
        Int2 min;
        Int2 max;
        bool isFound;
    };
    // Squares are 256 pixels wide; the block lies in squares 3 and 4 of each axis, none of which holds a corner
    // of the first four queries.
    const Case cases[] = {{"a row across it", Int2(600, 990), Int2(1400, 1010), true},
                          {"a column across it", Int2(990, 600), Int2(1010, 1400), true},
                          {"a box whose top edge crosses it", Int2(600, 1000), Int2(1400, 1400), true},
                          {"a row from outside the grid to past it", Int2(-5000, 990), Int2(5000, 1010), true},
                          {"a row beside it", Int2(600, 1100), Int2(1400, 1120), false},
                          {"a row wholly outside the grid", Int2(-5000, -900), Int2(5000, -800), false}};
    for (const Case& c : cases)
    {
        // Corners run from (max, max) through (min, max) and (min, min) to (max, min). The box is
        // upright, so the rough and exact queries are expected to agree.
        const AdvancedBox box(Int2(c.max.x(), c.max.y()), Int2(c.min.x(), c.max.y()), Int2(c.min.x(), c.min.y()),
                              Int2(c.max.x(), c.min.y()));
        Element* expected = c.isFound ? block : nullptr;
        EXPECT_EQ(scenery.getCollidingSceneryElementOrNull(box, false), expected) << c.name;
        EXPECT_EQ(scenery.getRoughlyCollidingSceneryElementOrNull(box, false), expected) << c.name;
        EXPECT_EQ(scenery.isCollidingScenery(box), c.isFound) << c.name;
    }
}
