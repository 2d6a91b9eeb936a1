// The heroine's counters: the life's hearts and their fades, the mana's limits and bar, the breath's use, refill,
// drowning, bar and shake. Headless, on the manual clock; positions are the ones the counters compute for drawing.
#include "support/ActorTestSupport.hpp"

#include "actors/HudPalette.hpp"
#include "actors/LifeAndManaCounter.hpp"

#include <cmath>
#include <memory>

namespace
{
    // Measures the heart picture itself, so the expected positions below follow from the image's
    // size and hold if the picture is replaced by one of another size.
    class CountersTest : public ActorTest
    {
    protected:
        void SetUp() override
        {
            ActorTest::SetUp();
            const Int2 heart = getPictureSize("heart.png");
            heartWidth = heart.width();
            heartHeight = heart.height();
        }

        int heartWidth = 0;  // pixels
        int heartHeight = 0; // pixels
    };

    // The hearts' point is the top left corner of the row, while the counter reports heart
    // centres. The bars' points are their left ends, and the expected lower corners lie 10 pixels
    // further down.
    const Int2 heroineHearts(10, 10);
    const Int2 heroineManaBar(30, 100);
    const Int2 heroineBreathBar(30, 150);

    // Breath is counted in units of 1024 microseconds: a frame of this period spends exactly parUnits of it.
    long long periodSpending(int parUnits)
    {
        // The long long factor makes the product 64 bits wide. For example, 16 units make a period
        // of 16384 microseconds.
        return 1024LL * parUnits;
    }
}

// Each centre is the corner plus half the picture, then one whole width per index, so neighbouring
// hearts touch without a gap.
TEST_F(CountersTest, HeartsRowStartsAtTheGivenCornerAndStepsByTheHeartWidth)
{
    LifeCounter counter("heart.png", heroineHearts, 3);
    EXPECT_EQ(counter.getPosition(), Int2(10 + heartWidth / 2, 10 + heartHeight / 2));
    ASSERT_EQ(counter.getNbHeartsDrawn(), 3);
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(counter.getHeartPosition(i), Int2(10 + heartWidth / 2 + i * heartWidth, 10 + heartHeight / 2));
        EXPECT_EQ(counter.getHeartAlpha(i), 255) << "heart " << i;
    }
    EXPECT_FALSE(counter.isDead());
}

TEST_F(CountersTest, LosingOneOfThreeLivesFadesTheThirdHeartOutOver256Units)
{
    LifeCounter counter("heart.png", heroineHearts, 3);
    counter.setLife(counter.getLife() - 1);
    // 16 units a frame: after 15 frames the fade stands at 240, the 16th passes 255 and ends it.
    runFrames(15, periodSpending(16), [&counter] { counter.draw(); });
    ASSERT_EQ(counter.getNbHeartsDrawn(), 3);
    EXPECT_EQ(counter.getHeartAlpha(0), 255);
    EXPECT_EQ(counter.getHeartAlpha(1), 255);
    EXPECT_EQ(counter.getTimeFade(), 240);
    EXPECT_EQ(counter.getHeartAlpha(2), 255 - 240);

    runFrames(1, periodSpending(16), [&counter] { counter.draw(); });
    EXPECT_EQ(counter.getNbHeartsDrawn(), 2);
    // The previous life catches up with the current one only when the fade ends; until then it
    // keeps the lost heart among those drawn.
    EXPECT_EQ(counter.getPreviousLife(), 2);
    EXPECT_EQ(counter.getTimeFade(), 0);
}

TEST_F(CountersTest, GainingAFourthLifeFadesTheFourthHeartIn)
{
    LifeCounter counter("heart.png", heroineHearts, 3);
    counter.setLife(counter.getLife() + 1);
    runFrames(10, periodSpending(10), [&counter] { counter.draw(); });
    ASSERT_EQ(counter.getNbHeartsDrawn(), 4);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(counter.getHeartAlpha(i), 255) << "heart " << i;
    // A gained heart's alpha is the fade time itself, 10 frames of 10 units, where a lost heart's
    // is 255 minus that time.
    EXPECT_EQ(counter.getHeartAlpha(3), 100);
    EXPECT_EQ(counter.getHeartPosition(3).x(), 10 + heartWidth / 2 + 3 * heartWidth);
}

// The first loss brings the fade to 10 × 20 = 200. The second loss must not restart it: one more
// frame gives 220, and three hearts are still drawn although only one life is left.
TEST_F(CountersTest, ASecondChangeDuringAFadeGoesOnFromWhereTheFadeIs)
{
    LifeCounter counter("heart.png", heroineHearts, 3);
    counter.setLife(counter.getLife() - 1);
    runFrames(10, periodSpending(20), [&counter] { counter.draw(); });
    counter.setLife(counter.getLife() - 1);
    runFrames(1, periodSpending(20), [&counter] { counter.draw(); });
    EXPECT_EQ(counter.getTimeFade(), 220);
    EXPECT_EQ(counter.getNbHeartsDrawn(), 3);
    EXPECT_EQ(counter.getHeartAlpha(1), 255 - 220) << "the second heart now fades with the third";
}

TEST_F(CountersTest, FramesOf1023MicrosecondsOrLessDoNotAdvanceTheFade)
{
    LifeCounter counter("heart.png", heroineHearts, 3);
    counter.setLife(counter.getLife() - 1);
    // Each frame is divided down to whole units by itself and the remainder is not carried over.
    // Added together, these 50 frames would make 49 units, yet the fade stays at 0.
    runFrames(50, 1023, [&counter] { counter.draw(); });
    EXPECT_EQ(counter.getTimeFade(), 0);
    EXPECT_EQ(counter.getNbHeartsDrawn(), 3);
}

TEST_F(CountersTest, NoLifeLeftDrawsNoHeartAndLosingMoreThanTheLastLeavesNone)
{
    LifeCounter counter("heart.png", heroineHearts, 1);
    counter.setLife(counter.getLife() - 3);
    EXPECT_EQ(counter.getLife(), 0) << "three taken from one";
    EXPECT_TRUE(counter.isDead());
    // 30 frames of 10 units make 300, past the 255 that ends the fade, so the heart has had time
    // to vanish.
    runFrames(30, periodSpending(10), [&counter] { counter.draw(); });
    EXPECT_EQ(counter.getLife(), 0);
    EXPECT_EQ(counter.getNbHeartsDrawn(), 0);
    EXPECT_TRUE(counter.isDead());
}

TEST_F(CountersTest, HeartsTurnTwentyDegreesPerSecond)
{
    LifeCounter counter("heart.png", heroineHearts, 3);
    runFrames(100, 10000, [&counter] { counter.draw(); });
    // The rotation uses the full period, not whole 1024 microsecond units: rounding 10000 down to
    // 9 units would give only about 18.4 degrees after this second.
    EXPECT_NEAR(counter.getHeartAngle(), 20.f, 0.01f);
    runFrames(18 * 100, 10000, [&counter] { counter.draw(); });
    // 19 seconds make 380 degrees, which wraps to 20. The tolerance is wider because 1900 frames
    // add up more rounding error.
    EXPECT_NEAR(counter.getHeartAngle(), std::fmod(19 * 20.f, 360.f), 0.05f) << "kept within one turn";
}

// A plain change is clamped to 0..255, while after fixMana with true the later changes are
// ignored. New counters for each case keep one result from influencing the next.
TEST_F(CountersTest, ManaIsLimitedToItsRangeAndUntouchedWhileUnlimited)
{
    struct Case
    {
        int asked;
        int expected;
    };
    const Case cases[] = {{300, 255}, {-5, 0}, {0, 0}, {255, 255}, {256, 255}, {180, 180}, {-1000000, 0}};
    for (const Case& c : cases)
    {
        ManaCounter counter(heroineManaBar);
        EXPECT_EQ(counter.getMana(), ManaCounter::getInitialStandardMana());
        counter.setMana(c.asked);
        EXPECT_EQ(counter.getMana(), c.expected) << "asked " << c.asked;

        ManaCounter unlimited(heroineManaBar);
        unlimited.fixMana(true, 255);
        unlimited.setMana(c.asked);
        EXPECT_EQ(unlimited.getMana(), 255) << "asked " << c.asked;
    }
    EXPECT_EQ(ManaCounter::getManaMax(), 255);
    EXPECT_EQ(ManaCounter::getInitialStandardMana(), 100);
}

// Unlike setMana, fixMana does not clamp: both ends of the range are accepted, and a value one
// step outside ends the process. EXPECT_EXIT runs the call in a child process, so the test itself
// goes on.
TEST_F(CountersTest, FixManaOutsideItsRangeStopsWithTheReport)
{
    ManaCounter counter(heroineManaBar);
    counter.fixMana(false, 0);
    EXPECT_EQ(counter.getMana(), 0);
    counter.fixMana(false, 255);
    EXPECT_EQ(counter.getMana(), 255);
    EXPECT_EXIT(counter.fixMana(false, 256), testing::ExitedWithCode(1), "newMana >= 0 && newMana <= MAX_MANA");
    EXPECT_EXIT(counter.fixMana(true, -1), testing::ExitedWithCode(1), "newMana >= 0 && newMana <= MAX_MANA");
}

// The fill's right edge is 30 plus the mana. The frame ends at 30 + 256 = 286, one pixel beyond a
// full bar's 285.
TEST_F(CountersTest, ManaBarFillsOnePixelPerPointInsideAFrame256Wide)
{
    struct Case
    {
        int mana;
        Int2 fillCorner;
    };
    const Case cases[] = {{0, Int2(30, 110)}, {100, Int2(130, 110)}, {255, Int2(285, 110)}};
    for (const Case& c : cases)
    {
        ManaCounter counter(heroineManaBar);
        counter.setMana(c.mana);
        // Drawing is what lays out the fill, so the corner must be read after it.
        counter.draw();
        EXPECT_EQ(counter.getPosition(), heroineManaBar);
        EXPECT_EQ(counter.getFillCorner(), c.fillCorner) << "mana " << c.mana;
        EXPECT_EQ(counter.getFrameCorner(), Int2(286, 110));
    }
}

TEST_F(CountersTest, UnlimitedManaIsNotDrawn)
{
    ManaCounter counter(heroineManaBar);
    counter.fixMana(true, 255);
    counter.draw();
    // A fill laid out for 255 points would end at x = 285; the corner is still at the bar's left
    // end.
    EXPECT_EQ(counter.getFillCorner(), Int2(30, 110)) << "the fill was not laid out, so not drawn";
}

TEST_F(CountersTest, BreathIsSpentUnderWaterAndRefilledTwiceAsFastUpToFull)
{
    BreathCounter counter(heroineBreathBar);
    EXPECT_EQ(counter.getBreath(), 25500);
    EXPECT_FALSE(counter.isDrawn());

    // The period stays set for both calls of manage that follow: the first spends 100 units, the
    // second would give back 200 but stops at 25500.
    setFramePeriod(periodSpending(100));
    EXPECT_FALSE(counter.manage(true));
    EXPECT_EQ(counter.getBreath(), 25400);
    EXPECT_TRUE(counter.isDrawn());
    EXPECT_FALSE(counter.manage(false));
    EXPECT_EQ(counter.getBreath(), 25500) << "refilled by twice the frame, no further than full";

    setFramePeriod(1023);
    counter.manage(true);
    EXPECT_EQ(counter.getBreath(), 25500) << "a frame shorter than the unit changes nothing";
}

// 25500 units at 10 a frame last 2550 frames. The frame that empties the breath already reports
// drowning, so 2549 pass before it. The bound of 100000 keeps the loop from running forever if
// drowning is never reported.
TEST_F(CountersTest, AFullBreathLastsAbout26SecondsThenEveryFrameUnderWaterDrowns)
{
    BreathCounter counter(heroineBreathBar);
    int framesBeforeDrowning = 0;
    setFramePeriod(10240); // 10 units
    while (!counter.manage(true) && framesBeforeDrowning < 100000)
        framesBeforeDrowning++;
    EXPECT_EQ(framesBeforeDrowning, 2549) << "25 500 units at 10 a frame: about 26.1 s";
    EXPECT_EQ(counter.getBreath(), 0);
    for (int i = 0; i < 5; i++)
        EXPECT_TRUE(counter.manage(true)) << "frame " << i;
    setFramePeriod(500);
    EXPECT_TRUE(counter.manage(true)) << "even a frame too short to count";
    // Out of the water the answer is false at once, even though 500 microseconds are too short to
    // refill anything.
    EXPECT_FALSE(counter.manage(false));
}

TEST_F(CountersTest, BreathBarLengthAndDarknessFollowTheAirLeft)
{
    struct Case
    {
        int spent;        // units spent under water from full
        int fillX;        // right edge of the fill
        int alpha;        // of the fill
        bool isShaking;
    };
    // The fill is one pixel per 100 units left, rounded down: 12750 and 12749 both give 127.
    // Shaking starts strictly below half, so 12750 left is still steady and 12749 is not.
    const Case cases[] = {{100, 30 + 254, 2, false},
                          {12750, 30 + 127, 129, false},
                          {12751, 30 + 127, 129, true},
                          {25400, 30 + 1, 255, true},
                          {25500, 30, 0, true}};
    for (const Case& c : cases)
    {
        BreathCounter counter(heroineBreathBar);
        setFramePeriod(periodSpending(c.spent));
        counter.manage(true);
        // The long period used to spend the breath must not reach the drawing. 10 milliseconds
        // move a shaking bar by one pixel, enough to tell it from a steady one.
        setFramePeriod(10000);
        counter.draw();
        // The corner is reported without the shake, so the same formula holds for the rows that
        // shake.
        EXPECT_EQ(counter.getFillCorner(), Int2(c.fillX, 160)) << "spent " << c.spent;
        EXPECT_EQ(counter.getFrameCorner(), Int2(30 + 255, 160));
        EXPECT_EQ(counter.getFillColor(), HudPalette::breathFill(25500 - c.spent, 25500)) << "spent " << c.spent;
        EXPECT_EQ(counter.getShakeOffset() != Int2(0, 0), c.isShaking) << "spent " << c.spent;
    }
}

// Leaves 5500 units, well below half, and then only draws, so the breath stays constant while the
// bar moves.
TEST_F(CountersTest, LowBreathBarSlidesLeftAt100PixelsPerSecondAndJumpsBack)
{
    BreathCounter counter(heroineBreathBar);
    setFramePeriod(periodSpending(20000));
    counter.manage(true);
    setFramePeriod(10000); // one pixel a frame
    std::vector<int> offsets;
    for (int i = 0; i < 25; i++)
    {
        counter.draw();
        offsets.push_back(counter.getShakeOffset().x());
        EXPECT_EQ(counter.getShakeOffset().y(), 0);
    }
    // After -10 the offset jumps to 10 instead of going on to -11, then slides down through 0. The
    // cycle is 21 frames long, so the last four values repeat the first four.
    const std::vector<int> expected = {-1, -2, -3, -4, -5, -6, -7, -8, -9, -10, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1,
                                       0,  -1, -2, -3, -4};
    EXPECT_EQ(offsets, expected);
}
