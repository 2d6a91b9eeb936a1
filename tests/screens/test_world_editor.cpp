// The level editor: the cursor moves by time (500 pixels per second) whatever the frame rate, and the level-wide
// keys reach the level through the editor.
#include "support/WorldTestSupport.hpp"

#include "GLManager.hpp"
#include "screens/WorldEditor.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"

#include <GL/freeglut.h>

#include <cstdlib>
#include <cstring>

namespace
{
    // Adds nothing to the world fixture; it gives these tests a suite name of their own.
    class WorldEditorTest : public WorldTest
    {
    };
}

// A frame's share of the distance need not be a whole number: at 5000 us it is 2.5 pixels, over
// 200 frames. An editor that cut each step to 2 would end at 400 instead of 500, far outside the
// tolerance of one pixel.
TEST_F(WorldEditorTest, CursorMovesFiveHundredPixelsPerSecondAtAnyFrameRate)
{
    struct Case
    {
        int key;
        long long framePeriodUs;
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
        WorldEditor editor(NULL, false);
        Scenery scenery;
        const Int2 start = editor.getCursorPosition();
        GLManager::onSpecialKeyDown(c.key, 0, 0);
        // Each period in the table divides 1000000, so the loop covers exactly one second: 8000 us
        // gives 125 frames, 100000 us gives 10.
        for (long long elapsed = 0; elapsed < 1000000; elapsed += c.framePeriodUs)
        {
            Utils::advanceManualTimeByOneFrame();
            editor.manage(scenery);
        }
        // Released before the next case, which must start with no arrow held: a leftover key would
        // add its own movement.
        GLManager::onSpecialKeyUp(c.key, 0, 0);
        const Int2 moved = editor.getCursorPosition() - start;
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
    const Case cases[] = {{false, "[Escape] Quit without saving\n", "[m] Change the initial mana\n"},
                          {true, "[Echap] Quitte sans sauvegarder\n", "[m] Change le mana initial\n"}};
    for (const Case& c : cases)
    {
        const char* help = WorldEditor::getHelpText(c.isFrench);
        EXPECT_EQ(std::strncmp(help, c.firstLine, std::strlen(c.firstLine)), 0);
        const size_t length = std::strlen(help);
        // Stops the test on a text shorter than its expected last line: the unsigned subtraction
        // below would wrap and the comparison would read outside the text.
        ASSERT_GE(length, std::strlen(c.lastLine));
        EXPECT_STREQ(help + length - std::strlen(c.lastLine), c.lastLine);
        size_t nbLines = 0;
        for (const char* p = help; *p != '\0'; p++)
            nbLines += *p == '\n' ? 1 : 0;
        // The text ends with a newline, so counting newlines counts lines; both languages must
        // have the same 18.
        EXPECT_EQ(nbLines, 18u);
    }
}
