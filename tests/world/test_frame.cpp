// The world's frame: keys and the statuses they raise, the editor's level-wide keys, winning, the time limit.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"

#include "actors/EndOfLevel.hpp"
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

using namespace worldtest;

namespace
{
    // Runs whole worlds on the manual clock, so the tests decide exactly when a second or a frame
    // has passed.
    class FrameTest : public WorldTest
    {
    protected:
        // The base set-up runs first, then key events are routed to myKeyEventFunc, so that a key
        // given to GLManager::onKeyDown reaches the world as a real key press would.
        void SetUp() override
        {
            WorldTest::SetUp();
            deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
        }

        // The heroine alone at (300, 500), theme 0, the given time limit.
        void writeHeroineLevel(const char* parFileName, long long parTimeLimit)
        {
            LevelBytesBuilder().withHeroine().withTimeLimit(parTimeLimit).writeTo(parFileName);
        }

        // Time moves before manage, so the world works with the new time, and drawing then shows
        // the result. Tests that need an exact instant call manage directly, since this helper
        // always moves the clock on.
        void frame()
        {
            Utils::advanceManualTimeByOneFrame();
            world->manage();
            world->draw();
        }
    };
}

TEST_F(FrameTest, EscapeAndPEndTheWorldWithTheirStatus)
{
    struct Case
    {
        unsigned char key;
        bool isEditor;
        int status;
    };
    const int toMenu = ScreenStatus::worldLeftToMenu;
    const int again = ScreenStatus::worldReloadSame;
    const int running = ScreenStatus::notFinished;
    // Escape pauses a played level (the pause's own tests follow its lines) and leaves the editor.
    const Case cases[] = {{27, false, running}, {'p', false, again}, {'P', false, again}, {27, true, toMenu},
                          {'p', true, again},  {'x', false, running}, {'i', false, running}};
    // Each key gets a world of its own, as a status raised by one key would still be there for the
    // next.
    for (const Case& c : cases)
    {
        world = new World(NULL, false, c.isEditor, false, false);
        GLManager::onKeyDown(c.key, 0, 0);
        GLManager::onKeyUp(c.key, 0, 0);
        const int status = Autodestroyable::checkAndGetStatus(&world);
        EXPECT_EQ(status, c.status) << "key " << static_cast<int>(c.key) << (c.isEditor ? " in the editor" : "");
        // A world that has ended was already deleted by checkAndGetStatus, which also nulled the
        // pointer, so this delete does nothing. For the running cases it is what frees the world.
        delete world;
        world = NULL;
    }
}

TEST_F(FrameTest, IInAnEditorWorldSwitchesBetweenEditingAndTesting)
{
    world = new World(NULL, false, true, false, false);
    EXPECT_TRUE(world->getIsEditorMode());
    // The mode switches on the press itself: the second press works without a release in between.
    GLManager::onKeyDown('i', 0, 0);
    EXPECT_FALSE(world->getIsEditorMode());
    GLManager::onKeyDown('i', 0, 0);
    EXPECT_TRUE(world->getIsEditorMode());
}

TEST_F(FrameTest, ThemeKeyCyclesAndKeepsSunAndCloudsInLine)
{
    world = new World(NULL, false, true, false, false);
    struct Step
    {
        int theme;
        bool hasSun, hasClouds;
    };
    // Starting from theme 0, three presses go through 1 and 2 and back to 0. The sun shines in
    // themes 0 and 1, the clouds are in theme 0 only, and both must follow at once.
    const Step steps[] = {{1, true, false}, {2, false, false}, {0, true, true}};
    for (const Step& s : steps)
    {
        world->injectKeyEvent('t');
        EXPECT_EQ(world->getTheme(), s.theme);
        EXPECT_EQ(world->hasSun(), s.hasSun) << "theme " << s.theme;
        EXPECT_EQ(world->hasClouds(), s.hasClouds) << "theme " << s.theme;
    }
}

TEST_F(FrameTest, TimeLimitKeys)
{
    struct Case
    {
        const char* keys;
        int limit;
    };
    // k adds ten seconds and j takes ten off; -1 stands for no limit. The first k gives 10, not 9,
    // so no limit counts as zero when raised. A j that would reach zero or less gives -1: four k
    // and four j go 40, 30, 20, 10, -1.
    const Case cases[] = {{"k", 10}, {"kk", 20}, {"kj", -1}, {"j", -1}, {"kkkkjjjj", -1}, {"kkkj", 20}};
    for (const Case& c : cases)
    {
        // A local world per row starts again without a limit and is destroyed at the end of the
        // row.
        World editor(NULL, false, true, false, false);
        for (const char* k = c.keys; *k != '\0'; k++)
            editor.injectKeyEvent(static_cast<unsigned char>(*k));
        EXPECT_EQ(editor.getTimeLimitsInSeconds(), c.limit) << c.keys;
    }
}

// j used to make -5 of a limit of 5, a limit that ended every try at once: it now goes to no limit.
TEST_F(FrameTest, LimitOfFiveLoweredByJBecomesNoLimitAndTheTryKeepsTheHeroine)
{
    writeHeroineLevel("five.lvl", 5);
    world = new World("five.lvl", false, true, false, false);
    world->injectKeyEvent('j');
    EXPECT_EQ(world->getTimeLimitsInSeconds(), -1);
    // The limit is looked at once while editing and once more after i has started a try, because
    // the heroine must survive in both modes.
    frame();
    EXPECT_NE(world->getScenery().getPlayer(), nullptr) << "the level being edited lost its heroine";
    world->injectKeyEvent('i');
    frame();
    EXPECT_NE(world->getScenery().getPlayer(), nullptr) << "the try ended at once";
}

TEST_F(FrameTest, ManaKeyCyclesNoneSomeUnlimited)
{
    writeHeroineLevel("mana.lvl", -1);
    world = new World("mana.lvl", false, true, false, false);
    // Fetched once and used after every press: m changes the mana of this heroine in place and
    // does not replace her.
    Player* heroine = world->getScenery().getPlayer();
    struct Step
    {
        int setting, mana;
        bool isUnlimited;
    };
    // A setting of -1 means unlimited and shows as 255 mana with the flag set; 0 and 100 are
    // handed to her as they are, and the flag must be cleared again.
    const Step steps[] = {{-1, 255, true}, {0, 0, false}, {100, 100, false}};
    for (const Step& s : steps)
    {
        world->injectKeyEvent('m');
        EXPECT_EQ(world->getInitialManaForEditor(), s.setting);
        EXPECT_EQ(heroine->getMana(), s.mana);
        EXPECT_EQ(heroine->getIsManaUnlimited(), s.isUnlimited);
    }
}

TEST_F(FrameTest, TimeLimitDeletesTheHeroineTheSecondAfterItRunsOut)
{
    writeHeroineLevel("thirty.lvl", 30);
    world = new World("thirty.lvl", false, false, false, false);
    const long start = Utils::getSecondTime();
    // The counter holds the second at which the limit ends, not the seconds left.
    EXPECT_EQ(world->getTimeLimitCounter(), start + 30);
    // The manual clock counts microseconds, so this is 30.9 s after the start. She is lost only
    // once the current second is greater than the counter, so the whole of second 30 is still
    // hers.
    Utils::setManualTime((start + 30) * 1000000LL + 900000);
    frame(); // still second 30: she lives
    EXPECT_NE(world->getScenery().getPlayer(), nullptr);
    Utils::setManualTime((start + 31) * 1000000LL);
    frame();
    EXPECT_EQ(world->getScenery().getPlayer(), nullptr);
    // Lost: the world waits for Escape or p.
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&world), ScreenStatus::notFinished);
}

TEST_F(FrameTest, WonLevelEndsWithStatusThreeJustAfterTheClosingCurtain)
{
    writeHeroineLevel("win.lvl", -1);
    world = new World("win.lvl", false, false, false, false);
    frame();
    world->getScenery().getPlayer()->win();
    // The win is noticed by manage, which sets the end time 1024 ms ahead. The frame helper is
    // avoided here because it would move the clock.
    world->manage();
    const long timeEndWon = world->getTimeEndWon();
    EXPECT_EQ(timeEndWon, Utils::getTime() + 1024);
    // getTimeEndWon is in milliseconds and the clock in microseconds, hence the factor of 1000. At
    // exactly this instant the level is not over yet; one millisecond later it is.
    Utils::setManualTime(timeEndWon * 1000LL);
    world->manage();
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&world), ScreenStatus::notFinished);
    Utils::setManualTime((timeEndWon + 1) * 1000LL);
    world->draw();
    world->draw();
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&world), ScreenStatus::notFinished) << "drawing changes nothing";
    world->manage();
    EXPECT_EQ(Autodestroyable::checkAndGetStatus(&world), ScreenStatus::worldWon);
    // Collecting the final status deletes the world and nulls the caller's pointer, so nothing may
    // be read from it afterwards.
    EXPECT_EQ(world, nullptr);
}

TEST_F(FrameTest, PlayViewKeepsTheHeroineCentred)
{
    writeHeroineLevel("view.lvl", -1);
    world = new World("view.lvl", false, false, false, false);
    frame();
    Element* heroine = world->getScenery().getPlayer();
    // Her position is the middle of her left side; her picture is 64 wide.
    EXPECT_EQ(heroine->getPosition(), Int2(512 - 32, 384));
    // The first frame brought her from (300, 500) to the centre by scrolling. Since she has not
    // moved, the second has nothing left to scroll.
    frame();
    EXPECT_EQ(world->getScrolling(), Int2(0, 0));
}

TEST_F(FrameTest, StarsLeftFollowTheStarsOfTheLevel)
{
    world = new World(NULL, false, true, false, false);
    world->getScenery().createAndAddElement(typeNumber(ElementType::star), 0, true, Int2(100, 100), 0.f);
    world->getScenery().createAndAddElement(typeNumber(ElementType::star), 0, true, Int2(200, 100), 0.f);
    // The count belongs to the EndOfLevel class, not to the world: making a star raises it and
    // deleting the world's stars must bring it back to zero, or the next level would start with
    // stars it does not have.
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 2);
    delete world;
    world = NULL;
    EXPECT_EQ(EndOfLevel::getNbEndOfLevels(), 0);
}
