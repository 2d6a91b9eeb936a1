#include "support/ActorTestSupport.hpp"

#include "support/TestPictures.hpp"
#include "Utils.hpp"

void ActorTest::SetUpTestSuite()
{
    WorldTest::SetUpTestSuite();
    const std::string& folder = getPictureFolder();
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/heart.png", heartWidth, heartHeight));
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/circle.png", circleSide, circleSide));
    // Other suites write these at other sizes into the same folder: the decor tests rely on these ones.
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/grass.png", blockSide, blockSide));
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/redgrass.png", blockSide, blockSide));
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/snow.png", blockSide, blockSide));
    for (const char* tuft : {"grass_top.png", "grass_top2.png", "red_grass_top.png", "red_grass_top2.png"})
        ASSERT_TRUE(testpictures::writePlainPng(folder + "/" + tuft, blockSide, tuftHeight));
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/snow_bottom.png", blockSide, snowEdgeHeight));
}

void ActorTest::setFramePeriod(long long parPeriodMicroseconds)
{
    Utils::setManualFramePeriod(parPeriodMicroseconds);
}

void ActorTest::advanceOneFrame()
{
    Utils::advanceManualTimeByOneFrame();
}
