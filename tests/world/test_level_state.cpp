// Two levels in one process (a test's, a second world's) keep apart what their elements share: the stars left,
// the puzzles' pieces, the parchments. Each scenery owns its level's state; the static accessors read the current.
#include "support/PlayerFixture.hpp"

#include "actors/Boss.hpp"
#include "actors/EndOfLevel.hpp"
#include "actors/Puzzle1.hpp"
#include "actors/Puzzle2.hpp"
#include "world/ElementNames.hpp"
#include "world/LevelState.hpp"

#include <memory>

using namespace playertest;

namespace
{
    const int floorTop = 400;
    const Int2 heroineStanding(480, floorTop - 61);
    const Int2 onHerBody(512, floorTop - 60);
    const Int2 farFromHer(800, floorTop - 100);

    class LevelStateTest : public PlayerTest
    {
    protected:
        void SetUp() override
        {
            PlayerTest::SetUp();
            addFloor(*scenery, 0, 1024, floorTop);
            heroine = addHeroine(*scenery, heroineStanding);
            frames(*scenery, 30); // she settles on the floor
            other.reset(new Scenery()); // the second level, made after the first
        }
        void TearDown() override
        {
            other.reset();
            PlayerTest::TearDown();
        }
        static Element* add(Scenery& parLevel, ElementType parType, unsigned int parSubType, const Int2& parPosition)
        {
            return parLevel.createAndAddElement(typeNumber(parType), parSubType, true, parPosition, 0.f);
        }

        Player* heroine = nullptr;
        std::unique_ptr<Scenery> other;
    };
}

TEST_F(LevelStateTest, AStarTakenInOneLevelLeavesTheOtherLevelsCountAlone)
{
    Element* herStar = add(*scenery, ElementType::star, 0, farFromHer);
    add(*other, ElementType::star, 0, farFromHer);
    add(*other, ElementType::star, 0, farFromHer + Int2(0, -100));
    EXPECT_EQ(scenery->getLevelState().totalEndOfLevels, 1);
    EXPECT_EQ(other->getLevelState().totalEndOfLevels, 2);
    frame(*scenery); // the new star joins the list

    // Her level's only star: she takes it and wins, whatever the other level still holds.
    herStar->setPosition(onHerBody);
    frame(*scenery);
    EXPECT_EQ(scenery->getLevelState().totalEndOfLevels, 0);
    EXPECT_TRUE(heroine->getHasWon()) << "a star of the other level kept her from winning";
    EXPECT_EQ(other->getLevelState().totalEndOfLevels, 2) << "her star was taken from the other level's count";

    // The static accessor reads the level made current.
    {
        const LevelState::Use use(other->getLevelState());
        EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 2);
    }
    {
        const LevelState::Use use(scenery->getLevelState());
        EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0);
    }
    // Outside any level made current, the accessor reads the level made last; once it has gone, hers.
    add(*scenery, ElementType::star, 0, farFromHer);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 2);
    other.reset();
    EXPECT_EQ(scenery->getLevelState().totalEndOfLevels, 1);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "her level is the one left";
}

TEST_F(LevelStateTest, EachLevelHasItsOwnPuzzlesAndParchments)
{
    Puzzle2* wall = static_cast<Puzzle2*>(add(*scenery, ElementType::wallPuzzle, 0, farFromHer));
    Puzzle2* otherWall = static_cast<Puzzle2*>(add(*other, ElementType::wallPuzzle, 0, farFromHer));
    EXPECT_TRUE(wall->getIsRegistered());
    EXPECT_TRUE(otherWall->getIsRegistered()) << "the first level's wall took the second level's slot";
    Element* mark = add(*scenery, ElementType::staircasePuzzle, 0, farFromHer);
    Element* otherMark = add(*other, ElementType::staircasePuzzle, 0, farFromHer);
    Boss* parchment = static_cast<Boss*>(add(*scenery, ElementType::boss, Boss::PARCHMENT, farFromHer));

    EXPECT_EQ(scenery->getLevelState().wall.pieces[0], wall);
    EXPECT_EQ(other->getLevelState().wall.pieces[0], otherWall);
    EXPECT_EQ(scenery->getLevelState().staircase.pieces[0], mark);
    EXPECT_EQ(other->getLevelState().staircase.pieces[0], otherMark);
    EXPECT_EQ(scenery->getLevelState().parchments, std::vector<Boss*>{parchment});
    EXPECT_TRUE(other->getLevelState().parchments.empty());
    {
        const LevelState::Use use(other->getLevelState());
        EXPECT_EQ(Puzzle1::getRegisteredPiece(0), otherMark);
        EXPECT_EQ(Puzzle2::getRegisteredPiece(0), otherWall);
        EXPECT_TRUE(Boss::getParchments().empty());
    }
    {
        const LevelState::Use use(scenery->getLevelState());
        EXPECT_EQ(Puzzle1::getRegisteredPiece(0), mark);
        EXPECT_EQ(Boss::getParchments(), std::vector<Boss*>{parchment});
    }
    // Deleting the other level's pieces leaves this level's registered.
    other.reset();
    EXPECT_EQ(scenery->getLevelState().wall.pieces[0], wall);
    EXPECT_EQ(scenery->getLevelState().staircase.pieces[0], mark);
}
