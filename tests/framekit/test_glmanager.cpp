// Input state, logical coordinates and frame pacing of the window layer, on the null backend.
#include "DeviceManager.hpp"
#include "GLBackend.hpp"
#include "GLManager.hpp"
#include "Utils.hpp"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <vector>

namespace
{
    // The handlers are plain functions with no context argument, so what they receive lands in
    // these file-level variables and the tests read it back from there. SetUp empties only
    // receivedKeys; receivedMotion is replaced whole by each motion event, so it holds just the
    // latest one.
    std::vector<int> receivedKeys;
    void recordKey(unsigned char parKey) { receivedKeys.push_back(parKey); }

    std::vector<int> receivedMotion;
    Int2 positionSeenByTheHandler(0, 0);
    // Null except during the test that asks for the position from inside the handler. That test
    // must set it back to null before TearDown deletes the device, or a later motion event would
    // call through a dangling pointer.
    DeviceManager* handlersDevice = nullptr;
    void recordMotion(int x, int y, bool isPressed)
    {
        // The flag is stored as 1 or 0 so that a whole event compares as one vector: a drag to
        // (1000, 500) becomes {1000, 500, 1}.
        receivedMotion = {x, y, isPressed ? 1 : 0};
        if (handlersDevice != nullptr)
            positionSeenByTheHandler = handlersDevice->getMousePosition();
    }

    class GLManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The backend is selected before the DeviceManager is constructed; keep this order
            // when adding another fixture.
            GLManager::useNullBackend(true);
            // A writable array rather than a literal, because argv holds non-const char pointers.
            // Being static, both arrays outlive SetUp, whatever keeps the pointers.
            static char name[] = "kelva_tests";
            static char* argv[] = {name, NULL};
            device = new DeviceManager(1, argv, NULL, "Kelva's world", 1024, 768, false);
            device->setKeyPressedEventFunction(recordKey);
            device->setMouseMotionEventFunction(recordMotion);
            receivedKeys.clear();
        }
        void TearDown() override
        {
            // Some tests end with a fixed logical size still set. It is undone here, while the
            // device still exists, so that the next test starts with logical size equal to real
            // size.
            device->setOrtho2DAutoWindowSize();
            delete device;
        }
        DeviceManager* device;
    };
}

TEST(FramePacing, SleepsTheRestOfTenMillisecondsToTheMicrosecondAndNeverAfterASlowFrame)
{
    struct Case
    {
        long long elapsed;       // microseconds of work
        long long expectedSleep; // microseconds
    };
    // The sleep is 10000 minus the elapsed work, held between 0 and 10000. Work of 3500 leaves
    // 6500, work of 25000 leaves 0, and -300 gives 10000 rather than 10300.
    const Case cases[] = {{0, 10000},   {1, 9999},  {3500, 6500}, {9000, 1000}, {9999, 1},
                          {10000, 0},   {25000, 0}, {-300, 10000}}; // a negative duration never sleeps longer
    for (const Case& c : cases)
        EXPECT_EQ(GLManager::computeSleepAfterFrame(c.elapsed), c.expectedSleep) << "elapsed " << c.elapsed;
}

TEST(FramePacing, FpsSettingShowsTheReportAndOnlyUnpacedTurnsPacingOff)
{
    struct Case
    {
        const char* value; // KELVA_FPS, NULL when unset
        bool isShown;
        bool isPaced;
    };
    // The match on the value is exact and case-sensitive: "UNPACED" shows the report like other
    // set values but leaves pacing on.
    const Case cases[] = {{NULL, false, true}, {"1", true, true}, {"", true, true}, {"unpaced", true, false},
                          {"UNPACED", true, true}};
    for (const Case& c : cases)
    {
        const GLManager::FrameRateReport report = GLManager::readFrameRateSetting(c.value);
        EXPECT_EQ(report.isShown, c.isShown) << (c.value != NULL ? c.value : "(unset)");
        EXPECT_EQ(report.isPaced, c.isPaced) << (c.value != NULL ? c.value : "(unset)");
    }
}

TEST(FramePacing, ReportGivesTheRateAndTheMeanAndWorstWorkPerFrame)
{
    // 500 frames in 5 s, 1.25 s of work in all, the longest frame 7.8 ms.
    EXPECT_EQ(GLManager::formatFrameRate(500, 5000000, 1250000, 7800),
              "frames per second: 100 (work per frame: mean 2.50 ms, worst 7.80 ms)");
    // With no frames and no time, both the rate and the mean would divide by zero; the report must
    // give zeros instead.
    EXPECT_EQ(GLManager::formatFrameRate(0, 0, 0, 0), "frames per second: 0 (work per frame: mean 0.00 ms, worst 0.00 ms)");
}

TEST(FramePacing, ReportCoversFiveSecondsFromTheFirstFrameWithMeanAndWorstWork)
{
    // The report accumulates in state shared by the whole process, so it is emptied before the
    // first frame and again at the end. A leftover frame would move the start of the window.
    GLManager::resetFrameRateReport();
    std::string line;
    // 400 frames 12.5 ms apart from second 7: work of 3 ms, but 9 ms for one frame in ten.
    for (int i = 0; i < 400; i++)
    {
        // Of the 400 frames, 40 take 9 ms and 360 take 3 ms, which gives (360 + 1080) / 400 = 3.60
        // ms as the mean.
        const long long work = i % 10 == 4 ? 9000 : 3000;
        ASSERT_FALSE(GLManager::addFrameToReport(7000000 + i * 12500LL, work, line)) << "frame " << i;
    }
    // This frame comes exactly 5 s after the first, which is enough to close the window. It is not
    // counted in it: 400 frames over 5 s give 80, and its 1 ms of work would have pulled the mean
    // down to 3.59.
    ASSERT_TRUE(GLManager::addFrameToReport(7000000 + 400 * 12500LL, 1000, line));
    EXPECT_EQ(line, "frames per second: 80 (work per frame: mean 3.60 ms, worst 9.00 ms)");
    // The frame that closed the window opened the next one.
    line.clear();
    EXPECT_FALSE(GLManager::addFrameToReport(7000000 + 401 * 12500LL, 1000, line));
    // The second window started at 12 s and holds the frames at 12 s and 12.0125 s. The one at 17
    // s closes it uncounted, so the rate is 2 / 5 = 0.4.
    EXPECT_TRUE(GLManager::addFrameToReport(12000000 + 5000000, 1000, line));
    EXPECT_EQ(line, "frames per second: 0.4 (work per frame: mean 1.00 ms, worst 1.00 ms)");
    GLManager::resetFrameRateReport();
}

TEST(FramePacing, PeriodIsCappedAfterAStallButNotOtherwise)
{
    // The arguments are the current time, then the previous one. The difference of 2000000 is cut
    // to 200000; the limit applies upward only, so zero and negative differences come through as
    // they are.
    EXPECT_EQ(GLManager::computeFramePeriod(2000000 + 5000, 5000), 200000); // a 2-second stall
    EXPECT_EQ(GLManager::computeFramePeriod(15000, 5000), 10000);
    EXPECT_EQ(GLManager::computeFramePeriod(5000, 5000), 0);
    EXPECT_EQ(GLManager::computeFramePeriod(4000, 5000), -1000); // a clock step back is passed on unchanged
}

TEST(FramePacing, ManualTimeGivesTheFramePeriodTestsAskFor)
{
    GLManager manager;
    // The second argument is the frame period, and the manager reports it without a frame having
    // been displayed.
    Utils::useManualTime(0, 16000);
    EXPECT_EQ(manager.getLastFramePeriod(), 16000);
    Utils::setManualFramePeriod(5000);
    EXPECT_EQ(manager.getLastFramePeriod(), 5000);
    // The manual clock belongs to Utils, not to this manager, so it would stay in force for later
    // tests.
    Utils::useRealTime();
}

TEST_F(GLManagerTest, PageKeysAreSentOnPressAndReleaseArrowsOnlyOnPress)
{
    GLManager::onSpecialKeyDown(GLUT_KEY_PAGE_UP, 0, 0);
    EXPECT_TRUE(device->getKeyPageUp());
    GLManager::onSpecialKeyUp(GLUT_KEY_PAGE_UP, 0, 0);
    EXPECT_FALSE(device->getKeyPageUp());
    GLManager::onSpecialKeyDown(GLUT_KEY_LEFT, 0, 0);
    EXPECT_TRUE(device->getKeyLeft());
    GLManager::onSpecialKeyUp(GLUT_KEY_LEFT, 0, 0);
    EXPECT_FALSE(device->getKeyLeft());
    GLManager::onSpecialKeyDown(GLUT_KEY_RIGHT, 0, 0);
    GLManager::onSpecialKeyDown(GLUT_KEY_UP, 0, 0);
    GLManager::onSpecialKeyDown(GLUT_KEY_DOWN, 0, 0);
    GLManager::onSpecialKeyDown(GLUT_KEY_PAGE_DOWN, 0, 0);
    GLManager::onSpecialKeyUp(GLUT_KEY_PAGE_DOWN, 0, 0);
    // Page up gives 33 twice and page down 34 twice, once for the press and once for the release.
    // The arrows give 29, 28, 30 and 31 once each, in the order left, right, up, down.
    EXPECT_EQ(receivedKeys, (std::vector<int>{33, 33, 29, 28, 30, 31, 34, 34}));
    // Released after the comparison, so that no arrow is left held at the end of the test.
    GLManager::onSpecialKeyUp(GLUT_KEY_RIGHT, 0, 0);
    GLManager::onSpecialKeyUp(GLUT_KEY_UP, 0, 0);
    GLManager::onSpecialKeyUp(GLUT_KEY_DOWN, 0, 0);
}

TEST_F(GLManagerTest, OtherSpecialKeysChangeNothing)
{
    GLManager::onSpecialKeyDown(GLUT_KEY_F1, 0, 0);
    GLManager::onSpecialKeyDown(GLUT_KEY_HOME, 0, 0);
    GLManager::onSpecialKeyDown(GLUT_KEY_INSERT, 0, 0);
    EXPECT_TRUE(receivedKeys.empty());
    // GLUT numbers its special keys in the same range as characters: Home is 106, which is also
    // 'j', and Insert is 108, also 'l'. Checking each code shows that neither was stored as a
    // character.
    for (int code = 0; code < 256; code++)
        EXPECT_FALSE(device->getKeyIsPressed(static_cast<unsigned char>(code)));
}

TEST_F(GLManagerTest, CharacterKeysAreSentThenHeldUntilReleased)
{
    GLManager::onKeyDown('a', 0, 0);
    EXPECT_EQ(receivedKeys, (std::vector<int>{'a'}));
    EXPECT_TRUE(device->getKeyIsPressed('a'));
    EXPECT_TRUE(device->getKeyIsPressedNoCase('A'));
    GLManager::onKeyUp('a', 0, 0);
    EXPECT_FALSE(device->getKeyIsPressedNoCase('a'));
    EXPECT_EQ(receivedKeys, (std::vector<int>{'a'})) << "a release is not an event";
}

TEST_F(GLManagerTest, AReleaseFreesTheKeyWhateverCaseOrControlItCameUpAs)
{
    // Shift or Control pressed or released while a letter is held changes the character the release reports.
    struct Case
    {
        unsigned char pressedAs;
        unsigned char releasedAs;
    };
    // Control turns a letter into its place in the alphabet, so 'h' arrives as 8, 's' as 19 and
    // 'z' as 26. Lower case, upper case and control code are three forms of one key, and a release
    // in one form must free the key pressed in another.
    const Case cases[] = {{'h', 'h'}, {'h', 'H'}, {'H', 'h'}, {'H', 'H'}, {'s', 'S'}, {'S', 's'}, {'f', 'F'},
                          {'F', 'f'}, {'e', 'E'}, {'E', 'e'}, {'h', 8},   {8, 'h'},   {'s', 19},  {19, 'S'},
                          {'z', 'Z'}, {'a', 1},   {26, 'z'}};
    for (const Case& c : cases)
    {
        GLManager::onKeyDown(c.pressedAs, 0, 0);
        ASSERT_TRUE(device->getKeyIsPressed(c.pressedAs));
        GLManager::onKeyUp(c.releasedAs, 0, 0);
        // The whole table is scanned, not just the two codes of the case, so a form left held by
        // this release or by an earlier case shows up too.
        for (int code = 0; code < 256; code++)
            EXPECT_FALSE(device->getKeyIsPressed(static_cast<unsigned char>(code)))
                << "pressed as " << int(c.pressedAs) << ", released as " << int(c.releasedAs) << ": " << code
                << " is still held";
    }
}

TEST_F(GLManagerTest, AReleaseLeavesOtherKeysHeld)
{
    struct Case
    {
        unsigned char held;
        unsigned char released;
    };
    // Another letter, a digit, Escape and Enter are not forms of the held key.
    const Case cases[] = {{'h', 'j'}, {'h', 'J'}, {'s', 'd'}, {'1', 'a'}, {'a', '1'}, {'h', 27}, {27, 'h'},
                          {'!', '1'}, {' ', 'a'}};
    // Only letters and codes 1 to 26 have several forms. Escape is 27, one past the control code
    // of 'z', so it must neither free a letter nor be freed by one.
    for (const Case& c : cases)
    {
        GLManager::onKeyDown(c.held, 0, 0);
        GLManager::onKeyUp(c.released, 0, 0);
        EXPECT_TRUE(device->getKeyIsPressed(c.held)) << int(c.held) << " released by " << int(c.released);
        // The held key never gets its own release here. Without this reset, 'h' from the first
        // case would still be down in the later 'h' cases and could hide a failed press.
        device->initKeysAsNotPressed();
    }
}

TEST_F(GLManagerTest, InputStateReadsAndRestoresEverythingPolled)
{
    GLManager::onKeyDown('q', 0, 0);
    GLManager::onSpecialKeyDown(GLUT_KEY_LEFT, 0, 0);
    GLManager::onSpecialKeyDown(GLUT_KEY_PAGE_DOWN, 0, 0);
    GLManager::onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 5, 5);
    // Moves the pointer away from the (5, 5) of the click, so the position recorded below must
    // come from the latest event.
    GLManager::onMousePassiveMotion(300, 200);
    const InputState recorded = GLManager::getInputState();
    EXPECT_TRUE(recorded.keys[static_cast<unsigned char>('q')]);
    EXPECT_TRUE(recorded.keyLeft && recorded.keyPageDown && recorded.mouseButtons[2]);
    EXPECT_FALSE(recorded.keyRight || recorded.mouseButtons[0]);
    EXPECT_EQ(recorded.mouseX, 300);
    EXPECT_EQ(recorded.mouseY, 200);

    // A default InputState means nothing pressed and the pointer at (0, 0). Applying it first
    // proves that the later checks see values brought back by setInputState, not ones that were
    // still there.
    GLManager::setInputState(InputState());
    EXPECT_FALSE(device->getKeyIsPressed('q') || device->getKeyLeft() || device->getMouseButtonIsPressed(2));
    EXPECT_EQ(device->getMousePosition(), Int2(0, 0));
    GLManager::setInputState(recorded);
    EXPECT_EQ(GLManager::getInputState(), recorded);
    EXPECT_TRUE(device->getKeyIsPressed('q') && device->getKeyLeft() && device->getKeyPageDown());
    EXPECT_EQ(device->getMousePosition(), Int2(300, 200));
    GLManager::setInputState(InputState());
}

TEST_F(GLManagerTest, MouseButtonsAreTrackedAndOutOfRangeButtonsReadFalse)
{
    GLManager::onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 5);
    GLManager::onMouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 5, 5);
    EXPECT_TRUE(device->getMouseButtonIsPressed(0));
    EXPECT_FALSE(device->getMouseButtonIsPressed(1));
    EXPECT_TRUE(device->getMouseButtonIsPressed(2));
    GLManager::onMouseButton(3, GLUT_DOWN, 5, 5); // wheel
    EXPECT_FALSE(device->getMouseButtonIsPressed(3));
    // The index is checked at both ends: -1 and 3 read as false instead of reaching outside the
    // buttons tracked.
    EXPECT_FALSE(device->getMouseButtonIsPressed(-1));
    GLManager::onMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 5, 5);
    GLManager::onMouseButton(GLUT_RIGHT_BUTTON, GLUT_UP, 5, 5);
    EXPECT_FALSE(device->getMouseButtonIsPressed(0));
}

TEST_F(GLManagerTest, MousePositionIsScaledToTheLogicalSize)
{
    // The real window is twice the logical one in each direction, so (1000, 500) becomes 1000 *
    // 1024 / 2048 = 500 and 500 * 768 / 1536 = 250.
    GLManager::onReshape(2048, 1536);
    device->setOrtho2DSize(Int2(1024, 768));
    GLManager::onMouseMotion(1000, 500);
    EXPECT_EQ(device->getMousePosition(), Int2(500, 250));
    EXPECT_EQ(receivedMotion, (std::vector<int>{1000, 500, 1})); // the motion function sees real pixels
    EXPECT_EQ(device->getWindowSize(), Int2(1024, 768));
    EXPECT_EQ(device->getWindowRealSize(), Int2(2048, 1536));

    // From here the logical size follows the real one, so the same event is read back unscaled and
    // both size getters agree.
    device->setOrtho2DAutoWindowSize();
    GLManager::onMousePassiveMotion(1000, 500);
    EXPECT_EQ(device->getMousePosition(), Int2(1000, 500));
    EXPECT_EQ(receivedMotion, (std::vector<int>{1000, 500, 0}));
    EXPECT_EQ(device->getWindowSize(), Int2(2048, 1536));
    GLManager::onReshape(1024, 768);
}

// The menus' lists ask the device where the mouse is from inside the handler: they must get this event's position
// (they used to get the one before, and highlighted the line the pointer had just left).
TEST_F(GLManagerTest, TheMotionHandlerReadsThePositionOfItsOwnEvent)
{
    handlersDevice = device;
    // The second and third moves differ by a single pixel in y, so a position one event late would
    // be noticed even there. The last move goes through the drag entry point, which has to keep
    // the same order: store the position, then call the handler.
    const struct
    {
        bool isDragged;
        int x, y;
    } moves[] = {{false, 10, 20}, {false, 200, 515}, {false, 200, 516}, {true, 7, 8}};
    for (const auto& m : moves)
    {
        if (m.isDragged)
            GLManager::onMouseMotion(m.x, m.y);
        else
            GLManager::onMousePassiveMotion(m.x, m.y);
        EXPECT_EQ(positionSeenByTheHandler, Int2(m.x, m.y));
    }
    handlersDevice = nullptr;
}

TEST_F(GLManagerTest, ThirdOfAPixelScaleTruncatesTowardZero)
{
    GLManager::onReshape(1024, 768);
    device->setOrtho2DSize(Int2(800, 600));
    GLManager::onMouseMotion(1023, 767);
    // 1023 * 800 / 1024 and 767 * 600 / 768 are 799.22 and 599.22. Dropping the fraction keeps the
    // last real pixel on the last logical one.
    EXPECT_EQ(device->getMousePosition(), Int2(799, 599));
}

namespace
{
    std::vector<long long> framePeriods;
    int framesDisplayed = 0;
    long long recordFramePeriod(long long parRealPeriod)
    {
        framePeriods.push_back(parRealPeriod);
        return 1; // microseconds: the frame need not last
    }
    void countFrame() { framesDisplayed++; }
}

TEST(FrameBeginFunction, IsCalledBeforeEachFrameWithTheRealPeriodWhateverTheGameClockSays)
{
    GLManager::useNullBackend(true);
    static char name[] = "kelva_tests";
    static char* argv[] = {name, NULL};
    // Built here rather than by the fixture, because this test needs a display function to count
    // frames and the fixture passes NULL.
    DeviceManager device(1, argv, countFrame, "Kelva's world", 1024, 768, false);
    Utils::useManualTime(5000000000000LL, 10000); // far from the real clock: must not be measured
    framePeriods.clear();
    framesDisplayed = 0;
    GLManager::setFrameBeginFunction(recordFramePeriod);
    GLManager::onDisplay();
    Utils::sleepRealMicroseconds(3000);
    GLManager::onDisplay();
    // The hook is set through a static function and would go on recording frames of later tests if
    // it stayed installed.
    GLManager::setFrameBeginFunction(NULL);
    Utils::useRealTime();
    EXPECT_EQ(framesDisplayed, 2);
    ASSERT_EQ(framePeriods.size(), 2u);
    // Only the second period is bounded, since the first has no earlier frame in this test to be
    // measured from. The sleep sets the lower bound; the upper one is the cap that
    // computeFramePeriod applies after a stall.
    EXPECT_GE(framePeriods[1], 3000);
    EXPECT_LE(framePeriods[1], 200000);
    EXPECT_EQ(Utils::getManualFramePeriod(), 10000) << "the function, not the loop, sets the game's clock";
}

TEST(FramePacing, WholeRunGivesMeanWorstAndWorstOfTheFirstSecond)
{
    GLManager::resetWholeRunWork();
    std::string line;
    // A slow frame at 0.5 s belongs to the first second; the slowest one, at 2 s, does not.
    const long long frames[][2] = {{3000000, 5000}, {3500000, 30000}, {5000000, 50000}, {5010000, 0}};
    // The same call feeds both the five-second report and the whole-run totals, which is why this
    // test resets both. The frames span 2.01 s, too short to complete a report, so line is not
    // looked at.
    for (const auto& frame : frames)
        GLManager::addFrameToReport(frame[0], frame[1], line);
    // The mean is (5 + 30 + 50 + 0) / 4 = 21.25 ms; the frame without work still counts. The first
    // second runs from the first frame, at 3 s, so it takes in the 30 ms frame at 3.5 s but not
    // the 50 ms one at 5 s.
    EXPECT_EQ(GLManager::formatWholeRunWork(),
              "work per frame over 4 frames: mean 21.25 ms, worst 50.00 ms, worst of the first second 30.00 ms");
    GLManager::resetWholeRunWork();
    EXPECT_EQ(GLManager::formatWholeRunWork(),
              "work per frame over 0 frames: mean 0.00 ms, worst 0.00 ms, worst of the first second 0.00 ms");
    GLManager::resetFrameRateReport();
}

TEST(GLBackendCulling, OnlyADrawWhollyOutsideTheWindowIsLeftOut)
{
    const Int2 window(1024, 768);
    const struct
    {
        DrawKind kind;
        Int2 from, to; // corners 0 and 2; corners 1 and 3 complete the box
        bool isOutside;
    } cases[] = {
        {DrawKind::picture, Int2(-64, 0), Int2(-1, 63), true},
        {DrawKind::picture, Int2(-64, 0), Int2(0, 63), false}, // touches the left edge
        {DrawKind::picture, Int2(1025, 10), Int2(1100, 20), true},
        {DrawKind::glyph, Int2(10, 769), Int2(20, 800), true},
        {DrawKind::gradient, Int2(-10, -10), Int2(2000, 2000), false}, // covers it
        {DrawKind::filledRectangle, Int2(10, -50), Int2(20, -1), true},
        {DrawKind::line, Int2(-5, -5), Int2(5, 5), false},
        {DrawKind::text, Int2(-500, -500), Int2(-400, -400), false}, // its glyphs decide
        {DrawKind::blurredBorder, Int2(-50, 0), Int2(-1, 10), false}, // its border reaches past the corners
    };
    for (const auto& c : cases)
    {
        DrawCommand command;
        command.kind = c.kind;
        command.corners[0] = c.from;
        command.corners[1] = Int2(c.to.x(), c.from.y());
        command.corners[2] = c.to;
        command.corners[3] = Int2(c.from.x(), c.to.y());
        // A line has two ends, and the second goes in corner 1. The box corner (5, -5) left there
        // would describe a segment wholly above the window instead of one that enters it.
        if (c.kind == DrawKind::line)
            command.corners[1] = c.to;
        EXPECT_EQ(GLBackend::isOutsideFlatWindow(command, window), c.isOutside)
            << "from (" << c.from.x() << ", " << c.from.y() << ") to (" << c.to.x() << ", " << c.to.y() << ")";
    }
}
