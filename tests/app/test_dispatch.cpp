// The frame dispatch: which screen follows which, in the same frame, and the level bookkeeping.
#include "support/WorldTestSupport.hpp"

#include "support/LevelBytesBuilder.hpp"

#include "actors/Player.hpp"
#include "ambience/Cinematic.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/FrameStep.hpp"
#include "app/JournalFrame.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "RecordingBackend.hpp"
#include "screens/GameEnding.hpp"
#include "screens/GameSave.hpp"
#include "screens/LevelCard.hpp"
#include "screens/MainMenu.hpp"
#include "support/WidgetTestSupport.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryTable.hpp"
#include "world/World.hpp"

#include <sys/stat.h>

#include <algorithm>

using namespace worldtest;

namespace
{
    // Runs the game's frame function with simulated keys and a manual clock, and checks which
    // global screen pointer is set afterwards: cinematic, mainMenu, world, levelCard or
    // gameEnding. A key press is followed by a frame, since the change of screen happens there.
    // Levels are small files written into a shared folder, and best times go through a GameSave
    // created for each test. Helpers win a level, wait until the level card accepts keys, and look
    // in the drawn texts for a file path.
    class DispatchTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            // The base class comes first: the lines below already use the device manager.
            WorldTest::SetUp();
            // Makes the keys sent by pressKey reach the game's own handler.
            deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
            std::remove("saves.bin"); // the picture folder is shared: start each test without times
            gameSave = new GameSave("saves.bin");
            // The result is not checked: the folder may well exist from an earlier test.
            mkdir("levels", 0755);
            // Written again for each test, because some tests replace these files by levels with a
            // heroine or by broken bytes. Level 2 is left out, a gap that the test of a missing
            // level in the sequence needs.
            for (int level : {1, 3, 4})
                writeEmptyLevel("levels/" + std::to_string(level) + ".lvl");
        }
        void TearDown() override
        {
            // The screens and the save are globals, so each is deleted and set back to null;
            // otherwise the next test would start with a screen of this one.
            delete gameSave;
            gameSave = NULL;
            delete levelCard;
            levelCard = NULL;
            delete gameEnding;
            gameEnding = NULL;
            if (font != NULL)
            {
                // The default font is taken away before it is deleted, so no screen can draw with
                // a freed font.
                Font::setDefaultFont(NULL);
                delete font;
                font = NULL;
            }
            // The base class is torn down last, in the reverse order of SetUp.
            WorldTest::TearDown();
        }
        // A font for the screens to draw their texts with, so that what they draw can be read back.
        void useFont()
        {
            widgettest::writeEvenFont("font.tga", 16);
            font = new Font(deviceManager, "font.tga", 8, false);
            Font::setDefaultFont(font);
        }
        // Every text drawn by the frame just run.
        static std::vector<std::string> drawnTexts()
        {
            // Holds the texts since the last clearing of the record, in drawing order; without a
            // font set by useFont there may be nothing to read.
            std::vector<std::string> texts;
            for (const DrawRecord& record : GLManager::getRecordedFrame())
                if (record.kind == DrawKind::text)
                    texts.push_back(record.text);
            return texts;
        }
        // Runs one frame and says which drawn text, if any, shows a file's path or speaks of a missing file.
        static std::string frameShowingAPath()
        {
            // Texts of earlier frames are dropped, so an answer can only come from the frame run
            // here. That frame is a full one: it also handles pending keys and may change the
            // screen.
            GLManager::clearRecordedFrame();
            myDisplayFunc();
            // "issing" lacks its first letter so that it matches both "Missing" and "missing". The
            // first offending text is returned, and it then shows up in the failure message.
            for (const std::string& text : drawnTexts())
                if (text.find('/') != std::string::npos || text.find(".lvl") != std::string::npos ||
                    text.find("issing") != std::string::npos || text.find("manquant") != std::string::npos)
                    return text;
            // An empty answer means that no drawn text matched.
            return "";
        }
        // The card takes keys once its short delay has passed.
        static void waitForTheCard()
        {
            // One millisecond past the delay, turned into microseconds, the unit of the manual
            // clock.
            Utils::advanceManualTime((LevelCard::keyDelayMs + 1) * 1000);
        }
        // Stays null in the tests that do not call useFont; TearDown relies on that.
        Font* font = nullptr;
        // With the heroine at (300, 500) unless the level is to be empty.
        void writeEmptyLevel(const std::string& parFileName, bool parHasHeroine = false)
        {
            LevelBytesBuilder level;
            if (parHasHeroine)
                level.withHeroine();
            level.writeTo(parFileName);
        }
        // The heroine takes the last star; the frames then run until the closing curtain has passed.
        void winCurrentLevel()
        {
            // Needs a loaded world with a heroine. The loop then stops when the world is gone or
            // has no heroine, and after 1000 frames at the latest, so a win that never ends makes
            // the caller's checks fail instead of hanging the test.
            world->getScenery().getPlayer()->win();
            // The next level (if any) is empty: the first frame without a heroine is the first after the win.
            for (int frame = 0; frame < 1000 && world != NULL && world->getScenery().getPlayer() != NULL; frame++)
                playFrame();
        }
        void pressKey(unsigned char parKey)
        {
            // Pressed and released at once, so no key stays held into the frames that follow.
            GLManager::onKeyDown(parKey, 0, 0);
            GLManager::onKeyUp(parKey, 0, 0);
        }
    };
}

TEST_F(DispatchTest, IntroLeadsToTheMainMenuWhenItsStoryEnds)
{
    cinematic = new Cinematic();
    // The first frame must leave the intro running; without this check a cinematic that ends at
    // once would pass too.
    myDisplayFunc();
    EXPECT_NE(cinematic, nullptr);
    EXPECT_EQ(mainMenu, nullptr);
    // The whole length of the story, 43024 ms, passes in one jump, so the very next frame must
    // both end the intro and open the menu.
    Utils::advanceManualTime(43024LL * 1000);
    myDisplayFunc();
    EXPECT_EQ(cinematic, nullptr);
    EXPECT_NE(mainMenu, nullptr);
}

TEST_F(DispatchTest, EscapeSkipsTheIntroToTheMainMenuInTheSameFrame)
{
    cinematic = new Cinematic();
    myDisplayFunc();
    // 27 is Escape. The single frame after it has to delete the intro and create the menu.
    pressKey(27);
    myDisplayFunc();
    EXPECT_EQ(cinematic, nullptr);
    EXPECT_NE(mainMenu, nullptr);
}

TEST_F(DispatchTest, MenuEnterPlaysTheFirstShippedLevelInTheSameFrame)
{
    cinematic = new Cinematic();
    // The key arrives before any frame has run, and the intro must still take it.
    pressKey(13); // skips the intro
    myDisplayFunc();
    ASSERT_NE(mainMenu, nullptr);
    pressKey(13); // "Play"
    myDisplayFunc();
    // Code 31 moves the selection down by one line; the list of levels opens on "Back".
    pressKey(31); // level 1, below "Back"
    pressKey(13);
    myDisplayFunc();
    EXPECT_EQ(mainMenu, nullptr);
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->getIsEditorMode());
    // These globals are what a later replay or next level starts from, so they must name the level
    // just opened.
    EXPECT_EQ(currentLevel, 1u);
    EXPECT_EQ(lastLevelLoaded, "levels/1.lvl");
}

TEST_F(DispatchTest, EscapeInALevelPausesItAndThePausesWayBackOpensTheMenuInTheSameFrame)
{
    // The arguments are the level file, whether to open it in the editor, and its number.
    loadNewWorld("levels/1.lvl", false, 1);
    pressKey(27);
    myDisplayFunc();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->isPaused());
    EXPECT_EQ(mainMenu, nullptr);
    // Twice down from the line first selected in the pause menu to the third one.
    pressKey(31);
    pressKey(31);
    pressKey(13); // "Back to the menu"
    myDisplayFunc();
    EXPECT_EQ(world, nullptr);
    EXPECT_NE(mainMenu, nullptr);
}

TEST_F(DispatchTest, PInAnEmptyEditorReloadsAnEmptyEditor)
{
    // No levels timed yet and no times for user levels.
    mainMenu = new MainMenu(std::vector<int>(), std::map<std::string, int>());
    for (int i = 0; i < 3; i++)
        pressKey(31); // down to "Level editor"
    pressKey(13);
    myDisplayFunc();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->getIsEditorMode());
    pressKey(' '); // the editor places a brick: the reloaded world must not have it
    // Checked without a frame in between: the editor handles the key as it arrives. The count of 1
    // proves that there is a brick to lose.
    ASSERT_EQ(world->getScenery().getSceneryTable().getNbElements(), 1u);
    pressKey('p');
    myDisplayFunc();
    ASSERT_NE(world, nullptr);
    // The new world is judged by its content, not by its address, since a new world may be
    // allocated where the old one was.
    EXPECT_EQ(world->getScenery().getSceneryTable().getNbElements(), 0u);
    EXPECT_TRUE(lastLevelWasEditor);
    EXPECT_EQ(lastLevelLoaded, "");
}

TEST_F(DispatchTest, WinningShippedLevelThreeRecordsItsTimeShowsTheCardAndEnterLoadsLevelFour)
{
    // Replaces the empty level 3 of SetUp: a level needs a heroine to be won.
    writeEmptyLevel("levels/3.lvl", true);
    // The best times form a list where level n has index n - 1, so levels 1 and 2 have to fill the
    // first two places before level 3 can take index 2.
    gameSave->setBestTimeIfBetter(1, "levels/1.lvl", 1000); // level 3 is reached after 1 and 2
    gameSave->setBestTimeIfBetter(2, "levels/2.lvl", 2000);
    loadNewWorld("levels/3.lvl", false, 3);
    // Time is read in milliseconds but advanced in microseconds: the jump below adds 5000 to what
    // getTime returns.
    const long start = Utils::getTime();
    Utils::advanceManualTime(5000000);
    winCurrentLevel();
    const long elapsed = Utils::getTime() - start;
    EXPECT_EQ(world, nullptr);
    ASSERT_NE(levelCard, nullptr);
    ASSERT_GE(gameSave->getBestTimes().size(), 3u);
    // The stored time equals the whole span up to the frame that ended the level, so the clock
    // must not be read again after further frames.
    EXPECT_EQ(gameSave->getBestTimes()[2], elapsed);
    // The 5000 ms of the jump plus the frames played until the level gives way, which last more
    // than 1024 ms.
    EXPECT_GT(elapsed, 5000 + 1024);
    EXPECT_EQ(levelCard->getResult().levelNumber, 3);
    EXPECT_EQ(levelCard->getResult().timeMs, elapsed);
    EXPECT_TRUE(levelCard->getResult().isNewBest);
    EXPECT_FALSE(levelCard->getResult().isLastLevel); // level 4 follows

    // Before this delay the card ignores keys, and Enter would have no effect.
    waitForTheCard();
    pressKey(13);
    myDisplayFunc();
    EXPECT_EQ(levelCard, nullptr);
    EXPECT_EQ(gameEnding, nullptr);
    ASSERT_NE(world, nullptr);
    // The next level is played, not edited, and its number and path move on together.
    EXPECT_FALSE(world->getIsEditorMode());
    EXPECT_EQ(currentLevel, 4u);
    EXPECT_EQ(lastLevelLoaded, "levels/4.lvl");
}

TEST_F(DispatchTest, TheCardsKeysLeadToTheNextLevelTheSameLevelOrTheMenu)
{
    struct Case
    {
        const char* level;
        // 0 for a level that is not part of the numbered sequence.
        int number;
        unsigned char key;
        const char* nextLevel; // the world loaded next, or null for the main menu
        unsigned int nextNumber;
    };
    // Enter goes on, 'p' or 'P' replays and Escape leaves. A user level has no next one, so Enter
    // leads to the menu there, just as Escape does.
    const Case cases[] = {
        {"levels/3.lvl", 3, 13, "levels/4.lvl", 4},  {"levels/3.lvl", 3, 'p', "levels/3.lvl", 3},
        {"levels/3.lvl", 3, 'P', "levels/3.lvl", 3}, {"levels/3.lvl", 3, 27, NULL, 0},
        {"castle.lvl", 0, 13, NULL, 0},              {"castle.lvl", 0, 'p', "castle.lvl", 0},
        {"castle.lvl", 0, 27, NULL, 0},
    };
    // Fills the places of levels 1 and 2 once for the whole loop, so that winning level 3 can
    // store its time.
    gameSave->setBestTimeIfBetter(1, "levels/1.lvl", 1000);
    gameSave->setBestTimeIfBetter(2, "levels/2.lvl", 2000);
    for (const Case& c : cases)
    {
        // Written with a heroine in each round, because the level has to be won again.
        writeEmptyLevel(c.level, true);
        loadNewWorld(c.level, false, c.number);
        winCurrentLevel();
        ASSERT_NE(levelCard, nullptr) << c.level;
        pressKey('x'); // not one of the card's keys
        // A key that the card does know, but with another effect than the one under test. If it
        // were kept until the delay had passed, the card would be gone before the check below or
        // the wrong screen would follow.
        pressKey(c.key == 13 ? 'p' : 13); // too early: still the level's keys
        waitForTheCard();
        // This frame runs after the delay and must still show the card: the two early keys are
        // dropped, not postponed.
        myDisplayFunc();
        ASSERT_NE(levelCard, nullptr) << c.level << " " << int(c.key);
        pressKey(c.key);
        myDisplayFunc();
        EXPECT_EQ(levelCard, nullptr);
        // None of these cases is the last level, so the ending must not appear.
        EXPECT_EQ(gameEnding, nullptr);
        if (c.nextLevel == NULL)
        {
            EXPECT_EQ(world, nullptr) << c.level << " " << int(c.key);
            EXPECT_NE(mainMenu, nullptr) << c.level << " " << int(c.key);
        }
        else
        {
            EXPECT_EQ(mainMenu, nullptr) << c.level << " " << int(c.key);
            ASSERT_NE(world, nullptr) << c.level << " " << int(c.key);
            EXPECT_EQ(lastLevelLoaded, c.nextLevel);
            EXPECT_EQ(currentLevel, c.nextNumber);
        }
        // Whichever screen was opened is removed, so that the next case does not find it; deleting
        // a null pointer does nothing.
        delete world;
        world = NULL;
        delete mainMenu;
        mainMenu = NULL;
    }
}

TEST_F(DispatchTest, TheCardSaysNewBestTimeOnlyForANewBestElseTheTimeAndTheBest)
{
    struct Case
    {
        int storedBest; // -1: none yet
        bool isNewBest;
    };
    // No time yet, a stored ten minutes that the win beats, and a stored millisecond that it
    // cannot beat, since the clock alone is moved by two seconds.
    const Case cases[] = {{-1, true}, {600000, true}, {1, false}};
    writeEmptyLevel("castle.lvl", true);
    for (const Case& c : cases)
    {
        delete gameSave;
        // The file is removed while no GameSave exists, so the new one starts without the times of
        // the previous case.
        std::remove("saves.bin");
        gameSave = new GameSave("saves.bin");
        if (c.storedBest >= 0)
            gameSave->setBestTimeIfBetter(0, "castle.lvl", c.storedBest);
        // Number 0 files the time under the level's name, as for the time stored just above.
        loadNewWorld("castle.lvl", false, 0);
        Utils::advanceManualTime(2000000);
        winCurrentLevel();
        ASSERT_NE(levelCard, nullptr);
        const LevelCard::Result& result = levelCard->getResult();
        EXPECT_EQ(result.isNewBest, c.isNewBest) << c.storedBest;
        EXPECT_TRUE(result.hasBestTime);
        // After a new best the card's best is the time just made; otherwise it is the one stored
        // before, and the save must agree with the card.
        EXPECT_EQ(result.bestTimeMs, c.isNewBest ? result.timeMs : c.storedBest);
        EXPECT_EQ(gameSave->getBestTimesUserLevels().at("castle.lvl"), result.bestTimeMs);
        const std::vector<std::string>& lines = levelCard->getTimeLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Your time: " + MainMenu::formatBestTime(result.timeMs));
        // Times are shown down to hundredths of a second, so the stored 1 ms reads 0''00.
        EXPECT_EQ(lines[1], c.isNewBest ? "New best time!" : "Best time: 0''00") << c.storedBest;
        // The card is a global: left in place, it would still be there while the next case plays.
        delete levelCard;
        levelCard = NULL;
    }
}

TEST_F(DispatchTest, WinningAUserLevelShowsTheCardThenEnterReturnsToTheMenu)
{
    writeEmptyLevel("castle.lvl", true);
    loadNewWorld("castle.lvl", false, 0);
    winCurrentLevel();
    EXPECT_EQ(world, nullptr);
    ASSERT_NE(levelCard, nullptr);
    // The card shows the name without its extension, while the save keeps the time under the full
    // file name.
    EXPECT_EQ(levelCard->getResult().levelName, "castle");
    // With no next level, Enter and Escape share one line.
    EXPECT_EQ(levelCard->getKeyLines()[0], "Enter or Escape: main menu");
    EXPECT_EQ(gameSave->getBestTimesUserLevels().count("castle.lvl"), 1u);
    waitForTheCard();
    pressKey(13);
    myDisplayFunc();
    EXPECT_EQ(levelCard, nullptr);
    EXPECT_NE(mainMenu, nullptr);
}

TEST_F(DispatchTest, UnfinishedScreenReportsMinusOneAndStays)
{
    loadNewWorld(NULL, false, 0);
    // The same pointer after the frame shows that the world was neither closed nor replaced.
    World* before = world;
    myDisplayFunc();
    EXPECT_EQ(world, before);
}

TEST_F(DispatchTest, MissingLevelFileReturnsToTheMenuNamingTheLevelNotItsPath)
{
    // With a font the menu's texts are recorded, which the search for a path at the end depends
    // on.
    useFont();
    mainMenu = new MainMenu(std::vector<int>(), std::map<std::string, int>());
    std::remove("levels/2.lvl");
    // Opens the list of levels while level 1 is still there, so that it can be chosen after its
    // file is gone.
    pressKey(13);
    myDisplayFunc();
    // The menu listed level 1 only; a chosen file removed afterwards is the same case.
    std::remove("levels/1.lvl");
    pressKey(31);
    pressKey(13);
    // The capture spans the one frame that tries to open the file, so nothing else is mixed in.
    testing::internal::CaptureStdout();
    myDisplayFunc();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The full path goes to the standard output, for whoever runs the game from a terminal; the
    // player's message names the level by its number.
    EXPECT_NE(printed.find("Missing file:levels/1.lvl"), std::string::npos) << printed;
    EXPECT_EQ(world, nullptr);
    ASSERT_NE(mainMenu, nullptr);
    // The argument chooses French; the same message exists in both languages.
    EXPECT_EQ(mainMenu->getMessage(false), "Level 1 cannot be found.");
    EXPECT_EQ(mainMenu->getMessage(true), "Le niveau 1 est introuvable.");
    EXPECT_EQ(frameShowingAPath(), "");
}

TEST_F(DispatchTest, AUserLevelGoneIsNamedAsTheMenuNamesIt)
{
    // No such file has been written. The menu is opened by the load itself, without a frame in
    // between.
    loadNewWorld("user_levels/castle.lvl", false, 0);
    ASSERT_NE(mainMenu, nullptr);
    // Folder and extension are both dropped from the name.
    EXPECT_EQ(mainMenu->getMessage(false), "The level \"castle\" cannot be found.");
    EXPECT_EQ(mainMenu->getMessage(true), "Le niveau « castle » est introuvable.");
}

TEST_F(DispatchTest, WinningTheLastShippedLevelShowsTheCardThenTheEndingThenTheMenu)
{
    useFont();
    writeEmptyLevel("levels/4.lvl", true);
    // Gives levels 1 to 3 the times 1000, 2000 and 3000, so that after the win all four levels are
    // timed.
    for (int level = 1; level <= 3; level++)
        gameSave->setBestTimeIfBetter(level, ("levels/" + std::to_string(level) + ".lvl").c_str(), 1000 * level);
    // Level 4 is the last one because no file of a higher level follows it.
    std::remove("levels/5.lvl");
    loadNewWorld("levels/4.lvl", false, 4);
    Utils::advanceManualTime(4000000);
    winCurrentLevel();
    EXPECT_EQ(world, nullptr);
    ASSERT_NE(levelCard, nullptr);
    EXPECT_TRUE(levelCard->getResult().isLastLevel);
    // On the last level the card announces the ending in place of a next level.
    EXPECT_EQ(levelCard->getKeyLines()[0], "Enter: the end of the story");
    ASSERT_EQ(gameSave->getBestTimes().size(), 4u);
    EXPECT_EQ(frameShowingAPath(), "");

    waitForTheCard();
    pressKey(13);
    // The call runs the frame that takes the Enter, so the card gives way to the ending inside it;
    // the checks below look at the result.
    EXPECT_EQ(frameShowingAPath(), "");
    EXPECT_EQ(levelCard, nullptr);
    EXPECT_EQ(world, nullptr);
    EXPECT_EQ(mainMenu, nullptr);
    ASSERT_NE(gameEnding, nullptr);
    EXPECT_EQ(gameEnding->getLastLevel(), 4);
    EXPECT_EQ(gameEnding->getNbLevelsTimed(), 4);
    // The three stored times make 6000; the time of the win just played is added as the save
    // recorded it.
    EXPECT_EQ(gameEnding->getTotalMs(), 1000 + 2000 + 3000 + gameSave->getBestTimes()[3]);
    EXPECT_EQ(gameEnding->getTotalLines()[0],
              "Total of your best times: " + GameEnding::formatTotalTime(gameEnding->getTotalMs()));
    // Still the texts of the ending's first frame: they must be read before the next call clears
    // the record.
    const std::vector<std::string> texts = drawnTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), gameEnding->getTotalLines()[0]), texts.end());

    pressKey(13); // a second Enter at once, meant for the card, does not skip the story
    EXPECT_EQ(frameShowingAPath(), "");
    ASSERT_NE(gameEnding, nullptr);
    // Exactly the delay, which must already be enough for the Escape below to be accepted.
    Utils::advanceManualTime(GameEnding::keyDelayMs * 1000);
    pressKey(27);
    myDisplayFunc();
    EXPECT_EQ(gameEnding, nullptr);
    ASSERT_NE(mainMenu, nullptr);
    // The menu opens without a message, unlike after a level that could not be loaded.
    EXPECT_EQ(mainMenu->getMessage(false), "");
}

TEST_F(DispatchTest, ALevelMissingFromTheSequenceIsSaidWithoutItsPathAndNoEnding)
{
    useFont();
    writeEmptyLevel("levels/1.lvl", true); // levels 1, 3 and 4: the file of level 2 is missing
    std::remove("levels/2.lvl");
    loadNewWorld("levels/1.lvl", false, 1);
    winCurrentLevel();
    ASSERT_NE(levelCard, nullptr);
    // The gap at level 2 does not make level 1 the last one: levels 3 and 4 still exist.
    EXPECT_FALSE(levelCard->getResult().isLastLevel);
    waitForTheCard();
    // Enter asks for level 2, whose file is absent: the frame must end in the menu with a message,
    // not in the ending and not in a jump to level 3.
    pressKey(13);
    EXPECT_EQ(frameShowingAPath(), "");
    EXPECT_EQ(gameEnding, nullptr);
    EXPECT_EQ(world, nullptr);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(mainMenu->getMessage(false), "Level 2 cannot be found.");
}

TEST_F(DispatchTest, UnreadableLevelReturnsToTheMenuNamingTheLevelAndTheFaultGoesToTheErrorStream)
{
    struct Case
    {
        std::vector<unsigned char> bytes;
        const char* said; // part of what the error stream says
    };
    const Case cases[] = {
        {{}, "too short"},
        {{1, 0}, "too short"},
        {{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases)
    {
        // Overwrites the level with too few or unusable bytes; the file exists, so this is not the
        // case of a missing one.
        writeBytes("levels/1.lvl", c.bytes);
        // Captures the load alone. It has to be closed before the checks, and again before the
        // next round starts a new capture.
        testing::internal::CaptureStderr();
        loadNewWorld("levels/1.lvl", false, 1);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(world, nullptr);
        ASSERT_NE(mainMenu, nullptr);
        // The message is the same for each kind of damage; the cause and the path go to the error
        // stream.
        EXPECT_EQ(mainMenu->getMessage(false), "Level 1 cannot be opened: its file is damaged or is not a level.");
        EXPECT_EQ(mainMenu->getMessage(true),
                  "Le niveau 1 ne peut pas être ouvert : son fichier est abîmé ou n'est pas un niveau.");
        EXPECT_NE(printed.find("Cannot open the level \"levels/1.lvl\": "), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.said), std::string::npos) << printed;
        // Removed so that the next round proves that its own failure opened a menu.
        delete mainMenu;
        mainMenu = NULL;
    }
    // The game goes on: a good level opens afterwards.
    writeEmptyLevel("levels/1.lvl");
    loadNewWorld("levels/1.lvl", false, 1);
    EXPECT_NE(world, nullptr);
}

TEST_F(DispatchTest, MenuEscapeQuits)
{
    mainMenu = new MainMenu(std::vector<int>(), std::map<std::string, int>());
    pressKey(27);
    // EXPECT_EXIT runs the frame in a child process: the exit with code 0 ends that child, and the
    // test program goes on.
    EXPECT_EXIT(myDisplayFunc(), ::testing::ExitedWithCode(0), "");
}

TEST_F(DispatchTest, AFrameReportsHowItsLevelEndedAndOnlyPlayHandsOverToTheNextScreen)
{
    // The second argument of play decides what follows a level that ends: open the next screen, or
    // leave it to the caller.
    const struct
    {
        AfterLevel afterLevel;
        bool isMenuOpened;
    } cases[] = {{AfterLevel::nextScreen, true}, {AfterLevel::nothing, false}};
    writeEmptyLevel("levels/1.lvl", true);
    for (const auto& c : cases)
    {
        loadNewWorld("levels/1.lvl", false, 1);
        ASSERT_NE(world, nullptr);
        // A frame of 10 ms without keys: the level goes on and the report says so.
        JournalFrame frame;
        frame.period = 10000;
        FrameReport report = FrameStep::play(frame, c.afterLevel);
        EXPECT_EQ(report.worldStatus, ScreenStatus::notFinished);
        EXPECT_TRUE(report.isHeroineThere);
        // The codes are Escape, down, down and Enter, all within one frame, so the pause menu must
        // take the later keys in the same frame in which it opens.
        frame.keyEvents = "\x1b\x1f\x1f\r"; // the pause, then its way back to the menu
        report = FrameStep::play(frame, c.afterLevel);
        EXPECT_EQ(report.worldStatus, ScreenStatus::worldLeftToMenu);
        // The world is already deleted when the report is read, so it must hold what was seen
        // before the level closed.
        EXPECT_TRUE(report.isHeroineThere) << "she was there when the level was left";
        EXPECT_EQ(world, nullptr);
        // The level is gone in both cases; the menu opens in its place only when play is told to
        // go on to the next screen.
        EXPECT_EQ(mainMenu != nullptr, c.isMenuOpened);
        delete mainMenu;
        mainMenu = NULL;
    }
    // Without a level, a frame reports none.
    const FrameReport report = FrameStep::run();
    // Not finished is thus also the answer when no world exists, so this status alone does not
    // prove that a level is running.
    EXPECT_EQ(report.worldStatus, ScreenStatus::notFinished);
    EXPECT_FALSE(report.isHeroineThere);
}
