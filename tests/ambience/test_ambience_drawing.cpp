// What the sky, the sea and the intro put on screen, read from the recording backend: order, places, colours.
#include "support/WorldTestSupport.hpp"

#include "ambience/Cinematic.hpp"
#include "ambience/Sun.hpp"
#include "ambience/Underwater.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "DrawBackend.hpp"
#include "GLManager.hpp"
#include "Utils.hpp"

#include <string>
#include <vector>

namespace
{
    // Draws the water, the sun and the intro once each into the recording backend, then checks the
    // records for order, position and colour. Each test clears the recorded frame just before
    // drawing, so that the indexes and counts it checks belong to that one draw. Records keep the
    // drawing order, which is how the tests tell what lies under what. The intro test also sets
    // the manual clock, since its picture depends on the elapsed time.
    class AmbienceDrawingTest : public WorldTest
    {
    };

    // Returns copies in drawing order, so the result outlives a later clearing of the frame. An
    // empty picture name means no filter on the picture.
    std::vector<DrawRecord> recordsOf(DrawKind parKind, const std::string& parPicture = "")
    {
        std::vector<DrawRecord> found;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            if (record.kind == parKind && (parPicture.empty() || record.picture == parPicture))
                found.push_back(record);
        return found;
    }

    bool isColor(const Color& parColor, int r, int g, int b, int a)
    {
        return parColor.r() == r && parColor.g() == g && parColor.b() == b && parColor.a() == a;
    }
}

TEST_F(AmbienceDrawingTest, WaterDrawsTintedBodyThenDeepZoneThenSurfaceTilesOnTheLine)
{
    Underwater water;
    GLManager::clearRecordedFrame();
    // With the surface at y -300 the line is above the window, which brings the top of the deep
    // zone to -300 + 1000 = 700, inside the 768 px height.
    water.draw(Int2(-40, -300), false);
    const std::vector<DrawRecord> gradients = recordsOf(DrawKind::gradient);
    ASSERT_EQ(gradients.size(), 2u);
    for (const Color& corner : gradients[0].cornerColors)
        EXPECT_TRUE(isColor(corner, 0, 0, 200, 128));
    // The deep zone: clear at its top edge, black at its bottom, from 1000 px under the surface.
    int nbBlackCorners = 0;
    int nbClearCorners = 0;
    // Corners are sorted by their height rather than by their index, so the test does not depend
    // on the order in which the backend lists them.
    for (int i = 0; i < 4; i++)
    {
        const DrawRecord& deep = gradients[1];
        const bool isBottom = deep.corners[i].y() == 768;
        EXPECT_TRUE(isBottom || deep.corners[i].y() == 700) << deep.corners[i].y();
        if (isBottom && isColor(deep.cornerColors[i], 0, 0, 0, 255))
            nbBlackCorners++;
        if (!isBottom && deep.cornerColors[i].a() == 0)
            nbClearCorners++;
    }
    EXPECT_EQ(nbBlackCorners, 2);
    EXPECT_EQ(nbClearCorners, 2);
    std::vector<DrawRecord> tiles;
    // Only the first 13 characters, the length of "water_surface", are compared, because the rest
    // of the picture's name may vary.
    for (const DrawRecord& record : recordsOf(DrawKind::picture))
        if (record.picture.compare(0, 13, "water_surface") == 0)
            tiles.push_back(record);
    // Nine tiles are needed: eight from -40 would end at 984, short of the 1024 px width, and the
    // ninth covers up to 1112. The phase is -40 modulo 128, that is 88, and 88 - 128 gives the
    // first x.
    ASSERT_EQ(tiles.size(), 9u);
    for (const DrawRecord& tile : tiles)
        EXPECT_EQ(tile.picture, tiles[0].picture) << "every tile of a frame shows the same picture";
    // Origin x -40: phase 88, so the tiles start at -40 and follow every 128 px.
    for (std::size_t i = 0; i < tiles.size(); i++)
        EXPECT_EQ(tiles[i].position, Int2(-40 + 128 * static_cast<int>(i), -300)) << i;
}

TEST_F(AmbienceDrawingTest, FishIsDrawnFirstAHundredPixelsUnderTheLine)
{
    Underwater water;
    GLManager::clearRecordedFrame();
    water.draw(Int2(10, 200), false);
    const std::vector<DrawRecord>& frame = GLManager::getRecordedFrame();
    ASSERT_FALSE(frame.empty());
    // The fish must come before the translucent body, or the water would not tint it.
    EXPECT_EQ(frame[0].picture, "fish.png");
    EXPECT_EQ(frame[0].position.y(), 300);
}

TEST_F(AmbienceDrawingTest, SunDrawsItsHalosTranslucentAndTenFadingRays)
{
    Sun sun;
    GLManager::clearRecordedFrame();
    sun.draw(true);
    const std::vector<DrawRecord> suns = recordsOf(DrawKind::picture, "sun.png");
    ASSERT_EQ(suns.size(), 1u);
    EXPECT_EQ(suns[0].position, Int2(1024, 0));
    const std::vector<DrawRecord> halos = recordsOf(DrawKind::picture, "halo.png");
    ASSERT_EQ(halos.size(), 4u);
    // Main halo 400 px under the sun, then at a half, eleven twentieths and a third of the way.
    const int expectedY[] = {400, 200, 220, 133};
    // From the main halo's 400 px the others fall at 400 / 2 = 200, 400 * 11 / 20 = 220 and 400 /
    // 3 = 133, the fraction being dropped.
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(halos[i].position, Int2(1024, expectedY[i])) << i;
        EXPECT_TRUE(isColor(halos[i].color, 255, 255, 255, 150)) << i;
    }
    const std::vector<DrawRecord> lines = recordsOf(DrawKind::line);
    ASSERT_EQ(lines.size(), 11u); // the sun-to-halo line, then the rays
    EXPECT_TRUE(isColor(lines[0].color, 255, 255, 255, 30));
    // Starts at 1 to skip the sun-to-halo line, which has one flat colour; a ray fades from alpha
    // 150 at its first end to nothing at its second.
    for (std::size_t i = 1; i < lines.size(); i++)
    {
        EXPECT_TRUE(lines[i].hasCornerColors);
        EXPECT_EQ(lines[i].cornerColors[0].a(), 150);
        EXPECT_EQ(lines[i].cornerColors[1].a(), 0);
    }
}

TEST_F(AmbienceDrawingTest, SunBehindTheSceneryDrawsNoHaloButKeepsItsRays)
{
    Sun sun;
    GLManager::clearRecordedFrame();
    sun.draw(false);
    EXPECT_TRUE(recordsOf(DrawKind::picture, "halo.png").empty());
    // One line fewer than with the halos: the sun-to-halo line goes away with them and the ten
    // rays stay.
    EXPECT_EQ(recordsOf(DrawKind::line).size(), 10u);
}

TEST_F(AmbienceDrawingTest, IntroShowsTheCentredLogoThenTheInitialAndEndsEachPhaseInBlack)
{
    struct Case
    {
        long long ms;
        const char* picture;
        Int2 position;
        int curtainAlpha; // -1: no curtain drawn
    };
    Cinematic intro;
    // 24 ms before the end, which follows the story's length: the curtain's alpha is (512 - 24) / 2.
    const long long nearTheEnd = Cinematic::storyEndDelay(intro.getStoryLength()) - 24;
    // The second case is 256 ms into the logo's fade, which starts at 2000 ms, so the curtain's
    // alpha is 256 / 2 = 128. The last is 488 ms into the final fade, hence 244.
    const Case cases[] = {{100, "logo.png", Int2(512, 384), -1},
                          {2256, "logo.png", Int2(512, 384), 128},
                          {5000, "character_a.png", Int2(212, 184), -1},
                          {nearTheEnd, "character_a.png", Int2(212, 184), 244}};
    for (const Case& c : cases)
    {
        // The time is set from the test's start and not added to the previous case, so each case
        // stands for its own moment of the same intro.
        Utils::setManualTime(startMicroseconds + c.ms * 1000);
        GLManager::clearRecordedFrame();
        intro.draw();
        const std::vector<DrawRecord> pictures = recordsOf(DrawKind::picture);
        ASSERT_EQ(pictures.size(), 1u) << c.ms;
        EXPECT_EQ(pictures[0].picture, c.picture) << c.ms;
        EXPECT_EQ(pictures[0].position, c.position) << c.ms;
        const std::vector<DrawRecord> fills = recordsOf(DrawKind::filledRectangle);
        // The first fill is the opaque black background and the second, if there is one, the
        // curtain. The assertion also protects the access to fills[1] below.
        ASSERT_EQ(fills.size(), c.curtainAlpha < 0 ? 1u : 2u) << c.ms;
        EXPECT_TRUE(isColor(fills[0].color, 0, 0, 0, 255)) << c.ms;
        if (c.curtainAlpha >= 0)
        {
            EXPECT_TRUE(isColor(fills[1].color, 0, 0, 0, c.curtainAlpha)) << c.ms;
        }
    }
}
