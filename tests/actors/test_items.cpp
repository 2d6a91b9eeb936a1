// Potions, stars and impacts with the heroine in a headless scenery: drinking by touch or from the hair, the star
// count and the win, and every kind of impact placed, fading and deleted.
#include "support/PlayerFixture.hpp"

#include "actors/Bonus.hpp"
#include "actors/EndOfLevel.hpp"
#include "actors/Impact.hpp"
#include "actors/Player.hpp"
#include "Boxes.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/SceneryBasic.hpp"
#include "world/SceneryTable.hpp"

#include <memory>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
    const unsigned int typeBonus = typeNumber(ElementType::potion);
    const unsigned int typeImpact = typeNumber(ElementType::impact);
    const unsigned int typeStar = typeNumber(ElementType::star);
    // These subtypes go to add as parSubType. The value 2 is already outside the range that Bonus
    // accepts, as the last test checks.
    const unsigned int manaPotion = 0, lifePotion = 1;
    const int floorTop = 400;
    // She stands on the floor with her body's left side at x = 480 (her body is 64 x 121).
    const Int2 heroineStanding(480, floorTop - 61);
    // Her body covers x from 480 to 544, so 512 is its middle, and y = 340 is close to half her
    // height above the floor. An item placed or carried here overlaps her in the next frame.
    const Int2 onHerBody(512, floorTop - 60);
    // At x = 800 this point is 256 pixels right of her body, so an item stays out of reach until a
    // test moves it.
    const Int2 farFromHer(800, floorTop - 100);

    // The levels here are a floor with the heroine already at rest on it, so the first frame a
    // test runs shows the effect of the item it adds and not of her landing.
    class ItemsTest : public PlayerTest
    {
    protected:
        void SetUp() override
        {
            // The base fixture runs first, because the lines below already dereference scenery.
            PlayerTest::SetUp();
            addFloor(*scenery, 0, 1024, floorTop);
            heroine = addHeroine(*scenery, heroineStanding);
            frames(*scenery, 30); // she settles on the floor
            // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely
            // on a heroine who stands on the floor.
            ASSERT_TRUE(heroine->getIsOnGround());
        }

        Element* add(unsigned int parType, unsigned int parSubType, const Int2& parPosition)
        {
            return scenery->createAndAddElement(parType, parSubType, true, parPosition, 0.f);
        }

        // The elements of the dynamic list of one type and subtype (impacts, stars), in list order.
        std::vector<Element*> listed(unsigned int parType, unsigned int parSubType) const
        {
            std::vector<Element*> found;
            // The list can hold null entries, so the null check has to come before the type is
            // read.
            for (Element* element : scenery->getSceneryBasic().getElements())
                if (element != NULL && element->getIdType() == parType && element->getIdSubType() == parSubType)
                    found.push_back(element);
            return found;
        }

        // A potion still standing in the spatial table at parPosition, or null.
        Element* potionAt(const Int2& parPosition) const
        {
            Element* element =
                scenery->getSceneryTable().getElementCollidingPoint(parPosition, scenery->getOriginPosition(), false);
            // An element of another type at the point gives null too, so null means that the
            // lookup found no potion there, not that the place is empty.
            return element != NULL && element->getIdType() == typeBonus ? element : NULL;
        }

        // Takes the element under parFrom with the hair and carries it so that its point parFrom reaches parTo.
        void carry(const Int2& parFrom, const Int2& parTo)
        {
            // Taking and moving need separate frames: the first frame sees the press while the
            // cursor is still on the element, the second sees the cursor at its new place and
            // moves the element by the same offset. The button is still down on return, so an
            // empty hand afterwards does not come from a release.
            moveMouse(parFrom);
            pressMouseButton(0, true);
            frame(*scenery);
            moveMouse(parTo);
            frame(*scenery);
        }

        // Borrowed from the scenery. A test that removes her must set it back to null.
        Player* heroine = NULL;
    };
}

TEST_F(ItemsTest, AManaPotionTouchedGivesEightyManaAndLeavesAnEmptyFlaskWhereItStood)
{
    add(typeBonus, manaPotion, onHerBody);
    EXPECT_EQ(heroine->getMana(), 100);
    frame(*scenery);
    EXPECT_EQ(heroine->getMana(), 180);
    EXPECT_EQ(potionAt(onHerBody), nullptr) << "drunk and deleted";
    // The empty flask is the impact of subtype 0, and it exists by the end of the frame in which
    // she drinks.
    const std::vector<Element*> flasks = listed(typeImpact, 0);
    // Stops the test before flasks[0] would be read from an empty vector.
    ASSERT_EQ(flasks.size(), 1u);
    EXPECT_EQ(flasks[0]->getPosition(), onHerBody);
}

TEST_F(ItemsTest, APotionThatDoesNotTouchHerStays)
{
    add(typeBonus, manaPotion, farFromHer);
    add(typeBonus, lifePotion, farFromHer + Int2(100, 0));
    frames(*scenery, 10);
    EXPECT_EQ(heroine->getMana(), 100);
    EXPECT_EQ(heroine->getLife(), 3);
    EXPECT_NE(potionAt(farFromHer), nullptr);
    EXPECT_TRUE(listed(typeImpact, 0).empty());
}

TEST_F(ItemsTest, ManaPotionsAreLimitedToTheMaximumAndDoNothingWhileManaIsUnlimited)
{
    struct Case
    {
        bool isUnlimited;
        int manaBefore;
        int manaAfter;
    };
    // A potion adds 80 and the sum is cut at 255: 175 + 80 lands exactly on the limit, while 200 +
    // 80 = 280 is cut. With unlimited mana the value stays at 255.
    const Case cases[] = {{false, 0, 80}, {false, 175, 255}, {false, 200, 255}, {true, 255, 255}};
    for (const Case& c : cases)
    {
        // Sets both the mode and the amount, so a case does not depend on what the previous one
        // left.
        heroine->fixMana(c.isUnlimited, c.manaBefore);
        add(typeBonus, manaPotion, onHerBody);
        frame(*scenery);
        EXPECT_EQ(heroine->getMana(), c.manaAfter) << "from " << c.manaBefore;
        EXPECT_EQ(potionAt(onHerBody), nullptr) << "drunk even when it gives nothing";
    }
}

TEST_F(ItemsTest, ALifePotionAlwaysAddsAHeartEvenAboveThree)
{
    // She starts with three hearts, so the first potion already goes above that number.
    for (int expectedLife = 4; expectedLife <= 6; expectedLife++)
    {
        add(typeBonus, lifePotion, onHerBody);
        frame(*scenery);
        EXPECT_EQ(heroine->getLife(), expectedLife);
        EXPECT_EQ(heroine->getMana(), 100) << "a life potion gives no mana";
    }
    // The three potions take three frames of 10 ms, far less than the 1000 ms a flask lives, so
    // the first flask is still listed.
    EXPECT_EQ(listed(typeImpact, 0).size(), 3u);
}

TEST_F(ItemsTest, WithoutAHeroinePotionsAndStarsDoNothing)
{
    // She goes first, so the potion and the star are added where she stood with nobody there to
    // take them.
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(heroine, true));
    heroine = NULL;
    add(typeBonus, manaPotion, onHerBody);
    add(typeStar, 0, onHerBody);
    frames(*scenery, 5);
    EXPECT_NE(potionAt(onHerBody), nullptr);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
}

TEST_F(ItemsTest, APotionCarriedToHerByTheHairIsDrunkAndLeavesHerHand)
{
    add(typeBonus, lifePotion, farFromHer);
    carry(farFromHer, onHerBody);
    EXPECT_EQ(heroine->getLife(), 4);
    // The button is still pressed here, so her hand is empty because the potion was drunk.
    EXPECT_EQ(heroine->getObjectHolded(), nullptr) << "the drunk potion vanished from her hand";
    EXPECT_EQ(potionAt(farFromHer), nullptr);
    const std::vector<Element*> flasks = listed(typeImpact, 0);
    ASSERT_EQ(flasks.size(), 1u);
    EXPECT_EQ(flasks[0]->getPosition(), onHerBody) << "left where she drank it";
}

TEST_F(ItemsTest, TheStarCountFollowsTheStarsAndOnlyTheLastOneMakesHerWin)
{
    std::vector<Element*> stars;
    for (int i = 0; i < 3; i++)
        stars.push_back(add(typeStar, 0, farFromHer + Int2(0, -100 * i)));
    frame(*scenery);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 3);
    for (int taken = 1; taken <= 3; taken++)
    {
        // A star's pointer is used for the last time here, since the next frame takes the star out
        // of the list.
        stars[taken - 1]->setPosition(onHerBody);
        frame(*scenery);
        EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 3 - taken);
        // The count goes 2, 1, 0, and the win comes in the same frame as the 0.
        EXPECT_EQ(heroine->getHasWon(), taken == 3) << "after " << taken << " stars";
        EXPECT_EQ(listed(typeStar, 0).size(), static_cast<std::size_t>(3 - taken));
        // A fading star lives 600 ms and the loop lasts three 10 ms frames, so the earlier ones
        // are still there to be counted.
        EXPECT_EQ(listed(typeImpact, 4).size(), static_cast<std::size_t>(taken)) << "a fading star per star taken";
    }
}

TEST_F(ItemsTest, InALevelWithoutStarsNothingMakesHerWin)
{
    // The count is 0 from the start, the same value it has after the last star is taken. The win
    // must therefore come from taking a star and not from the count alone.
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0);
    add(typeBonus, manaPotion, onHerBody);
    frames(*scenery, 20);
    EXPECT_FALSE(heroine->getHasWon());
}

TEST_F(ItemsTest, AStarLeavingUntakenLeavesTheCountAndAStarMadeLaterDoesNotUndoTheWin)
{
    Element* first = add(typeStar, 0, farFromHer);
    add(typeStar, 0, farFromHer + Int2(0, -100));
    frame(*scenery);
    ASSERT_EQ(EndOfLevel::getNbEndOfLevels(), 2);
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(first, true)); // as a puzzle takes one back
    // The count drops with the removal itself, with no frame in between.
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);

    // The first star has left the list, so index 0 is the second one, now the last star of the
    // level.
    listed(typeStar, 0)[0]->setPosition(onHerBody);
    frame(*scenery);
    EXPECT_TRUE(heroine->getHasWon());
    add(typeStar, 0, farFromHer);
    frame(*scenery);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
    EXPECT_TRUE(heroine->getHasWon());
}

TEST_F(ItemsTest, AStarCarriedToHerIsTakenAndVanishesFromHerHand)
{
    add(typeStar, 0, farFromHer);
    // A second star keeps the count above 0, so taking the first does not win the level.
    add(typeStar, 0, farFromHer + Int2(0, -200));
    frame(*scenery);
    carry(farFromHer, onHerBody);
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 1);
    EXPECT_EQ(heroine->getObjectHolded(), nullptr);
    EXPECT_EQ(listed(typeStar, 0).size(), 1u);
    EXPECT_FALSE(heroine->getHasWon());
}

TEST_F(ItemsTest, EveryImpactIsPlacedByItsHotSpotFadesOutAndIsDeletedAtTheEndOfItsLife)
{
    // The values index expectedCorner below, so both must keep the same order.
    enum Spot
    {
        centre,
        topLeft,
        bottomLeft,
        bottomMiddle
    };
    struct Case
    {
        unsigned int subType;
        int duration; // milliseconds
        Spot spot;
        unsigned int framePeriod; // milliseconds
        std::size_t nbFrames;
    };
    const Case cases[] = {{0, 1000, centre, 500, 1},  {1, 1000, centre, 500, 2},   {2, 1000, topLeft, 500, 1},
                          {3, 1000, bottomLeft, 500, 1}, {4, 600, centre, 200, 3}, {5, 1000, bottomMiddle, 500, 1},
                          {6, 1000, topLeft, 200, 2},  {7, 1000, centre, 500, 1},   {8, 1400, centre, 200, 7},
                          {9, 1000, topLeft, 500, 2}};
    // A subtype added to Impact fails here until the table has a case for it.
    ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), Impact::getNbSubTypes());
    const Int2 place(300, 200);
    // With 10 ms frames, a duration in milliseconds divided by 10 is a number of frames.
    Utils::setManualFramePeriod(10000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("subtype " + std::to_string(c.subType));
        EXPECT_EQ(getDurationImpact(c.subType), c.duration);
        EXPECT_EQ(getIsHotSpotCenter(c.subType), c.spot == centre);
        EXPECT_EQ(getAnimationFrameDuration(c.subType), c.framePeriod);
        EXPECT_EQ(getImagesImpact(c.subType).size(), c.nbFrames);
        EXPECT_STREQ(Impact::getImageFileNameForEditor(c.subType), "whiteTexture.png");

        Impact* impact = static_cast<Impact*>(add(typeImpact, c.subType, place));
        const Int2 size = impact->getSpriteSize();
        // The corner of the box for each hot spot, in the order of Spot. Since y grows downwards,
        // a hot spot at the bottom puts the corner a full sprite height above the place.
        const Int2 expectedCorner[] = {place - Int2(size.x() / 2, size.y() / 2), place,
                                       place - Int2(0, size.y()), place - Int2(size.x() / 2, size.y())};
        EXPECT_EQ(impact->getBoundingBox().getMin(), expectedCorner[c.spot]);
        EXPECT_EQ(impact->getAlpha(), 255) << "opaque when made";

        // For 600 ms this gives 30 frames, and the second run below adds the other 30, so the
        // clock stops exactly on the end of the life.
        const int halfLifeFrames = c.duration / 2 / 10;
        frames(*scenery, halfLifeFrames);
        // Half of 255 is 127.5, so the tolerance accepts rounding either way.
        EXPECT_NEAR(impact->getAlpha(), 128, 1) << "half transparent at half its life";
        ASSERT_EQ(listed(typeImpact, c.subType).size(), 1u);

        frames(*scenery, c.duration / 10 - halfLifeFrames);
        // The impact is read for the last time here, while it is still in the list. The next frame
        // removes it, and after that only the list may be asked.
        EXPECT_EQ(impact->getAlpha(), 0) << "transparent at the end of its life";
        ASSERT_EQ(listed(typeImpact, c.subType).size(), 1u) << "still there for the frame that ends its life";
        frame(*scenery);
        EXPECT_TRUE(listed(typeImpact, c.subType).empty()) << "deleted one frame later";
    }
}

TEST_F(ItemsTest, AnImpactStartsOnItsFirstFrameAndLoopsAtItsFramePeriod)
{
    Impact* star = static_cast<Impact*>(add(typeImpact, 4, Int2(300, 200)));
    EXPECT_EQ(star->getSprite()->getAnimationCurrentImage(), 0u);
    frame(*scenery);
    // The sprite's frame timer starts at 0, so its first draw moves on at once; then one frame per 200 ms.
    EXPECT_EQ(star->getSprite()->getAnimationCurrentImage(), 1u);
    // Twenty frames make exactly 200 ms, which is not enough: the image changes only once more
    // than the period has passed, in the 21st frame.
    frames(*scenery, 20);
    EXPECT_EQ(star->getSprite()->getAnimationCurrentImage(), 1u) << "200 ms on";
    frame(*scenery);
    EXPECT_EQ(star->getSprite()->getAnimationCurrentImage(), 2u) << "past 200 ms";
}

TEST_F(ItemsTest, WrongSubtypesStopWithTheirReports)
{
    // EXPECT_EXIT runs the statement in a child process and matches the text against its error
    // output, so the exit does not end the test run.
    EXPECT_EXIT(Bonus potion(2), testing::ExitedWithCode(1), "parIdSubType == 1");
    // The bars are escaped because a bare one would mean alternation in the regular expression.
    EXPECT_EXIT(Bonus::getImageFileNameForEditor(2), testing::ExitedWithCode(1),
                "parIdSubType == 0 \\|\\| parIdSubType == 1");
    EXPECT_EXIT(Impact impact(10), testing::ExitedWithCode(1), "false");
    EXPECT_STREQ(Bonus::getImageFileNameForEditor(0), "mana_potion1.png");
    EXPECT_STREQ(Bonus::getImageFileNameForEditor(1), "life_potion1.png");
    EXPECT_STREQ(EndOfLevel::getImageFileNameForEditor(0), "star.png");
}
