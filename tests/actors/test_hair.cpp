// The hair strand: its passes per frame, one link's contraction and shared edge, the ends, and the strand settling
// on the segment between a fixed anchor and a fixed cursor. Headless, on the manual clock.
#include "support/ActorTestSupport.hpp"

#include "actors/PlayerHair.hpp"

#include <cmath>
#include <cstdlib>

namespace
{
    class HairTest : public ActorTest
    {
    };

    // Distance from p to the straight line through a and b, pixels.
    double distanceToLine(const Int2& p, const Int2& a, const Int2& b)
    {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        return std::fabs(dy * (p.x() - a.x()) - dx * (p.y() - a.y())) / std::sqrt(dx * dx + dy * dy);
    }
}

TEST_F(HairTest, PassesPerFrameGrowWithTheFramePeriod)
{
    struct Case
    {
        long long period; // microseconds
        int nbPasses;
    };
    const Case cases[] = {{16667, 2}, {100000, 11}, {5000, 1}, {0, 1}, {9999, 1}, {10000, 2}, {200000, 21},
                          {1000000000LL, 21}, {-5, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerHair::getNbPassesForFramePeriod(c.period), c.nbPasses) << "period " << c.period;
}

TEST_F(HairTest, ParticlesNarrowFromTenAtTheHeadToOneAtTheTipAndStartTogether)
{
    PlayerHair hair(Int2(40, 70));
    for (int i = 0; i < PlayerHair::NB_PARTICLES; i++)
    {
        EXPECT_EQ(hair.getParticle(i).getWidthHair(), static_cast<unsigned int>(10 - i));
        EXPECT_EQ(hair.getParticle(i).getPosition(), Int2(40, 70));
    }
}

TEST_F(HairTest, ALinkMovesEachEndByATenthAndLaysTheSharedEdgeAcrossItsMiddle)
{
    PlayerHairParticle left(4), right(3);
    left.setPosition(Int2(0, 0));
    right.setPosition(Int2(1000, 0));
    PlayerHairParticleForce link(&left, &right);
    link.manage();
    EXPECT_EQ(left.getPosition(), Int2(100, 0));
    EXPECT_EQ(right.getPosition(), Int2(900, 0));
    // Across a horizontal link the edge is vertical, half-widths 4 and 3 either side of the middle (500, 0).
    EXPECT_EQ(left.getBoundingBox()[0], Int2(500, -4));
    EXPECT_EQ(left.getBoundingBox()[1], Int2(500, 4));
    EXPECT_EQ(right.getBoundingBox()[3], Int2(500, -3));
    EXPECT_EQ(right.getBoundingBox()[2], Int2(500, 3));
}

TEST_F(HairTest, ALinkStopsContractingOnAnAxisUnderTenPixels)
{
    struct Case
    {
        Int2 left, right;
        Int2 leftAfter, rightAfter;
    };
    const Case cases[] = {{Int2(0, 0), Int2(9, 50), Int2(0, 5), Int2(9, 45)},
                          {Int2(0, 0), Int2(10, -9), Int2(1, 0), Int2(9, -9)},
                          {Int2(5, 5), Int2(-14, 5), Int2(4, 5), Int2(-13, 5)}};
    for (const Case& c : cases)
    {
        PlayerHairParticle left(2), right(1);
        left.setPosition(c.left);
        right.setPosition(c.right);
        PlayerHairParticleForce(&left, &right).manage();
        EXPECT_EQ(left.getPosition(), c.leftAfter);
        EXPECT_EQ(right.getPosition(), c.rightAfter);
    }
}

TEST_F(HairTest, OnePassPinsTheEndsAndPullsOnlyTheLastLink)
{
    PlayerHair hair(Int2(0, 0));
    setFramePeriod(5000);
    hair.calculate(Int2(0, 0), Int2(1000, 0));
    // The links before the last see two particles at the same point; the last sees the tip 1000 pixels away.
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(hair.getParticle(i).getPosition(), Int2(0, 0)) << "particle " << i;
    EXPECT_EQ(hair.getParticle(8).getPosition(), Int2(100, 0));
    EXPECT_EQ(hair.getParticle(9).getPosition(), Int2(900, 0));
    // The head's far edge is folded onto its near edge at the anchor.
    EXPECT_EQ(hair.getParticle(0).getBoundingBox()[3], Int2(0, 0));
}

TEST_F(HairTest, WithBothEndsFixedTheStrandSettlesOnTheSegmentNearlyEvenlySpaced)
{
    const Int2 anchor(300, 400), cursor(700, 250);
    PlayerHair hair(Int2(200, 200));
    runFrames(300, 16667, [&] { hair.calculate(anchor, cursor); });

    const double length = distanceBetweenInt2(anchor, cursor);
    double previousAlong = -1.0;
    for (int i = 1; i < PlayerHair::NB_PARTICLES - 1; i++)
    {
        const Int2 p = hair.getParticle(i).getPosition();
        EXPECT_LT(distanceToLine(p, anchor, cursor), 12.0) << "particle " << i;
        const double along = ((p.x() - anchor.x()) * double(cursor.x() - anchor.x()) +
                              (p.y() - anchor.y()) * double(cursor.y() - anchor.y())) / length;
        EXPECT_GT(along, previousAlong) << "particle " << i << " keeps its order along the strand";
        EXPECT_NEAR(along, length * i / 9.0, length / 18.0) << "particle " << i;
        previousAlong = along;
    }
    // The ends sit near their points: the tip moved at most a tenth of the last link away from the cursor.
    EXPECT_LT(distanceBetweenInt2(hair.getParticle(9).getPosition(), cursor), length / 9.0);
    EXPECT_LT(distanceBetweenInt2(hair.getParticle(0).getPosition(), anchor), length / 9.0);
}

TEST_F(HairTest, EachInnerParticleSpansFromOneNeighbourMiddleToTheNext)
{
    PlayerHair hair(Int2(0, 0));
    runFrames(100, 16667, [&] { hair.calculate(Int2(0, 0), Int2(600, 0)); });
    for (int i = 1; i < PlayerHair::NB_PARTICLES - 1; i++)
    {
        const AdvancedBox& box = hair.getParticle(i).getBoundingBox();
        const AdvancedBox& previous = hair.getParticle(i - 1).getBoundingBox();
        // Shared edges: this particle's far edge is the previous one's near edge, shifted only by the narrowing.
        EXPECT_EQ(box[3].x(), previous[0].x()) << "particle " << i;
        EXPECT_EQ(box[2].x(), previous[1].x()) << "particle " << i;
        const int halfWidth = 10 - i;
        EXPECT_EQ(box[0].y() - box[1].y(), -2 * halfWidth) << "the strand narrows toward the tip";
    }
}
