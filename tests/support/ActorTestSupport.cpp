#include "support/ActorTestSupport.hpp"

#include "support/TestPictures.hpp"
#include "Utils.hpp"

void ActorTest::SetUpTestSuite()
{
    WorldTest::SetUpTestSuite();
    const std::string& folder = getPictureFolder();
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/heart.png", heartWidth, heartHeight));
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/circle.png", circleSide, circleSide));
}

void ActorTest::setFramePeriod(long long parPeriodMicroseconds)
{
    Utils::setManualFramePeriod(parPeriodMicroseconds);
}

void ActorTest::advanceOneFrame()
{
    Utils::advanceManualTimeByOneFrame();
}
