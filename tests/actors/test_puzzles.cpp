// Both puzzles in a headless scenery: the staircase and its star given and taken back, the wall and its star given
// for good, the tolerances, the registries across levels, and the pieces a level may hold twice.
#include "support/PlayerFixture.hpp"

#include "actors/EndOfLevel.hpp"
#include "actors/Player.hpp"
#include "actors/Puzzle1.hpp"
#include "actors/Puzzle2.hpp"
#include "world/Element.hpp"
#include "world/SceneryBasic.hpp"

#include <array>
#include <vector>

using namespace playertest;

namespace
{
    // The typeNumber values are the numbers handed to createAndAddElement and compared with
    // getIdType, so both must come from the same ElementType entry.
    const unsigned int typeStar = typeNumber(ElementType::star);
    const unsigned int typePuzzle1 = typeNumber(ElementType::staircasePuzzle);
    const unsigned int typePuzzle2 = typeNumber(ElementType::wallPuzzle);
    // Subtype 6 comes after the six staircase places 0 to 5, so addStaircase doesn't create it and
    // a test has to add it by itself.
    const unsigned int notice = 6;
    const int floorTop = 400;
    // The position is the middle of her left side: with y = 400 - 61 = 339 her feet touch the
    // floor at 400. Her body then covers x 480 to 544, and onHerBody (512, 340) falls in its
    // middle.
    const Int2 heroineStanding(480, floorTop - 61); // her body is 64 x 121
    const Int2 onHerBody(512, floorTop - 60);

    // Adds pieces to the fixture's scenery and reads the results back. The puzzles answer through
    // static functions, so a test places pieces, runs at least one frame for the check, and then
    // asks Puzzle1, Puzzle2 or EndOfLevel rather than the piece itself.
    class PuzzleTest : public PlayerTest
    {
    protected:
        // Merged into the list at once, so the next frame manages it.
        Element* add(unsigned int parType, unsigned int parSubType, const Int2& parPosition)
        {
            Element* element = scenery->createAndAddElement(parType, parSubType, true, parPosition, 0.f);
            scenery->getSceneryBasic().initNewElements();
            return element;
        }

        // Marks, red, green, yellow, blue, mark at the six places given, in subtype order.
        std::vector<Element*> addStaircase(const std::array<Int2, 6>& parPlaces)
        {
            // The index in the returned vector equals the subtype, so pieces[1] is the red and
            // pieces[4] the blue.
            std::vector<Element*> pieces;
            for (unsigned int subType = 0; subType < parPlaces.size(); subType++)
                pieces.push_back(add(typePuzzle1, subType, parPlaces[subType]));
            return pieces;
        }

        // The wall at parWall and the four stones at the wall plus each offset.
        std::vector<Element*> addWallPuzzle(const Int2& parWall, const std::array<Int2, 4>& parOffsets)
        {
            // The wall takes index 0 and stone n index n, so pieces[1] is the stone placed with
            // parOffsets[0].
            std::vector<Element*> pieces{add(typePuzzle2, 0, parWall)};
            for (unsigned int stone = 0; stone < parOffsets.size(); stone++)
                pieces.push_back(add(typePuzzle2, stone + 1, parWall + parOffsets[stone]));
            return pieces;
        }

        // As the hair does: out of the scenery, moved, and back (a nearly static piece changes its table cell).
        void moveTo(Element* parElement, const Int2& parPosition)
        {
            // A failed ASSERT leaves only this helper, and the calling test goes on with the piece
            // where it was. The false keeps the object alive, because the next two lines still use
            // it; the tests pass true when the piece is to go for good.
            ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(parElement, false));
            parElement->setPosition(parPosition);
            scenery->addExistingElement(parElement, true);
        }

        // Walks the scenery's own list, whose entries may be null, so the pointer is tested before
        // the type is asked.
        std::vector<Element*> stars() const
        {
            std::vector<Element*> found;
            for (Element* element : scenery->getSceneryBasic().getElements())
                if (element != NULL && element->getIdType() == typeStar)
                    found.push_back(element);
            return found;
        }
    };

    // Each piece lies 50 pixels right of and below the one before. Moving one piece is therefore
    // enough to break the order, and moving it back restores it.
    const std::array<Int2, 6> diagonal = {Int2(0, 0),     Int2(50, 50),   Int2(100, 100),
                                          Int2(150, 150), Int2(200, 200), Int2(250, 250)};
    const Int2 wall(1000, -1000);
    // In order right, left, below and above, since y grows downwards. Index 0 belongs to the stone
    // of subtype 1.
    const std::array<Int2, 4> aroundTheWall = {Int2(256, 0), Int2(-256, 0), Int2(0, 256), Int2(0, -256)};
}

TEST_F(PuzzleTest, TheDiagonalStaircaseIsSolvedAndItsStarAppearsBelowRightOfTheFirstMark)
{
    addStaircase(diagonal);
    // Placing the pieces solves nothing yet: the check happens in the frame that follows.
    EXPECT_FALSE(Puzzle1::isResolved());
    frame(*scenery);
    EXPECT_TRUE(Puzzle1::isResolved());
    const std::vector<Element*> made = stars();
    ASSERT_EQ(made.size(), 1u);
    // The first mark is at (0, 0), and the star comes 100 pixels right of it and 100 below.
    EXPECT_EQ(made[0]->getPosition(), Int2(100, 100));
    EXPECT_EQ(made[0], Puzzle1::getStarMade());
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
    // The staircase is still solved in these ten frames, so a star made per check instead of per
    // solving would show up as extra ones.
    frames(*scenery, 10);
    EXPECT_EQ(stars().size(), 1u) << "one star while it stays solved";
}

TEST_F(PuzzleTest, StaircasesThatAreNotStrictlyDownToTheRightAreNotSolved)
{
    struct Case
    {
        const char* what;
        unsigned int movedSubType;
        Int2 place;
    };
    // Each case moves one piece off the diagonal. Three of them are plain ties: blue at y 250
    // equals the last mark's 250, green at x 50 equals the red's, yellow at y 100 equals the
    // green's. Equal coordinates must fail, so the comparison is strict on both axes.
    const Case cases[] = {
        {"blue below the last mark's row", 4, Int2(200, 250)},
        {"green with the red's x", 2, Int2(50, 100)},
        {"yellow with the green's y", 3, Int2(150, 100)},
        {"first mark after the red", 0, Int2(60, 60)},
        {"last mark above the blue", 5, Int2(250, 150)},
        {"red swapped with the green", 1, Int2(120, 120)},
    };
    for (const Case& c : cases)
    {
        std::array<Int2, 6> places = diagonal;
        places[c.movedSubType] = c.place;
        // A level of its own for each case, destroyed at the end of the pass. Its pieces have to
        // leave the static registry then, or the next case would start with leftovers.
        Scenery level;
        for (unsigned int subType = 0; subType < places.size(); subType++)
            level.createAndAddElement(typePuzzle1, subType, true, places[subType], 0.f);
        // These pieces were added without initNewElements, so more than one frame is run to have
        // them merged and managed before the check is read.
        frames(level, 3);
        EXPECT_FALSE(Puzzle1::isResolved()) << c.what;
        EXPECT_EQ(Puzzle1::getStarMade(), nullptr) << c.what;
        EXPECT_EQ(level.getSceneryBasic().countElementsOfType(typeStar), 0u) << c.what;
        EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << c.what << ": the complete staircase's star, still to earn";
    }
}

TEST_F(PuzzleTest, AStaircaseWithAPieceMissingIsNotSolved)
{
    // Leaves out each subtype in turn, the two marks included, while the other five stay in their
    // correct places.
    for (unsigned int missing = 0; missing < 6; missing++)
    {
        Scenery level;
        for (unsigned int subType = 0; subType < 6; subType++)
            if (subType != missing)
                level.createAndAddElement(typePuzzle1, subType, true, diagonal[subType], 0.f);
        frames(level, 3);
        EXPECT_FALSE(Puzzle1::isResolved()) << "without subtype " << missing;
        // Unlike a complete but wrongly placed staircase, which counts 1 for the star it can still
        // give, an incomplete one counts nothing.
        EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0) << "without subtype " << missing << ": it can give no star";
    }
}

TEST_F(PuzzleTest, BreakingTheStaircaseTakesBackTheStarStillInTheLevelAndMendingItGivesANewOne)
{
    std::vector<Element*> pieces = addStaircase(diagonal);
    frame(*scenery);
    ASSERT_EQ(stars().size(), 1u);
    // Blue at y 250 is level with the last mark, which is enough to unsolve the staircase. Its
    // star must be gone after this single frame.
    moveTo(pieces[4], Int2(200, 250));
    frame(*scenery);
    EXPECT_FALSE(Puzzle1::isResolved());
    EXPECT_TRUE(stars().empty());
    EXPECT_EQ(Puzzle1::getStarMade(), nullptr);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "taken back, and still to earn";
    moveTo(pieces[4], Int2(200, 200));
    frame(*scenery);
    EXPECT_TRUE(Puzzle1::isResolved());
    EXPECT_EQ(stars().size(), 1u);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
}

TEST_F(PuzzleTest, TheNoticeGoesAnywhereWithoutChangingTheStaircase)
{
    std::vector<Element*> pieces = addStaircase(diagonal);
    // The notice has the staircase's type but a subtype outside the six ordered places, so its
    // position must not enter the comparison.
    Element* theNotice = add(typePuzzle1, notice, Int2(-300, 300));
    frame(*scenery);
    ASSERT_TRUE(Puzzle1::isResolved());
    // Between green and yellow, on top of the first mark, far up to the right, and just past the
    // last mark.
    const Int2 places[] = {Int2(125, 125), Int2(0, 0), Int2(400, -400), Int2(260, 260)};
    for (const Int2& place : places)
    {
        moveTo(theNotice, place);
        frame(*scenery);
        EXPECT_TRUE(Puzzle1::isResolved()) << place.x() << "," << place.y();
        EXPECT_EQ(stars().size(), 1u);
    }
    // Red keeps its y of 50 but its x of 300 passes the green's 100, so the order breaks on one
    // axis alone.
    moveTo(pieces[1], Int2(300, 50)); // a real piece still counts
    frame(*scenery);
    EXPECT_FALSE(Puzzle1::isResolved());
}

TEST_F(PuzzleTest, AStarSheHasTakenStaysTakenWhenTheStaircaseBreaksAndAnotherStarIsLeftAlone)
{
    addFloor(*scenery, 0, 1024, floorTop);
    Player* heroine = addHeroine(*scenery, heroineStanding);
    frames(*scenery, 30);
    // x and y both grow from piece to piece, so this is solved as well. The first mark at (700,
    // -300) puts the star at (800, -200), clear of the heroine, who can't take it before the test
    // moves it.
    const std::array<Int2, 6> places = {Int2(700, -300), Int2(710, -100), Int2(720, -90),
                                        Int2(730, -80),  Int2(740, -70),  Int2(750, -60)};
    std::vector<Element*> pieces = addStaircase(places);
    add(typeStar, 0, Int2(900, 300)); // the level's own star
    frame(*scenery);
    // The puzzle's star and the level's own.
    ASSERT_EQ(EndOfLevel::getNbEndOfLevels(), 2);
    // Puts the star on her body, so that the next frame makes her take it.
    Puzzle1::getStarMade()->setPosition(onHerBody);
    frame(*scenery);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "taken";
    // A star made now may well get the address of the one just deleted; it is not the puzzle's.
    Element* later = add(typeStar, 0, Int2(900, 200));
    // Green at x 900 passes the yellow's 730 and breaks the staircase after its star was taken.
    moveTo(pieces[2], Int2(900, -90));
    frame(*scenery);
    EXPECT_FALSE(Puzzle1::isResolved());
    EXPECT_EQ(Puzzle1::getStarMade(), nullptr);
    // The level's own star and the later one. A broken staircase usually counts 1 for a star still
    // to earn, but not once she has taken it.
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 2) << "the taken star stays taken, the others stay";
    EXPECT_TRUE(scenery->findElementAndReturnFalseIfNotInScenery(later));
    EXPECT_FALSE(heroine->getHasWon());
}

TEST_F(PuzzleTest, AStarSheCarriesIsNotTakenBackAndStaysInTheLevelWhenSheLetsItGo)
{
    addFloor(*scenery, 0, 1024, floorTop);
    Player* heroine = addHeroine(*scenery, heroineStanding);
    frames(*scenery, 30);
    const std::array<Int2, 6> places = {Int2(700, 200), Int2(710, 400), Int2(720, 410),
                                        Int2(730, 420), Int2(740, 430), Int2(750, 440)};
    std::vector<Element*> pieces = addStaircase(places);
    frame(*scenery);
    Element* star = Puzzle1::getStarMade();
    ASSERT_NE(star, nullptr);
    // First mark (700, 200) plus (100, 100); the mouse is aimed at this point next.
    ASSERT_EQ(star->getPosition(), Int2(800, 300));
    moveMouse(Int2(800, 300));
    // Press on the star, run a frame, then drag and run another: the hold is read after both
    // frames.
    pressMouseButton(0, true);
    frame(*scenery);
    moveMouse(Int2(850, 250));
    frame(*scenery);
    ASSERT_EQ(heroine->getObjectHolded(), star);

    // Yellow at x 600 lies left of the green's 720, so the staircase breaks while she holds the
    // star.
    moveTo(pieces[3], Int2(600, 420));
    frame(*scenery);
    EXPECT_FALSE(Puzzle1::isResolved());
    EXPECT_EQ(Puzzle1::getStarMade(), nullptr) << "forgotten, not used again";
    EXPECT_EQ(heroine->getObjectHolded(), star) << "still in her hair";
    // The carried star counts once; the broken staircase must not add a second one as still to
    // earn.
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);

    pressMouseButton(0, false);
    frames(*scenery, 2);
    EXPECT_EQ(heroine->getObjectHolded(), nullptr);
    EXPECT_EQ(stars().size(), 1u) << "back in the level, and hers to take";
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
}

TEST_F(PuzzleTest, ASecondStaircasePieceOfASubtypeReplacesTheFirstInTheRegistry)
{
    std::vector<Element*> pieces = addStaircase(diagonal);
    // The new red takes over slot 1 at once. At (500, -500) it is right of the green and above the
    // first mark, so the staircase fails although the old red still stands at (50, 50).
    Element* secondRed = add(typePuzzle1, 1, Int2(500, -500));
    frame(*scenery);
    EXPECT_EQ(Puzzle1::getRegisteredPiece(1), secondRed);
    EXPECT_FALSE(Puzzle1::isResolved()) << "the last red made is the one that counts";
    moveTo(secondRed, Int2(50, 50));
    frame(*scenery);
    EXPECT_TRUE(Puzzle1::isResolved());
    // Removing a piece may empty its slot only if the slot still points to that piece.
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(pieces[1], true));
    EXPECT_EQ(Puzzle1::getRegisteredPiece(1), secondRed) << "the older red's going leaves the newer registered";
    frame(*scenery);
    EXPECT_TRUE(Puzzle1::isResolved());
}

TEST_F(PuzzleTest, ClosingALevelEmptiesTheRegistriesAndTheNextLevelStartsUnsolved)
{
    addStaircase(diagonal);
    addWallPuzzle(wall, aroundTheWall);
    frame(*scenery);
    ASSERT_TRUE(Puzzle1::isResolved());
    ASSERT_TRUE(Puzzle2::isResolved());
    scenery->clearAll();
    for (unsigned int subType = 0; subType < Puzzle1::nbSlots; subType++)
        EXPECT_EQ(Puzzle1::getRegisteredPiece(subType), nullptr);
    for (unsigned int subType = 0; subType < Puzzle2::nbSlots; subType++)
        EXPECT_EQ(Puzzle2::getRegisteredPiece(subType), nullptr);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0);

    // One piece of each puzzle is far from complete, so a solved state left over from the closed
    // level would show here, even before a frame runs.
    add(typePuzzle1, 0, Int2(0, 0));
    add(typePuzzle2, 0, wall);
    EXPECT_FALSE(Puzzle1::isResolved());
    EXPECT_FALSE(Puzzle2::isResolved());
    EXPECT_EQ(Puzzle1::getStarMade(), nullptr);
    frame(*scenery);
    EXPECT_TRUE(stars().empty());
}

TEST_F(PuzzleTest, TheWallPuzzleIsSolvedWithAStoneOnEachSideWithinNineteenPixels)
{
    struct Case
    {
        Int2 rightStone; // offset from the wall of the stone meant for the right side
        bool isSolved;
    };
    // The tolerance is 19 pixels inclusive on each axis: 256 + 19 = 275 passes and 276 fails, 237
    // passes and 236 fails. The axes are judged separately, so (275, 19) passes though it is about
    // 27 pixels off in a straight line. With (-256, 0) two stones share the left side and the
    // right stays empty.
    const Case cases[] = {
        {Int2(256, 0), true},   {Int2(275, 0), true},    {Int2(276, 0), false}, {Int2(237, 0), true},
        {Int2(236, 0), false},  {Int2(256, 19), true},   {Int2(256, 20), false}, {Int2(256, -19), true},
        {Int2(256, -20), false}, {Int2(275, 19), true},  {Int2(-256, 0), false},
    };
    for (const Case& c : cases)
    {
        std::array<Int2, 4> offsets = aroundTheWall;
        offsets[0] = c.rightStone;
        Scenery level;
        level.createAndAddElement(typePuzzle2, 0, true, wall, 0.f);
        for (unsigned int stone = 0; stone < 4; stone++)
            level.createAndAddElement(typePuzzle2, stone + 1, true, wall + offsets[stone], 0.f);
        level.getSceneryBasic().initNewElements();
        frame(level);
        EXPECT_EQ(Puzzle2::isResolved(), c.isSolved) << c.rightStone.x() << "," << c.rightStone.y();
        EXPECT_EQ(level.getSceneryBasic().countElementsOfType(typeStar), c.isSolved ? 1u : 0u);
        EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "made or still to earn, the wall's star counts once";
    }
}

TEST_F(PuzzleTest, AnyStoneFillsAnySideAndTheStarAppearsAboveRightOfTheWall)
{
    // Stones 1 to 4 now stand above, below, right and left, so a side must accept whichever stone
    // is there.
    const std::array<Int2, 4> shuffled = {Int2(0, -256), Int2(0, 256), Int2(256, 0), Int2(-256, 0)};
    addWallPuzzle(wall, shuffled);
    frame(*scenery);
    EXPECT_TRUE(Puzzle2::isResolved());
    const std::vector<Element*> made = stars();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getPosition(), wall + Int2(300, -300));
}

TEST_F(PuzzleTest, TheWallPuzzleStaysSolvedAndKeepsItsStarWhenAStoneMovesAway)
{
    std::vector<Element*> pieces = addWallPuzzle(wall, aroundTheWall);
    frame(*scenery);
    ASSERT_TRUE(Puzzle2::isResolved());
    // 600 pixels is far outside the tolerance around 256. The staircase would lose its star here,
    // but the wall's result is final.
    moveTo(pieces[1], wall + Int2(600, 0));
    frames(*scenery, 3);
    EXPECT_TRUE(Puzzle2::isResolved());
    EXPECT_EQ(stars().size(), 1u);
    moveTo(pieces[1], wall + Int2(256, 0));
    frames(*scenery, 3);
    EXPECT_EQ(stars().size(), 1u) << "no second star";
}

TEST_F(PuzzleTest, AWallPuzzleWithOnlyFourPiecesNeverChecks)
{
    add(typePuzzle2, 0, wall);
    // The wall with stones to the right, left and below; the side above has none.
    for (unsigned int stone = 0; stone < 3; stone++)
        add(typePuzzle2, stone + 1, wall + aroundTheWall[stone]);
    frames(*scenery, 3);
    EXPECT_FALSE(Puzzle2::isResolved());
    EXPECT_TRUE(stars().empty());
}

TEST_F(PuzzleTest, ASecondWallPuzzlePieceOfASubtypeLoadsAndIsAPlainSolidPiece)
{
    // Four stones but two of subtype 1: five pieces, one slot empty.
    Element* first = add(typePuzzle2, 1, wall + aroundTheWall[0]);
    // Stands exactly where a left stone belongs, so the left side counts as empty only because
    // this piece isn't registered. Here the first piece of a subtype keeps the slot, whereas in
    // the staircase the newest takes it.
    Element* extra = add(typePuzzle2, 1, wall + aroundTheWall[1]);
    add(typePuzzle2, 0, wall);
    add(typePuzzle2, 2, wall + aroundTheWall[2]);
    add(typePuzzle2, 3, wall + aroundTheWall[3]);
    frames(*scenery, 3);
    EXPECT_EQ(Puzzle2::getRegisteredPiece(1), first);
    EXPECT_FALSE(static_cast<Puzzle2*>(extra)->getIsRegistered());
    EXPECT_TRUE(extra->isCollidable());
    EXPECT_TRUE(extra->isCatchable());
    EXPECT_FALSE(Puzzle2::isResolved()) << "the extra stone fills no side";

    // Fills the empty slot 4 at the same place as the extra stone, which completes the five
    // registered pieces.
    add(typePuzzle2, 4, wall + aroundTheWall[1]);
    frame(*scenery);
    EXPECT_TRUE(Puzzle2::isResolved());

    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(extra, true));
    EXPECT_EQ(Puzzle2::getRegisteredPiece(1), first) << "the extra's going leaves the registered stone";
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(first, true));
    EXPECT_EQ(Puzzle2::getRegisteredPiece(1), nullptr);
}

TEST_F(PuzzleTest, AnExtraWallIsNotTheOneThatChecks)
{
    addWallPuzzle(wall, aroundTheWall);
    // It has no stones around it. If it replaced the first wall in slot 0, the puzzle would stay
    // unsolved and no star would appear.
    Element* extraWall = add(typePuzzle2, 0, wall + Int2(2000, 0));
    EXPECT_FALSE(static_cast<Puzzle2*>(extraWall)->getIsRegistered());
    EXPECT_FALSE(extraWall->isCatchable());
    frame(*scenery);
    const std::vector<Element*> made = stars();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getPosition(), wall + Int2(300, -300)) << "made by the first wall";
}

TEST_F(PuzzleTest, PiecesAnswerAsTheirSubtypesAndAnUnknownStaircaseSubtypeStops)
{
    // Indexed by subtype: the marks 0 and 5 stay put, while the four colours and the notice can be
    // caught.
    const bool catchable1[] = {false, true, true, true, true, false, true};
    for (unsigned int subType = 0; subType < 7; subType++)
        EXPECT_EQ(add(typePuzzle1, subType, Int2(100 * subType, -800))->isCatchable(), catchable1[subType]);
    EXPECT_STREQ(Puzzle1::getImageFileNameForEditor(5), "puzzle1_x.png");
    EXPECT_STREQ(Puzzle1::getImageFileNameForEditor(6), "puzzle1_notice.png");
    EXPECT_STREQ(Puzzle2::getImageFileNameForEditor(0), "wall.png");
    EXPECT_STREQ(Puzzle2::getImageFileNameForEditor(3), "red_egypt1_puzzle2.png");
    // The call ends the process, so EXPECT_EXIT runs it in a child process and checks for exit
    // code 1 and "false" in its error output.
    EXPECT_EXIT(Puzzle1::getImageFileNameForEditor(7), testing::ExitedWithCode(1), "false");
}
