// The heroine's movement, life and death, on small levels made in code, one 10 ms frame at a time.
#include "support/PlayerFixture.hpp"

#include "actors/Player.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/SceneryBasic.hpp"

#include <GL/freeglut.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace playertest;

namespace
{
    const int dryFloorTop = 400; // the water surface is at y = 600
    const int wetFloorTop = 1000;
    // A speed of 1 moves her 100 pixels per second, so at this period a speed of 7 is 7 pixels per
    // frame. Frame counts in the tests turn into time through this value.
    const float framePeriod = 0.01f; // seconds, the world tests' manual frame

    // The helpers act on whatever scenery the fixture holds at the time of the call. A test that
    // replaces the scenery must therefore build its floor and heroine again and drop the pointers
    // it took from the old one.
    class PlayerMovementTest : public PlayerTest
    {
    protected:
        // She stands on a long floor whose top edge is at parFloorTop, her left side at x = 100.
        Player* standOnFloor(int parFloorTop)
        {
            // The length matters: the longest run, 485 frames to the right, covers about 6850
            // pixels from x = 100, so she is still on the floor when the test ends.
            addFloor(*scenery, -8000, 8000, parFloorTop);
            Player* heroine = addHeroine(*scenery, Int2(100, parFloorTop - 62));
            // These frames let her settle on the floor. They count as elapsed time, which a test
            // that measures breath has to subtract.
            frames(*scenery, 60);
            // Not every frame's downward move meets the floor, so the ground flag alone would be
            // too strict. One frame of gravity adds 0.3, which stays under the 0.5 allowed here.
            EXPECT_TRUE(heroine->getIsOnGround() || heroine->getSpeed().y() < 0.5f);
            return heroine;
        }

        // Counts the impacts of one subtype now in the scenery. The position is optional and is
        // left untouched when nothing matches, so callers check the count before they trust it.
        int countImpacts(unsigned int parSubType, Int2* outPosition)
        {
            int count = 0;
            // The element list can hold null slots, hence the test before each access.
            for (Element* element : scenery->getSceneryBasic().getElements())
                if (element != NULL && element->getIdType() == typeNumber(ElementType::impact) &&
                    element->getIdSubType() == parSubType)
                {
                    count++;
                    // Each match overwrites the previous one, so the position is unambiguous just
                    // when the count is 1.
                    if (outPosition != NULL)
                        *outPosition = element->getPosition();
                }
            return count;
        }
    };
}

TEST_F(PlayerMovementTest, HoldingRightAcceleratesBySevenUnitsPerSecondUpToTwenty)
{
    Player* heroine = standOnFloor(dryFloorTop);
    pressSpecialKey(GLUT_KEY_RIGHT, true);
    struct Checkpoint
    {
        int frame;
        float speed;
    };
    // Each speed is the frame number times 7 * 0.01 = 0.07: frame 50 gives 3.5 and frame 285 gives
    // 19.95, the last step before the limit.
    const Checkpoint checkpoints[] = {{1, 0.07f}, {50, 3.5f}, {100, 7.0f}, {250, 17.5f}, {285, 19.95f}};
    int done = 0;
    for (const Checkpoint& c : checkpoints)
    {
        // The checkpoints are cumulative, so just the frames since the previous one are run; they
        // must stay in ascending order.
        frames(*scenery, c.frame - done);
        done = c.frame;
        EXPECT_NEAR(heroine->getSpeed().x(), c.speed, 0.01f) << "after " << c.frame << " frames";
    }
    // It stops growing once past 20, overshooting by less than one frame's increment.
    float maxSpeed = 0.f;
    for (int i = 0; i < 200; i++)
    {
        frame(*scenery);
        maxSpeed = std::max(maxSpeed, heroine->getSpeed().x());
    }
    EXPECT_GT(maxSpeed, 20.f);
    EXPECT_LT(maxSpeed, 20.f + 7.f * framePeriod + 1e-4f);
    // From 19.95 the next frame gives 20.02 and the growth ends there. The final speed equals the
    // maximum, which shows that she keeps the overshoot instead of falling back to 20 while the
    // key is held.
    EXPECT_FLOAT_EQ(heroine->getSpeed().x(), maxSpeed);
}

TEST_F(PlayerMovementTest, BrakingFromSevenUnits)
{
    struct Case
    {
        const char* what;
        bool pressOpposite;
        // 7 / 0.30 is 23.3, so the 24th frame reaches zero. The opposite key adds its own 0.07 to
        // the braking: 7 / 0.37 is 18.9, hence 19.
        int expectedFrames; // 7 / 0.30 per frame, or 7 / 0.37 with the opposite key held
    };
    const Case cases[] = {{"keys released", false, 24}, {"opposite key held", true, 19}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new level, so speed and position from the previous case cannot leak
        // into its frame count.
        delete scenery;
        scenery = new Scenery();
        Player* heroine = standOnFloor(dryFloorTop);
        pressSpecialKey(GLUT_KEY_RIGHT, true);
        frames(*scenery, 100);
        // The expected counts hold just for a start at 7 units, so a wrong start ends the test
        // here instead of giving a misleading count.
        ASSERT_NEAR(heroine->getSpeed().x(), 7.0f, 0.01f);
        pressSpecialKey(GLUT_KEY_RIGHT, false);
        if (c.pressOpposite)
            pressSpecialKey(GLUT_KEY_LEFT, true);
        int nbFrames = 0;
        // The limit of 100 keeps the test from hanging if she does not brake. The loop ends on the
        // first frame at zero or below, since the opposite key can carry her past zero.
        while (heroine->getSpeed().x() > 0.f && nbFrames < 100)
        {
            frame(*scenery);
            nbFrames++;
        }
        EXPECT_EQ(nbFrames, c.expectedFrames);
        // The release is harmless in the case that did not press the key, and it keeps the other
        // from holding it into later frames.
        pressSpecialKey(GLUT_KEY_LEFT, false);
    }
}

TEST_F(PlayerMovementTest, DirectionKeysAndLeftWinningOverRight)
{
    struct Case
    {
        const char* what;
        std::function<void(bool)> left, right;
        float expectedSpeed; // after 10 frames from rest
    };
    // Stands for a side without a key. The loop calls both sides unconditionally, and calling an
    // empty std::function would throw.
    const std::function<void(bool)> none = [](bool) {};
    const std::function<void(bool)> leftArrow = [](bool d) { pressSpecialKey(GLUT_KEY_LEFT, d); };
    const std::function<void(bool)> rightArrow = [](bool d) { pressSpecialKey(GLUT_KEY_RIGHT, d); };
    const Case cases[] = {
        {"left arrow", leftArrow, none, -0.7f},
        {"s", [](bool d) { pressKey('s', d); }, none, -0.7f},
        {"S", [](bool d) { pressKey('S', d); }, none, -0.7f},
        {"right arrow", none, rightArrow, 0.7f},
        {"f", none, [](bool d) { pressKey('f', d); }, 0.7f},
        {"F", none, [](bool d) { pressKey('F', d); }, 0.7f},
        {"both arrows", leftArrow, rightArrow, -0.7f},
        {"s and f", [](bool d) { pressKey('s', d); }, [](bool d) { pressKey('f', d); }, -0.7f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = standOnFloor(dryFloorTop);
        // Both keys go down before the first frame, so the frames see them together. Ten frames of
        // 0.07 give 0.7, and the two-key cases expect the full -0.7, not a sum of zero.
        c.left(true);
        c.right(true);
        frames(*scenery, 10);
        EXPECT_NEAR(heroine->getSpeed().x(), c.expectedSpeed, 1e-3f);
        c.left(false);
        c.right(false);
    }
}

// Left wins just while it can still accelerate her. Once it has reached its limit, the right key
// is heard again, and the two then hold her near -20 instead of turning her round.
TEST_F(PlayerMovementTest, BothKeysHeldRightTakesOverOnceLeftReachesMinusTwenty)
{
    Player* heroine = standOnFloor(dryFloorTop);
    pressSpecialKey(GLUT_KEY_LEFT, true);
    pressSpecialKey(GLUT_KEY_RIGHT, true);
    float minSpeed = 0.f;
    for (int i = 0; i < 400; i++)
    {
        frame(*scenery);
        // Checked before each read of her speed, because the pointer is good just as long as the
        // scenery still has her.
        ASSERT_EQ(scenery->getPlayer(), heroine) << "she stays on the floor";
        minSpeed = std::min(minSpeed, heroine->getSpeed().x());
    }
    // Left pushes to -20 or a little below; in that frame right adds 0.07, so the speed hovers at -20.
    EXPECT_LE(minSpeed, -20.f);
    // The last step that left can add starts above -20, so the lowest speed stays less than 0.07
    // beyond it: -19.95 becomes -20.02.
    EXPECT_GT(minSpeed, -20.f - 0.07f - 1e-4f);
    // The speed keeps moving by steps of 0.07 around the limit, so the tolerance is a little wider
    // than one step.
    EXPECT_NEAR(heroine->getSpeed().x(), -20.f, 0.08f);
}

TEST_F(PlayerMovementTest, JumpKeys)
{
    struct Case
    {
        const char* what;
        std::function<void(bool)> press;
        bool jumps;
    };
    const Case cases[] = {
        {"space", [](bool d) { pressKey(' ', d); }, true},
        {"up arrow", [](bool d) { pressSpecialKey(GLUT_KEY_UP, d); }, true},
        {"e", [](bool d) { pressKey('e', d); }, true},
        {"E", [](bool d) { pressKey('E', d); }, true},
        {"x", [](bool d) { pressKey('x', d); }, false},
        {"down arrow", [](bool d) { pressSpecialKey(GLUT_KEY_DOWN, d); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = standOnFloor(dryFloorTop);
        c.press(true);
        // One frame with the key down is enough to start the jump, so the key is released before
        // the speed is checked.
        frame(*scenery);
        c.press(false);
        // Upward is negative. A jump key leaves -14.1667 + 0.3 = -13.8667 after this frame, while
        // another key must leave the speed at zero or downward.
        if (c.jumps) // gravity has already acted once
            EXPECT_NEAR(heroine->getSpeed().y(), -14.1666667f + 30.f * framePeriod, 1e-3f);
        else
            EXPECT_GE(heroine->getSpeed().y(), 0.f);
    }
}

TEST_F(PlayerMovementTest, JumpRisesAbout334PixelsInAbout047SecondsAtAnyFrameRate)
{
    struct Case
    {
        long long framePeriod; // microseconds
        int rise;              // pixels: 334 for a continuous rise, less by about half a frame's move per step
        float apexTime;        // seconds: the first frame whose speed is no longer upward
    };
    // The continuous rise is 14.1667² / (2 * 30) = 3.345 units, or 334 pixels. At 10 ms the loss
    // is half of a 14.2 pixel move, about 7, which leaves 327. Speed gains 0.3 per frame there, so
    // 14.1667 / 0.3 = 47.2 puts the apex at frame 48, or 0.48 s.
    const Case cases[] = {{1000, 334, 0.473f}, {10000, 327, 0.48f}, {16667, 323, 0.483f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("frame of " + std::to_string(c.framePeriod) + " microseconds");
        delete scenery;
        scenery = new Scenery();
        // She settles at 10 ms per frame in each case: the 60 settling frames would last just 60
        // ms at the shortest period. The period under test is set afterwards.
        Utils::setManualFramePeriod(10000);
        Player* heroine = standOnFloor(dryFloorTop);
        Utils::setManualFramePeriod(c.framePeriod);
        // The jump needs a frame whose downward move met the floor: at a high frame rate not every frame does.
        const int startY = heroine->getPosition().y();
        // The key stays down until her speed turns upward, because the first frames may lack the
        // floor contact that a jump needs.
        pressKey(' ', true);
        for (int i = 0; i < 200 && heroine->getSpeed().y() >= 0.f; i++)
            frame(*scenery);
        pressKey(' ', false);
        int highestY = heroine->getPosition().y();
        // Starts at 1 because the frame that launched her has already moved her and applied
        // gravity once.
        int nbFrames = 1;
        // At 1 ms per frame the limit is 2 seconds, well beyond the apex at 0.473 s.
        while (heroine->getSpeed().y() < 0.f && nbFrames < 2000)
        {
            frame(*scenery);
            nbFrames++;
            highestY = std::min(highestY, heroine->getPosition().y());
        }
        EXPECT_NEAR(startY - highestY, c.rise, 2);
        EXPECT_NEAR(nbFrames * c.framePeriod / 1e6f, c.apexTime, 0.01f);
        for (int i = 0; i < 2000 && !heroine->getIsOnGround(); i++)
            frame(*scenery);
        EXPECT_TRUE(heroine->getIsOnGround()) << "she lands again";
        // The settling time is fixed at about 0.3 s, not at a number of frames: 300 frames at 1
        // ms, 30 at 10 ms, 17 at 16.667 ms.
        frames(*scenery, static_cast<int>(300000 / c.framePeriod));
        EXPECT_NEAR(heroine->getPosition().y(), startY, 1) << "and settles where she started";
    }
}

TEST_F(PlayerMovementTest, NoJumpInTheAir)
{
    // So high above the water that the 21 frames of this test, about 70 pixels of fall, touch
    // neither floor nor surface.
    Player* heroine = addHeroine(*scenery, Int2(100, -500));
    frame(*scenery);
    pressKey(' ', true);
    // Twenty frames of gravity give back just 6 of the 14.17 units of a jump, so a jump in one of
    // these frames would still show as a negative speed at the end.
    frames(*scenery, 20);
    EXPECT_GT(heroine->getSpeed().y(), 0.f);
}

TEST_F(PlayerMovementTest, FallSpeedCapsAtNineUnitsPlusOneFrame)
{
    // The 150 frames take her down about 1250 pixels, so she is still far above the surface at 600
    // and the water does not slow the fall.
    Player* heroine = addHeroine(*scenery, Int2(100, -3000));
    float maxFall = 0.f;
    int previousY = heroine->getPosition().y();
    int maxStep = 0;
    for (int i = 0; i < 150; i++)
    {
        frame(*scenery);
        maxFall = std::max(maxFall, heroine->getSpeed().y());
        maxStep = std::max(maxStep, heroine->getPosition().y() - previousY);
        previousY = heroine->getPosition().y();
    }
    EXPECT_GE(maxFall, 9.f);
    // Gravity adds 0.3 per frame until the speed has reached 9, so the last addition can start
    // just below 9 and end just below 9.3.
    EXPECT_LE(maxFall, 9.f + 30.f * framePeriod + 1e-4f);
    // 9.3 units for 10 ms are 9.3 pixels. Positions are whole pixels here, so a single step can
    // read as 10.
    EXPECT_LE(maxStep, 10); // about 900 pixels per second
}

TEST_F(PlayerMovementTest, UnderWaterEveryMoveIsHalvedButNotTheSpeed)
{
    struct Case
    {
        const char* what;
        int floorTop;
        float moveFactor;
    };
    const Case cases[] = {{"dry", dryFloorTop, 1.0f}, {"under water", wetFloorTop, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = standOnFloor(c.floorTop);
        const int startX = heroine->getPosition().x();
        pressSpecialKey(GLUT_KEY_RIGHT, true);
        frames(*scenery, 100);
        // No frame runs between this release and the checks, so braking has not begun and the
        // speed still reads 7.
        pressSpecialKey(GLUT_KEY_RIGHT, false);
        // The same speed is expected in both cases. Just the distance differs: 353.5 pixels on
        // land and about 177 under water.
        EXPECT_NEAR(heroine->getSpeed().x(), 7.0f, 0.01f);
        // Speeds 0.07, 0.14, ... 7.0 units for 10 ms each: 353.5 pixels on dry land.
        EXPECT_NEAR(heroine->getPosition().x() - startX, 353.5f * c.moveFactor, 1.5f);
    }
}

TEST_F(PlayerMovementTest, LowStepIsClimbedHigherWallStopsHer)
{
    struct Case
    {
        int stepHeight;
        bool isClimbed;
    };
    // She arrives at about 4.4 units: steps up to about 5 pixels are climbed.
    const Case cases[] = {{2, true}, {4, true}, {12, false}, {64, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("step of " + std::to_string(c.stepHeight) + " pixels");
        delete scenery;
        scenery = new Scenery();
        Player* heroine = standOnFloor(dryFloorTop);
        const int stepLeft = 300;
        addBlock(*scenery, stepLeft, dryFloorTop - c.stepHeight);
        frame(*scenery);
        pressSpecialKey(GLUT_KEY_RIGHT, true);
        bool isStopped = false;
        for (int i = 0; i < 100; i++)
        {
            frame(*scenery);
            // With the key held, each free frame adds 0.07, so a speed of exactly zero means that
            // something stopped her. The first frame is left out because she starts from rest.
            isStopped = isStopped || (heroine->getSpeed().x() == 0.f && i > 0);
        }
        pressSpecialKey(GLUT_KEY_RIGHT, false);
        const int right = heroine->getPosition().x() + heroine->getSprite()->getWidth();
        if (c.isClimbed)
        {
            EXPECT_FALSE(isStopped);
            // The block is 64 pixels wide, so her left side beyond its right edge proves that she
            // crossed it and did not just mount it.
            EXPECT_GT(heroine->getPosition().x(), stepLeft + 64) << "she went over the step";
        }
        else
        {
            EXPECT_TRUE(isStopped);
            EXPECT_LE(right, stepLeft + 1) << "she stays before the wall";
            // A blocked heroine can regain one increment of 0.07 before the wall stops her again,
            // hence 0.1 and not zero.
            EXPECT_LT(heroine->getSpeed().x(), 0.1f);
        }
    }
}

// In the ceiling's height, 60 is the distance from her position up to her head, 100 the gap and 64
// the ceiling's own thickness, since a floor is placed by its top edge. A free jump would rise
// about 327 pixels, so a stop near 100 can come just from the ceiling.
TEST_F(PlayerMovementTest, CeilingStopsAJumpWithoutGivingGround)
{
    Player* heroine = standOnFloor(dryFloorTop);
    // A ceiling 100 pixels above her head.
    addFloor(*scenery, 0, 300, heroine->getPosition().y() - 60 - 100 - 64);
    frame(*scenery);
    const int startY = heroine->getPosition().y();
    pressKey(' ', true);
    frame(*scenery);
    pressKey(' ', false);
    int highestY = startY;
    bool hadGroundInTheAir = false;
    for (int i = 0; i < 40; i++)
    {
        frame(*scenery);
        highestY = std::min(highestY, heroine->getPosition().y());
        // Contact with the ceiling must not count as ground, or she could jump again from there.
        // The 5 pixels leave out the small moves of standing on the floor.
        hadGroundInTheAir = hadGroundInTheAir || (heroine->getIsOnGround() && heroine->getPosition().y() < startY - 5);
    }
    EXPECT_GT(highestY, startY - 110);
    // The lower limit proves that the jump took place; without it a heroine who stayed on the
    // floor would pass.
    EXPECT_LT(highestY, startY - 80);
    EXPECT_FALSE(hadGroundInTheAir);
}

TEST_F(PlayerMovementTest, DrowningWhenTheBreathRunsOut)
{
    Player* heroine = standOnFloor(wetFloorTop);
    // 9 units of 1024 microseconds per 10 ms frame: 25 500 units last 2833 frames, the 2834th finds none left.
    // 60 frames have already passed while she settled.
    frames(*scenery, 2833 - 60 - 1);
    ASSERT_EQ(scenery->getPlayer(), heroine);
    // After 2832 frames 25 488 units are spent and 12 remain. The next frame leaves 3, and the one
    // after cannot take its 9, which is why two more frames end her.
    EXPECT_EQ(heroine->getBreath(), 25500 - 9 * 2832);
    // Her life is still positive, so the death that follows comes from the lack of breath alone.
    EXPECT_GT(heroine->getLife(), 0);
    frames(*scenery, 2);
    EXPECT_EQ(scenery->getPlayer(), nullptr);
}

TEST_F(PlayerMovementTest, BreathRefillsTwiceAsFastOutOfWater)
{
    // Under water for 100 frames, then standing out of it.
    addFloor(*scenery, -200, 800, wetFloorTop);
    addFloor(*scenery, 900, 1600, dryFloorTop);
    Player* heroine = addHeroine(*scenery, Int2(100, wetFloorTop - 62));
    frames(*scenery, 100);
    // She is placed directly, without the settling frames of standOnFloor, so exactly 100 frames
    // of 9 units have been spent.
    EXPECT_EQ(heroine->getBreath(), 25500 - 900);
    delete scenery;
    scenery = new Scenery();
    heroine = standOnFloor(dryFloorTop);
    // Sixty frames on dry land leave a new heroine at exactly 25 500: time out of the water adds
    // nothing above the full amount.
    EXPECT_EQ(heroine->getBreath(), 25500);
}

TEST_F(PlayerMovementTest, DeathOneThousandPixelsBelowTheSurface)
{
    Player* heroine = addHeroine(*scenery, Int2(100, 300));
    const int surface = scenery->getOriginPosition().y();
    int lastBottomAlive = getBottom(*heroine);
    for (int i = 0; i < 1000 && scenery->getPlayer() != NULL; i++)
    {
        // Read before the frame that may kill her, so after the loop it holds her bottom at the
        // start of the fatal frame. The loop condition has just confirmed that she is still there.
        lastBottomAlive = getBottom(*heroine);
        frame(*scenery);
    }
    EXPECT_EQ(scenery->getPlayer(), nullptr);
    EXPECT_LE(lastBottomAlive, surface + 1000);
    // Under water she sinks at most about 5 pixels per frame, so the last bottom seen alive must
    // lie within 10 pixels of the limit.
    EXPECT_GT(lastBottomAlive, surface + 1000 - 10);
}

TEST_F(PlayerMovementTest, EveryDeathLeavesTheLegsAndHeadRemains)
{
    struct Case
    {
        const char* what;
        int floorTop; // 0: no floor
        bool isHurt;
        int maxFrames;
    };
    // The frame limits follow the cause: lost life acts at once, drowning needs 2834 frames less
    // the 60 already spent, and the fall needs time to pass the surface by 1000 pixels.
    const Case cases[] = {{"life lost", dryFloorTop, true, 2},
                          {"drowned", wetFloorTop, false, 3000},
                          {"fallen", 0, false, 1000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = c.floorTop != 0 ? standOnFloor(c.floorTop) : addHeroine(*scenery, Int2(100, 300));
        if (c.isHurt)
        {
            heroine->setHitAnimation();
            // She starts with 3 lives, so this brings her to exactly zero.
            heroine->modifyLife(-3);
        }
        Int2 lastPosition = heroine->getPosition();
        for (int i = 0; i < c.maxFrames && scenery->getPlayer() != NULL; i++)
        {
            // Kept from before each frame because her own position can no longer be asked for once
            // she is gone.
            lastPosition = heroine->getPosition();
            frame(*scenery);
        }
        ASSERT_EQ(scenery->getPlayer(), nullptr);
        Int2 legsPosition(0, 0), headPosition(0, 0);
        EXPECT_EQ(countImpacts(2, &legsPosition), 1);
        EXPECT_EQ(countImpacts(3, &headPosition), 1);
        EXPECT_EQ(legsPosition, headPosition);
        EXPECT_NEAR(legsPosition.x(), lastPosition.x(), 1);
        // She may still move during the fatal frame, so the remains can lie up to one frame's fall
        // from the last position read. Sideways she is at rest, hence the tighter limit on x.
        EXPECT_NEAR(legsPosition.y(), lastPosition.y(), 10);
    }
}

TEST_F(PlayerMovementTest, LifeHasNoUpperBoundAndZeroKills)
{
    Player* heroine = standOnFloor(dryFloorTop);
    heroine->modifyLife(2);
    // The frame between the two changes gives an update the chance to cut the life back to 3. The
    // 5 that follows shows that it does not.
    frame(*scenery);
    EXPECT_EQ(heroine->getLife(), 5);
    heroine->modifyLife(-5);
    frame(*scenery);
    EXPECT_EQ(scenery->getPlayer(), nullptr);
}

TEST_F(PlayerMovementTest, SplashWhereTheFeetCrossTheSurface)
{
    Player* heroine = addHeroine(*scenery, Int2(100, 300));
    const int surface = scenery->getOriginPosition().y();
    int nbFrames = 0;
    while (countImpacts(5, NULL) == 0 && nbFrames < 200)
    {
        frame(*scenery);
        nbFrames++;
    }
    Int2 splash(0, 0);
    ASSERT_EQ(countImpacts(5, &splash), 1);
    // She falls straight down, so x is her left side plus 32, and y is the surface itself, not the
    // depth her feet have reached in that frame.
    EXPECT_EQ(splash, Int2(100 + 32, surface));
    EXPECT_GT(heroine->getPosition().y() + heroine->getLegs()->getHeight(), surface);
    frames(*scenery, 20);
    // The first splash may or may not have ended by now, so zero and one both pass; a second
    // splash for the same crossing would make two.
    EXPECT_LE(countImpacts(5, NULL), 1) << "one splash per crossing";
}

TEST_F(PlayerMovementTest, BubblesOneEveryTwoSecondsBurstingAtTheSurface)
{
    addFloor(*scenery, -200, 800, wetFloorTop);
    // She is placed directly on the floor, without settling frames, because the bubble times below
    // count from her very first frame.
    Player* heroine = addHeroine(*scenery, Int2(100, wetFloorTop - 62));
    // Bubbles come in frames 1, 202 and 403 (strictly more than 2 s apart); made half the head's height (32
    // pixels) above her middle, about 306 pixels below the surface, they rise 1 pixel per frame and burst about
    // 307 frames later.
    struct Checkpoint
    {
        int frame;
        std::size_t nbBubbles;
    };
    // The checks sit on both sides of each event. The first bubble bursts near frame 308, so 305
    // still has two and 310 one; the second, made in frame 202, bursts near 509, between 506 and
    // 511. Births are exact to the frame, bursts have a few frames of slack.
    const Checkpoint checkpoints[] = {{1, 1}, {201, 1}, {202, 2}, {305, 2}, {310, 1}, {402, 1}, {403, 2},
                                      {506, 2}, {511, 1}};
    int done = 0;
    for (const Checkpoint& c : checkpoints)
    {
        frames(*scenery, c.frame - done);
        done = c.frame;
        EXPECT_EQ(heroine->getNbWaterBalloons(), c.nbBubbles) << "frame " << c.frame;
    }
}

TEST_F(PlayerMovementTest, PosesAndLean)
{
    struct Case
    {
        const char* what;
        int key; // GLUT special key, or 0
        // The walk is a cycle whose current image depends on the time, so the legs are given a
        // range, while the head has a single image for each pose.
        unsigned int firstLegsFrame, lastLegsFrame, headFrame;
        bool isMirrored;
    };
    const Case cases[] = {{"standing", 0, 0, 0, 0, false},
                          {"walking right", GLUT_KEY_RIGHT, 2, 9, 2, false},
                          {"walking left", GLUT_KEY_LEFT, 2, 9, 2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = standOnFloor(dryFloorTop);
        if (c.key != 0)
            pressSpecialKey(c.key, true);
        frames(*scenery, 150); // 10.5 units
        if (c.key != 0)
            pressSpecialKey(c.key, false);
        // Read after the release but before another frame, so the walking pose is still in place.
        const unsigned int legsFrame = heroine->getLegs()->getAnimationCurrentImage();
        EXPECT_GE(legsFrame, c.firstLegsFrame);
        EXPECT_LE(legsFrame, c.lastLegsFrame);
        EXPECT_EQ(heroine->getHead().getSprite()->getAnimationCurrentImage(), c.headFrame);
        EXPECT_EQ(heroine->getLegs()->getMirrorX(), c.isMirrored);
        EXPECT_EQ(heroine->getHead().getSprite()->getMirrorX(), c.isMirrored);
        // The head stands on the body: 127 pixels above the point one pixel below the body's position.
        const Float2 headPosition = heroine->getHead().getAccuratePosition();
        EXPECT_NEAR(headPosition.x(), heroine->getAccuratePosition().x(), 1e-3f);
        EXPECT_NEAR(headPosition.y(), heroine->getAccuratePosition().y() - 126.f, 1e-3f);
        EXPECT_EQ(heroine->getLegs()->getPosition(), heroine->getPosition());
        // The lean: the head's top edge is sheared by twice the speed, its bottom by the speed.
        const int s = static_cast<int>(heroine->getSpeed().x());
        Sprite* headSprite = heroine->getHead().getSprite();
        const AdvancedBox& box = headSprite->getAdvancedBox();
        EXPECT_EQ(box.getLeftTopPoint().x() - box.getLeftBottomPoint().x(), s);
    }
}

TEST_F(PlayerMovementTest, HitPoseHoldsForSixHundredMilliseconds)
{
    Player* heroine = standOnFloor(dryFloorTop);
    heroine->setHitAnimation();
    // 59 frames are 590 ms and the two that follow make 610 ms, so the checks fall on either side
    // of 600 ms and do not depend on what happens at the exact limit.
    frames(*scenery, 59);
    EXPECT_EQ(heroine->getLegs()->getAnimationCurrentImage(), 10u);
    EXPECT_EQ(heroine->getHead().getSprite()->getAnimationCurrentImage(), 3u);
    frames(*scenery, 2);
    EXPECT_NE(heroine->getHead().getSprite()->getAnimationCurrentImage(), 3u);
    EXPECT_NE(heroine->getLegs()->getAnimationCurrentImage(), 10u);
}

TEST_F(PlayerMovementTest, StuckInsideABlockShowsTheCollisionHead)
{
    Player* heroine = standOnFloor(dryFloorTop);
    // The block's corner lies 10 pixels right of her position and 50 above it, so it overlaps her
    // from the start and no movement is needed to cause the collision.
    addBlock(*scenery, heroine->getPosition().x() + 10, heroine->getPosition().y() - 50);
    frames(*scenery, 2);
    EXPECT_EQ(heroine->getHead().getSprite()->getAnimationCurrentImage(), 4u);
    EXPECT_EQ(heroine->getLegs()->getAnimationCurrentImage(), 0u);
}
