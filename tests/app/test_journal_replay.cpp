// Recording a level through the game's own frame dispatch, then replaying the journal: the same heroine positions
// frame for frame, the same ending, every time; a journal whose level changed is refused.
#include "support/WorldTestSupport.hpp"

#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/InputJournal.hpp"
#include "app/JournalRecorder.hpp"
#include "app/Replay.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "GLManager.hpp"
#include "Sha256.hpp"
#include "screens/MainMenu.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <GL/freeglut.h>

#include <cstdlib>
#include <set>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using namespace worldtest;

namespace
{
    // Where the heroine is after a frame (screen and level origin), or that she is gone.
    struct Sample
    {
        bool isThere;
        int x, y, originX, originY;
        int randomDraw; // a number drawn after the frame: the generator must be in step too
        bool operator==(const Sample& parOther) const
        {
            return isThere == parOther.isThere && x == parOther.x && y == parOther.y &&
                   originX == parOther.originX && originY == parOther.originY && randomDraw == parOther.randomDraw;
        }
    };

    Sample sampleWorld()
    {
        Sample sample = {false, 0, 0, 0, 0, 0};
        if (world != NULL)
        {
            const Player* heroine = world->getScenery().getPlayer();
            sample.isThere = heroine != NULL;
            if (heroine != NULL)
            {
                sample.x = heroine->getPosition().x();
                sample.y = heroine->getPosition().y();
            }
            sample.originX = world->getScenery().getOriginPosition().x();
            sample.originY = world->getScenery().getOriginPosition().y();
        }
        sample.randomDraw = Utils::random(1000000);
        return sample;
    }

    class JournalReplayTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            settings = new XML();
            settings->setBoolValue("is_hair_rendering", true);
            deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
        }
        void TearDown() override
        {
            delete settings;
            settings = NULL;
            WorldTest::TearDown();
        }

        // The heroine at (300, 500) above a long row of bricks, which her feet reach after a short fall;
        // parTimeLimit seconds to live (-1: no limit); with parHasStar, a star 500 pixels to her right at the
        // height of her chest.
        void writeLevel(const std::string& parFileName, long long parTimeLimit, bool parHasStar = false)
        {
            const int nbBricks = 60;
            std::vector<unsigned char> bytes;
            appendUInt32(bytes, 1 + nbBricks + (parHasStar ? 1 : 0));
            if (parHasStar)
            {
                appendUInt32(bytes, 6);
                appendUInt32(bytes, 0);
                appendInt32(bytes, 44 + 500);
                appendInt32(bytes, -100);
                appendFloat(bytes, 0.f);
            }
            appendUInt32(bytes, 3);
            appendUInt32(bytes, 0);
            appendInt32(bytes, 44);
            appendInt32(bytes, -100);
            appendFloat(bytes, 0.f);
            for (int i = 0; i < nbBricks; i++)
            {
                appendUInt32(bytes, 1);
                appendUInt32(bytes, 1);             // brick, 64 by 32, placed by its centre
                appendInt32(bytes, -1600 + 64 * i); // relative to the level's origin
                appendInt32(bytes, -14);
                appendFloat(bytes, 0.f);
            }
            appendInt32(bytes, 1);
            appendInt64(bytes, parTimeLimit);
            bytes.push_back(0);
            appendInt32(bytes, 100);
            writeBytes(parFileName, bytes);
        }

        // Plays the level as a player would, through the dispatch, with the recorder listening: keys pressed and
        // released, the mouse moved, uneven frame periods; Escape once parFramesBeforeEscape frames have run, then
        // "Back to the menu" from the pause three frames later (the level ends there); the
        // window made parResizedTo before frame parFrameOfResize, if given. Returns the samples after each frame of
        // the level.
        std::vector<Sample> recordLevel(const std::string& parLevel, const std::string& parJournal,
                                        int parFramesBeforeEscape, int parFrameOfResize = -1,
                                        const Int2& parResizedTo = Int2(0, 0))
        {
            JournalRecorder recorder(parJournal);
            recorder.install();
            loadNewWorld(parLevel.c_str(), false, 0);
            EXPECT_TRUE(recorder.getIsRecording());
            std::vector<Sample> samples;
            for (int frame = 0; world != NULL && frame < 10000; frame++)
            {
                if (frame % 37 == 5)
                    GLManager::onKeyDown('d', 0, 0);
                if (frame % 37 == 20)
                    GLManager::onKeyUp('D', 0, 0);
                if (frame % 50 == 10)
                    GLManager::onSpecialKeyDown(GLUT_KEY_RIGHT, 0, 0);
                if (frame % 50 == 30)
                    GLManager::onSpecialKeyUp(GLUT_KEY_RIGHT, 0, 0);
                if (frame % 23 == 0)
                    GLManager::onMouseButton(GLUT_LEFT_BUTTON, frame % 46 == 0 ? GLUT_DOWN : GLUT_UP, 3, 4);
                GLManager::onMousePassiveMotion(frame % 640, 700 - frame % 300);
                // Escape pauses the level; the pause's third line, two down from the first, leaves it.
                if (frame == parFramesBeforeEscape)
                    GLManager::onKeyDown(27, 0, 0);
                if (frame == parFramesBeforeEscape + 1 || frame == parFramesBeforeEscape + 2)
                    GLManager::onSpecialKeyDown(GLUT_KEY_DOWN, 0, 0);
                if (frame == parFramesBeforeEscape + 3)
                    GLManager::onKeyDown(13, 0, 0);
                if (frame == parFrameOfResize)
                    GLManager::onReshape(parResizedTo.x(), parResizedTo.y());
                recorder.frameBegins(9000 + (frame * 7919) % 4000);
                myDisplayFunc();
                if (world != NULL)
                    samples.push_back(sampleWorld());
            }
            EXPECT_FALSE(recorder.getIsRecording()) << "the level's end writes the journal";
            recorder.uninstall();
            delete mainMenu;
            mainMenu = NULL;
            GLManager::setInputState(InputState());
            return samples;
        }

        // Replays the journal file from scratch; fills the samples after each frame.
        std::string replay(const std::string& parJournal, std::vector<Sample>& parSamples, int* parExitStatus = NULL)
        {
            InputJournal journal;
            std::string error;
            EXPECT_TRUE(InputJournal::readFromFile(parJournal, journal, error)) << error;
            EXPECT_TRUE(Replay::checkLevel(journal, parJournal, error)) << error;
            settings->setBoolValue("is_hair_rendering", false); // the journal's options must win
            Utils::useManualTime(123456789, 777);
            Utils::setRandomSeed(99);
            Replay run(journal);
            EXPECT_TRUE(run.start());
            parSamples.clear();
            while (run.playFrame())
                parSamples.push_back(sampleWorld());
            EXPECT_TRUE(run.getIsOver());
            EXPECT_TRUE(settings->getBoolValue("is_hair_rendering"));
            if (parExitStatus != NULL)
                *parExitStatus = run.getExitStatus();
            delete world;
            world = NULL;
            GLManager::setInputState(InputState());
            return run.getResultLine();
        }
    };
}

namespace
{
    // Counts the times a file is opened, in any mode and by anything in the process, while it is watched: the
    // kernel says so (inotify), so no reader of the game can go uncounted.
    class OpenCounter
    {
    public:
        explicit OpenCounter(const std::string& parPath)
            : descriptor(inotify_init1(IN_NONBLOCK)), watch(-1), opens(0)
        {
            if (descriptor >= 0)
                watch = inotify_add_watch(descriptor, parPath.c_str(), IN_OPEN);
        }
        ~OpenCounter()
        {
            if (descriptor >= 0)
                close(descriptor);
        }
        OpenCounter(const OpenCounter&) = delete;
        OpenCounter& operator=(const OpenCounter&) = delete;

        bool isWatching() const { return watch >= 0; }
        int count()
        {
            alignas(inotify_event) char buffer[4096];
            for (;;)
            {
                const ssize_t length = read(descriptor, buffer, sizeof(buffer));
                if (length <= 0)
                    return opens;
                for (ssize_t at = 0; at < length;)
                {
                    const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
        }

    private:
        int descriptor;
        int watch;
        int opens;
    };
}

TEST_F(JournalReplayTest, ALevelStartReadsItsFileOnceForTheWorldTheJournalAndTheKeptRun)
{
    writeLevel("once.lvl", -1, true);
    std::string bytes, problem;
    ASSERT_EQ(FileManager::readPlainFile("once.lvl", LevelLimits::maxFileBytes, bytes, problem), FileManager::READ_OK);
    OpenCounter opens("once.lvl");
    ASSERT_TRUE(opens.isWatching());
    recordLevel("once.lvl", "once.journal", 30);
    EXPECT_EQ(opens.count(), 1) << "the check, the world, the journal's hash and the kept run's share one read";
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile("once.journal", journal, error)) << error;
    EXPECT_EQ(journal.levelSha256, Sha256::hexDigestOf(bytes));
    EXPECT_EQ(lastLevelSha256, Sha256::hexDigestOf(bytes)) << "what the kept run is filed under";
}

TEST_F(JournalReplayTest, ALevelLeftWithEscapeReplaysFrameForFrameAndIsUnfinished)
{
    writeLevel("alive.lvl", -1);
    const std::vector<Sample> recorded = recordLevel("alive.lvl", "alive.journal", 300);
    ASSERT_EQ(recorded.size(), 303u) << "the frame choosing the pause's way back to the menu ends the level";
    // She walks under the recorded keys and stays on the bricks: the comparison below is of a moving heroine.
    std::set<int> placesInTheLevel;
    for (const Sample& sample : recorded)
    {
        ASSERT_TRUE(sample.isThere);
        placesInTheLevel.insert(sample.x - sample.originX);
    }
    EXPECT_GT(placesInTheLevel.size(), 50u);

    std::vector<Sample> first, second;
    int status = -1;
    EXPECT_EQ(replay("alive.journal", first, &status), "result: unfinished");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(replay("alive.journal", second), "result: unfinished");
    // The frame that ends the level is not sampled by the replay loop: compare the frames before it.
    ASSERT_EQ(first.size(), recorded.size());
    EXPECT_TRUE(first == recorded) << "the replay differs from the recorded play";
    EXPECT_TRUE(first == second) << "two replays differ";
}

TEST_F(JournalReplayTest, ALevelLostByTheTimeLimitReplaysAsLost)
{
    writeLevel("timed.lvl", 2);
    const std::vector<Sample> recorded = recordLevel("timed.lvl", "timed.journal", 400);
    ASSERT_FALSE(recorded.back().isThere) << "the time limit was meant to end her";
    std::vector<Sample> first, second;
    int status = -1;
    EXPECT_EQ(replay("timed.journal", first, &status), "result: lost");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(replay("timed.journal", second), "result: lost");
    EXPECT_TRUE(first == recorded);
    EXPECT_TRUE(first == second);
    // She lives through the same frames in both.
    std::size_t lastAlive = 0;
    for (std::size_t i = 0; i < first.size(); i++)
        if (first[i].isThere)
            lastAlive = i;
    EXPECT_GT(lastAlive, 150u); // 2 to 3 seconds of frames of 9 to 13 ms
    EXPECT_LT(lastAlive, 340u);
}

TEST_F(JournalReplayTest, JournalCutBeforeTheEndIsUnfinished)
{
    writeLevel("alive.lvl", -1);
    recordLevel("alive.lvl", "alive.journal", 50);
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile("alive.journal", journal, error)) << error;
    InputJournal cut;
    cut.levelPath = journal.levelPath;
    cut.levelSha256 = journal.levelSha256;
    cut.clock = journal.clock;
    cut.start = journal.start;
    JournalFrame frame = journal.start;
    frame.period = 10000;
    cut.addFrames(frame, 20);
    Replay run(cut);
    ASSERT_TRUE(run.start());
    int frames = 0;
    while (run.playFrame())
        frames++;
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(run.getResultLine(), "result: unfinished");
    EXPECT_EQ(run.getExitStatus(), 1);
}

TEST_F(JournalReplayTest, AJournalWhoseLevelChangedOrVanishedIsRefused)
{
    writeLevel("alive.lvl", -1);
    recordLevel("alive.lvl", "alive.journal", 10);
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile("alive.journal", journal, error)) << error;
    EXPECT_TRUE(Replay::checkLevel(journal, "alive.journal", error)) << error;

    writeLevel("alive.lvl", 30); // one number of the trailer changed
    EXPECT_FALSE(Replay::checkLevel(journal, "alive.journal", error));
    EXPECT_EQ(error.rfind("alive.journal:3: the level file \"alive.lvl\" has changed", 0), 0u) << error;

    std::remove("alive.lvl");
    EXPECT_FALSE(Replay::checkLevel(journal, "alive.journal", error));
    EXPECT_EQ(error, "alive.journal:2: the level file \"alive.lvl\" is missing or unreadable");
}

TEST_F(JournalReplayTest, ALevelThatIsNoPlainFileOrTooLargeIsRefusedAtOnce)
{
    // A pipe would block the replay and /dev/zero would be hashed for ever; SIGALRM ends the test if either does.
    ASSERT_EQ(0, ::mkfifo("pipe.lvl", 0600));
    ASSERT_EQ(0, ::symlink("/dev/zero", "zero.lvl"));
    writeBytes("huge.lvl", std::vector<unsigned char>(1, 0));
    ASSERT_EQ(0, ::truncate("huge.lvl", static_cast<off_t>(LevelLimits::maxFileBytes) + 1));
    const struct
    {
        const char* level;
        const char* says;
    } cases[] = {
        {"pipe.lvl", "j:2: the level file \"pipe.lvl\" cannot be opened (pipe.lvl is not a plain file)"},
        {"zero.lvl", "j:2: the level file \"zero.lvl\" cannot be opened (zero.lvl is not a plain file)"},
        {"huge.lvl", "j:2: the level file \"huge.lvl\" cannot be opened (huge.lvl holds 16777217 bytes"},
    };
    for (const auto& c : cases)
    {
        InputJournal journal;
        journal.levelPath = c.level;
        std::string error;
        ::alarm(10);
        EXPECT_FALSE(Replay::checkLevel(journal, "j", error)) << c.level;
        ::alarm(0);
        EXPECT_EQ(error.substr(0, std::string(c.says).size()), c.says);
    }
    std::remove("pipe.lvl");
    std::remove("zero.lvl");
    std::remove("huge.lvl");
}

TEST_F(JournalReplayTest, TheJournalHoldsTheLevelTheSettingsAndEveryFrame)
{
    writeLevel("alive.lvl", -1);
    recordLevel("alive.lvl", "alive.journal", 120);
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile("alive.journal", journal, error)) << error;
    EXPECT_EQ(journal.levelPath, "alive.lvl");
    EXPECT_EQ(journal.levelSha256.size(), 64u);
    EXPECT_TRUE(journal.options[2]) << "is_hair_rendering was on";
    EXPECT_FALSE(journal.options[0]);
    EXPECT_EQ(journal.getFrameCount(), 124); // up to the Enter that leaves from the pause
    EXPECT_EQ(journal.start.windowWidth, 1024);
    bool hasEscape = false, hasD = false;
    for (std::size_t i = 0; i < journal.getRunCount(); i++)
    {
        const JournalRun run = journal.getRun(i);
        hasEscape = hasEscape || run.frame.keyEvents.find('\x1b') != std::string::npos;
        hasD = hasD || run.frame.input.keys[static_cast<unsigned char>('d')];
    }
    EXPECT_TRUE(hasEscape);
    EXPECT_TRUE(hasD);
}

TEST_F(JournalReplayTest, TheEditorAndEmptyWorldsAreNotRecorded)
{
    JournalRecorder recorder("none.journal");
    recorder.install();
    loadNewWorld(NULL, true, 0);
    EXPECT_FALSE(recorder.getIsRecording());
    delete world;
    world = NULL;
    writeLevel("alive.lvl", -1);
    loadNewWorld("alive.lvl", true, 0);
    EXPECT_FALSE(recorder.getIsRecording());
    recorder.uninstall();
    EXPECT_FALSE(FileManager::fileExists("none.journal"));
}

TEST_F(JournalReplayTest, ClosingTheProgramInTheMiddleOfALevelKeepsItsJournal)
{
    writeLevel("alive.lvl", -1);
    // A forked child, without starting afresh: it works in this test's folder and the file stays for us.
    const std::string journalPath = getPictureFolder() + "/closed.journal";
    const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            JournalRecorder* recorder = new JournalRecorder(journalPath); // alive until the exit, as in main
            recorder->install();
            loadNewWorld("alive.lvl", false, 0);
            for (int frame = 0; frame < 30; frame++)
            {
                recorder->frameBegins(10000);
                myDisplayFunc();
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, previousStyle);
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile(journalPath, journal, error)) << error;
    EXPECT_EQ(journal.getFrameCount(), 30);
    std::vector<Sample> samples;
    EXPECT_EQ(replay(journalPath, samples), "result: unfinished");
    EXPECT_EQ(samples.size(), 30u);
}

TEST_F(JournalReplayTest, AJournalWalkingTheHeroineToTheStarWinsAndReplaysExactly)
{
    writeLevel("star.lvl", -1, true);
    // Written for the test: three seconds with the right arrow held, then two seconds standing still while
    // the closing curtain runs.
    InputJournal journal;
    journal.levelPath = "star.lvl";
    std::string problem;
    ASSERT_TRUE(Sha256::hexDigestOfFile("star.lvl", LevelLimits::maxFileBytes, journal.levelSha256, problem)) << problem;
    journal.seed = 2024;
    journal.clock = 5000000000LL;
    journal.options[2] = true; // hair rendering, as the replay helper expects
    journal.start.period = 10000;
    JournalFrame frame;
    frame.period = 10000;
    frame.input.keyRight = true;
    frame.keyEvents = std::string(1, '\x1c');
    journal.addFrame(frame);
    frame.keyEvents.clear();
    journal.addFrames(frame, 299);
    frame.input.keyRight = false;
    journal.addFrames(frame, 200);
    ASSERT_TRUE(journal.writeToFile("star.journal"));

    std::vector<Sample> first, second;
    int status = -1;
    const std::string result = replay("star.journal", first, &status);
    EXPECT_EQ(result.rfind("result: won in ", 0), 0u) << result;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(replay("star.journal", second), result) << "the same time to the millisecond";
    EXPECT_TRUE(first == second) << "two replays differ";
    // She reached the star walking, and the level closed once the curtain had run after the win.
    ASSERT_LT(first.size(), 500u);
    EXPECT_GT(first.size(), 103u);
    EXPECT_GT(first.back().x - first.back().originX, first.front().x - first.front().originX + 300);
}

TEST_F(JournalReplayTest, StartingTheLevelAgainWithPStartsANewJournalThatReplacesTheFile)
{
    writeLevel("alive.lvl", -1);
    JournalRecorder recorder("again.journal");
    recorder.install();
    loadNewWorld("alive.lvl", false, 0);
    const auto frames = [&recorder](int parCount, unsigned char parKeyAtTheLast) {
        for (int frame = 0; frame < parCount; frame++)
        {
            if (frame == parCount - 1)
                GLManager::onKeyDown(parKeyAtTheLast, 0, 0);
            recorder.frameBegins(10000);
            myDisplayFunc();
        }
    };
    frames(40, 'p');
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile("again.journal", journal, error)) << error;
    EXPECT_EQ(journal.getFrameCount(), 40) << "the first attempt's journal, written when p ended it";
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(recorder.getIsRecording()) << "the level started again is recorded afresh";
    const unsigned long long firstSeed = journal.seed;

    frames(25, 27); // Escape pauses the second attempt, and the pause's third line leaves it
    frames(1, 31);
    frames(1, 31);
    frames(1, 13);
    recorder.uninstall();
    delete mainMenu;
    mainMenu = NULL;
    GLManager::setInputState(InputState());
    ASSERT_TRUE(InputJournal::readFromFile("again.journal", journal, error)) << error;
    EXPECT_EQ(journal.getFrameCount(), 28);
    EXPECT_NE(journal.seed, firstSeed);
    EXPECT_EQ(journal.getRun(0).frame.keyEvents, "") << "p belongs to the attempt it ended";
    EXPECT_FALSE(FileManager::fileExists("again.journal.tmp"));
}

TEST_F(JournalReplayTest, AWindowResizedDuringTheLevelIsResizedAtTheSameFrameOfTheReplay)
{
    // The view keeps her at the middle of the window: a smaller window moves her, and every element, on the
    // screen, and the mouse then points elsewhere in the level.
    writeLevel("alive.lvl", -1);
    const int frameOfResize = 120;
    const Int2 smaller(800, 600);
    // As the game runs without a fixed resolution: the level is drawn at the window's own size.
    deviceManager->setOrtho2DAutoWindowSize();
    const std::vector<Sample> recorded = recordLevel("alive.lvl", "resized.journal", 300, frameOfResize, smaller);
    ASSERT_EQ(recorded.size(), 303u);
    const Sample before = recorded[frameOfResize - 1], after = recorded[frameOfResize];
    EXPECT_NEAR(after.x - before.x, (smaller.x() - 1024) / 2, 8) << "she stays in the middle of the smaller window";
    EXPECT_NEAR(after.y - before.y, (smaller.y() - 768) / 2, 8);
    const std::vector<unsigned char> bytes = readBytes("resized.journal");
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\nwindow 1024 768\n"), std::string::npos) << "the size at the start";
    EXPECT_NE(text.find("\nwindow 800 600\n"), std::string::npos) << "the size from the resize on";

    std::vector<Sample> replayed;
    EXPECT_EQ(replay("resized.journal", replayed), "result: unfinished");
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); i++)
        ASSERT_TRUE(replayed[i] == recorded[i]) << "the replay differs from the recorded play at frame " << i
                                                << ": heroine at " << replayed[i].x << "," << replayed[i].y
                                                << " instead of " << recorded[i].x << "," << recorded[i].y;
    EXPECT_EQ(deviceManager->getWindowSize(), smaller) << "the replay ends in the window the level ended in";
}

// Escape in the middle of a won run, 250 frames of pause, Escape again: nothing of the level moves and its clock
// stands still while paused, and the replay wins in exactly the time of the same run without the pause.
TEST_F(JournalReplayTest, APauseStopsTheLevelAndItsClockAndTheRunWinsInTheSameTime)
{
    writeLevel("star.lvl", -1, true);
    const int frameOfPause = 100;
    const int pausedFrames = 250;
    const auto writeJournal = [](const char* parName, bool parIsPaused) {
        InputJournal journal;
        journal.levelPath = "star.lvl";
        std::string problem;
        EXPECT_TRUE(Sha256::hexDigestOfFile("star.lvl", LevelLimits::maxFileBytes, journal.levelSha256, problem));
        journal.seed = 2024;
        journal.clock = 5000000000LL;
        journal.options[2] = true;
        journal.start.period = 10000;
        JournalFrame frame;
        frame.period = 10000;
        frame.input.keyRight = true;
        frame.keyEvents = std::string(1, '\x1c');
        journal.addFrame(frame);
        frame.keyEvents.clear();
        journal.addFrames(frame, frameOfPause - 1);
        if (parIsPaused)
        {
            // The right arrow stays held all through the pause: it must not move her.
            frame.keyEvents = "\x1b";
            journal.addFrame(frame);
            frame.keyEvents.clear();
            journal.addFrames(frame, pausedFrames);
            frame.keyEvents = "\x1b"; // continues, on the frame that goes on as the plain run's next one
            journal.addFrame(frame);
            frame.keyEvents.clear();
            journal.addFrames(frame, 299 - frameOfPause);
        }
        else
            journal.addFrames(frame, 300 - frameOfPause);
        frame.input.keyRight = false;
        journal.addFrames(frame, 200);
        EXPECT_TRUE(journal.writeToFile(parName));
    };
    writeJournal("plain.journal", false);
    writeJournal("paused.journal", true);
    std::vector<Sample> samples;
    const std::string plainResult = replay("plain.journal", samples);
    ASSERT_EQ(plainResult.rfind("result: won in ", 0), 0u) << plainResult;

    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile("paused.journal", journal, error)) << error;
    Replay run(journal);
    ASSERT_TRUE(run.start());
    for (int i = 0; i < frameOfPause; i++)
        ASSERT_TRUE(run.playFrame());
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(world->isPaused());
    ASSERT_TRUE(run.playFrame()); // Escape
    ASSERT_TRUE(world->isPaused());
    const long pausedAt = Utils::getTime();
    const Int2 heroineAt = world->getScenery().getPlayer()->getPosition();
    for (int i = 0; i < pausedFrames; i++)
    {
        ASSERT_TRUE(run.playFrame());
        ASSERT_TRUE(world->isPaused()) << i;
        ASSERT_EQ(Utils::getTime(), pausedAt) << "the clock moved in pause frame " << i;
        ASSERT_EQ(world->getScenery().getPlayer()->getPosition(), heroineAt) << "she moved in pause frame " << i;
    }
    ASSERT_TRUE(run.playFrame()); // Escape again
    EXPECT_FALSE(world->isPaused());
    EXPECT_GT(Utils::getTime(), pausedAt);
    EXPECT_LE(Utils::getTime(), pausedAt + 10) << "one frame of 10 ms, not the pause's 2.5 s";
    while (run.playFrame())
    {
    }
    EXPECT_EQ(run.getResultLine(), plainResult) << "the pause changed the run or its time";
    delete world;
    world = NULL;
    GLManager::setInputState(InputState());
}
