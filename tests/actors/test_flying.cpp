// Flying enemies in a headless scenery with the heroine: flight through or off walls, stones that cost one point
// or burst on walls and held objects, stones dropped once they can never come back, death by a fast-swung object
// only, and the arrow that points to an enemy off the window.
#include "support/FoeTestSupport.hpp"

#include "actors/Contact.hpp"
#include "actors/FlightLimits.hpp"
#include "actors/FlyingEnemy.hpp"
#include "actors/Player.hpp"
#include "actors/ProjectileFlyingEnemy.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/ElementType.hpp"

#include <cmath>

using namespace foetest;
using namespace playertest;

namespace
{
    const int floorTop = 500;
    // Subtypes of the impact element, used with typeImpact to tell a stone's burst from a flyer's
    // death.
    const unsigned int stoneBursting = 1, flyerDeath = 9;

    class FlyingTest : public FoeTest
    {
    protected:
        void SetUp() override
        {
            FoeTest::SetUp();
            addFloor(*scenery, -1024, 2048, floorTop);
            addHeroine(*scenery, Int2(480, floorTop - 61));
            // Gives her time to come to rest on the floor, so the tests start from a fixed place;
            // the assertion below confirms it.
            frames(*scenery, 30);
            ASSERT_TRUE(heroine().getIsOnGround());
        }

        FlyingEnemy* addFlyer(const Int2& parPosition)
        {
            return static_cast<FlyingEnemy*>(add(typeFlyingEnemy, 0, parPosition));
        }
    };
}

// Directions count in eighths of a turn, with y growing downward, so up is -1. A diagonal moves a
// full pixel on both axes and is not shortened to unit length.
TEST_F(FlyingTest, EachDirectionStepsOnePixelPerAxisClockwiseFromUp)
{
    const Int2 expected[8] = {Int2(0, -1), Int2(1, -1), Int2(1, 0),  Int2(1, 1),
                              Int2(0, 1),  Int2(-1, 1), Int2(-1, 0), Int2(-1, -1)};
    for (int direction = 0; direction < 8; direction++)
        EXPECT_EQ(FlyingEnemy::getStepOfDirection(direction), expected[direction]) << direction;
}

TEST_F(FlyingTest, ItFliesAtAHundredPixelsPerSecondPerAxisAndTurnsByOneEighthAboutEverySecond)
{
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(&heroine(), true));
    FlyingEnemy* flyer = addFlyer(Int2(300, 100));
    frame(*scenery); // its countdown starts at 0: it turns in its first frame
    // Set after the first frame, because the turn made in that frame would change a heading given
    // earlier.
    flyer->setDirection(3);
    const Float2 start = flyer->getAccuratePosition();
    // 50 frames of 10 ms make half a second, so 50 pixels on each axis; direction 3 is right and
    // down, hence both positive.
    frames(*scenery, 50);
    EXPECT_NEAR(flyer->getAccuratePosition().x() - start.x(), 50.f, 0.01f);
    EXPECT_NEAR(flyer->getAccuratePosition().y() - start.y(), 50.f, 0.01f);
    // The countdown lasts 1000 x 1024 microseconds, or 1.024 s, and only 0.5 s have gone by.
    EXPECT_EQ(flyer->getDirection(), 3) << "no turn before 1000 units of 1024 microseconds";
    // 120 frames since the first turn make 1.2 s, past 1.024 s but short of 2.048 s, so exactly
    // one more turn has happened. It goes one eighth to either side, from 3 to 2 or 4.
    frames(*scenery, 70); // 1.2 s after the first turn
    EXPECT_TRUE(flyer->getDirection() == 2 || flyer->getDirection() == 4) << flyer->getDirection();
}

TEST_F(FlyingTest, WithoutTheCollisionOptionItFliesThroughWallsAndWithItItTurnsAway)
{
    for (bool isCollision : {false, true})
    {
        // Set before the flyer is made, since the test expects the flyer to show the option's
        // value as soon as it is added.
        setOption("is_enemy_collision", isCollision);
        FlyingEnemy* flyer = addFlyer(Int2(100, 100));
        EXPECT_EQ(flyer->getIsTestCollision(), isCollision);
        frame(*scenery);
        flyer->setDirection(2);
        // A wall 40 pixels ahead of it, as high as it.
        const int wallLeft = flyer->getMaxPosition().x() + 40;
        // Blocks at 68, 132, 196 and 260 make a wall without gaps that starts above the flyer's
        // top at 100.
        for (int y = 68; y < 300; y += 64)
            addBlock(*scenery, wallLeft, y);
        // The farthest point is kept over the whole run, because after a bump the flyer moves off
        // and its last position would not show whether it had entered the wall.
        int rightmost = flyer->getMaxPosition().x();
        // 100 frames make 1 s, just under the 1.024 s between turns, so a changed heading can only
        // come from the wall. Unhindered, the flyer covers 100 pixels and ends 60 past the wall's
        // left side, beyond the 40 asked for below.
        for (int i = 0; i < 100; i++)
        {
            frame(*scenery);
            rightmost = std::max(rightmost, flyer->getMaxPosition().x());
        }
        if (isCollision)
        {
            EXPECT_LE(rightmost, wallLeft) << "it never enters the wall";
            EXPECT_NE(flyer->getDirection(), 2) << "a new heading after the bump";
        }
        else
            EXPECT_GT(rightmost, wallLeft + 40) << "straight into and through the wall";
        // Removed before the blocks are looked up by point, because without collision the flyer
        // lies over the wall and could be in the way of the lookup.
        ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(flyer, true));
        for (int y = 68; y < 300; y += 64)
        {
            Element* block = scenery->getElementCollidingPoint(Int2(wallLeft + 32, y + 32), true);
            ASSERT_NE(block, nullptr);
            ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(block, true));
        }
    }
}

TEST_F(FlyingTest, AStoneThatReachesTheHeroineCostsOnePointAndVanishesWithAnImpact)
{
    FlyingEnemy* flyer = addFlyer(heroine().getPosition() + Int2(-300, -150));
    frame(*scenery);
    ASSERT_EQ(flyer->getProjectiles().size(), 1u) << "the first stone leaves in the first frame";
    const Float2 direction = flyer->getProjectiles()[0]->getDirection();
    // The direction has unit length, so the stone's speed does not depend on how far away she was
    // when it was thrown.
    EXPECT_NEAR(std::sqrt(direction.x() * direction.x() + direction.y() * direction.y()), 1.f, 0.001f);
    Float2 last = flyer->getProjectiles()[0]->getAccuratePosition();
    int framesFlown = 0;
    // The limit of 150 frames keeps a stone that is not removed from hanging the test.
    while (!flyer->getProjectiles().empty() && framesFlown < 150)
    {
        // Read before the frame runs, since the stone may be gone after it.
        last = flyer->getProjectiles()[0]->getAccuratePosition();
        frame(*scenery);
        framesFlown++;
    }
    EXPECT_TRUE(flyer->getProjectiles().empty());
    EXPECT_EQ(heroineLife(), 2);
    // About 335 pixels at 500 pixels per second, less her half width.
    EXPECT_GT(framesFlown, 50);
    EXPECT_LT(framesFlown, 70);
    const std::vector<Element*> impacts = listed(*scenery, typeImpact, stoneBursting);
    ASSERT_EQ(impacts.size(), 1u);
    // The last position seen is from before the final step, so one frame's flight of 5 pixels
    // along the direction is added.
    EXPECT_NEAR(impacts[0]->getPosition().x(), last.x() + direction.x() * 5.f, 2.f);
    frames(*scenery, 100); // before the next stone
    EXPECT_EQ(heroineLife(), 2) << "one stone, one point";
}

TEST_F(FlyingTest, AStoneBurstsOnAWallWithAnImpactOnlyInsideTheWindow)
{
    struct Case
    {
        int flyerX;    // the heroine stands near x = 480
        int wallLeft;  // the wall stands between them
        bool isImpact; // the wall is inside the window
    };
    // Both walls lie between flyer and heroine. In the second case the wall at -200 is left of the
    // window, and the 500 pixels to it take about 100 frames at 5 pixels each, within the 120
    // allowed below.
    const Case cases[] = {{200, 300, true}, {-700, -200, false}};
    for (const Case& c : cases)
    {
        FlyingEnemy* flyer = addFlyer(Int2(c.flyerX, floorTop - 128));
        std::vector<Element*> wall;
        // Five blocks from y = 180 down to the floor at 500 cover the flyer's height, so the stone
        // cannot pass over or under.
        for (int y = floorTop - 64 * 5; y < floorTop; y += 64)
            wall.push_back(addBlock(*scenery, c.wallLeft, y));
        frame(*scenery);
        ASSERT_EQ(flyer->getProjectiles().size(), 1u);
        for (int i = 0; i < 120 && !flyer->getProjectiles().empty(); i++)
            frame(*scenery);
        EXPECT_TRUE(flyer->getProjectiles().empty()) << c.flyerX;
        EXPECT_EQ(heroineLife(), 3) << c.flyerX;
        EXPECT_EQ(listed(*scenery, typeImpact, stoneBursting).size(), c.isImpact ? 1u : 0u) << c.flyerX;
        // The flyer goes first, so it throws no more stones while the scene is cleared and the
        // impacts fade.
        ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(flyer, true));
        for (Element* block : wall)
            ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(block, true));
        // The next case counts impacts from zero, so those of this one must be gone.
        frames(*scenery, 120); // the impacts fade out
    }
}

TEST_F(FlyingTest, AStoneBurstsOnTheObjectTheHairCarries)
{
    Element* brick = scenery->createAndAddElement(typeNumber(ElementType::decor), 1, true,
                                                  heroine().getPosition() + Int2(-150, -20), 0.f);
    moveMouse(brick->getPosition());
    pressMouseButton(0, true);
    // The grip takes hold during a frame, so one has to run before the held object is checked.
    frame(*scenery);
    ASSERT_EQ(heroine().getObjectHolded(), brick);
    // The brick is between the two: the flyer is 500 pixels left of her, the brick 150. Raising
    // the flyer by 64 puts its middle level with the brick, and 100 frames let a stone fly 500
    // pixels, more than enough to reach it.
    FlyingEnemy* flyer = addFlyer(Int2(heroine().getPosition().x() - 500, brick->getPosition().y() - 64));
    frames(*scenery, 100);
    EXPECT_TRUE(flyer->getProjectiles().empty());
    EXPECT_EQ(heroineLife(), 3) << "the brick took it";
    EXPECT_EQ(listed(*scenery, typeImpact, stoneBursting).size(), 1u);
}

TEST_F(FlyingTest, AStoneThatCanNeverComeBackToTheLevelIsDroppedSilently)
{
    // Level with her, far beyond the floor's right end: the stone flies left above the floor.
    FlyingEnemy* flyer = addFlyer(Int2(3000, heroine().getPosition().y()));
    // She must still be there for this frame, because the stone is thrown toward her.
    frame(*scenery);
    ASSERT_EQ(flyer->getProjectiles().size(), 1u);
    ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(&heroine(), true));
    // without her it flies on, over the floor and out of the level's left side
    const FlightLimits limits(*scenery);
    const ProjectileFlyingEnemy* stone = flyer->getProjectiles()[0];
    int frameFlown = 0;
    float lastX = stone->getAccuratePosition().x();
    while (!flyer->getProjectiles().empty() && frameFlown < 3000)
    {
        // Taken from the list each time and before the frame, as the stone may be dropped during
        // it.
        lastX = flyer->getProjectiles()[0]->getAccuratePosition().x();
        frame(*scenery);
        frameFlown++;
    }
    EXPECT_TRUE(flyer->getProjectiles().empty()) << "dropped";
    // A stone moves about 5 pixels a frame, so the last position seen lies within two steps of the
    // limit: not dropped early, and not carried on beyond it.
    EXPECT_LT(lastX, static_cast<float>(limits.getMin().x()) + 10.f) << "only once past the level's extent";
    EXPECT_GE(lastX, static_cast<float>(limits.getMin().x()) - 10.f) << "and at once";
    EXPECT_TRUE(listed(*scenery, typeImpact, stoneBursting).empty()) << "silently";
}

TEST_F(FlyingTest, TheFlightLimitsAreTheDecorAndTheHeroineWithAMarginAndKeepWhatComesBack)
{
    const FlightLimits limits(*scenery);
    // The difference of the two origins is how far the world has shifted since the start; adding
    // it to the floor's left end at -1024 gives that end in current coordinates. Only x is used.
    const Int2 floorMin = scenery->getOriginPosition() - Int2(Scenery::originX, Scenery::originY) + Int2(-1024, 0);
    EXPECT_LE(limits.getMin().x(), floorMin.x() - FlightLimits::MARGIN);
    // Each of these four values lies one pixel outside its limit, so left + 1 is exactly on the
    // limit.
    const float left = static_cast<float>(limits.getMin().x()) - 1.f;
    const float right = static_cast<float>(limits.getMax().x()) + 1.f;
    const float top = static_cast<float>(limits.getMin().y()) - 1.f;
    const float bottom = static_cast<float>(limits.getMax().y()) + 1.f;
    const float middleX = (left + right) / 2.f, middleY = (top + bottom) / 2.f;
    struct Case
    {
        Float2 position, direction;
        bool isGone;
    };
    // A stone is gone when it is outside on an axis and its direction does not lead back on that
    // axis. Standing still there counts as gone: left of the limit, (0, 1) never returns. At the
    // right, (-0.6, 0.8) comes back and is kept. The last row shows that a position on the limit
    // is still inside.
    const Case cases[] = {
        {Float2(left, middleY), Float2(-1.f, 0.f), true},    {Float2(left, middleY), Float2(1.f, 0.f), false},
        {Float2(left, middleY), Float2(0.f, 1.f), true},     {Float2(right, middleY), Float2(0.6f, 0.8f), true},
        {Float2(right, middleY), Float2(-0.6f, 0.8f), false}, {Float2(middleX, top), Float2(0.f, -1.f), true},
        {Float2(middleX, bottom), Float2(0.f, -1.f), false}, {Float2(middleX, middleY), Float2(1.f, 0.f), false},
        {Float2(left + 1.f, middleY), Float2(-1.f, 0.f), false}};
    for (const Case& c : cases)
        EXPECT_EQ(limits.isGoneForGood(c.position, c.direction), c.isGone)
            << c.position.x() << "," << c.position.y() << " toward " << c.direction.x() << "," << c.direction.y();
}

TEST_F(FlyingTest, AnObjectHeldStillInItsWayDoesNotKillItButOneSwungFastDoes)
{
    ASSERT_GT(heroine().getMana(), 50);
    Element* brick = scenery->createAndAddElement(typeNumber(ElementType::decor), 1, true,
                                                  heroine().getPosition() + Int2(-200, -150), 0.f);
    moveMouse(brick->getPosition());
    pressMouseButton(0, true);
    frame(*scenery);
    ASSERT_EQ(heroine().getObjectHolded(), brick);
    // The flyer right on the still brick, drifting a pixel per frame at most.
    FlyingEnemy* flyer = addFlyer(brick->getPosition() - Int2(64, 64));
    // At a pixel per frame and axis the flyer drifts at most 20 pixels, so it still overlaps the
    // brick, as the next assertion confirms.
    frames(*scenery, 20);
    ASSERT_TRUE(Contact::isTouching(flyer->getBoundingBox(), brick->getBoundingBox()));
    EXPECT_EQ(listed(*scenery, typeFlyingEnemy, 0).size(), 1u) << "a still object does not kill";
    EXPECT_TRUE(listed(*scenery, typeImpact, flyerDeath).empty());

    // Away, then swung back through it in one frame.
    moveMouse(brick->getPosition() + Int2(0, 200));
    frames(*scenery, 3);
    ASSERT_FALSE(Contact::isTouching(flyer->getBoundingBox(), brick->getBoundingBox()));
    // Noted before the deadly frame, because the flyer cannot be asked once it has left the
    // scenery.
    const Int2 where = flyer->getPosition();
    // The flyer's position is its upper left corner, so 64 pixels on both axes aim the brick at
    // its middle.
    moveMouse(flyer->getPosition() + Int2(64, 64));
    frame(*scenery);
    // Confirms that this swing counted as fast, which is what sets it apart from the still contact
    // above.
    ASSERT_TRUE(heroine().isObjectHoldedPrettyFast());
    EXPECT_TRUE(listed(*scenery, typeFlyingEnemy, 0).empty()) << "a fast object kills";
    const std::vector<Element*> deaths = listed(*scenery, typeImpact, flyerDeath);
    ASSERT_EQ(deaths.size(), 1u);
    // The flyer may still move a pixel in the frame that kills it, hence the tolerance.
    EXPECT_NEAR(deaths[0]->getPosition().x(), where.x(), 2);
    EXPECT_NEAR(deaths[0]->getPosition().y(), where.y(), 2);
}

TEST_F(FlyingTest, TheArrowPointsFromTheWindowCentreTowardAnEnemyOffTheWindow)
{
    struct Case
    {
        Int2 flyer;
        bool isShown;
        float angle;   // degrees
        Int2 arrow;    // c + (cos, sin) × 200, truncated
    };
    const Int2 c = deviceManager->getWindowSize() * 0.5f;
    // Angles grow clockwise from the right, because y grows downward: an enemy below is at 90. For
    // the upper left diagonal, 200 x cos 45° = 141.4 is cut to 141. The flyer at x = -30 counts as
    // off the window although its picture reaches right from there.
    const Case cases[] = {{Int2(1500, c.y()), true, 0.f, c + Int2(200, 0)},
                          {Int2(c.x(), 2000), true, 90.f, c + Int2(0, 200)},
                          {c - Int2(1000, 1000), true, -135.f, c + Int2(-141, -141)},
                          {Int2(-30, c.y()), true, 180.f, c + Int2(-200, 0)},
                          {Int2(100, 100), false, 0.f, Int2(0, 0)}};
    for (const Case& k : cases)
    {
        FlyingEnemy* flyer = addFlyer(k.flyer);
        // The arrow is checked after a draw alone. No frame runs, so the flyer has not drifted and
        // the angles come out exact.
        scenery->draw(NULL);
        EXPECT_EQ(flyer->getIsArrowShown(), k.isShown) << k.flyer.x() << "," << k.flyer.y();
        if (k.isShown)
        {
            const float angle = flyer->getArrow().getRotationAngle();
            // 180 and -180 are the same direction, and either may come out for an enemy straight
            // to the left, so both are read as 180.
            EXPECT_NEAR(std::fabs(angle) == 180.f ? 180.f : angle, k.angle, 0.01f) << k.flyer.x() << "," << k.flyer.y();
            EXPECT_EQ(flyer->getArrow().getPosition(), k.arrow) << k.flyer.x() << "," << k.flyer.y();
        }
        ASSERT_TRUE(scenery->removeElementAndReturnFalseIfNotInScenery(flyer, true));
    }
}
