/*
 * Prepares what actor tests need beyond the world tests: three more pictures written once per
 * suite, and thin helpers over the manual clock and the sprite manager. Picture sizes are read
 * from a real sprite, so the global device manager must exist by then.
 */
#include "support/ActorTestSupport.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"

void ActorTest::SetUpTestSuite()
{
    WorldTest::SetUpTestSuite();
    // Neither square nor the world tests' usual 64 x 64, so that a half taken on the wrong axis shows.
    const std::string& folder = getPictureFolder();
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/heart.png", 64, 32));
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/breath.png", 16, 16));
    ASSERT_TRUE(testpictures::writePlainPng(folder + "/circle.png", 32, 32));
}

void ActorTest::setFramePeriod(long long parPeriodMicroseconds)
{
    Utils::setManualFramePeriod(parPeriodMicroseconds);
}

void ActorTest::advanceOneFrame()
{
    Utils::advanceManualTimeByOneFrame();
}

Int2 ActorTest::getPictureSize(const char* parFileName)
{
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    Sprite* sprite = spriteManager->createSprite(parFileName, 1, false);
    // Copied before the sprite is removed; the temporary sprite exists only to be measured.
    const Int2 size = sprite->getSize();
    spriteManager->removeSprite(sprite);
    return size;
}
