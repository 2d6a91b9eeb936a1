// Ground enemies in a headless scenery with the heroine: the weapon's one point per contact, the turn and the walk
// within 500 pixels, a held object in the way, the weapon worn down by the hair and the death frames, the fall at
// 1000 pixels per second and an enemy that falls out of the world.
#include "support/FoeTestSupport.hpp"

#include "actors/ActiveCircle.hpp"
#include "actors/Enemy.hpp"
#include "actors/EnemyWeapon.hpp"
#include "actors/Player.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/ElementType.hpp"

#include <vector>

using namespace foetest;
using namespace playertest;

namespace
{
    const int floorTop = 500;
    const int enemyHeight = 256; // the shipped picture's height, written so by the fixture
    // An enemy placed this high stands 5 pixels above the floor once a frame of gravity has been turned back.
    const int standingTop = floorTop - enemyHeight - 5;

    class EnemyTest : public FoeTest
    {
    protected:
        void SetUp() override
        {
            FoeTest::SetUp();
            addFloor(*scenery, -1024, 2048, floorTop);
            addHeroine(*scenery, Int2(480, floorTop - 61));
            frames(*scenery, 30); // she settles on the floor
            ASSERT_TRUE(heroine().getIsOnGround());
            ASSERT_EQ(getPictureSize("enemy1.png").height(), enemyHeight);
        }

        Enemy* addEnemy(int parX, int parTopY)
        {
            return static_cast<Enemy*>(add(typeEnemy, 0, Int2(parX, parTopY)));
        }

        // The weapon's grip on screen, where the enemy holds it.
        static Int2 grip(const Enemy& parEnemy)
        {
            return parEnemy.getPosition() + Int2(parEnemy.getIsToTheLeft() ? 20 : 0, 0) +
                   parEnemy.getWeapon().getRelativePosition();
        }
    };
}

TEST_F(EnemyTest, StandingInTheWeaponCostsOnePointAndEachNewContactAnother)
{
    const int heroineX = heroine().getPosition().x();
    // She is to its left, so it holds the weapon 10 pixels right of its middle: inside her body.
    Enemy* enemy = addEnemy(heroineX + 30, standingTop);
    enemy->setParameter(1, 0); // it stays where it is
    frames(*scenery, 100);
    ASSERT_TRUE(heroine().getBoundingBox().isThereIntersectionSlow(grip(*enemy)) ||
                heroine().getBoundingBox().isThereIntersection(enemy->getWeapon().getBoundingBox()));
    EXPECT_EQ(heroineLife(), 2) << "a second in the spinning weapon is one contact";

    const Int2 place = enemy->getPosition();
    enemy->setPosition(place + Int2(600, 0));
    frames(*scenery, 100);
    EXPECT_EQ(heroineLife(), 2) << "out of reach";
    enemy->setPosition(place);
    frames(*scenery, 100);
    EXPECT_EQ(heroineLife(), 1) << "in again: a new contact";
}

TEST_F(EnemyTest, ItWalksTowardTheHeroineOnlyWhenSheIsCloserThanFiveHundredPixels)
{
    struct Case
    {
        int heroineToTheRight; // pixels from the enemy to her
        int expectedWay;       // +1 right, -1 left, 0 standing
    };
    const Case cases[] = {{499, 1}, {500, 0}, {-499, -1}, {-500, 0}, {350, 1}, {-350, -1}, {2000, 0}};
    const int heroineX = heroine().getPosition().x();
    for (const Case& c : cases)
    {
        Enemy* enemy = addEnemy(heroineX - c.heroineToTheRight, standingTop);
        const float before = enemy->getAccuratePosition().x();
        frames(*scenery, 10);
        const float moved = enemy->getAccuratePosition().x() - before;
        const Sprite& sprite = *enemy->getSprite();
        if (c.expectedWay == 0)
        {
            EXPECT_EQ(moved, 0.f) << c.heroineToTheRight;
            EXPECT_EQ(sprite.getAnimationCurrentImage(), 0u) << c.heroineToTheRight;
            EXPECT_FALSE(sprite.getAnimationRun()) << c.heroineToTheRight;
        }
        else
        {
            // 200 × 0.0000003 pixels per microsecond: 6 pixels in ten frames of 10 ms.
            EXPECT_NEAR(moved, 6.f * static_cast<float>(c.expectedWay), 0.01f) << c.heroineToTheRight;
            EXPECT_GE(sprite.getAnimationCurrentImage(), 4u) << c.heroineToTheRight;
            EXPECT_TRUE(sprite.getAnimationRun()) << c.heroineToTheRight;
        }
        // The pictures face left: mirrored exactly when she is to its right.
        EXPECT_EQ(sprite.getMirrorX(), c.heroineToTheRight > 0) << c.heroineToTheRight;
        EXPECT_FALSE(sprite.getMirrorY());
        ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(enemy, true));
    }
    EXPECT_EQ(heroineLife(), 3);
}

TEST_F(EnemyTest, TheWalkingSpeedIsItsSecondParameter)
{
    const int heroineX = heroine().getPosition().x();
    const int speeds[] = {0, 100, 400};
    for (int speed : speeds)
    {
        Enemy* enemy = addEnemy(heroineX - 300, standingTop);
        enemy->setParameter(1, speed);
        const float before = enemy->getAccuratePosition().x();
        frames(*scenery, 50);
        EXPECT_NEAR(enemy->getAccuratePosition().x() - before, 0.0000003f * speed * 500000.f, 0.05f) << speed;
        ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(enemy, true));
    }
}

TEST_F(EnemyTest, AnObjectHeldInItsWayStopsItWithoutPushingItBack)
{
    const int heroineX = heroine().getPosition().x();
    Enemy* enemy = addEnemy(heroineX - 300, standingTop);
    const int enemyRight = enemy->getPosition().x() + 64;
    // A brick the hair can take, 40 pixels ahead of the enemy, at the height of its middle.
    Element* brick = scenery->createAndAddElement(typeNumber(ElementType::decor), 1, true,
                                                  Int2(enemyRight + 40 + 32, standingTop + 128), 0.f);
    moveMouse(brick->getPosition());
    pressMouseButton(0, true);
    frame(*scenery);
    ASSERT_EQ(heroine().getObjectHolded(), brick);
    const int brickLeft = brick->getMinPosition().x();

    int farthest = enemy->getPosition().x();
    for (int i = 0; i < 300; i++)
    {
        frame(*scenery);
        EXPECT_GE(enemy->getPosition().x(), farthest) << "never pushed back, frame " << i;
        farthest = std::max(farthest, enemy->getPosition().x());
    }
    ASSERT_EQ(heroine().getObjectHolded(), brick) << "still held";
    EXPECT_LE(enemy->getMaxPosition().x(), brickLeft) << "stopped at the brick";
    EXPECT_GE(enemy->getMaxPosition().x(), brickLeft - 2) << "and only there";
    EXPECT_TRUE(heroine().getBoundingBox().isThereIntersection(enemy->getBoundingBox()) == false);
}

TEST_F(EnemyTest, TheWeaponBreaksAfterOneSecondOfHairContactAddedUp)
{
    struct Case
    {
        std::vector<int> contacts; // frames of 10 ms with the button held, separated by 20 frames without
        bool isBroken;
    };
    const Case cases[] = {{{99}, false}, {{100}, true}, {{50, 49}, false}, {{50, 50}, true}, {{30, 30, 40}, true}};
    const int heroineX = heroine().getPosition().x();
    for (const Case& c : cases)
    {
        Enemy* enemy = addEnemy(heroineX + 300, standingTop);
        enemy->setParameter(1, 0);
        frame(*scenery);
        moveMouse(grip(*enemy));
        for (int contact : c.contacts)
        {
            pressMouseButton(0, true);
            frames(*scenery, contact);
            pressMouseButton(0, false);
            frames(*scenery, 20);
        }
        EXPECT_EQ(enemy->getWeapon().getIsDead(), c.isBroken) << c.contacts.size() << " contacts";
        EXPECT_EQ(enemy->getIsDead(), c.isBroken);
        ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(enemy, true));
    }
    EXPECT_EQ(heroineLife(), 3) << "the hair is not the heroine";
}

TEST_F(EnemyTest, ABrokenWeaponLeavesTheEnemyToPlayItsThreeDeathFramesOnceAndLieStill)
{
    Enemy* enemy = addEnemy(heroine().getPosition().x() + 300, standingTop);
    frame(*scenery);
    moveMouse(grip(*enemy));
    pressMouseButton(0, true);
    while (!enemy->getWeapon().getIsDead())
        frame(*scenery);
    const Int2 place = enemy->getPosition();
    std::vector<unsigned int> shown(1, enemy->getSprite()->getAnimationCurrentImage());
    for (int i = 0; i < 200; i++) // the hair stays on it: nothing more happens
    {
        frame(*scenery);
        const unsigned int image = enemy->getSprite()->getAnimationCurrentImage();
        if (shown.empty() || shown.back() != image)
            shown.push_back(image);
    }
    EXPECT_EQ(shown, (std::vector<unsigned int>{1, 2, 3}));
    EXPECT_FALSE(enemy->getSprite()->getAnimationRun());
    EXPECT_EQ(enemy->getPosition(), place) << "a body does not walk";
    EXPECT_EQ(enemy->getWeapon().getRelativePosition().y(), EnemyWeapon::FALL_TO_Y) << "the weapon fell";
    EXPECT_EQ(enemy->getWeapon().getRotationAngle(), -90.f) << "and lies flat";
}

TEST_F(EnemyTest, AnEnemyInTheAirFallsAtAThousandPixelsPerSecondUntilItLands)
{
    const long long periods[] = {10000, 20000, 5000};
    const int heroineX = heroine().getPosition().x();
    for (long long period : periods)
    {
        Utils::setManualFramePeriod(period);
        Enemy* enemy = addEnemy(heroineX + 800, floorTop - enemyHeight - 400);
        const int start = enemy->getPosition().y();
        frames(*scenery, 10);
        EXPECT_EQ(enemy->getPosition().y() - start, static_cast<int>(10 * period / 1000)) << period;
        frames(*scenery, 200);
        const int bottom = enemy->getPosition().y() + enemyHeight;
        EXPECT_LT(bottom, floorTop) << "on the floor, not in it";
        EXPECT_GE(bottom, floorTop - static_cast<int>(period / 1000)) << "landed, within one frame's fall";
        const int landed = enemy->getPosition().y();
        frames(*scenery, 50);
        EXPECT_EQ(enemy->getPosition().y(), landed) << "it stays";
        ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(enemy, true));
    }
}

TEST_F(EnemyTest, AnEnemyThatFallsOutOfTheWorldLeavesTheScenery)
{
    // Far beyond the floor's end, with nothing under it.
    Enemy* enemy = addEnemy(heroine().getPosition().x() + 3000, floorTop - 300);
    const int deathLine = scenery->getOriginPosition().y() + Enemy::FALL_OUT_DEPTH;
    while (listed(*scenery, typeEnemy, 0).size() == 1u)
    {
        ASSERT_LE(enemy->getPosition().y() + enemyHeight / 2, deathLine) << "still there only above the line";
        frame(*scenery);
    }
    EXPECT_TRUE(listed(*scenery, typeEnemy, 0).empty());
    EXPECT_EQ(heroineLife(), 3);
}

TEST_F(EnemyTest, WithoutAHeroineItFallsAndStandsStill)
{
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(&heroine(), true));
    Enemy* enemy = addEnemy(300, floorTop - enemyHeight - 100);
    const float x = enemy->getAccuratePosition().x();
    frames(*scenery, 50);
    EXPECT_EQ(enemy->getAccuratePosition().x(), x);
    EXPECT_LT(enemy->getPosition().y() + enemyHeight, floorTop);
    EXPECT_GE(enemy->getPosition().y() + enemyHeight, floorTop - 10);
    EXPECT_EQ(enemy->getSprite()->getAnimationCurrentImage(), 0u);
}
