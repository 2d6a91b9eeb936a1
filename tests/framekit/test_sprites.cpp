// Sprites and the image bank on the null backend: shared pictures, sub-pixel motion, animation, boxes.
#include "DeviceManager.hpp"
#include "Image.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"

#include <gtest/gtest.h>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace
{
    // Each test gets a new scratch folder, device and clock, so image counts start from zero and
    // no test depends on the one before it.
    class SpriteTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            GLManager::useNullBackend(true);
            folder = testpictures::makeScratchFolder();
            testpictures::writePlainTga(folder + "/a.tga", 32, 32);
            testpictures::writePlainTga(folder + "/b.tga", 32, 32);
            testpictures::writePlainTga(folder + "/tall.tga", 32, 64);
            testpictures::writePlainTga(folder + "/rect.tga", 64, 16);
            // The argument strings are writable arrays because argv takes char*, and static so
            // that they outlive SetUp. One name followed by NULL matches the count of 1, as main
            // would receive them.
            static char name[] = "kelva_tests";
            static char* argv[] = {name, NULL};
            device = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
            sprites = device->getSpriteManager();
            // Time stands at 1000000 microseconds, which the animation test reads as 1000 ms, so
            // frame changes depend on explicit advances and not on the speed of the machine.
            Utils::useManualTime(1000000, 10000);
        }
        void TearDown() override
        {
            // The clock setting is static, so it would carry over into later tests if it were not
            // put back.
            Utils::useRealTime();
            delete device;
            std::system(("rm -rf " + folder).c_str());
        }
        std::string path(const char* parName) const { return folder + "/" + parName; }

        std::string folder;
        // Owned by the fixture and deleted in TearDown. A test that deletes it early must store a
        // new device here, or TearDown would delete it twice.
        DeviceManager* device;
        // Borrowed from the device, so it must not be used once that device is deleted.
        SpriteManager* sprites;
    };
}

TEST_F(SpriteTest, ThreeSpritesShareOneLoadOfTheirPicture)
{
    const std::string a = path("a.tga");
    Sprite* first = sprites->createSprite(a.c_str(), 1, false);
    Sprite* second = sprites->createSprite(a.c_str(), 1, false);
    Sprite* third = sprites->createSprite(a.c_str(), 1, false);
    EXPECT_EQ(first->getImage(), third->getImage());
    EXPECT_EQ(sprites->getNbImagesLoaded(), 1u);
    EXPECT_EQ(sprites->getImageUseCount(a), 3);

    sprites->removeSprite(first);
    sprites->removeSprite(second);
    EXPECT_EQ(sprites->getImageUseCount(a), 1);
    sprites->removeSprite(third);
    EXPECT_EQ(sprites->getNbImagesLoaded(), 0u);

    // The picture was unloaded with its last user, so this creation loads it again and the count
    // restarts at 1.
    Sprite* again = sprites->createSprite(a.c_str(), 1, false);
    EXPECT_EQ(sprites->getImageUseCount(a), 1);
    sprites->removeSprite(again);
    sprites->removeSprite(again); // unknown now: ignored
    EXPECT_EQ(sprites->getNbSprites(), 0u);
}

TEST_F(SpriteTest, AHeldPictureOutlivesItsSpritesUntilLetGo)
{
    const std::string a = path("a.tga");
    // A hold counts as one use of its own, so with one sprite alive the count is 2, and removing
    // that sprite leaves 1 and keeps the picture loaded.
    sprites->holdImage(a.c_str(), false);
    EXPECT_EQ(sprites->getImageUseCount(a), 1);
    for (int i = 0; i < 3; i++)
    {
        Sprite* shortLived = sprites->createSprite(a.c_str(), 1, false);
        EXPECT_EQ(sprites->getImageUseCount(a), 2);
        sprites->removeSprite(shortLived);
        EXPECT_EQ(sprites->getNbImagesLoaded(), 1u) << "freed while held, round " << i;
    }
    sprites->letHeldImage("never held.tga"); // ignored
    sprites->letHeldImage(a.c_str());
    EXPECT_EQ(sprites->getNbImagesLoaded(), 0u);
}

TEST_F(SpriteTest, RepeatedFramesCountOneUseEach)
{
    const std::string a = path("a.tga"), b = path("b.tga");
    Sprite* sprite = sprites->createAnimatedSprite({a.c_str(), b.c_str(), a.c_str()}, 1, false);
    EXPECT_EQ(sprites->getImageUseCount(a), 2);
    EXPECT_EQ(sprites->getImageUseCount(b), 1);
    // Removal has to give back one use per frame, three here. Giving back one per distinct picture
    // would leave a.tga at 1 and still loaded.
    sprites->removeSprite(sprite);
    EXPECT_EQ(sprites->getNbImagesLoaded(), 0u);
}

TEST_F(SpriteTest, ShutdownRemovesEverySpriteLeft)
{
    const std::string a = path("a.tga"), b = path("b.tga");
    // Odd rounds take a.tga and even rounds b.tga, so shutdown meets two shared pictures, with two
    // and three users.
    for (int i = 0; i < 5; i++)
        sprites->createSprite((i % 2 ? a : b).c_str(), 1, false);
    EXPECT_EQ(sprites->getNbSprites(), 5u);
    delete device; // must not leak (sanitizer run) nor fail
    // Gives TearDown a live device to delete. The manager is fetched from it again below because
    // the sprites field still points into the deleted one.
    device = new DeviceManager(0, NULL, NULL, "Kelva's world", 1024, 768, false);
    EXPECT_EQ(device->getSpriteManager()->getNbImagesLoaded(), 0u);
}

TEST_F(SpriteTest, OneImageDoesNotAnimateTwoImagesWrapEveryHundredMilliseconds)
{
    const std::string a = path("a.tga"), b = path("b.tga");
    Sprite* still = sprites->createSprite(a.c_str(), 1, false);
    EXPECT_FALSE(still->getAnimationRun());

    Sprite* animated = sprites->createAnimatedSprite({a.c_str(), b.c_str()}, 1, false);
    EXPECT_TRUE(animated->getAnimationRun());
    animated->manageAnimation(); // timer 0 + 100 < 1000 ms: advances and starts the timer at 1000
    EXPECT_EQ(animated->getAnimationCurrentImage(), 1u);
    Utils::advanceManualTime(100 * 1000); // exactly one period later: not yet (strictly later needed)
    animated->manageAnimation();
    EXPECT_EQ(animated->getAnimationCurrentImage(), 1u);
    // The clock now reads 1101 ms, and 1000 + 100 < 1101 holds, so the frame moves on from 1, the
    // last index, to 0.
    Utils::advanceManualTime(1000);
    animated->manageAnimation();
    EXPECT_EQ(animated->getAnimationCurrentImage(), 0u); // wrapped
    Utils::advanceManualTime(5000 * 1000); // a late call advances one frame only
    animated->manageAnimation();
    EXPECT_EQ(animated->getAnimationCurrentImage(), 1u);
}

TEST_F(SpriteTest, AnimationRangeJumpsOnlyWhenTheFrameIsOutside)
{
    const std::string a = path("a.tga");
    // The same picture four times is enough, since the checks look at frame indexes and not at
    // what is shown.
    Sprite* sprite = sprites->createAnimatedSprite({a.c_str(), a.c_str(), a.c_str(), a.c_str()}, 1, false);
    sprite->setAnimationRange(2, 3);
    EXPECT_EQ(sprite->getAnimationCurrentImage(), 2u);
    // Widening the range leaves the current frame inside it. Frame 3 is then chosen so that
    // narrowing to 2..3 can show that a frame already in range stays put, where a reset would give
    // 2.
    sprite->setAnimationRange(0, 3);
    sprite->setAnimationFrame(3);
    sprite->setAnimationRange(2, 3);
    EXPECT_EQ(sprite->getAnimationCurrentImage(), 3u);
    // Restarting goes to the first frame of the current range, 2, and not to frame 0.
    sprite->restartAnimation();
    EXPECT_EQ(sprite->getAnimationCurrentImage(), 2u);
}

TEST_F(SpriteTest, SubPixelMotionKeepsTheRemainderInAUnitInterval)
{
    Sprite* sprite = sprites->createSprite(path("a.tga").c_str(), 1, false);
    sprite->setPosition(10.1f, 0.0f);
    // The step is larger than the remainder: 0.1 - 0.25 = -0.15, so a whole pixel is borrowed,
    // giving 9 and 0.85. Plain truncation of the remainder would leave 10 and a negative fraction.
    sprite->moveX(-0.25f);
    EXPECT_EQ(sprite->getPositionX(), 9);
    EXPECT_NEAR(sprite->getAccuratePositionX() - 9, 0.85f, 1e-5);

    // 0.3 pixel per frame: one whole pixel every third or fourth frame, no drift after 1000 frames.
    sprite->setPosition(0, 0);
    sprite->setPosition(0.0f, 0.0f);
    for (int i = 0; i < 1000; i++)
        sprite->moveY(0.3f);
    // 0.3f has no exact binary value, so the sum may end just under or over 300. The expected
    // whole pixel is therefore 299 or 300, depending on the accurate position.
    EXPECT_EQ(sprite->getPositionY(), 300 - (sprite->getAccuratePositionY() >= 300.0f ? 0 : 1));
    EXPECT_NEAR(sprite->getAccuratePositionY(), 300.0f, 0.01f);
}

TEST_F(SpriteTest, AnimatedSpritesNeedPicturesOfOneSize)
{
    const std::string a = path("a.tga"), tall = path("tall.tga");
    // The statement runs in a child process, so its exit does not end the test program. Both
    // pictures are 32 wide and differ in height alone, which selects the height message.
    EXPECT_EXIT(sprites->createAnimatedSprite({a.c_str(), tall.c_str()}, 1, false), ::testing::ExitedWithCode(1),
                "images have different heights for the same sprite");
}

TEST_F(SpriteTest, UnknownHotSpotCodeStops)
{
    EXPECT_EXIT(sprites->createSprite(path("a.tga").c_str(), 6, false), ::testing::ExitedWithCode(1),
                "Sprite::Sprite : unknown value of hotSpotAlignment");
}

TEST_F(SpriteTest, HotSpotCodesPlaceTheBoxAroundThePosition)
{
    struct Case
    {
        int code;
        Int2 leftTop; // corner 2 of the box for a 64x16 picture at (100, 100)
    };
    // The corner is the position minus the hot spot. Code 2 uses the centre (32, 8), giving (68,
    // 92); code 3 the bottom right (64, 16), giving (36, 84). Codes 4 and 5 use the middle of the
    // left and right edges. Unequal sides reveal swapped axes.
    const Case cases[] = {{1, Int2(100, 100)}, {2, Int2(68, 92)}, {3, Int2(36, 84)}, {4, Int2(100, 92)},
                          {5, Int2(36, 92)}};
    for (const Case& c : cases)
    {
        Sprite* sprite = sprites->createSprite(path("rect.tga").c_str(), c.code, false);
        sprite->setPosition(100, 100);
        EXPECT_EQ(sprite->getAdvancedBox().getLeftTopPoint(), c.leftTop) << "code " << c.code;
        sprites->removeSprite(sprite);
    }
}

TEST_F(SpriteTest, ImposedBoxHoldsUntilTheSpriteChanges)
{
    Sprite* sprite = sprites->createSprite(path("rect.tga").c_str(), 1, false);
    // Corners go right bottom, left bottom, left top, right top, with y growing downwards, so left
    // top is the third argument, index 2.
    const AdvancedBox imposed(Int2(1, 1), Int2(0, 1), Int2(0, 0), Int2(1, 0));
    sprite->setAdvancedBox(imposed);
    EXPECT_EQ(sprite->getAdvancedBox().getLeftTopPoint(), Int2(0, 0));
    EXPECT_EQ(sprite->getAdvancedBox().getRightBottomPoint(), Int2(1, 1));
    // Moving drops the imposed box, and the next one is worked out from the picture and position
    // again.
    sprite->setPosition(10, 20);
    EXPECT_EQ(sprite->getAdvancedBox().getLeftTopPoint(), Int2(10, 20));
}

TEST_F(SpriteTest, SizeFollowsScaleAndDelimitersKeepTheAspect)
{
    Sprite* sprite = sprites->createSprite(path("rect.tga").c_str(), 1, false);
    sprite->setScale(Float2(0.5f, 0.33f));
    EXPECT_EQ(sprite->getSize(), Int2(32, 5)); // 16 * 0.33 = 5.28 truncated
    // The factors are 32 / 64 = 0.5 and 32 / 16 = 2, and the smaller applies to both sides. It
    // replaces the earlier scale, hence height 8 and not 5.
    sprite->setSizeDelimiters(Int2(32, 32));   // limited by the width: factor 0.5
    EXPECT_EQ(sprite->getSize(), Int2(32, 8));
    // The centre is taken from the scaled size, 32x8, and not from the 64x16 picture.
    sprite->setHotSpotOnCenter();
    EXPECT_EQ(sprite->getHotSpot(), Int2(16, 4));
}

TEST_F(SpriteTest, ScrollingMovesEverySprite)
{
    Sprite* first = sprites->createSprite(path("a.tga").c_str(), 1, false);
    Sprite* second = sprites->createSprite(path("b.tga").c_str(), 1, false);
    first->setPosition(10, 10);
    second->setPosition(-5, 7);
    sprites->scrollSprites(-3, 4);
    EXPECT_EQ(first->getPosition(), Int2(7, 14));
    EXPECT_EQ(second->getPosition(), Int2(-8, 11));
    // The box has to follow the scroll as well as the position.
    EXPECT_EQ(first->getAdvancedBox().getLeftTopPoint(), Int2(7, 14));
}

namespace
{
    // The x positions of the live sprites in drawing order, as the manager lists them.
    std::string drawingOrder(SpriteManager& parSprites)
    {
        // The order is read from the printed text, so this helper depends on each sprite being
        // written as "Sprite (x=" followed by its x and a semicolon.
        std::ostringstream listing;
        parSprites.printInfos(listing);
        std::string order;
        std::string::size_type at = 0;
        while ((at = listing.str().find("Sprite (x=", at)) != std::string::npos)
        {
            // Skips the 10 characters of "Sprite (x=" to reach the number, which also moves the
            // next search past this match.
            at += 10;
            order += listing.str().substr(at, listing.str().find(';', at) - at) + " ";
        }
        return order;
    }
}

TEST_F(SpriteTest, RemovingAndMovingKeepTheDrawingOrderOfTheOthers)
{
    std::vector<Sprite*> made;
    for (int i = 0; i < 6; i++)
    {
        made.push_back(sprites->createSprite(path("a.tga").c_str(), 1, false));
        // The x position equals the creation index, so it serves as the sprite's label in the
        // listing.
        made.back()->setPosition(i, 0);
    }
    // The rows build on each other: each step acts on the order left by the one before, so they
    // cannot be rearranged or run alone. Indexes into the vector stay fixed because removed
    // sprites keep their slot.
    const struct
    {
        const char* step;
        void (*apply)(SpriteManager&, std::vector<Sprite*>&);
        const char* order;
    } cases[] = {
        {"as made", [](SpriteManager&, std::vector<Sprite*>&) {}, "0 1 2 3 4 5 "},
        {"middle removed", [](SpriteManager& s, std::vector<Sprite*>& m) { s.removeSprite(m[2]); }, "0 1 3 4 5 "},
        {"first to the front", [](SpriteManager& s, std::vector<Sprite*>& m) { s.setOnForeground(m[0]); },
         "1 3 4 5 0 "},
        {"last to the back", [](SpriteManager& s, std::vector<Sprite*>& m) { s.setOnBackground(m[5]); },
         "5 1 3 4 0 "},
        {"removed one is unknown", [](SpriteManager& s, std::vector<Sprite*>& m) { s.setOnForeground(m[2]); },
         "5 1 3 4 0 "},
        {"front and back removed",
         [](SpriteManager& s, std::vector<Sprite*>& m) {
             // After the earlier moves, sprite 5 is first in the list and sprite 0 last, so this
             // removes both ends.
             s.removeSprite(m[5]);
             s.removeSprite(m[0]);
         },
         "1 3 4 "},
    };
    for (const auto& row : cases)
    {
        row.apply(*sprites, made);
        EXPECT_EQ(row.order, drawingOrder(*sprites)) << row.step;
    }
    EXPECT_EQ(3u, sprites->getNbSprites());
    // Three removals gave back three of the six uses, while moving sprites in the order left the
    // count alone.
    EXPECT_EQ(3, sprites->getImageUseCount(path("a.tga")));
}
