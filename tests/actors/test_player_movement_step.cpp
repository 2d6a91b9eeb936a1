// The heroine's movement step on its own: levels made of rectangles, keys given frame by frame, no window, no
// pictures, no settings and no clock.
#include "actors/PlayerMovement.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
    // Her body as the game's collision picture makes it: 64 pixels wide, 121 high, its position the middle of its
    // left side; her legs reach 64 pixels below that position.
    const int bodyWidth = 64;
    const int bodyAbove = 60;
    const int bodyBelow = 61;
    const int legsHeight = 64;
    const int waterSurface = 600;
    const int dryFloor = 400; // top edges
    const int wetFloor = 1000;

    struct Rectangle
    {
        int left, top, right, bottom; // right and bottom excluded
    };

    class RectangleWorld : public PlayerMovementWorld
    {
    public:
        bool isBodyColliding(const Int2& parWhole) override
        {
            queries++;
            const Rectangle body = {parWhole.x(), parWhole.y() - bodyAbove, parWhole.x() + bodyWidth,
                                    parWhole.y() + bodyBelow};
            for (const Rectangle& r : solids)
                if (body.left < r.right && r.left < body.right && body.top < r.bottom && r.top < body.bottom)
                    return true;
            return false;
        }

        void addFloor(int parTop) { solids.push_back({-100000, parTop, 100000, parTop + 64}); }

        std::vector<Rectangle> solids;
        int queries = 0;
    };

    struct Keys
    {
        bool left, right, jump;
    };
    const Keys none = {false, false, false};
    const Keys right = {false, true, false};
    const Keys left = {true, false, false};
    const Keys jump = {false, false, true};

    // Steps her frame by frame and counts what happened.
    class Heroine
    {
    public:
        Heroine(RectangleWorld& parWorld, const Int2& parPosition, long long parFramePeriod = 10000)
            : world(parWorld), period(static_cast<float>(parFramePeriod) / 1000000.0f)
        {
            state.position.whole = parPosition;
        }

        void frame(const Keys& parKeys)
        {
            PlayerMovementInput input;
            input.isMovingLeft = parKeys.left;
            input.isMovingRight = parKeys.right;
            input.isJumping = parKeys.jump;
            input.period = period;
            input.waterSurface = waterSurface;
            input.bodyWidth = bodyWidth;
            input.legsHeight = legsHeight;
            world.queries = 0;
            const PlayerMovementResult result = PlayerMovement::step(state, input, world);
            EXPECT_LE(world.queries, 3) << "a move asks the level at most three times";
            state = result.state;
            last = result.events;
            jumps += last.isJump;
            landings += last.isLanding;
            wallHits += last.isWallHit;
            ceilingHits += last.isCeilingHit;
            if (last.isSplash)
                splashes.push_back(last.splashPosition);
            framesDone++;
        }

        void frames(const Keys& parKeys, int parCount)
        {
            for (int i = 0; i < parCount; i++)
                frame(parKeys);
        }

        // Lets her settle on whatever is below her.
        void settle() { frames(none, 60); }

        float x() const { return state.position.whole.x() + state.position.remainder.x(); }
        int y() const { return state.position.whole.y(); }
        float speedX() const { return state.speed.x(); }
        float speedY() const { return state.speed.y(); }

        RectangleWorld& world;
        float period; // seconds
        PlayerMovementState state;
        PlayerMovementEvents last;
        int jumps = 0, landings = 0, wallHits = 0, ceilingHits = 0, framesDone = 0;
        std::vector<Int2> splashes;
    };

    // Standing on a floor whose top edge is parFloorTop.
    Int2 onFloor(int parFloorTop) { return Int2(100, parFloorTop - bodyBelow); }
}

TEST(PlayerMovementStep, WalkingGainsSevenUnitsPerSecondAndMovesHalfAsFarUnderWater)
{
    struct Case
    {
        const char* what;
        int floorTop;
        int framesHeld;
        float speed;  // units
        float pixels; // moved meanwhile: speeds 0.07, 0.14, ... for 10 ms each
    };
    const Case cases[] = {{"one frame", dryFloor, 1, 0.07f, 0.07f},
                          {"one second", dryFloor, 100, 7.0f, 353.5f},
                          {"one second under water", wetFloor, 100, 7.0f, 176.75f},
                          {"two seconds", dryFloor, 200, 14.0f, 1407.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RectangleWorld world;
        world.addFloor(c.floorTop);
        Heroine heroine(world, onFloor(c.floorTop));
        heroine.settle();
        const float startX = heroine.x();
        const int startY = heroine.y();
        heroine.frames(right, c.framesHeld);
        EXPECT_NEAR(heroine.speedX(), c.speed, 1e-3f);
        EXPECT_NEAR(heroine.x() - startX, c.pixels, 0.01f + 0.001f * c.pixels);
        EXPECT_NEAR(heroine.y(), startY, 1) << "she stays on the floor";
        EXPECT_TRUE(heroine.state.isOnGround);
        EXPECT_EQ(heroine.jumps + heroine.landings + heroine.wallHits, 0);
    }
}

TEST(PlayerMovementStep, WalkingSpeedStopsGrowingJustPastTwentyAndLeftWinsOverRight)
{
    struct Case
    {
        const char* what;
        Keys keys;
        float lowest, highest; // speed after 6 s of holding
    };
    const Case cases[] = {{"right", right, 20.0f, 20.07f},
                          {"left", left, -20.07f, -20.0f},
                          // Left pushes to -20 or a little below; in the next frame right adds its share.
                          {"both", {true, true, false}, -20.07f, -19.93f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RectangleWorld world;
        world.addFloor(dryFloor);
        Heroine heroine(world, onFloor(dryFloor));
        heroine.settle();
        heroine.frames(c.keys, 600);
        EXPECT_GE(heroine.speedX(), c.lowest);
        EXPECT_LE(heroine.speedX(), c.highest);
    }
}

TEST(PlayerMovementStep, BrakingIsTheSameUnderWaterOnlyTheMoveIsHalved)
{
    struct Case
    {
        const char* what;
        int floorTop;
        Keys whileBraking;
        int frames;   // from 7 units: 7 / 0.30 per frame, or 7 / 0.37 with the opposite key held
        float pixels; // slid meanwhile
    };
    const Case cases[] = {{"keys released", dryFloor, none, 24, 78.2f},
                          {"opposite key held", dryFloor, left, 19, 62.73f},
                          {"keys released under water", wetFloor, none, 24, 39.1f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RectangleWorld world;
        world.addFloor(c.floorTop);
        Heroine heroine(world, onFloor(c.floorTop));
        heroine.settle();
        heroine.frames(right, 100);
        ASSERT_NEAR(heroine.speedX(), 7.0f, 1e-3f);
        const float startX = heroine.x();
        int frames = 0;
        while (heroine.speedX() > 0.0f && frames < 100)
        {
            heroine.frame(c.whileBraking);
            frames++;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_NEAR(heroine.x() - startX, c.pixels, 1.0f);
    }
}

TEST(PlayerMovementStep, JumpRisesAbout334PixelsAndLandsWithOneSoundEach)
{
    struct Case
    {
        long long framePeriod; // microseconds
        int rise;              // pixels: 334 for a continuous rise, a little less in coarser steps
        float apexTime;        // seconds until the speed is no longer upward
    };
    const Case cases[] = {{1000, 334, 0.473f}, {10000, 327, 0.48f}, {16667, 323, 0.483f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("frame of " + std::to_string(c.framePeriod) + " microseconds");
        RectangleWorld world;
        world.addFloor(dryFloor);
        Heroine heroine(world, onFloor(dryFloor), c.framePeriod);
        heroine.frames(none, static_cast<int>(600000 / c.framePeriod));
        const int startY = heroine.y();
        // A jump needs a frame whose fall met the floor; at a high frame rate not every frame does.
        while (heroine.jumps == 0 && heroine.framesDone < 10000)
            heroine.frame(jump);
        int highestY = heroine.y();
        int risingFrames = 1;
        while (heroine.speedY() < 0.0f && risingFrames < 2000)
        {
            heroine.frame(none);
            risingFrames++;
            highestY = std::min(highestY, heroine.y());
        }
        EXPECT_NEAR(startY - highestY, c.rise, 2);
        EXPECT_NEAR(risingFrames * c.framePeriod / 1e6f, c.apexTime, 0.01f);
        EXPECT_EQ(heroine.landings, 0) << "still in the air";
        heroine.frames(none, static_cast<int>(1000000 / c.framePeriod));
        EXPECT_EQ(heroine.jumps, 1);
        EXPECT_EQ(heroine.landings, 1);
        EXPECT_TRUE(heroine.state.isOnGround);
        EXPECT_NEAR(heroine.y(), startY, 1) << "back where she started";
    }
}

TEST(PlayerMovementStep, FallingNeitherJumpsNorSoundsAndCapsAtNineUnits)
{
    struct Case
    {
        const char* what;
        Keys keys;
    };
    // Off a ledge she falls onto a floor 150 pixels lower; the jump key in the air does nothing.
    const Case cases[] = {{"walking off", right}, {"jump key held in the air", {false, true, true}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RectangleWorld world;
        world.solids.push_back({-1000, dryFloor, 200, dryFloor + 64});
        world.solids.push_back({-1000, dryFloor + 150, 100000, dryFloor + 214});
        Heroine heroine(world, onFloor(dryFloor));
        heroine.settle();
        while (heroine.state.isOnGround && heroine.framesDone < 1000)
            heroine.frame(right);
        const int jumpsOnLedge = heroine.jumps;
        float fastestFall = 0.0f;
        for (int i = 0; i < 100 && !heroine.state.isOnGround; i++)
        {
            heroine.frame(c.keys);
            fastestFall = std::max(fastestFall, heroine.speedY());
        }
        EXPECT_TRUE(heroine.state.isOnGround);
        EXPECT_EQ(heroine.jumps - jumpsOnLedge, 0);
        EXPECT_EQ(heroine.landings, 0) << "no landing sound without a jump";
        EXPECT_LE(fastestFall, 9.0f + 0.3f + 1e-4f);
        EXPECT_NEAR(heroine.y(), onFloor(dryFloor + 150).y(), 1);
    }
}

TEST(PlayerMovementStep, LowStepIsClimbedHigherWallStopsHer)
{
    struct Case
    {
        int height; // pixels
        int gap;    // pixels between her right side and the step when she starts from a standstill
        bool isClimbed;
    };
    // A move is tried again one pixel higher than it is long. From 136 pixels away she reaches the step at about
    // 4.4 units, 4.4 pixels a frame: steps of 5 pixels are climbed, 6 are a wall. Against the step, she meets it
    // at her first whole pixel, well under a pixel a frame, so only the one pixel added lifts her over a bump.
    const Case cases[] = {{1, 0, true},    {2, 136, true},   {4, 136, true}, {5, 136, true},
                          {6, 136, false}, {12, 136, false}, {64, 136, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("step of " + std::to_string(c.height) + " pixels, " + std::to_string(c.gap) + " away");
        RectangleWorld world;
        world.addFloor(dryFloor);
        const int stepLeft = onFloor(dryFloor).x() + bodyWidth + c.gap;
        world.solids.push_back({stepLeft, dryFloor - c.height, stepLeft + 400, dryFloor});
        Heroine heroine(world, onFloor(dryFloor));
        heroine.settle();
        ASSERT_EQ(heroine.speedX(), 0.0f);
        bool isStoppedWithHit = false;
        for (int i = 0; i < 100; i++)
        {
            heroine.frame(right);
            if (heroine.last.isWallHit)
                isStoppedWithHit = isStoppedWithHit || heroine.speedX() == 0.0f;
        }
        if (c.isClimbed)
        {
            EXPECT_EQ(heroine.wallHits, 0);
            EXPECT_GT(heroine.x(), stepLeft + 64) << "she went over the step";
            EXPECT_NEAR(heroine.y(), onFloor(dryFloor - c.height).y(), 1) << "and stands on it";
        }
        else
        {
            EXPECT_TRUE(isStoppedWithHit);
            EXPECT_LE(heroine.x() + bodyWidth, stepLeft + 1) << "she stays before the wall";
            EXPECT_NEAR(heroine.y(), onFloor(dryFloor).y(), 1);
        }
    }
}

TEST(PlayerMovementStep, CeilingStopsTheRiseWithoutGivingGround)
{
    RectangleWorld world;
    world.addFloor(dryFloor);
    const int gap = 100; // pixels between her head and the ceiling
    const int headTop = onFloor(dryFloor).y() - bodyAbove;
    world.solids.push_back({0, headTop - gap - 64, 400, headTop - gap});
    Heroine heroine(world, onFloor(dryFloor));
    heroine.settle();
    const int startY = heroine.y();
    while (heroine.jumps == 0 && heroine.framesDone < 1000)
        heroine.frame(jump);
    int highestY = startY;
    bool isOnGroundInTheAir = false;
    for (int i = 0; i < 40; i++)
    {
        heroine.frame(none);
        highestY = std::min(highestY, heroine.y());
        isOnGroundInTheAir = isOnGroundInTheAir || (heroine.state.isOnGround && heroine.y() < startY - 5);
    }
    EXPECT_EQ(heroine.ceilingHits, 1);
    EXPECT_NEAR(startY - highestY, gap, 10);
    EXPECT_FALSE(isOnGroundInTheAir);
}

TEST(PlayerMovementStep, OneSplashWhereTheFeetCrossTheSurface)
{
    RectangleWorld world;
    world.addFloor(wetFloor);
    Heroine heroine(world, Int2(100, 300));
    int feetAtSplash = 0;
    for (int i = 0; i < 300; i++)
    {
        const int feet = heroine.y() + legsHeight;
        heroine.frame(none);
        if (heroine.last.isSplash)
            feetAtSplash = feet;
    }
    ASSERT_EQ(heroine.splashes.size(), 1u) << "one splash per crossing";
    EXPECT_EQ(heroine.splashes[0], Int2(100 + bodyWidth / 2, waterSurface));
    EXPECT_GT(feetAtSplash, waterSurface);
    EXPECT_LE(feetAtSplash, waterSurface + 10) << "as soon as the feet are under";
    EXPECT_TRUE(heroine.state.isOnGround) << "and she reached the floor under water";
    EXPECT_TRUE(heroine.last.wasUnderWater);
}
