// Levels whose only star is a set piece's (tests/data/*_only.level): the compiler takes them, the star counter
// shows that star from the level's start, it is not counted twice once it appears, and the level is won only when
// the puzzle is solved or Droskan beaten and the star taken. A level where nothing can give a star stays refused.
#include "support/FoeTestSupport.hpp"

#include "actors/Boss.hpp"
#include "actors/EndOfLevel.hpp"
#include "actors/Player.hpp"
#include "actors/Puzzle1.hpp"
#include "app/LevelFigures.hpp"
#include "Utils.hpp"
#include "world/LevelPieces.hpp"
#include "world/LevelSource.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"

#include <fstream>
#include <sstream>
#include <string>

using namespace foetest;
using namespace playertest;

namespace
{
    const int floorTop = 400;

    std::string readFixture(const std::string& parName)
    {
        std::ifstream file(std::string(KELVA_TEST_DATA_DIR) + "/" + parName);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    class SetPieceLevelTest : public FoeTest
    {
    protected:
        // The fixture compiled as the level compiler does, laid on a floor; false (and the error) when refused.
        bool load(const std::string& parName, std::string& outError)
        {
            LevelContent content;
            if (!LevelSource::parse(readFixture(parName), parName, SourcePieces::fromRegistry(), content, outError))
                return false;
            const Int2 origin = scenery->getOriginPosition(); // the level's places are from it
            addFloor(*scenery, origin.x() - 1024, origin.x() + 2048, origin.y() + floorTop);
            LevelSource::addToScenery(content.entries, *scenery);
            scenery->getSceneryBasic().initNewElements();
            heroine = scenery->getPlayer();
            return heroine != NULL;
        }

        Element* findOne(unsigned int parType, unsigned int parSubType) const
        {
            for (Element* element : scenery->getSceneryBasic().getElements())
                if (element != NULL && element->getIdType() == parType && element->getIdSubType() == parSubType &&
                    !element->getMustBeDeleted())
                    return element;
            return NULL;
        }

        // As the hair does: out of the scenery, moved to a place in the level, and back.
        void moveTo(Element* parElement, const Int2& parPlace)
        {
            ASSERT_NE(parElement, nullptr);
            ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(parElement, false));
            parElement->setPosition(scenery->getOriginPosition() + parPlace);
            scenery->addExistingElement(parElement, true);
        }

        Player* heroine = NULL;
    };

}

TEST_F(SetPieceLevelTest, AStaircaseOnlyLevelShowsItsStarFromTheStartAndIsWonOnlyThroughIt)
{
    std::string error;
    ASSERT_TRUE(load("staircase_only.level", error)) << error;
    EXPECT_TRUE(LevelPieces::of(*scenery).isComplete()) << "the editor takes it too";
    ASSERT_NE(Puzzle1::getRegisteredPiece(1), nullptr);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "the staircase's star, still to earn";
    frames(*scenery, 120);
    EXPECT_EQ(findOne(typeStar, 0), nullptr);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
    EXPECT_FALSE(heroine->getHasWon());

    moveTo(Puzzle1::getRegisteredPiece(1), Int2(710, -100)); // the red piece into its step: solved
    frame(*scenery);
    ASSERT_TRUE(Puzzle1::isResolved());
    Element* star = findOne(typeStar, 0);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "the star that appeared is the one counted, not a second";
    frames(*scenery, 30);
    EXPECT_FALSE(heroine->getHasWon()) << "solved, but its star not taken";

    // Broken again before she takes it: the star goes back and is still to earn.
    moveTo(Puzzle1::getRegisteredPiece(1), Int2(900, -100));
    frame(*scenery);
    EXPECT_EQ(findOne(typeStar, 0), nullptr);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);

    moveTo(Puzzle1::getRegisteredPiece(1), Int2(710, -100));
    frame(*scenery);
    star = findOne(typeStar, 0);
    ASSERT_NE(star, nullptr);
    star->setPosition(heroine->getPosition());
    frames(*scenery, 2);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0);
    EXPECT_TRUE(heroine->getHasWon());
}

TEST_F(SetPieceLevelTest, TheStaircaseGivesNoSecondStarOnceItsStarIsTaken)
{
    std::string error;
    ASSERT_TRUE(load("staircase_only.level", error)) << error;
    add(typeStar, 0, Int2(-900, 300)); // a placed star too, so that taking the staircase's does not end the level
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 2);
    moveTo(Puzzle1::getRegisteredPiece(1), Int2(710, -100));
    frame(*scenery);
    ASSERT_NE(Puzzle1::getStarMade(), nullptr);
    Puzzle1::getStarMade()->setPosition(heroine->getPosition());
    frames(*scenery, 2);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "only the placed star left";
    moveTo(Puzzle1::getRegisteredPiece(1), Int2(900, -100));
    frame(*scenery);
    moveTo(Puzzle1::getRegisteredPiece(1), Int2(710, -100));
    frame(*scenery);
    EXPECT_EQ(Puzzle1::getStarMade(), nullptr) << "solved again, it gives nothing more";
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
    EXPECT_FALSE(heroine->getHasWon());
}

TEST_F(SetPieceLevelTest, ABossOnlyLevelShowsHisStarFromTheStartAndIsWonOnlyOnceHeIsBeaten)
{
    std::string error;
    ASSERT_TRUE(load("boss_only.level", error)) << error;
    EXPECT_TRUE(LevelPieces::of(*scenery).isComplete());
    heroine->modifyLife(100); // his sparks may reach her while she waits
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "Droskan's star, still to earn";
    frames(*scenery, 60);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
    EXPECT_FALSE(heroine->getHasWon());

    ASSERT_EQ(Boss::getParchments().size(), 1u);
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(Boss::getParchments()[0], true));
    Boss* boss = static_cast<Boss*>(findOne(typeNumber(ElementType::boss), Boss::BOSS));
    ASSERT_NE(boss, nullptr);
    boss->setPosition(heroine->getPosition() + Int2(32, 0));
    frame(*scenery);
    ASSERT_TRUE(boss->getIsDying());
    const long diedAt = Utils::getTime();
    while (Utils::getTime() <= diedAt + Boss::DELAY_BEFORE_STAR)
    {
        ASSERT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "beaten, his star not yet given";
        ASSERT_FALSE(heroine->getHasWon());
        frame(*scenery);
    }
    frame(*scenery);
    Element* star = findOne(typeStar, 0);
    if (star != NULL)
    {
        EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1) << "his star lies there, counted once";
        star->setPosition(heroine->getPosition());
    }
    frames(*scenery, 2);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0);
    EXPECT_TRUE(heroine->getHasWon());
}

TEST_F(SetPieceLevelTest, ALevelWhereNothingGivesAStarIsRefused)
{
    const struct
    {
        const char* fixture;
        const char* what;
    } cases[] = {
        {"incomplete_puzzle.level", "a staircase without its last mark"},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(load(c.fixture, error)) << c.what;
        EXPECT_NE(error.find("the level has no star"), std::string::npos) << c.what << ": " << error;
    }
    LevelContent content;
    std::string error;
    EXPECT_FALSE(LevelSource::parse("heroine 0 0\nparchment 100 100\n", "t.level", SourcePieces::fromRegistry(),
                                    content, error))
        << "a parchment without Droskan gives no star";
    EXPECT_NE(error.find("the level has no star"), std::string::npos) << error;
}

TEST_F(SetPieceLevelTest, ReadingALevelForItsFiguresLeavesTheLevelBeingPlayedAsItIs)
{
    std::string error;
    LevelContent content;
    ASSERT_TRUE(LevelSource::parse(readFixture("staircase_only.level"), "staircase_only.level",
                                   SourcePieces::fromRegistry(), content, error))
        << error;
    const std::string levelBytes = LevelSource::compileToBytes(content);
    ASSERT_TRUE(load("staircase_only.level", error)) << error;
    Element* const red = Puzzle1::getRegisteredPiece(1);
    ASSERT_NE(red, nullptr);

    // As "--replay --stats" does once the level is open: the reader makes an element of every kind to size them.
    LevelFigures figures;
    ASSERT_TRUE(figures.setLevel(levelBytes, error)) << error;
    EXPECT_EQ(Puzzle1::getRegisteredPiece(1), red) << "the played level's red piece is still the one registered";
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);

    moveTo(Puzzle1::getRegisteredPiece(1), Int2(710, -100));
    frame(*scenery);
    EXPECT_TRUE(Puzzle1::isResolved()) << "the staircase still answers to its own pieces";
    EXPECT_NE(findOne(typeStar, 0), nullptr);
}
