// The water: surface tiles in step with the scroll, the tinted body, the deep zone 1000 px down, the fish.
#include "support/WorldTestSupport.hpp"

#include "ambience/Underwater.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"

namespace
{
    // Draws an Underwater at chosen origins and reads back what the draw placed: the surface
    // tiles, the tinted body, the deep zone and the fish. The origin's y is the height of the
    // water line on screen, and its x shifts the tiles and the fish with the scroll. The fish and
    // the surface animation depend on time, so their tests advance the manual clock by a frame
    // before each draw.
    class UnderwaterTest : public WorldTest
    {
    };
}

TEST_F(UnderwaterTest, SurfaceTilePhaseFollowsTheOriginModulo128)
{
    struct Case
    {
        int originX;
        int phase;
    };
    // The phase runs from 0 to 128, both included. The expected values fit the C++ remainder,
    // which keeps the sign: 300 % 128 is 44, while a negative origin gives 128 plus its remainder,
    // so -1 gives 127 and -128 gives 128, not 0.
    const Case cases[] = {{0, 0},      {1, 1},       {127, 127},  {128, 0},   {300, 44},
                          {-1, 127},   {-127, 1},    {-128, 128}, {-129, 127}, {-256, 128}};
    for (const Case& c : cases)
        EXPECT_EQ(Underwater::surfaceTilePhase(c.originX), c.phase) << c.originX;
}

TEST_F(UnderwaterTest, SurfaceCoversTheWholeWidthWhateverTheScroll)
{
    Underwater water;
    // A step of 37, which shares no factor with 128, gives a different phase at each stop, on both
    // sides of zero.
    for (int originX = -300; originX <= 300; originX += 37)
    {
        water.draw(Int2(originX, 500), false);
        const int phase = Underwater::surfaceTilePhase(originX);
        // From phase - 128 (left of the screen) while below phase + 1024: (1024 + 128) / 128 tiles.
        EXPECT_EQ(water.getNbSurfaceTilesDrawnLastTime(), 9) << originX;
        // One sprite is moved from tile to tile, so after the draw it stands where the last tile
        // was put.
        const int lastTileX = water.getWaterSurface()->getPositionX();
        // For origin -300 the phase is 84: the last of the nine tiles stands at 84 - 128 + 1024 =
        // 980 and reaches 1108. Phase 0 is the tightest case, with a right edge at exactly 1024.
        EXPECT_EQ(lastTileX, phase - 128 + 8 * 128) << originX;
        EXPECT_GE(lastTileX + 128, 1024) << "right edge left bare at " << originX;
    }
}

TEST_F(UnderwaterTest, SurfaceStandsOnTheWaterLine)
{
    Underwater water;
    water.draw(Int2(0, 500), false);
    EXPECT_EQ(water.getWaterSurface()->getPositionY(), 500);
    // The water line lies 32 rows down the picture, so the top of the waves rises above it.
    EXPECT_EQ(water.getWaterSurface()->getHotSpot(), Int2(0, 32));
}

TEST_F(UnderwaterTest, WaterBodyAndDeepZoneDependOnTheSurfaceHeight)
{
    struct Case
    {
        int waterLine;
        bool isBodyDrawn;
        bool isDeepZoneDrawn;
        int nbTiles; // 0 when the surface is out of sight
    };
    // The rows stand on either side of each limit. A line at 799 puts the top of the waves at 767,
    // the last row of a 768-row screen; at 800 nothing shows. The deep zone starts 1000 below the
    // line: at 768 for a line at -232, just out of sight, and at 767 for -233.
    const Case cases[] = {{768 + 32, false, false, 0}, {768 + 31, true, false, 9}, {500, true, false, 9},
                          {-232, true, false, 9},      {-233, true, true, 9},     {-2000, true, true, 9}};
    for (const Case& c : cases)
    {
        Underwater water;
        water.draw(Int2(0, c.waterLine), false);
        EXPECT_EQ(water.wasBodyDrawnLastTime(), c.isBodyDrawn) << c.waterLine;
        EXPECT_EQ(water.wasDeepZoneDrawnLastTime(), c.isDeepZoneDrawn) << c.waterLine;
        EXPECT_EQ(water.getNbSurfaceTilesDrawnLastTime(), c.nbTiles) << c.waterLine;
    }
}

TEST_F(UnderwaterTest, FishSwims100PixelsPerSecondAtAnyFrameRate)
{
    struct Case
    {
        long long framePeriod; // microseconds
        int nbFrames;          // one second's worth
    };
    // 62 frames of 16 ms make 992 ms, not a full second, so the distance expected below is
    // computed from the time really elapsed.
    const Case cases[] = {{10000, 100}, {16000, 62}, {25000, 40}, {200000, 5}};
    for (const Case& c : cases)
    {
        // Set before the water is built and before time moves, so the whole swim runs at this
        // rate.
        Utils::setManualFramePeriod(c.framePeriod);
        Underwater water;
        EXPECT_FLOAT_EQ(water.getFishPositionX(), -64.0f);
        for (int i = 0; i < c.nbFrames; i++)
        {
            Utils::advanceManualTimeByOneFrame();
            water.draw(Int2(0, 300), false);
        }
        // 100 pixels per second is one pixel per 10000 microseconds: 62 frames of 16000 give 99.2
        // pixels, from -64 to 35.2.
        EXPECT_NEAR(water.getFishPositionX(), -64.0f + c.framePeriod * c.nbFrames / 10000.0f, 0.01f)
            << c.framePeriod;
        EXPECT_EQ(water.getFish()->getPositionY(), 400) << "100 px below the surface";
    }
}

TEST_F(UnderwaterTest, FishPastTheRightEdgeStartsAgainLeftOfTheScreen)
{
    Underwater water;
    // The fish's own position is relative to the origin, its sprite's is on screen. With an origin
    // of -200 the two differ by 200.
    const Int2 origin(-200, 300);
    bool hasWrapped = false;
    // At one pixel per frame the way from -64 to 1224, where the screen x is 1024, takes about
    // 1290 frames. The bound of 2000 leaves room and still ends the loop if the fish never wraps.
    for (int i = 0; i < 2000 && !hasWrapped; i++)
    {
        const float before = water.getFishPositionX();
        Utils::advanceManualTimeByOneFrame();
        water.draw(origin, false);
        // Allows the one pixel that a frame can carry the fish past the edge.
        EXPECT_LE(water.getFish()->getPositionX(), 1024 + 1);
        // The fish swims to the right, so a smaller position can only come from starting again.
        hasWrapped = water.getFishPositionX() < before;
    }
    ASSERT_TRUE(hasWrapped);
    // Relative to the origin, so that on screen it sits just left of the window.
    EXPECT_FLOAT_EQ(water.getFishPositionX(), -64.0f + 200.0f);
    Utils::advanceManualTimeByOneFrame();
    water.draw(origin, false);
    EXPECT_EQ(water.getFish()->getPositionX(), -64 + 1);
}

TEST_F(UnderwaterTest, FishIsDrawnEvenWhenTheSurfaceIsBelowTheScreen)
{
    Underwater water;
    Utils::advanceManualTimeByOneFrame();
    water.draw(Int2(0, 2000), false);
    EXPECT_EQ(water.getNbSurfaceTilesDrawnLastTime(), 0);
    EXPECT_EQ(water.getFish()->getPositionY(), 2100);
    // The fish still advanced by its one pixel for the frame, from -64 to -63: its motion does not
    // wait for the water to be in sight.
    EXPECT_FLOAT_EQ(water.getFishPositionX(), -63.0f);
}

TEST_F(UnderwaterTest, SurfaceAlternatesItsTwoPicturesAbout400MillisecondsApart)
{
    Underwater water;
    unsigned int frame = water.getWaterSurface()->getAnimationCurrentImage();
    // Times of the first three changes. Only the gaps between them are checked, not the time of
    // the first.
    int changesAt[3] = {0, 0, 0};
    int nbChanges = 0;
    // Three changes 400 ms apart fit in 1300 ms; if the animation stops, the loop ends and the
    // assertion on the count fails.
    for (int ms = 10; ms <= 1300 && nbChanges < 3; ms += 10)
    {
        Utils::advanceManualTimeByOneFrame();
        water.draw(Int2(0, 500), false);
        const unsigned int now = water.getWaterSurface()->getAnimationCurrentImage();
        if (now != frame)
        {
            EXPECT_NE(now, frame);
            EXPECT_LT(now, 2u);
            changesAt[nbChanges++] = ms;
            frame = now;
        }
    }
    ASSERT_EQ(nbChanges, 3);
    // The time is sampled every 10 ms, so the tolerance of 20 is two frames.
    EXPECT_NEAR(changesAt[1] - changesAt[0], 400, 20);
    EXPECT_NEAR(changesAt[2] - changesAt[1], 400, 20);
}
