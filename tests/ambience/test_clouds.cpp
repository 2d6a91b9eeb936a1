// The clouds: random starts inside the sky, one pixel right every 256 ms, wrapping once wholly off screen.
#include "support/WorldTestSupport.hpp"

#include "ambience/Clouds.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"

namespace
{
    // Checks where clouds start and how they drift, through the pure drift function and through
    // clouds drawn under a manual clock. A cloud's place on screen is computed from its fixed
    // start and the time, so drawing twice at the same time moves nothing. Starts are random, so
    // the tests check ranges or differences instead of exact places.
    class CloudsTest : public WorldTest
    {
    };
}

TEST_F(CloudsTest, DriftIsOnePixelEvery256MillisecondsAndWrapsAtTheGivenWidth)
{
    struct Case
    {
        long time;
        int startX;
        int wrapWidth;
        int expectedX;
    };
    // From 10, 1269 steps reach 1279 and one more wraps to 0. The last case drops seven whole laps
    // and keeps the 2 px of the remaining 512 ms.
    const Case cases[] = {{0, 10, 1280, 10},          {255, 10, 1280, 10},        {256, 10, 1280, 11},
                          {256 * 100, 10, 1280, 110}, {256 * 1269, 10, 1280, 1279}, {256 * 1270, 10, 1280, 0},
                          {256 * 1271, 10, 1280, 1},  {256 * 1280 * 7 + 512, 0, 1280, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(Clouds::driftedX(c.time, c.startX, c.wrapWidth), c.expectedX) << c.time;
}

TEST_F(CloudsTest, StartsLieInsideTheWindowRaisedByTheHeightModifier)
{
    struct Case
    {
        int heightModifier;
    };
    const Case cases[] = {{0}, {-500}};
    for (const Case& c : cases)
        for (int round = 0; round < 40; round++)
        {
            Clouds clouds(c.heightModifier);
            for (int i = 0; i < Clouds::nbClouds; i++)
            {
                const Int2& start = clouds.getCloudPosition(i);
                EXPECT_GE(start.x(), 0);
                // A 256 by 128 cloud must start wholly inside: x below 768 and, with a modifier of
                // -500, y from -500 to 139.
                EXPECT_LT(start.x(), 1024 - 256);
                EXPECT_GE(start.y(), c.heightModifier);
                EXPECT_LT(start.y(), c.heightModifier + 768 - 128);
            }
        }
}

TEST_F(CloudsTest, CloudsDriftRightWithTheClockOnly)
{
    Clouds clouds(0);
    clouds.draw();
    int before[Clouds::nbClouds];
    for (int i = 0; i < Clouds::nbClouds; i++)
    {
        before[i] = clouds.getCloudSprite(i)->getPositionX();
        EXPECT_EQ(clouds.getCloudSprite(i)->getPositionY(), clouds.getCloudPosition(i).y());
    }
    clouds.draw(); // same time: no motion
    for (int i = 0; i < Clouds::nbClouds; i++)
        EXPECT_EQ(clouds.getCloudSprite(i)->getPositionX(), before[i]);
    // 2560 ms, given in microseconds, makes exactly ten steps.
    Utils::advanceManualTime(256LL * 10 * 1000);
    clouds.draw();
    const int wrapWidth = 1024 + 256;
    for (int i = 0; i < Clouds::nbClouds; i++)
    {
        EXPECT_EQ(clouds.getCloudSprite(i)->getPositionX(), (before[i] + 10) % wrapWidth) << i;
        EXPECT_EQ(clouds.getCloudSprite(i)->getPositionY(), clouds.getCloudPosition(i).y());
    }
}

TEST_F(CloudsTest, ObjectLargerThanTheWindowGetsAPlaceWithoutFailing)
{
    const Int2 place = randomPosition(Int2(5000, 5000), -500);
    EXPECT_EQ(place, Int2(0, -500));
    // An object as wide as the window leaves no room to choose from, so x can only be 0; y stays
    // random and is not checked.
    const Int2 exact = randomPosition(Int2(1024, 100), 0);
    EXPECT_EQ(exact.x(), 0);
}
