// Undo and redo in the editor: every kind of change to the level goes back and comes again with Ctrl+Z and Ctrl+Y,
// hundreds of steps deep, across test play; the history itself forgets what could be redone once a new change
// comes.
#include "support/WidgetTestSupport.hpp"
#include "support/WorldTestSupport.hpp"

#include "app/everywhere.hpp"
#include "editor/EditingSession.hpp"
#include "EditText.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "editor/EditHistory.hpp"
#include "editor/WorldEditor.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"

#include <functional>
#include <string>

namespace
{
    // Drives a real World in editor mode through its key events and compares the level states it
    // captures as strings before a change, after it, and after undo and redo. The level under test
    // is shared through this one pointer: the fixture makes it, the helpers act on it, and some
    // tests replace it. Each injected key is followed by a whole frame, so its effect is in the
    // level before the next key or capture. One test leaves the World out and checks EditHistory
    // alone, with short strings standing as level states.
    World* edited = NULL; // the level being edited in the current test

    // A test may delete or replace the level itself, as long as it leaves the pointer valid or
    // NULL, since TearDown deletes whatever it finds there.
    class EditorHistoryTest : public WorldTest
    {
    protected:
        void SetUp() override
        {
            WorldTest::SetUp();
            edited = new World(NULL, false, true, false, false);
            EditingSession::of(*edited).getWorldEditor()->setCursorPosition(Int2(400, 300));
        }

        void TearDown() override
        {
            // The level goes before the base fixture is torn down. Deleting NULL does nothing,
            // which the test that has already freed its level relies on.
            delete edited;
            edited = NULL;
            WorldTest::TearDown();
        }

        // One frame as the game runs it: the scenery takes its new elements when drawn.
        static void frame()
        {
            edited->manage();
            edited->draw();
        }

        // The walking enemy hangs from its top centre, where the cursor placed it.
        static void lowerCursorOntoTheEnemy()
        {
            // From (400, 300) the cursor goes to (400, 320). The e key works on the element under
            // the cursor, so at the placing point itself it could miss the enemy.
            WorldEditor* editor = EditingSession::of(*edited).getWorldEditor();
            editor->setCursorPosition(editor->getCursorPosition() + Int2(0, 20));
        }

        static void keys(const std::string& parKeys)
        {
            for (char key : parKeys)
            {
                // Plain char may be signed; the cast keeps the key code within 0 to 255.
                edited->injectKeyEvent(static_cast<unsigned char>(key));
                frame();
            }
        }
    };
}

TEST_F(EditorHistoryTest, EveryKindOfChangeIsUndoneAndRedone)
{
    // The name does more than label failures: the loop compares it to pick out the one case that
    // takes two steps.
    struct Case
    {
        const char* what;
        std::function<void()> prepare; // before the level's state is taken
        std::function<void()> change;
    };
    const std::function<void()> nothing = [] {};
    const Case cases[] = {
        {"place", nothing, [] { keys(" "); }},
        {"place behind", nothing, [] { keys("b"); }},
        {"delete", [] { keys(" "); }, [] { keys(std::string(1, '\x7f')); }},
        {"turned placing", nothing, [] { EditingSession::of(*edited).getWorldEditor()->setCursorAngle(45.f); keys(" "); }},
        {"moved placing", nothing,
         [] { keys(" "); EditingSession::of(*edited).getWorldEditor()->setCursorPosition(Int2(700, 200)); keys(" "); }},
        {"theme", nothing, [] { keys("t"); }},
        {"time limit", nothing, [] { keys("k"); }},
        {"time limit down", [] { keys("kk"); }, [] { keys("j"); }},
        {"mana", nothing, [] { keys("m"); }},
        {"tutorial", nothing, [] { keys("u"); }},
        {"enemy placed, parameters gone through", nothing, [] {
             // A new editor starts at entry 0 and each n moves one entry on, so thirty of them
             // reach entry 30, after 2 bonuses and 28 pieces of decor.
             for (size_t i = 0; i < 30; i++)
                 keys("n"); // the walking enemy
             keys(" ");
             lowerCursorOntoTheEnemy();
             keys("e");
             // The enemy has two parameters, so the first Enter goes on to the second and the next
             // one closes the field. Both keep their values, which leaves the placing as the only
             // step.
             keys("\r\r");
         }},
    };
    for (const Case& c : cases)
    {
        // Each case needs a new World so that its history starts at an empty level; the first
        // round also drops the one SetUp made.
        delete edited;
        edited = new World(NULL, false, true, false, false);
        EditingSession::of(*edited).getWorldEditor()->setCursorPosition(Int2(400, 300));
        frame();
        c.prepare();
        // Taken after prepare, whose own keys are steps in the history too: "time limit down" has
        // two steps before this state and one after it.
        const std::string before = edited->captureLevelState();
        c.change();
        const std::string after = edited->captureLevelState();
        ASSERT_NE(before, after) << c.what << ": the change changed nothing";
        // Undo as many times as there were steps, then once more: nothing older than the opened level.
        keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
        // This case places two bricks, so one undo takes away the second only and the level is not
        // yet back at its earlier state.
        if (std::string(c.what) != "moved placing")
        {
            EXPECT_EQ(edited->captureLevelState(), before) << c.what;
        }
        // With the undo above this makes six, while no case has more than three steps, so the
        // surplus must stop at the opened level without harm.
        for (size_t i = 0; i < 5; i++)
            keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
        // Five cover the longest case, and the surplus redos must leave the newest state alone.
        for (size_t i = 0; i < 5; i++)
            keys(std::string(1, static_cast<char>(EditingSession::keyRedo)));
        EXPECT_EQ(edited->captureLevelState(), after) << c.what;
    }
}

TEST_F(EditorHistoryTest, CtrlZWhileTypingAParameterGoesToTheField)
{
    const std::string empty = edited->captureLevelState();
    for (size_t i = 0; i < 30; i++)
        keys("n");
    keys(" ");
    lowerCursorOntoTheEnemy();
    const std::string placed = edited->captureLevelState();
    keys("e");
    EditingSession::of(*edited).getWorldEditor(); // typing: Ctrl+Z goes to the field, not to the history
    // Had this reached the history, the enemy would be gone and the field's state with it.
    keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
    EXPECT_TRUE(EditingSession::of(*edited).getWorldEditor()->isEditingText());
    keys("\r\r");
    ASSERT_FALSE(EditingSession::of(*edited).getWorldEditor()->isEditingText());
    EXPECT_EQ(edited->captureLevelState(), placed); // values kept as they were: no step
    // A single undo must remove the enemy; a step recorded for the unchanged parameters would use
    // it up instead.
    keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
    EXPECT_EQ(edited->captureLevelState(), empty);
}

TEST_F(EditorHistoryTest, TwoHundredStepsAndMoreGoBack)
{
    const std::string empty = edited->captureLevelState();
    std::vector<std::string> states;
    for (int i = 0; i < 220; i++)
    {
        // Moving 3 pixels each time, from x = 100 to x = 757, makes every brick land elsewhere, so
        // no two states are equal.
        EditingSession::of(*edited).getWorldEditor()->setCursorPosition(Int2(100 + 3 * i, 300));
        keys(" ");
        states.push_back(edited->captureLevelState());
    }
    // The last state, 219, is the current level, so the first undo must give 218. The loop makes
    // 219 undos and the one after it removes the first brick. The index is signed because the loop
    // ends by going below 0.
    for (int i = 218; i >= 0; i--)
    {
        keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
        ASSERT_EQ(edited->captureLevelState(), states[static_cast<size_t>(i)]) << "step " << i;
    }
    keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
    EXPECT_EQ(edited->captureLevelState(), empty);
}

TEST_F(EditorHistoryTest, TestPlayKeepsTheHistory)
{
    const std::string empty = edited->captureLevelState();
    // Two steps, a brick and a theme change, which the two undos at the end must both find.
    keys(" t");
    const std::string changed = edited->captureLevelState();
    keys("i");
    ASSERT_FALSE(edited->getIsEditorMode());
    keys("i");
    ASSERT_TRUE(edited->getIsEditorMode());
    EXPECT_EQ(edited->captureLevelState(), changed);
    keys(std::string(2, static_cast<char>(EditingSession::keyUndo)));
    EXPECT_EQ(edited->captureLevelState(), empty);
}

TEST(EditHistory, NewChangeForgetsTheRedoableStepsAndOldestGoFirst)
{
    EditHistory history;
    // Without a reset there is no state to go back to, and undo answers with a null pointer.
    EXPECT_EQ(history.undo(), nullptr);
    history.reset("a");
    history.record("a"); // no change
    EXPECT_EQ(history.getNbUndoable(), 0u);
    history.record("b");
    history.record("c");
    ASSERT_NE(history.undo(), nullptr);
    EXPECT_EQ(history.getNbRedoable(), 1u);
    // The history stood at "b" with "c" redoable. Recording "d" drops "c" and leaves a, b, d, so
    // the undos below give "b", then "a", then null.
    history.record("d");
    EXPECT_EQ(history.getNbRedoable(), 0u);
    EXPECT_EQ(history.redo(), nullptr);
    EXPECT_EQ(*history.undo(), "b");
    EXPECT_EQ(*history.undo(), "a");
    EXPECT_EQ(history.undo(), nullptr);
    EXPECT_EQ(*history.redo(), "b");

    EditHistory deep;
    deep.reset("0");
    // States run from "0" to maxSteps + 10. Only maxSteps of them can be undone to, so "0" to "9"
    // are dropped and the oldest left is "10".
    for (size_t i = 1; i <= EditHistory::maxSteps + 10; i++)
        deep.record(std::to_string(i));
    EXPECT_EQ(deep.getNbUndoable(), static_cast<size_t>(EditHistory::maxSteps));
    const std::string* oldest = NULL;
    while (const std::string* state = deep.undo())
        oldest = state;
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(*oldest, "10");
}

TEST_F(EditorHistoryTest, TypedParameterIsOneStepBackAndForth)
{
    widgettest::writeEvenFont("history_font.tga", 16);
    Font font(deviceManager, "history_font.tga", 8, false);
    Font::setDefaultFont(&font);
    // The level made in SetUp is older than the default font, so it is made again now that the
    // font is set.
    delete edited;
    edited = new World(NULL, false, true, false, false);
    for (size_t i = 0; i < 30; i++)
        keys("n"); // the walking enemy
    keys(" ");
    lowerCursorOntoTheEnemy();
    // Opens the first parameter, keeps it with Enter, adds a 5 to the second so that 200 becomes
    // 2005, and stores that with Enter.
    keys("e\r5\r");
    const std::string typed = edited->captureLevelState();
    keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
    const std::string untyped = edited->captureLevelState();
    EXPECT_NE(untyped, typed);
    keys(std::string(1, static_cast<char>(EditingSession::keyRedo)));
    EXPECT_EQ(edited->captureLevelState(), typed);
    keys(std::string(1, static_cast<char>(EditingSession::keyUndo)));
    // Back to the enemy as placed: e on it shows its untouched second parameter again.
    keys("e\r");
    EXPECT_STREQ(EditingSession::of(*edited).getWorldEditor()->getEditText().getText(), "200");
    keys("\r");
    // The font is local to this test, so the level is deleted while the font still exists. The
    // NULL below keeps TearDown from deleting it twice.
    delete edited;
    edited = NULL;
    Font::setDefaultFont(NULL);
}
