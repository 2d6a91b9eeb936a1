// The sun: the lens flare follows the level's scroll and vanishes far from the start; the rays turn every 100 ms.
#include "support/WorldTestSupport.hpp"

#include "ambience/Sun.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Utils.hpp"

namespace
{
    // Checks the sun's lens flare and its rays, drawn frame by frame with a chosen scroll. Each
    // draw adds the scroll to the halos' position relative to the sun, which starts at (0, 400),
    // and that total decides whether the halos are in sight. The rays depend on the clock instead,
    // so those tests move the time between draws.
    class SunTest : public WorldTest
    {
    };
}

TEST_F(SunTest, SunHangsFromTheTopRightCorner)
{
    EXPECT_EQ(Sun::getSunPoint(), Int2(1024, 0));
}

TEST_F(SunTest, WithoutScrollingTheHalosStayBelowTheSun)
{
    Sun sun;
    for (int i = 0; i < 50; i++)
    {
        Utils::advanceManualTimeByOneFrame();
        sun.draw(true);
    }
    EXPECT_EQ(sun.getRelativePosHalo(), Int2(0, 400));
    EXPECT_TRUE(sun.wereHalosDrawnLastTime());
}

TEST_F(SunTest, HaloSightSquareExcludesMinus1024AndIncludes1023)
{
    struct Case
    {
        Int2 relative;
        bool isInSight;
    };
    // Both coordinates must lie strictly between -1024 and 1024; one of them outside is enough to
    // hide the halos.
    const Case cases[] = {{Int2(0, 400), true},     {Int2(1023, 0), true},   {Int2(1024, 0), false},
                          {Int2(-1023, 0), true},   {Int2(-1024, 0), false}, {Int2(0, 1023), true},
                          {Int2(0, 1024), false},   {Int2(0, -1024), false}, {Int2(-1023, -1023), true},
                          {Int2(5000, 400), false}};
    for (const Case& c : cases)
        EXPECT_EQ(Sun::isHaloInSight(c.relative), c.isInSight) << c.relative.x() << "," << c.relative.y();
}

TEST_F(SunTest, ScrollingMovesTheHalosAndFarScrollHidesThemButNotTheSun)
{
    struct Case
    {
        Int2 scrollPerFrame;
        int nbFrames;
        Int2 expectedRelative;
        bool areHalosShown;
    };
    // The scroll adds up over the frames: 102 frames of -10 give -1020, still in sight, and the
    // next gives -1030, hidden. Vertically the 400 px start counts too: 200 * 3 + 400 = 1000
    // shows, 100 * 7 + 400 = 1100 does not.
    const Case cases[] = {{Int2(-10, 0), 50, Int2(-500, 400), true},
                          {Int2(-10, 0), 102, Int2(-1020, 400), true},
                          {Int2(-10, 0), 103, Int2(-1030, 400), false},
                          {Int2(5, 3), 200, Int2(1000, 1000), true},
                          {Int2(0, 7), 100, Int2(0, 1100), false}};
    for (const Case& c : cases)
    {
        Sun sun;
        sun.scrolling = c.scrollPerFrame;
        for (int i = 0; i < c.nbFrames; i++)
        {
            Utils::advanceManualTimeByOneFrame();
            sun.draw(true);
        }
        EXPECT_EQ(sun.getRelativePosHalo(), c.expectedRelative) << c.nbFrames;
        EXPECT_EQ(sun.wereHalosDrawnLastTime(), c.areHalosShown) << c.nbFrames;
    }
}

TEST_F(SunTest, ScrollingBackBringsTheHalosBack)
{
    Sun sun;
    sun.scrolling = Int2(-2000, 0);
    sun.draw(true);
    EXPECT_FALSE(sun.wereHalosDrawnLastTime());
    // Cancels the first scroll exactly, back to (0, 400): hidden halos must keep their position up
    // to date.
    sun.scrolling = Int2(2000, 0);
    sun.draw(true);
    EXPECT_TRUE(sun.wereHalosDrawnLastTime());
}

TEST_F(SunTest, SunBehindTheSceneryShowsNoHalosButStillFollowsTheScroll)
{
    Sun sun;
    sun.scrolling = Int2(-3, 0);
    sun.draw(false);
    EXPECT_FALSE(sun.wereHalosDrawnLastTime());
    EXPECT_EQ(sun.getRelativePosHalo(), Int2(-3, 400));
}

TEST_F(SunTest, RayTurnWrapsFromVerticalToHorizontal)
{
    struct Case
    {
        float angle;
        float turn;
        float expected;
    };
    // An angle that reaches or passes a quarter turn restarts at 0 without keeping the excess: 1.5
    // + 0.2 gives 0, not 0.13. A negative sum, such as -0.1 + 0.05, goes to the other end.
    const Case cases[] = {{0.5f, 0.25f, 0.75f},      {1.5f, 0.2f, 0.0f},      {1.5707f, 0.0f, 1.5707f},
                          {0.7853982f, 0.0f, 0.7853982f}, {-0.1f, 0.05f, 1.5707964f}, {0.0f, 1.5707964f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Sun::turnLightRay(c.angle, c.turn), c.expected) << c.angle << " + " << c.turn;
}

TEST_F(SunTest, RaysFanLeftAndDownAndMoveOnlyAfter100Milliseconds)
{
    Sun sun;
    sun.draw(false);
    Int2 before[Sun::nbLightRays];
    for (int i = 0; i < Sun::nbLightRays; i++)
    {
        before[i] = sun.getLightRayEnd(i);
        // As long as the 256-pixel sun along its angle, from the corner towards the lower left.
        EXPECT_GE(before[i].x(), 1024 - 256);
        EXPECT_LE(before[i].x(), 1024);
        EXPECT_GE(before[i].y(), 0);
        EXPECT_LE(before[i].y(), 256);
        EXPECT_GE(sun.getLightRayAngle(i), 0.0f);
        EXPECT_LE(sun.getLightRayAngle(i), 1.5707964f);
    }
    Utils::advanceManualTime(100000); // exactly 100 ms: not yet due
    sun.draw(false);
    for (int i = 0; i < Sun::nbLightRays; i++)
        EXPECT_EQ(sun.getLightRayEnd(i), before[i]) << i;
    // Now 101 ms since the rays were first drawn. The draw at 100 ms must not restart the wait, or
    // only 1 ms would have passed and nothing would move.
    Utils::advanceManualTime(1000);
    sun.draw(false);
    int nbMoved = 0;
    for (int i = 0; i < Sun::nbLightRays; i++)
        nbMoved += sun.getLightRayEnd(i) != before[i] ? 1 : 0;
    // One moved ray is enough, as the end points are whole pixels and a small turn may leave some
    // unchanged.
    EXPECT_GT(nbMoved, 0);
}
