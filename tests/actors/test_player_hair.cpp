// The heroine's magic hair: the cursor's zone, the selection mark, taking, carrying, turning, paying in mana,
// letting go with or without help, and the slide, on small levels made in code.
#include "support/PlayerFixture.hpp"

#include "actors/Player.hpp"
#include "actors/PlayerHair.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"

#include <GL/freeglut.h>

#include <cmath>
#include <functional>
#include <string>

using namespace playertest;

namespace
{
    const int floorTop = 400;
    // She starts a little above her resting height, and the frames run by makeLevel let her
    // settle.
    const Int2 heroineStart(400, floorTop - 62);
    const Int2 blockCentre(632, 232); // a floating block, left edge 600, top edge 200
    // A turn is the frame period in microseconds divided by 4096, about 2.44 degrees for a 10 ms
    // frame.
    const float degreesPerFrame = 10000.f / 4096.f;

    // The helpers build on one another: makeLevel leaves the cursor on the block with the button
    // up, take presses it and checks the hold, and carry moves the cursor with the button still
    // down. Tests that loop over cases replace the scenery before calling makeLevel again, which
    // also renews block.
    class PlayerHairTest : public PlayerTest
    {
    protected:
        // She stands on a floor in the middle of the screen; one block floats to her right, under the cursor.
        Player* makeLevel(unsigned int parBlockSubType = 0)
        {
            addFloor(*scenery, -200, 1400, floorTop);
            block =
                scenery->createAndAddElement(typeNumber(ElementType::decor), parBlockSubType, true, blockCentre, 0.f);
            Player* heroine = addHeroine(*scenery, heroineStart);
            moveMouse(blockCentre);
            // The frames run with the cursor on the block but no button pressed, so she settles
            // and the block stays where it is.
            frames(*scenery, 30);
            return heroine;
        }

        // A carried block is out of the scenery, so this tells whether the level or the heroine
        // has it.
        bool isInScenery(Element* parElement) { return scenery->findElementAndReturnFalseIfNotInScenery(parElement); }

        // The cursor must already be on the block. The button stays down afterwards, and a test
        // that wants a release must do it itself. A failed ASSERT here leaves this helper only,
        // not the test that called it.
        void take(Player* parHeroine)
        {
            pressMouseButton(0, true);
            frame(*scenery);
            ASSERT_EQ(parHeroine->getObjectHolded(), block);
        }

        // Carries the held block by parStep per frame for parNbFrames frames.
        void carry(const Int2& parStep, int parNbFrames)
        {
            for (int i = 0; i < parNbFrames; i++)
            {
                // The step is added to the present mouse position, so calls in a row continue from
                // one another, and the speed is parStep per frame.
                moveMouse(deviceManager->getMousePosition() + parStep);
                frame(*scenery);
            }
        }

        Element* block = NULL;
    };
}

TEST_F(PlayerHairTest, ZoneIsTheCentralSquareUnlessTheWholeScreenIsAllowed)
{
    struct Case
    {
        bool isSelectingAllScreen;
        Int2 mouse;
        bool isInZone;
    };
    // 1024 x 768: x from 113 to 911, and the whole height.
    const Case cases[] = {{false, Int2(112, 300), false}, {false, Int2(113, 300), true}, {false, Int2(911, 0), true},
                          {false, Int2(912, 300), false}, {false, Int2(700, 767), true},
                          {true, Int2(5, 5), true},       {true, Int2(1000, 700), true}};
    // The cases sit on both sides of each edge: 113 and 911 are inside, 112 and 912 outside.
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mouse at " + std::to_string(c.mouse.x()) + ", " + std::to_string(c.mouse.y()) +
                     (c.isSelectingAllScreen ? ", whole screen" : ""));
        delete scenery;
        scenery = new Scenery();
        setOption("is_selecting_all_screen", c.isSelectingAllScreen);
        Player* heroine = addHeroine(*scenery, heroineStart);
        addFloor(*scenery, -200, 1400, floorTop);
        // A block is centred under the cursor in all the cases, so the zone alone decides whether
        // it is taken.
        Element* target = scenery->createAndAddElement(typeNumber(ElementType::decor), 0, true, c.mouse, 0.f);
        moveMouse(c.mouse);
        frame(*scenery);
        EXPECT_EQ(heroine->getIsMouseInZone(), c.isInZone);
        pressMouseButton(0, true);
        frame(*scenery);
        EXPECT_EQ(heroine->getObjectHolded() == target, c.isInZone) << "taken only inside the zone";
        // The button state outlives the scenery, so it is released before the next case.
        pressMouseButton(0, false);
        frame(*scenery);
    }
}

TEST_F(PlayerHairTest, TakenBlockLeavesTheSceneryAndFollowsTheCursor)
{
    Player* heroine = makeLevel();
    ASSERT_TRUE(isInScenery(block));
    const Int2 start = block->getPosition();
    take(heroine);
    EXPECT_FALSE(isInScenery(block)) << "she owns it while she carries it";
    carry(Int2(7, -3), 10);
    // Ten steps of (7, -3) add up exactly, with no lag between the cursor and the block.
    EXPECT_EQ(block->getPosition(), start + Int2(70, -30));
    // Carried through the floor: nothing stops it.
    carry(Int2(0, 20), 10);
    // The height went from -30 to +170. The block's centre ends at y = 402, below the floor's top
    // at 400, so it did pass into the floor.
    EXPECT_EQ(block->getPosition(), start + Int2(70, 170));
    EXPECT_EQ(heroine->getObjectHolded(), block);
}

TEST_F(PlayerHairTest, NothingIsTakenWithoutTheButtonOrWithoutMana)
{
    struct Case
    {
        const char* what;
        bool isPressed;
        int mana;
        bool isTaken;
    };
    const Case cases[] = {{"button and mana", true, 10, true},
                          {"no button", false, 10, false},
                          {"no mana", true, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = makeLevel();
        // Set after makeLevel, so the amount is exact in the frame of the press.
        heroine->fixMana(false, c.mana);
        pressMouseButton(0, c.isPressed);
        frame(*scenery);
        EXPECT_EQ(heroine->getObjectHolded() == block, c.isTaken);
        // The block is either in the level or in her hand: a refused take must leave it in the
        // scenery.
        EXPECT_EQ(isInScenery(block), !c.isTaken);
        pressMouseButton(0, false);
        frame(*scenery);
    }
}

TEST_F(PlayerHairTest, OnlyCatchableElementsAndNeverHerself)
{
    struct Case
    {
        const char* what;
        unsigned int blockSubType;
        bool isOnHerself;
        bool isTaken;
    };
    const Case cases[] = {{"grass block", 0, false, true},
                          {"wall, not catchable", 6, false, false},
                          {"herself", 0, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = makeLevel(c.blockSubType);
        if (c.isOnHerself)
            moveMouse(heroine->getPosition() + Int2(32, 0));
        // The cursor spends one frame at its new place before the press, so the press does not act
        // on the block it has just left.
        frame(*scenery);
        pressMouseButton(0, true);
        frame(*scenery);
        // Compared with null and not with block, so that a refused case fails if she picks up
        // anything else.
        EXPECT_EQ(heroine->getObjectHolded() != NULL, c.isTaken);
        EXPECT_NE(heroine->getObjectHolded(), static_cast<Element*>(heroine));
        pressMouseButton(0, false);
        frame(*scenery);
    }
}

TEST_F(PlayerHairTest, SelectionMarkOnCatchableElementsUnderTheCursor)
{
    struct Case
    {
        const char* what;
        bool isShowingSelection;
        unsigned int blockSubType;
        int cursorOn; // 0 the block, 1 herself, 2 the sky
        bool isMarked;
    };
    const Case cases[] = {{"catchable block", true, 0, 0, true},
                          {"option off", false, 0, 0, false},
                          {"wall, not catchable", true, 6, 0, false},
                          {"herself", true, 0, 1, false},
                          {"nothing", true, 0, 2, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        setOption("is_showing_selection", c.isShowingSelection);
        Player* heroine = makeLevel(c.blockSubType);
        if (c.cursorOn == 1)
            moveMouse(heroine->getPosition() + Int2(32, 0));
        else if (c.cursorOn == 2)
            moveMouse(Int2(500, 50));
        // No button is pressed in this test: the mark follows from the cursor's place alone. The
        // sky point (500, 50) is left of the block's edge at 600 and above its top at 200.
        frame(*scenery);
        EXPECT_EQ(heroine->getIsObjectSelected(), c.isMarked);
    }
}

TEST_F(PlayerHairTest, TurningTheCarriedBlock)
{
    struct Case
    {
        const char* what;
        // Called with true to press and with false to release.
        std::function<void(bool)> press;
        float direction;
    };
    // Both button actions are named so that the case with both buttons can call them together.
    // That case expects a full turn clockwise, not two turns that cancel out.
    const std::function<void(bool)> rightButton = [](bool d) { pressMouseButton(2, d); };
    const std::function<void(bool)> middleButton = [](bool d) { pressMouseButton(1, d); };
    const Case cases[] = {
        {"right button", rightButton, 1.f},
        {"r", [](bool d) { pressKey('r', d); }, 1.f},
        {"R (caps lock or shift)", [](bool d) { pressKey('R', d); }, 1.f},
        {"middle button", middleButton, -1.f},
        {"z", [](bool d) { pressKey('z', d); }, -1.f},
        {"w", [](bool d) { pressKey('w', d); }, -1.f},
        {"Z", [](bool d) { pressKey('Z', d); }, -1.f},
        {"W", [](bool d) { pressKey('W', d); }, -1.f},
        {"x does not turn", [](bool d) { pressKey('x', d); }, 0.f},
        {"T does not turn", [](bool d) { pressKey('T', d); }, 0.f},
        {"both buttons: clockwise only", [&](bool d) { rightButton(d); middleButton(d); }, 1.f},
        {"nothing", [](bool) {}, 0.f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = makeLevel();
        take(heroine);
        c.press(true);
        // The input is held for ten frames, which gives 10 x 2.44 = 24.4 degrees either way.
        frames(*scenery, 10);
        // Released before the check, so that a failure or the next case does not start with a key
        // still down.
        c.press(false);
        EXPECT_NEAR(block->getRotationAngle(), c.direction * 10.f * degreesPerFrame, 1e-3f);
        pressMouseButton(0, false);
        frame(*scenery);
    }
}

TEST_F(PlayerHairTest, CarryingCostsOneManaPerTenthOfASecondAtMostOnePerFrame)
{
    struct Case
    {
        const char* what;
        long long framePeriod; // microseconds
        int nbFrames;
        bool isUnlimited;
        int manaSpent;
    };
    // A point is paid once more than 100 000 microseconds have gathered: after frames 11, 21, ... 91 at 10 ms.
    const Case cases[] = {{"one second at 10 ms", 10000, 100, false, 9},
                          {"eleven frames at 10 ms", 10000, 11, false, 1},
                          {"ten frames at 10 ms", 10000, 10, false, 0},
                          {"ten frames at 200 ms", 200000, 10, false, 10},
                          {"unlimited", 10000, 100, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        Player* heroine = makeLevel();
        // 200 points are far more than a case can spend, so the block is not dropped for want of
        // mana.
        heroine->fixMana(c.isUnlimited, c.isUnlimited ? Player::MAX_MANA : 200);
        const int manaBefore = heroine->getMana();
        // Changed after makeLevel, so that she settles at the usual 10 ms whatever the case.
        Utils::setManualFramePeriod(c.framePeriod);
        pressMouseButton(0, true);
        // The frame that takes the block counts as the first paid one, so nbFrames is the whole
        // time it is held.
        frames(*scenery, c.nbFrames);
        EXPECT_EQ(heroine->getObjectHolded(), block);
        EXPECT_EQ(manaBefore - heroine->getMana(), c.manaSpent);
        // Put back before the release, so that the next level is built at 10 ms again.
        Utils::setManualFramePeriod(10000);
        pressMouseButton(0, false);
        frame(*scenery);
    }
}

TEST_F(PlayerHairTest, ManaRunningOutDropsTheBlock)
{
    Player* heroine = makeLevel();
    // Two points last 21 frames: one goes in frame 11, the other in frame 21.
    heroine->fixMana(false, 2);
    take(heroine);
    carry(Int2(1, 0), 20); // 21 frames held: the second point goes in the 21st
    EXPECT_EQ(heroine->getMana(), 0);
    EXPECT_EQ(heroine->getObjectHolded(), block);
    // The button is still down, so it is the empty mana that ends the hold.
    carry(Int2(1, 0), 1);
    EXPECT_EQ(heroine->getObjectHolded(), nullptr) << "let go in the frame after the mana ran out";
    EXPECT_TRUE(isInScenery(block));
    // The frame that drops the block still counts as a step: 20 + 1 = 21 pixels.
    EXPECT_EQ(block->getPosition(), blockCentre + Int2(21, 0)) << "left where it was carried to";
}

TEST_F(PlayerHairTest, ReleasedBlockSlidesWithInertiaAndStops)
{
    struct Case
    {
        bool isInertia;
        float slide; // pixels after a carry of 500 pixels in 1 s
    };
    // The carry's average, 500 pixels over 1.01 s (the frame of release counts), scaled by 0.5, 0.25 and 0.125;
    // a halving is due strictly after 100 ms, so at 10 ms frames each factor lasts 11 frames:
    // 4.95 x 11 x 0.875 = 47.6 pixels (about 44 if each lasted exactly 100 ms), leftwards here.
    const Case cases[] = {{false, 0.f}, {true, -47.6f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.isInertia ? "inertia" : "no inertia");
        delete scenery;
        scenery = new Scenery();
        setOption("is_inertia", c.isInertia);
        Player* heroine = makeLevel();
        // Unlimited mana keeps the long carry from ending by itself.
        heroine->fixMana(true, Player::MAX_MANA);
        take(heroine);
        carry(Int2(-5, 0), 100);
        const int releasedX = block->getPosition().x();
        // The average speed below rests on these 500 pixels, so the distance is checked before the
        // release.
        EXPECT_EQ(releasedX, blockCentre.x() - 500);
        pressMouseButton(0, false);
        frame(*scenery);
        EXPECT_EQ(heroine->getObjectHolded(), nullptr);
        // Without inertia the block is let go in the release frame and no slide begins.
        EXPECT_EQ(heroine->getObjectSliding() != NULL, c.isInertia);
        // Three factors of 11 frames make a slide of 33 frames, so 60 are enough for it to end.
        frames(*scenery, 60);
        EXPECT_EQ(heroine->getObjectSliding(), nullptr) << "the slide ends";
        // A slide must end with the block back in the level, before its resting place is measured.
        ASSERT_TRUE(isInScenery(block));
        const int stoppedX = block->getPosition().x();
        EXPECT_NEAR(stoppedX - releasedX, c.slide, 1.f);
        frames(*scenery, 30);
        EXPECT_EQ(block->getPosition().x(), stoppedX) << "and it stays";
    }
}

TEST_F(PlayerHairTest, SlideAfterTheClockWentBackHalvesOnTime)
{
    // A slide late in a run leaves the shared halving clock far ahead; the next level (or a replay) restarts the
    // clock from an earlier time. Its slides must still halve every 100 ms, not wait for the old time.
    setOption("is_inertia", true);
    struct Case
    {
        const char* what;
        long long clockBefore; // microseconds after the test's start when the first slide happens
    };
    const Case cases[] = {{"first run, an hour in", 3600000000LL}, {"second run, from the start", 0}};
    // Both distances are kept so that the second can be compared with the first.
    int slides[2] = {0, 0};
    for (int i = 0; i < 2; i++)
    {
        SCOPED_TRACE(cases[i].what);
        delete scenery;
        scenery = new Scenery();
        // The clock is set before the level is built, so the level's whole run uses it. The second
        // pass moves it back by an hour.
        Utils::setManualTime(startMicroseconds + cases[i].clockBefore);
        Player* heroine = makeLevel();
        take(heroine);
        carry(Int2(-5, 0), 100);
        const int releasedX = block->getPosition().x();
        pressMouseButton(0, false);
        frames(*scenery, 60);
        // If the halving waited for the old time, the block would still be sliding after these 60
        // frames.
        ASSERT_EQ(heroine->getObjectSliding(), nullptr);
        slides[i] = block->getPosition().x() - releasedX;
    }
    EXPECT_NEAR(slides[0], -47.6f, 1.f);
    // The two runs differ in nothing but the clock, so the distances must match to the pixel.
    EXPECT_EQ(slides[1], slides[0]);
}

TEST_F(PlayerHairTest, NoTakingWhileAnObjectSlides)
{
    setOption("is_inertia", true);
    Player* heroine = makeLevel();
    // The other block covers y from 100 to 164 and the first starts at 200, so the cursor can be
    // on one without touching the other.
    Element* other =
        scenery->createAndAddElement(typeNumber(ElementType::decor), 0, true, blockCentre + Int2(0, -100), 0.f);
    frame(*scenery);
    take(heroine);
    carry(Int2(5, 0), 20);
    pressMouseButton(0, false);
    frame(*scenery);
    ASSERT_EQ(heroine->getObjectSliding(), block);
    moveMouse(other->getPosition());
    // The button stays down from here to the end of the test. The last check thus shows that a
    // press made during the slide still takes the block once the slide is over, with no second
    // press.
    pressMouseButton(0, true);
    frame(*scenery);
    EXPECT_EQ(heroine->getObjectHolded(), nullptr);
    frames(*scenery, 60);
    EXPECT_EQ(heroine->getObjectSliding(), nullptr);
    EXPECT_EQ(heroine->getObjectHolded(), other) << "taken once the slide is over";
}

TEST_F(PlayerHairTest, HelpForDropPushesASolidBlockBelowHer)
{
    struct Case
    {
        const char* what;
        bool isHelpForDrop;
        unsigned int blockSubType;
        bool isStuckInAWall;
        bool endsBelowHer;
    };
    const Case cases[] = {{"help", true, 0, false, true},
                          {"no help", false, 0, false, false},
                          {"not solid: let go at once", true, 3, false, false},
                          {"help while she is stuck in a wall", true, 0, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        delete scenery;
        scenery = new Scenery();
        setOption("is_help_for_drop", c.isHelpForDrop);
        Player* heroine = makeLevel(c.blockSubType);
        if (c.isStuckInAWall)
        {
            // The wall block starts 20 pixels into her body's width, so she overlaps it and cannot
            // be moved clear by the help.
            addBlock(*scenery, heroineStart.x() + 20, heroineStart.y() - 40);
            frame(*scenery);
        }
        take(heroine);
        // Over her body, some corners strictly inside hers (a block exactly in line with her edges has none).
        const Int2 target = heroine->getPosition() + Int2(40, 10);
        // A tenth of the way per frame, in whole pixels, can miss the target slightly. The next
        // line therefore reads where the block really is, and the checks use that.
        carry((target - blockCentre) / 10.f, 10);
        const Int2 released = block->getPosition();
        // The overlap has to exist first, or the check that the block ends clear of her would
        // prove nothing.
        ASSERT_TRUE(block->isCollidingOther(*heroine));
        pressMouseButton(0, false);
        frame(*scenery); // must end: help for drop is bounded
        EXPECT_EQ(heroine->getObjectHolded(), nullptr);
        EXPECT_TRUE(isInScenery(block));
        if (c.endsBelowHer)
        {
            EXPECT_FALSE(block->isCollidingOther(*heroine));
            // Since y grows downwards, the block's top must be lower than her feet. The push is
            // straight down, so x stays as released.
            EXPECT_GT(block->getMinPosition().y(), heroine->getMaxPosition().y());
            EXPECT_EQ(block->getPosition().x(), released.x());
        }
        else
            EXPECT_EQ(block->getPosition(), released);
    }
}

TEST_F(PlayerHairTest, DeathPutsTheCarriedBlockBackIntoTheLevel)
{
    Player* heroine = makeLevel();
    take(heroine);
    carry(Int2(-10, 0), 5);
    // Three hearts are what she starts with, so this takes her last one. Her death is handled in
    // the next frame, and her pointer is not used after it.
    heroine->modifyLife(-3);
    frame(*scenery);
    EXPECT_EQ(scenery->getPlayer(), nullptr);
    // The button was not released, so the block comes back because of her death.
    EXPECT_TRUE(isInScenery(block));
    EXPECT_EQ(block->getPosition(), blockCentre + Int2(-50, 0));
}

TEST_F(PlayerHairTest, FastCarriedObjectAndTheMouseState)
{
    Player* heroine = makeLevel();
    EXPECT_FALSE(heroine->getStateMouseActiveOrNot());
    take(heroine);
    EXPECT_TRUE(heroine->getStateMouseActiveOrNot());
    // Fast: pixels moved this frame times the frame period in seconds above 0.3, so above 30 pixels per frame.
    struct Case
    {
        int step;
        bool isFast;
    };
    // At 10 ms a frame, 29 pixels give 0.29 and 31 give 0.31. The limit itself is left out,
    // because a float comparison there could go either way.
    const Case cases[] = {{0, false}, {20, false}, {29, false}, {31, true}, {60, true}};
    for (const Case& c : cases)
    {
        carry(Int2(c.step, 0), 1);
        EXPECT_EQ(heroine->isObjectHoldedPrettyFast(), c.isFast) << c.step << " pixels in a frame";
        // Steps back by the same amount, so the cursor does not drift from case to case. The speed
        // depends on the last frame alone, so this step does not affect the next check.
        carry(Int2(-c.step, 0), 1);
    }
    // The cursor's box sits under the mouse, its hot spot the middle of its top edge.
    const AdvancedBox box = heroine->getBoundingBoxMouse();
    const Int2 mouse = deviceManager->getMousePosition();
    EXPECT_EQ(box.getMin(), mouse - Int2(16, 0));
    EXPECT_EQ(box.getMax(), mouse + Int2(16, 32));
}

TEST_F(PlayerHairTest, HairRunsFromAboveHerHeadToTheCursor)
{
    setOption("is_hair_rendering", true);
    Player* heroine = makeLevel();
    // The strand needs many frames to settle between its two ends before they are measured.
    frames(*scenery, 100);
    // Standing: her position, + (half her width, - a quarter of her scaled height - 30).
    const Int2 anchor = heroine->getPosition() + Int2(32, -(121 / 4) - 30);
    // The integer division 121 / 4 gives 30, so the anchor is 60 pixels above her position.
    EXPECT_EQ(heroine->getHairAnchor(), anchor);
    const PlayerHair& hair = heroine->getHair();
    const Int2 first = hair.getParticle(0).getPosition();
    const Int2 last = hair.getParticle(PlayerHair::NB_PARTICLES - 1).getPosition();
    // The ends do not sit exactly on their points, because each pass pulls them inwards by a tenth
    // of their link. The strand is about 205 pixels long here, so a link is about 23 and the pull
    // about 2, well under the 30 allowed.
    EXPECT_LT(std::abs(first.x() - anchor.x()) + std::abs(first.y() - anchor.y()), 30);
    EXPECT_LT(std::abs(last.x() - blockCentre.x()) + std::abs(last.y() - blockCentre.y()), 30);
}
