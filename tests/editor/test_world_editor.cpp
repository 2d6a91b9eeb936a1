// The level editor: the cursor moves by time (500 pixels per second) whatever the frame rate, and the level-wide
// keys reach the level through the editor.
#include "support/WorldTestSupport.hpp"

#include "app/everywhere.hpp"
#include "GLManager.hpp"
#include "SaveAndLoadMenu.hpp"
#include "editor/WorldEditor.hpp"
#include "world/EditedLevel.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"

#include <GL/freeglut.h>

#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
    class WorldEditorTest : public WorldTest
    {
    };

    // A level that only keeps what the editor sets, so the editor's keys are seen without a world around them.
    class RecordedLevel : public EditedLevel
    {
    public:
        // isLoading starts false whatever the other arguments are, so a test that looks for a
        // change to false must first set the flag itself.
        RecordedLevel(int parTheme, long long parLimit, bool parIsTutorial, int parMana)
            : theme(parTheme), limit(parLimit), isTutorial(parIsTutorial), mana(parMana), isLoading(false),
              chooser(deviceManager, NULL)
        {
        }

        // The setters below store exactly what they are given, with no clamping or wrapping. Any
        // limit or cycle seen in a test was therefore worked out by the editor before it called
        // the level.
        int getTheme() const override { return theme; }
        void setTheme(int parTheme) override { theme = parTheme; }
        long long getTimeLimitsInSeconds() const override { return limit; }
        // No countdown starts here. The number of seconds is only kept, so -1 or an extreme value
        // can be read back as it was set.
        void setTimeLimitsAndStartCounter(long long parSeconds) override { limit = parSeconds; }
        bool hasTutorial() const override { return isTutorial; }
        void setTutorial(bool parIsOn) override { isTutorial = parIsOn; }
        int getInitialManaForEditor() const override { return mana; }
        void setInitialManaForEditor(int parMana) override { mana = parMana; }
        SaveAndLoadMenu& getFileChooser() override { return chooser; }
        void setIsLoadingAndNotSaving(bool parIsLoading) override { isLoading = parIsLoading; }

        // The fields are public so that a test can prepare a state and read the result without
        // going through the getters that the editor uses.
        int theme;
        long long limit;
        bool isTutorial;
        int mana;
        bool isLoading;
        SaveAndLoadMenu chooser;
    };
}

TEST_F(WorldEditorTest, CursorMovesFiveHundredPixelsPerSecondAtAnyFrameRate)
{
    struct Case
    {
        int key;
        // Each period divides 1000000 exactly, so the loop below runs whole frames that add up to
        // one second: 8000 us gives 125 frames, 100000 us gives 10. A period that does not divide
        // it would run past the second and move the cursor too far.
        long long framePeriodUs;
        // y grows downwards, hence (0, 1) for the down arrow and (0, -1) for the up arrow.
        Int2 direction;
    };
    // The same second of held arrow at several frame rates: the distance must not depend on the number of frames.
    const Case cases[] = {
        {GLUT_KEY_RIGHT, 10000, Int2(1, 0)},  {GLUT_KEY_RIGHT, 20000, Int2(1, 0)}, {GLUT_KEY_RIGHT, 5000, Int2(1, 0)},
        {GLUT_KEY_RIGHT, 40000, Int2(1, 0)},  {GLUT_KEY_RIGHT, 100000, Int2(1, 0)}, {GLUT_KEY_LEFT, 20000, Int2(-1, 0)},
        {GLUT_KEY_LEFT, 10000, Int2(-1, 0)},  {GLUT_KEY_DOWN, 25000, Int2(0, 1)},  {GLUT_KEY_UP, 8000, Int2(0, -1)},
        {GLUT_KEY_UP, 50000, Int2(0, -1)},
    };
    for (const Case& c : cases)
    {
        Utils::setManualFramePeriod(c.framePeriodUs);
        // A new editor for each case keeps any movement left over from the previous frame rate out
        // of the measurement.
        WorldEditor editor(NULL, false);
        Scenery scenery;
        const Int2 start = editor.getCursorPosition();
        // The key is pressed once and not repeated in the loop, so the movement has to come from
        // the held state that manage() sees at each frame.
        GLManager::onSpecialKeyDown(c.key, 0, 0);
        for (long long elapsed = 0; elapsed < 1000000; elapsed += c.framePeriodUs)
        {
            // Time moves before manage() runs, so each call has one full period to account for. At
            // 5000 us that is 2.5 pixels a frame: dropping the half each time would give 400
            // pixels after 200 frames instead of 500.
            Utils::advanceManualTimeByOneFrame();
            editor.manage(scenery);
        }
        // Without the release, this arrow would still be held in the next case, and a right arrow
        // would work against a left one.
        GLManager::onSpecialKeyUp(c.key, 0, 0);
        const Int2 moved = editor.getCursorPosition() - start;
        // One pixel of rounding is allowed. The axis that the key does not concern is checked too,
        // since its expected distance is 500 * 0.
        EXPECT_NEAR(moved.x(), 500 * c.direction.x(), 1) << "frame period " << c.framePeriodUs << " us";
        EXPECT_NEAR(moved.y(), 500 * c.direction.y(), 1) << "frame period " << c.framePeriodUs << " us";
    }
}

TEST_F(WorldEditorTest, HelpTextListsTheEditorKeysInBothLanguages)
{
    struct Case
    {
        bool isFrench;
        const char* firstLine;
        const char* lastLine;
    };
    const Case cases[] = {{false, "[Escape] quit without saving\n", "[u] tips on/off\n"},
                          {true, "[Échap] quitte sans sauvegarder\n", "[u] active/désactive les astuces\n"}};
    for (const Case& c : cases)
    {
        const char* help = WorldEditor::getHelpText(c.isFrench);
        EXPECT_EQ(std::strncmp(help, c.firstLine, std::strlen(c.firstLine)), 0);
        const size_t length = std::strlen(help);
        // This has to stop the test: with a text shorter than lastLine, the pointer computed next
        // would fall before the start of the text.
        ASSERT_GE(length, std::strlen(c.lastLine));
        EXPECT_STREQ(help + length - std::strlen(c.lastLine), c.lastLine);
        // Newlines are counted, not pieces of text, so the last line must end with one as well.
        size_t nbLines = 0;
        for (const char* p = help; *p != '\0'; p++)
            nbLines += *p == '\n' ? 1 : 0;
        EXPECT_EQ(nbLines, 20u);
        // Every key the editor answers has its line (u was missing).
        for (const char* key : {"[l,", "[s,", c.isFrench ? "[espace]" : "[space]", "[b]", "[i]", "[c]", "[v]", "[n]",
                                "[e]", "[p]", "[t]", "[j/k]", "[m]", "[u]", "[Ctrl+Z/Ctrl+Y]"})
            EXPECT_NE(std::string(help).find(key), std::string::npos) << key << (c.isFrench ? " (French)" : "");
    }
}

TEST_F(WorldEditorTest, LevelWideKeysChangeTheEditedLevel)
{
    struct Setting
    {
        int theme;
        long long limit;
        bool isTutorial;
        int mana;
    };
    // The whole setting is given before and after, so a key that also disturbs a setting it does
    // not own fails the test.
    struct Case
    {
        unsigned char key;
        Setting before, after;
    };
    // The two ends of the type, where a plain step of ten would overflow: k must leave the biggest
    // limit alone and j the lowest.
    const long long biggestLimit = std::numeric_limits<long long>::max();
    const long long lowestLimit = std::numeric_limits<long long>::min();
    // The rows fix these rules. t goes 0, 1, 2 and back to 0. k adds 10 below 1000, so 999 gives
    // 1009 but 1000 stays. j takes 10 off and falls back to -1 when nothing positive is left, so
    // 11 gives 1 and 10 gives -1. m goes 0, 100, -1, 0, and other amounts go to 0. From the
    // biggest limit, j gives 999989, which is 999999 less 10.
    const Case cases[] = {
        {'t', {0, -1, false, 100}, {1, -1, false, 100}},   {'t', {1, -1, false, 100}, {2, -1, false, 100}},
        {'T', {2, -1, false, 100}, {0, -1, false, 100}},   {'k', {0, -1, false, 100}, {0, 10, false, 100}},
        {'k', {0, 999, false, 100}, {0, 1009, false, 100}}, {'k', {0, 1000, false, 100}, {0, 1000, false, 100}},
        {'j', {0, 9, false, 100}, {0, -1, false, 100}},    {'j', {0, 5, false, 100}, {0, -1, false, 100}},
        {'j', {0, 0, false, 100}, {0, -1, false, 100}},   {'j', {0, -1, false, 100}, {0, -1, false, 100}},
        {'m', {0, -1, false, 0}, {0, -1, false, 100}},     {'m', {0, -1, false, 100}, {0, -1, false, -1}},
        {'m', {0, -1, false, -1}, {0, -1, false, 0}},      {'m', {0, -1, false, 37}, {0, -1, false, 0}},
        {'u', {0, -1, false, 100}, {0, -1, true, 100}},    {'U', {0, -1, true, 100}, {0, -1, false, 100}},
        {'x', {1, 30, true, 0}, {1, 30, true, 0}},         {' ', {2, 40, false, -1}, {2, 40, false, -1}},
        // What a level file may hold beyond what the keys make: each key steps from what the level shows (the
        // nearest theme, the limit the countdown runs on), never into a value the game cannot run.
        {'t', {7, -1, false, 100}, {0, -1, false, 100}},   {'t', {-3, -1, false, 100}, {1, -1, false, 100}},
        {'k', {0, -1000000000000000LL, false, 100}, {0, 10, false, 100}},
        {'k', {0, -5, false, 100}, {0, 10, false, 100}},
        {'k', {0, biggestLimit, false, 100}, {0, biggestLimit, false, 100}},
        {'j', {0, biggestLimit, false, 100}, {0, 999989, false, 100}},
        {'j', {0, lowestLimit, false, 100}, {0, lowestLimit, false, 100}},
        // Ten by ten from "no limit" and back to it: never a limit of 0 s or less that would end a try at once.
        {'k', {0, 10, false, 100}, {0, 20, false, 100}},
        {'j', {0, 20, false, 100}, {0, 10, false, 100}},
        {'j', {0, 10, false, 100}, {0, -1, false, 100}},
        {'j', {0, 11, false, 100}, {0, 1, false, 100}},
        {'m', {0, -1, false, 1000}, {0, -1, false, 0}},
        {'m', {0, -1, false, std::numeric_limits<int>::min()}, {0, -1, false, 0}},
    };
    WorldEditor editor(NULL, false);
    for (const Case& c : cases)
    {
        // The level is new for each row while the editor is shared, so the result may depend only
        // on the level and the key, not on the keys sent earlier.
        RecordedLevel level(c.before.theme, c.before.limit, c.before.isTutorial, c.before.mana);
        editor.injectLevelKeyEvent(c.key, level);
        EXPECT_EQ(level.theme, c.after.theme) << "key " << c.key;
        EXPECT_EQ(level.limit, c.after.limit) << "key " << c.key;
        EXPECT_EQ(level.isTutorial, c.after.isTutorial) << "key " << c.key;
        EXPECT_EQ(level.mana, c.after.mana) << "key " << c.key;
        // None of these keys may open the file chooser; that belongs to l and s, tested below.
        EXPECT_FALSE(level.chooser.isActivatedDisplay()) << "key " << c.key;
    }
}

TEST_F(WorldEditorTest, LAndSOpenTheFileChooserForLoadingOrSaving)
{
    struct Case
    {
        unsigned char key;
        bool isLoading;
    };
    const Case cases[] = {{'l', true}, {'s', false}, {'L', true}, {'S', false}};
    WorldEditor editor(NULL, false);
    for (const Case& c : cases)
    {
        RecordedLevel level(0, -1, false, 100);
        // The flag starts at the opposite of what is expected. Otherwise s would pass without
        // doing anything, since the constructor already sets it to false.
        level.isLoading = !c.isLoading;
        editor.injectLevelKeyEvent(c.key, level);
        EXPECT_TRUE(level.chooser.isActivatedDisplay()) << "key " << c.key;
        EXPECT_EQ(level.isLoading, c.isLoading) << "key " << c.key;
    }
}
