// The heads-up display in play: drawn after the water and every element, above the tips' and books' boxes, its bars
// readable on their plates whatever lies behind, and a clock in every level that stops when the heroine is lost.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"
#include "support/WidgetTestSupport.hpp"

#include "actors/HudPalette.hpp"
#include "actors/LifeAndManaCounter.hpp"
#include "actors/Player.hpp"
#include "ambience/Tutorial.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "RecordingBackend.hpp"
#include "Utils.hpp"
#include "world/LevelOverlay.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <algorithm>
#include <string>
#include <vector>

using namespace worldtest;

namespace
{
    // Plays small levels written byte by byte and checks what the heads-up display draws, which
    // colours it uses and what its clock says. The fixture gives the game a generated font as its
    // default, then each test that needs a level writes one and opens it as the world. Time is
    // manual, so nothing moves on until frame() advances it or a test sets it. Drawing checks
    // first play long enough for the counters to appear, then take one frame as a list of records
    // in drawing order. The palette tests need no world and work on colours alone.
    class HudTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            widgettest::writeEvenFont("font.tga", 16);
            // The font is built from the picture written on the line above, so that file has to
            // exist first.
            font = new Font(deviceManager, "font.tga", 8, false);
            Font::setDefaultFont(font);
        }
        void TearDown() override
        {
            // A test stopped by a failed ASSERT leaves its world alive, and it goes here; deleting
            // a null pointer does nothing. The world goes while the font still exists, and the
            // default font is cleared before its object is deleted, so neither is left pointing at
            // freed memory.
            delete world;
            world = NULL;
            Font::setDefaultFont(NULL);
            delete font;
            WorldTest::TearDown();
        }

        // The time moves on first, so that manage() and draw() both work at the new moment.
        void frame()
        {
            Utils::advanceManualTimeByOneFrame();
            world->manage();
            world->draw();
        }

        // Frames until parMilliseconds more have passed on the level's clock.
        void playFor(long parMilliseconds)
        {
            // The end is fixed before the first frame and whole frames are run until it is
            // reached, so the clock may pass it by part of a frame. Zero or a negative length runs
            // no frame. The loop ends only because frame() advances the manual time.
            const long end = Utils::getTime() + parMilliseconds;
            while (Utils::getTime() < end)
                frame();
        }

        // Draws the state the last frame left, without moving time or calling manage(). The old
        // records are cleared first, so that an index in the result is a place in this one frame's
        // drawing order. The list is returned by value and outlives the next clearing.
        std::vector<DrawRecord> drawOneFrame()
        {
            GLManager::clearRecordedFrame();
            world->draw();
            return GLManager::getRecordedFrame();
        }

        // Knows a HUD record by one of three signs: the counter's picture, the clock's opening
        // word or the plate's colour. The word is the English one, so a clock that reads "Reste"
        // would not be recognised.
        static bool isHudRecord(const DrawRecord& parRecord)
        {
            if (parRecord.picture == "heart.png" || parRecord.picture == "breath.png" ||
                parRecord.picture == "star_small.png")
                return true;
            // rfind with position 0 can match only at the start, which makes it a test for a
            // prefix.
            if (parRecord.kind == DrawKind::text && parRecord.text.rfind("Time", 0) == 0)
                return true;
            // Another filled rectangle in exactly the plate's colour would count as HUD too, and
            // be held to its band.
            return parRecord.kind == DrawKind::filledRectangle && parRecord.color == HudPalette::plate;
        }

        // Screen y grows downwards, so the lowest point is the largest y. Both the position with
        // its size and the corners are looked at: a bottom of 26 from the first and corners at 10
        // and 40 give 40.
        static int lowestY(const DrawRecord& parRecord)
        {
            int y = parRecord.position.y() + parRecord.size.y();
            for (const Int2& corner : parRecord.corners)
                y = std::max(y, corner.y());
            return y;
        }

        Font* font = nullptr;
    };

    // The heroine 200 pixels under the water line on a block, so that she neither sinks out of the level nor
    // falls, a star to take and the tips shown.
    void writeUnderwaterLevel(const char* parFileName, long long parTimeLimit)
    {
        // Positions are offsets from the level's origin. The block lies 32 pixels to the right of
        // the heroine and 140 below her, which puts it under her feet.
        LevelBytesBuilder()
            .withEntry(typeNumber(ElementType::heroine), 0, 44, 200)
            .withEntry(typeNumber(ElementType::decor), 6, 76, 340)
            .withEntry(typeNumber(ElementType::star), 0, 600, 200)
            .withTutorial(true)
            .withTimeLimit(parTimeLimit)
            .writeTo(parFileName);
    }
}

TEST_F(HudTest, TheHudIsDrawnAfterTheWaterAndAboveTheTipsWhichOpenUnderIt)
{
    writeUnderwaterLevel("under.lvl", -1);
    world = new World("under.lvl", false, false, false, false);
    playFor(2000); // long enough for the breath bar to show
    ASSERT_NE(world->getScenery().getPlayer(), nullptr);
    ASSERT_TRUE(world->getScenery().getPlayer()->getBreathCounter().isDrawn());

    const std::vector<DrawRecord> records = drawOneFrame();
    // -1 means not seen yet. The two asserts after the loop are needed because with no water at
    // all any HUD index would be greater than -1 and the order check would pass for nothing.
    int lastWater = -1;
    int firstHud = -1;
    std::vector<std::string> hudPictures;
    for (int i = 0; i < static_cast<int>(records.size()); i++)
    {
        const DrawRecord& r = records[static_cast<std::size_t>(i)];
        // The index is overwritten at each match, so it ends on the last water picture; a fish
        // counts as part of the water.
        if (r.picture.rfind("water_surface", 0) == 0 || r.picture == "fish.png")
            lastWater = i;
        if (isHudRecord(r))
        {
            // The first HUD record is kept, against the last of the water, which is the strictest
            // pair. With water at 3 and 9 and counters at 7 and 10, 7 is compared with 9 and the
            // test fails.
            if (firstHud == -1)
                firstHud = i;
            if (!r.picture.empty())
                hudPictures.push_back(r.picture);
            // Touching the band's bottom edge is allowed, since the tips' box may start on that
            // same y.
            EXPECT_LE(lowestY(r), LevelOverlay::hudBottom) << "record " << i << " " << r.picture << r.text;
        }
    }
    ASSERT_NE(lastWater, -1) << "the water was not drawn";
    ASSERT_NE(firstHud, -1);
    EXPECT_GT(firstHud, lastWater) << "a counter is drawn before the water, which then covers it";
    // Makes sure that the three counters were really among the records, as plates alone would
    // satisfy the checks above.
    for (const char* picture : {"heart.png", "breath.png", "star_small.png"})
        EXPECT_NE(std::find(hudPictures.begin(), hudPictures.end(), picture), hudPictures.end()) << picture;

    // The tips' box starts under the HUD's band, so it covers none of it.
    EXPECT_GE(Tutorial::defaultTop, LevelOverlay::hudBottom);
    EXPECT_GE(world->getTutorialBottom(), LevelOverlay::hudBottom);
    // The constants compared above do not show that a box was drawn, so this looks in the same
    // frame for a filled rectangle whose top is exactly the tips' top.
    const bool isTipsBoxDrawnThere =
        std::any_of(records.begin(), records.end(), [](const DrawRecord& r) {
            // The corners go round the rectangle from its bottom left: its top is their smallest y.
            const int top = std::min({r.corners[0].y(), r.corners[1].y(), r.corners[2].y(), r.corners[3].y()});
            return r.kind == DrawKind::filledRectangle && top == Tutorial::defaultTop;
        });
    EXPECT_TRUE(isTipsBoxDrawnThere);

}

TEST_F(HudTest, EveryBarAndTheClockReadAtLeast4Point5To1OnTheirPlateOverAnyBackground)
{
    // The plate is laid over the brightest and the darkest things a level can show, the water's tint included.
    const Color backgrounds[] = {colorWhite, colorBlack, Color(0, 60, 160, 255), Color(128, 0, 0, 255)};
    std::vector<Color> inks = {HudPalette::manaFill, HudPalette::text, HudPalette::plateEdge};
    const int maxBreath = 25500;
    // The breath bar changes colour with what is left, so it is sampled along its whole range. As
    // 25500 is 51 times 500, the loop gives 52 colours and includes both the empty and the full
    // bar.
    for (int breath = 0; breath <= maxBreath; breath += 500)
        inks.push_back(HudPalette::breathFill(breath, maxBreath));
    for (const Color& background : backgrounds)
    {
        // The contrast is taken against the colour that results on screen, the plate laid over the
        // background, and not against the plate's own value. The check therefore still means
        // something if the plate is made translucent.
        const Color plate = HudPalette::over(HudPalette::plate, background);
        for (const Color& ink : inks)
            EXPECT_GE(HudPalette::contrastRatio(ink, plate), HudPalette::minimumContrast)
                << "ink " << int(ink.r()) << "," << int(ink.g()) << "," << int(ink.b()) << " on a plate over "
                << int(background.r()) << "," << int(background.g()) << "," << int(background.b());
    }
}

TEST_F(HudTest, ContrastRatioFollowsTheRelativeLuminanceFormula)
{
    struct Case
    {
        Color a, b;
        double ratio;
    };
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminances from 0 to 1. White on
    // black gives 1.05 / 0.05 = 21, in either order. Pure red has luminance 0.2126, so against
    // white it gives 1.05 / 0.2626, about 4.00; pure blue has 0.0722, so against black it gives
    // 0.1222 / 0.05, about 2.44.
    const Case cases[] = {{colorBlack, colorWhite, 21.0},
                          {colorWhite, colorBlack, 21.0},
                          {Color(90, 90, 90, 255), Color(90, 90, 90, 255), 1.0},
                          {Color(118, 118, 118, 255), colorWhite, 4.54},
                          {Color(255, 0, 0, 255), colorWhite, 4.00},
                          {Color(0, 0, 255, 255), colorBlack, 2.44}};
    for (const Case& c : cases)
        EXPECT_NEAR(HudPalette::contrastRatio(c.a, c.b), c.ratio, 0.01) << int(c.a.r()) << " " << int(c.b.r());
    // The two ends of the scale must give the palette's own colours exactly, and a breath below
    // zero must give the same colour as none.
    EXPECT_EQ(HudPalette::breathFill(25500, 25500), HudPalette::breathFull);
    EXPECT_EQ(HudPalette::breathFill(0, 25500), HudPalette::breathLow);
    EXPECT_EQ(HudPalette::breathFill(-40, 25500), HudPalette::breathLow) << "clamped";
}

TEST_F(HudTest, TheBarsAreDrawnInThePalettesColoursOnAnOpaquePlate)
{
    writeUnderwaterLevel("colours.lvl", -1);
    world = new World("colours.lvl", false, false, false, false);
    playFor(2000);
    const Player* heroine = world->getScenery().getPlayer();
    ASSERT_NE(heroine, nullptr);
    const std::vector<DrawRecord> records = drawOneFrame();
    const Color breath = heroine->getBreathCounter().getFillColor();
    // Checks the counter's colour against the palette for her present breath, so that the search
    // below looks for the right colour and not just for whatever the counter answers.
    EXPECT_EQ(breath, HudPalette::breathFill(heroine->getBreath(), heroine->getBreathCounter().getMaxBreath()));
    for (const Color& fill : {HudPalette::manaFill, breath})
    {
        // Finds the first filled rectangle of that colour. The iterator is needed, not just the
        // answer, because the record just before it is examined too.
        const auto bar = std::find_if(records.begin(), records.end(), [&fill](const DrawRecord& r) {
            return r.kind == DrawKind::filledRectangle && r.color == fill;
        });
        // These two asserts must stop the test before bar - 1 is read: it would be invalid if the
        // bar were missing or were the first record.
        ASSERT_NE(bar, records.end()) << int(fill.r());
        // The record before the fill is its plate, opaque.
        ASSERT_NE(bar, records.begin());
        EXPECT_EQ((bar - 1)->color, HudPalette::plate);
        EXPECT_EQ((bar - 1)->color.a(), 255);
    }
}

TEST_F(HudTest, AClockRunsInALevelWithoutALimitAndCountsDownInOneWithALimit)
{
    writeUnderwaterLevel("free.lvl", -1);
    world = new World("free.lvl", false, false, false, false);
    EXPECT_EQ(world->getClockText(), "Time: 0''00");
    // The time jumps by 65.4 seconds with no frame run, so the clock must work from the time
    // itself and not from a count of frames. 65400 ms is 1 minute, 5 seconds and 40 hundredths,
    // hence 1'05''40.
    Utils::setManualTime(Utils::getMicrosecondTime() + 65400000LL);
    EXPECT_EQ(world->getClockMilliseconds(), 65400);
    EXPECT_EQ(world->getClockText(), "Time: 1'05''40");
    // The pointer is used again for the second world, which TearDown() deletes.
    delete world;

    writeUnderwaterLevel("limit.lvl", 90);
    world = new World("limit.lvl", true, false, false, false);
    // The limit is shown without hundredths: 90 seconds read 1'30'', and 45 seconds later the
    // minutes are left out. The second argument is true here and the text is French, with a
    // no-break space before the colon.
    EXPECT_EQ(world->getClockText(), "Reste\u00A0: 1'30''");
    Utils::setManualTime(Utils::getMicrosecondTime() + 45000000LL);
    EXPECT_EQ(world->getClockText(), "Reste\u00A0: 45''");
}

TEST_F(HudTest, TheClockAndTheMessageStopWhenSheIsLost)
{
    struct Case
    {
        const char* how;
        long long limit;       // seconds, -1 none
        bool isTakenByTime;    // else a foe's hits take her three lives
        const char* message;   // the picture shown long after
    };
    const Case cases[] = {{"hits, no limit", -1, false, "youlost_english.png"},
                          {"hits, limit running", 20, false, "youlost_english.png"},
                          {"time", 3, true, "timelimitdeath_english.png"}};
    for (const Case& c : cases)
    {
        LevelBytesBuilder()
            .withEntry(typeNumber(ElementType::heroine), 0, 44, 200)
            .withEntry(typeNumber(ElementType::decor), 6, 76, 340)
            .withTimeLimit(c.limit)
            .writeTo("lost.lvl");
        world = new World("lost.lvl", false, false, false, false);
        // One second is played first so that the clock has left zero when it stops, while even the
        // limit of 3 seconds has not run out.
        playFor(1000);
        if (!c.isTakenByTime)
            for (int i = 0; i < 3; i++)
                world->getScenery().getPlayer()->takeHit();
        // She does not have to leave the scenery at the last hit, so frames run until she is gone.
        // The bound of 10000 turns a heroine who is never lost into a failed assert instead of an
        // endless loop.
        for (int i = 0; i < 10000 && world->getScenery().getPlayer() != NULL; i++)
            frame();
        ASSERT_EQ(world->getScenery().getPlayer(), nullptr) << c.how;
        EXPECT_EQ(world->getIsLostByTime(), c.isTakenByTime) << c.how;
        // Taken once she is gone, since that is the moment from which the clock must stand still.
        const std::string clockAtLoss = world->getClockText();
        const long playedAtLoss = world->getClockMilliseconds();

        // For the limit of 20 seconds this wait matters most: a countdown still running would pass
        // zero and could turn a loss by hits into a loss by time.
        playFor(150000); // two and a half minutes on the lost screen, past any limit
        EXPECT_EQ(world->getClockText(), clockAtLoss) << c.how;
        EXPECT_EQ(world->getClockMilliseconds(), playedAtLoss) << c.how;
        const std::vector<DrawRecord> records = drawOneFrame();
        // Looks for either message and compares afterwards, so that a wrong picture is reported by
        // name and not merely as missing.
        const auto shown = std::find_if(records.begin(), records.end(), [](const DrawRecord& r) {
            return r.picture == "youlost_english.png" || r.picture == "timelimitdeath_english.png";
        });
        ASSERT_NE(shown, records.end()) << c.how;
        EXPECT_EQ(shown->picture, c.message) << c.how;
        // Each case needs a world of its own. The pointer is cleared so that TearDown() does not
        // delete it a second time.
        delete world;
        world = NULL;
    }
}
