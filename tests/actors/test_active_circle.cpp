// The weapons' active circle: wearing down under the active hair, the frame it is used up, when it is drawn, turning.
#include "support/ActorTestSupport.hpp"

#include "actors/ActiveCircle.hpp"
#include "Boxes.hpp"
#include "Sprite.hpp"

namespace
{
    // Adds nothing to ActorTest; it gives these tests a suite name of their own.
    class ActiveCircleTest : public ActorTest
    {
    };

    // A small box around parCentre, as the hair's cursor box would be.
    AdvancedBox boxAround(const Int2& parCentre)
    {
        AdvancedBox box;
        box.calculate(parCentre, Int2(20, 20), Int2(10, 10), 0.f, 0, 0);
        return box;
    }
}

TEST_F(ActiveCircleTest, TheCircleIsCentredOnItsPosition)
{
    const int circleSide = getPictureSize("circle.png").width();
    ActiveCircle circle(1000000);
    circle.draw(Int2(400, 300));
    EXPECT_EQ(circle.getBoundingBox().getMin(), Int2(400 - circleSide / 2, 300 - circleSide / 2));
    EXPECT_EQ(circle.getBoundingBox().getMax(), Int2(400 + circleSide / 2, 300 + circleSide / 2));
}

TEST_F(ActiveCircleTest, ActiveHairForOneSecondUsesUpAOneSecondCircleInTheLastFrame)
{
    ActiveCircle circle(1000000);
    circle.draw(Int2(400, 300));
    setFramePeriod(10000);
    // Ninety-nine frames of 10000 microseconds take 990000 from a life of 1000000, so 10000 are
    // left for the frame after the loop.
    for (int frame = 1; frame < 100; frame++)
    {
        advanceOneFrame();
        EXPECT_FALSE(circle.manage(true, boxAround(Int2(400, 300)))) << "frame " << frame;
        EXPECT_TRUE(circle.getIsActive()) << "drawn in frame " << frame;
        circle.draw(Int2(400, 300));
    }
    advanceOneFrame();
    EXPECT_TRUE(circle.manage(true, boxAround(Int2(400, 300)))) << "the hundredth frame brings its life to 0";
    EXPECT_FALSE(circle.getIsActive()) << "not drawn in the frame it is used up";
    EXPECT_FALSE(circle.manage(true, boxAround(Int2(400, 300)))) << "reported once";
}

TEST_F(ActiveCircleTest, OnlyTheActiveHairTouchingItWearsItDownWhollyInsideOrAcrossItsEdge)
{
    struct Case
    {
        bool isHairActive;
        Int2 hairAt;
        bool isWorn;
    };
    // The hair's box reaches 10 pixels to each side of its centre. At half + 11 it ends 1 pixel
    // short of the circle's box, at half + 9 it overlaps by 1, and at half + 4 on both axes it
    // covers 6 x 6 pixels of the corner.
    const int half = getPictureSize("circle.png").width() / 2;
    // The circle covers 400 - half .. 400 + half across; the hair's box is 20 pixels wide.
    const Case cases[] = {{false, Int2(400, 300), false},
                          {true, Int2(700, 300), false},
                          {true, Int2(400 + half + 11, 300), false},
                          {true, Int2(400 + half + 9, 300), true},
                          {true, Int2(400, 300), true},
                          {true, Int2(400 + half + 4, 300 + half + 4), true}};
    for (const Case& c : cases)
    {
        // A new circle for each case, so wear from one does not count in the next.
        ActiveCircle circle(1000000);
        circle.draw(Int2(400, 300));
        setFramePeriod(10000);
        EXPECT_FALSE(circle.manage(c.isHairActive, boxAround(c.hairAt)));
        EXPECT_EQ(circle.getIsActive(), c.isWorn);
        EXPECT_EQ(circle.getLife(), c.isWorn ? 990000 : 1000000);
    }
}

TEST_F(ActiveCircleTest, OneHugeFrameUsesItUpWithoutWrappingItsLife)
{
    ActiveCircle circle(5);
    circle.draw(Int2(400, 300));
    // 5000000000 does not fit in 32 bits, so the period must stay a 64-bit number until it has
    // been compared with the life. The check below accepts a life stopped at 0 as well as a
    // negative one.
    setFramePeriod(5000000000LL);
    EXPECT_TRUE(circle.manage(true, boxAround(Int2(400, 300))));
    EXPECT_LE(circle.getLife(), 0);
}

TEST_F(ActiveCircleTest, ItTurnsFiftyDegreesPerSecondEvenWhileHidden)
{
    ActiveCircle circle(1000000);
    // 100 frames of 10000 microseconds make one second, hence 50 degrees. The frames only draw and
    // never call manage, so the circle stays inactive and the turning must come from draw; the
    // tolerance allows for float rounding.
    runFrames(100, 10000, [&circle] { circle.draw(Int2(400, 300)); });
    EXPECT_FALSE(circle.getIsActive());
    EXPECT_NEAR(circle.getRotationAngle(), 50.f, 0.01f);
}
