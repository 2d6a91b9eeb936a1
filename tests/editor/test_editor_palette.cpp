// The editor's own keys and mouse on a headless scenery: the palette's layout and hit test, the grid and angle
// locks, the single heroine, front and back placing, deleting, the parameter field and the far-placement refusal.
#include "support/WidgetTestSupport.hpp"
#include "support/WorldTestSupport.hpp"

#include "actors/Impact.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "EditText.hpp"
#include "Font.hpp"
#include "Image.hpp"
#include "GLManager.hpp"
#include "editor/WorldEditor.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"

#include <GL/freeglut.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace
{
    // Exercises WorldEditor directly on a Scenery, with no World around it. Typed keys go straight
    // into injectKeyEvent, while the mouse, Tab, the arrows and the page keys are set through
    // GLManager's callbacks and take effect in a later manage or draw. Results are read back from
    // the editor's getters, from the palette's example elements, or from the number of elements
    // saveWorldInFile reports. As no game loop runs here, tests that look up a placed element
    // mostly call mergeNewElements themselves. Palette indexes count from 0, but
    // getPaletteEntryNumberAt counts from 1 and gives 0 for no entry.
    const unsigned char tab = 9;
    // This and the constants below depend on the palette's order, which the first test checks; a
    // new bonus or piece of decor shifts them.
    const size_t enemyEntry = 2 + 28; // type 2 after the bonuses and the decor
    const size_t heroineEntry = enemyEntry + 1;
    const size_t decorBlockEntry = 2; // type 1, subtype 0

    class EditorPaletteTest : public WorldTest
    {
    protected:
        // Held keys and buttons live in GLManager rather than in the editor, so they would carry
        // over into the next test. Releasing them here also covers a test that stopped early at a
        // failed ASSERT.
        void TearDown() override
        {
            GLManager::onKeyUp(tab, 0, 0);
            GLManager::onMouseButton(0, 1, 0, 0);
            WorldTest::TearDown();
        }

        // Goes forward one entry at a time with n, as a player would. An index beyond the palette
        // would never be reached and the loop would not end.
        static void selectEntry(WorldEditor& parEditor, Scenery& parScenery, size_t parIndex)
        {
            while (parEditor.getCurrentEntryIndex() != parIndex)
                parEditor.injectKeyEvent('n', parScenery);
        }

    };
}

// Type by type, the effects (type 5) grouped at the end; the heroine is shown whole.
TEST_F(EditorPaletteTest, PaletteHoldsEveryTypeAndSubtypeInOrderWithTheEffectsLast)
{
    WorldEditor editor(NULL, false);
    const std::vector<WorldEditor::ElementSubType>& palette = editor.getPalette();
    ASSERT_EQ(palette.size(), 60u);
    EXPECT_EQ(palette[0].fileName, "mana_potion1.png");
    EXPECT_EQ(palette[1].fileName, "life_potion1.png");
    EXPECT_EQ(palette[heroineEntry].idType, typeNumber(ElementType::heroine));
    EXPECT_EQ(palette[heroineEntry].fileName, "editor_heroine.png");
    // Indexed by type number, not by place in the palette: 10 is the number of effects, type 5.
    // The counts add up to the 60 entries expected above.
    const unsigned int perType[] = {2, 28, 1, 1, 1, 10, 1, 1, 7, 5, 2, 1};
    const unsigned int typeOrder[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 5};
    // Runs on through both loops without being reset. Type 6, for example, starts at 2 + 28 + 1 +
    // 1 + 1 = 33, and the effects fill 50 to 59.
    size_t index = 0;
    for (unsigned int type : typeOrder)
        for (unsigned int subType = 0; subType < perType[type]; subType++, index++)
        {
            EXPECT_EQ(palette[index].idType, type) << "entry " << index;
            EXPECT_EQ(palette[index].idSubType, subType) << "entry " << index;
        }
    EXPECT_EQ(editor.getCurrentEntryIndex(), 0u);
    // Compares addresses: the cursor is the palette's own example element and not a copy, so
    // whatever moves, turns or resizes the one does so to the other.
    EXPECT_EQ(&editor.getCursor(), palette[0].exampleElementForCursor);
}

TEST_F(EditorPaletteTest, ImpactEntriesShowTheirOwnEffectsNotOneWhiteSquare)
{
    WorldEditor editor(NULL, false);
    std::vector<std::string> pictures;
    for (const WorldEditor::ElementSubType& entry : editor.getPalette())
    {
        if (entry.idType != typeNumber(ElementType::impact))
            continue;
        EXPECT_EQ(entry.fileName, getImagesImpact(entry.idSubType).front()) << "impact " << entry.idSubType;
        // The file name in the entry could be right while the element shows something else, so the
        // image it really carries is checked as well.
        EXPECT_EQ(entry.exampleElementForCursor->getImageConst()->getFileName(), entry.fileName)
            << "impact " << entry.idSubType;
        pictures.push_back(entry.fileName);
    }
    ASSERT_EQ(pictures.size(), 10u);
    // std::unique only drops equal neighbours, so the names are sorted first; if it then returns
    // the end, nothing was dropped and all ten differ.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end()) << "two impacts look the same";
}

TEST_F(EditorPaletteTest, HitTestMatchesTheDrawnColumnsAtEveryWidth)
{
    // The mouse is in window pixels and the scroll is added to the rows' position, so it is
    // negative once the palette has moved up. The expected number counts from 1, with 0 for no
    // entry.
    struct Case
    {
        int width;
        Int2 mouse;
        int scroll;
        int expected;
    };
    // 1000 leaves 104 px past seven cells: the drawing puts eight entries in a row, and so does the hit test.
    const Case cases[] = {
        {1024, Int2(200, 70), 0, 2},    {1024, Int2(0, 0), 0, 1},        {1024, Int2(1023, 127), 0, 8},
        {1024, Int2(0, 128), 0, 9},     {1024, Int2(200, 70), -256, 18}, {1024, Int2(200, 10), 128, 0},
        {800, Int2(799, 0), 0, 6},      {800, Int2(0, 130), 0, 7},       {1000, Int2(999, 10), 0, 8},
        {1000, Int2(10, 130), 0, 9},    {1000, Int2(900, 130), 0, 16},   {1100, Int2(1090, 0), 0, 9},
        {100, Int2(90, 130), 0, 2},
    };
    // Cells are 128 pixels wide and high. At width 1024, (200, 70) is column 1 of row 0, entry 2;
    // scrolled by -256 the same point is 326 pixels down, in row 2, so 2 * 8 + 2 = 18. A scroll of
    // 128 puts it above the first row, hence 0. At width 800 there are six columns, and x = 799,
    // beyond the sixth, still counts as the sixth.
    for (const Case& c : cases)
        EXPECT_EQ(WorldEditor::getPaletteEntryNumberAt(c.mouse, c.width, c.scroll), c.expected)
            << "width " << c.width << " mouse " << c.mouse.x() << "," << c.mouse.y() << " scroll " << c.scroll;
    EXPECT_EQ(WorldEditor::getPaletteColumns(1024), 8);
    EXPECT_EQ(WorldEditor::getPaletteColumns(1000), 8);
    // Half a cell left over is enough for one more column: 960 is 7 * 128 + 64 and gives eight,
    // while 959 is one pixel short and gives seven.
    EXPECT_EQ(WorldEditor::getPaletteColumns(960), 8);
    EXPECT_EQ(WorldEditor::getPaletteColumns(959), 7);
}

TEST_F(EditorPaletteTest, EntryUnderTheMouseIsDrawnTwiceAsBigAndClickedOnce)
{
    WorldEditor editor(NULL, false);
    Scenery scenery;
    GLManager::onKeyDown(tab, 0, 0);
    GLManager::onMousePassiveMotion(200, 70);
    // Drawing is what sizes the example elements, so the sizes below are read after it. The mouse
    // at (200, 70) is over index 1.
    editor.draw();
    const std::vector<WorldEditor::ElementSubType>& palette = editor.getPalette();
    const Int2 big = palette[1].exampleElementForCursor->getSize();
    // The longer side is the one fitted: 128 for the entry under the mouse, 64 for its neighbour.
    EXPECT_EQ(std::max(big.x(), big.y()), 128);
    const Int2 small = palette[2].exampleElementForCursor->getSize();
    EXPECT_EQ(std::max(small.x(), small.y()), 64);
    // The heroine stands whole (64 by 256): in the whole height of her cell, not squeezed into a 64 pixel square.
    EXPECT_EQ(palette[heroineEntry].exampleElementForCursor->getSize(), Int2(32, 128));

    // Button down over entry 5, then dragged over entry 9 while held: only entry 5 is taken.
    GLManager::onMousePassiveMotion(4 * 128 + 10, 10);
    // x = 522 lies in column 4 of the first row, which is index 4.
    GLManager::onMouseButton(0, 0, 4 * 128 + 10, 10);
    editor.manage(scenery);
    EXPECT_EQ(editor.getCurrentEntryIndex(), 4u);
    // A motion with the button held is a drag. The pointer is now over index 8, but no new press
    // has happened, so the selection must stay.
    GLManager::onMouseMotion(10, 130);
    editor.manage(scenery);
    EXPECT_EQ(editor.getCurrentEntryIndex(), 4u);
    GLManager::onMouseButton(0, 1, 10, 130);
    // This frame sees the button up; without it the next press would look like the old one still
    // held.
    editor.manage(scenery);
    GLManager::onMousePassiveMotion(10, 130);
    GLManager::onMouseButton(0, 0, 10, 130);
    editor.manage(scenery);
    EXPECT_EQ(editor.getCurrentEntryIndex(), 8u);
    EXPECT_EQ(&editor.getCursor(), palette[8].exampleElementForCursor);

    // Without Tab the mouse does not pick.
    GLManager::onMouseButton(0, 1, 10, 10);
    // Again a frame with the button up and Tab still down, so that the press below is a new one
    // and only the missing Tab can be what stops it. Were it taken, the index would be 0.
    editor.manage(scenery);
    GLManager::onKeyUp(tab, 0, 0);
    GLManager::onMousePassiveMotion(10, 10);
    GLManager::onMouseButton(0, 0, 10, 10);
    editor.manage(scenery);
    EXPECT_EQ(editor.getCurrentEntryIndex(), 8u);
}

TEST_F(EditorPaletteTest, PlusAndMinusScrollOnlyWhereThePaletteOverflows)
{
    WorldEditor editor(NULL, false);
    Scenery scenery;
    GLManager::onKeyDown(tab, 0, 0);
    editor.draw();
    // Read after a draw: 1 while the palette can only go on downwards, 2 once it has been scrolled
    // by a row and still has more below.
    EXPECT_EQ(editor.getVerticalOvertaking(), 1);
    editor.injectKeyEvent('-', scenery); // nothing above yet
    EXPECT_EQ(editor.getVerticalScroll(), 0);
    editor.injectKeyEvent('+', scenery);
    editor.draw();
    EXPECT_EQ(editor.getVerticalOvertaking(), 2);
    editor.injectKeyEvent('+', scenery);
    editor.draw();
    // Each plus moves the palette up by one row of 128 pixels, so two make -256. Entry 2, centred
    // at (192, 64) unscrolled, is then at y = 64 - 256 = -192.
    EXPECT_EQ(editor.getVerticalScroll(), -256);
    // Entry 1 is the cursor, put back after drawing: entry 2 shows where the first row lies.
    EXPECT_EQ(editor.getPalette()[1].exampleElementForCursor->getPosition(), Int2(192, -192));
    editor.injectKeyEvent('-', scenery);
    EXPECT_EQ(editor.getVerticalScroll(), -128);
    GLManager::onKeyUp(tab, 0, 0);
    editor.injectKeyEvent('-', scenery); // Tab released: no scrolling
    EXPECT_EQ(editor.getVerticalScroll(), -128);
}

TEST_F(EditorPaletteTest, GridAndAngleLocks)
{
    WorldEditor editor(NULL, false);
    Scenery scenery;
    // The expected grid points below are worked out from this origin, so a different one must stop
    // the test here.
    ASSERT_EQ(scenery.getOriginPosition(), Int2(256, 600));
    struct GridCase
    {
        Int2 before, after;
    };
    const GridCase grid[] = {{Int2(100, 650), Int2(128, 632)}, {Int2(256, 600), Int2(256, 600)},
                             {Int2(300, 700), Int2(288, 696)}, {Int2(-31, 599), Int2(0, 600)}};
    // The grid has steps of 32 pixels counted from the origin and rounds towards it. For (100,
    // 650), x is 156 to the left, four whole steps, so 256 - 128 = 128; y is 50 further down, one
    // step, so 632. At (-31, 599) the single pixel above the origin rounds back to 600.
    for (const GridCase& c : grid)
    {
        editor.setCursorPosition(c.before);
        editor.injectKeyEvent('c', scenery);
        EXPECT_EQ(editor.getCursorPosition(), c.after) << c.before.x() << "," << c.before.y();
    }
    struct AngleCase
    {
        float before, after;
    };
    const AngleCase angles[] = {{100.f, 90.f}, {-100.f, -90.f}, {44.9f, 0.f}, {45.f, 45.f}, {359.f, 315.f}};
    // Angles go to the multiple of 45 nearer to zero, not to the closest one: 44.9 becomes 0, 359
    // becomes 315, and -100 becomes -90.
    for (const AngleCase& c : angles)
    {
        editor.setCursorAngle(c.before);
        editor.injectKeyEvent('V', scenery);
        EXPECT_FLOAT_EQ(editor.getCursor().getRotationAngle(), c.after) << c.before;
    }
}

TEST_F(EditorPaletteTest, PageUpAndPageDownTurnOneHundredDegreesPerSecond)
{
    WorldEditor editor(NULL, false);
    Scenery scenery;
    // A hundred frames of this length make one second, so each frame should turn the cursor by one
    // degree.
    Utils::setManualFramePeriod(10000);
    GLManager::onSpecialKeyDown(GLUT_KEY_PAGE_UP, 0, 0);
    for (int i = 0; i < 100; i++)
    {
        // Time has to move on before each manage, as the turn depends on the time passed and not
        // on the number of calls.
        Utils::advanceManualTimeByOneFrame();
        editor.manage(scenery);
    }
    GLManager::onSpecialKeyUp(GLUT_KEY_PAGE_UP, 0, 0);
    // The angle is a sum of a hundred small float steps, so it is compared with a tolerance.
    EXPECT_NEAR(editor.getCursor().getRotationAngle(), 100.f, 0.01f);
    GLManager::onSpecialKeyDown(GLUT_KEY_PAGE_DOWN, 0, 0);
    for (int i = 0; i < 50; i++)
    {
        Utils::advanceManualTimeByOneFrame();
        editor.manage(scenery);
    }
    GLManager::onSpecialKeyUp(GLUT_KEY_PAGE_DOWN, 0, 0);
    // Fifty frames the other way take 50 degrees off the 100 reached before; the cursor keeps its
    // angle between the two keys.
    EXPECT_NEAR(editor.getCursor().getRotationAngle(), 50.f, 0.01f);
}

TEST_F(EditorPaletteTest, AtMostOneHeroine)
{
    // The rule must hold both for a heroine the editor placed and for one that was in the scenery
    // already, here added without the editor.
    for (bool hadOne : {false, true})
    {
        WorldEditor editor(NULL, false);
        Scenery scenery;
        if (hadOne)
            scenery.createAndAddElement(typeNumber(ElementType::heroine), 0, true, Int2(0, 0), 0.f);
        selectEntry(editor, scenery, heroineEntry);
        ASSERT_EQ(editor.getPalette()[heroineEntry].idType, typeNumber(ElementType::heroine));
        editor.setCursorPosition(Int2(500, 300));
        // Three placings, in front, behind and in front again, must leave one heroine however she
        // is placed.
        editor.injectKeyEvent(' ', scenery);
        editor.injectKeyEvent('b', scenery);
        editor.injectKeyEvent(' ', scenery);
        std::ostringstream saved;
        // The return value is the number of elements written, which serves here and below as a
        // count of what the scenery holds.
        EXPECT_EQ(scenery.saveWorldInFile(saved, false), 1u) << (hadOne ? "had one" : "had none");
        ASSERT_NE(scenery.getPlayer(), nullptr);
    }
}

TEST_F(EditorPaletteTest, SpacePlacesInFrontAndBPlacesBehind)
{
    struct Case
    {
        unsigned char secondKey;
        bool isSecondOnTop;
    };
    const Case cases[] = {{' ', true}, {'b', false}};
    for (const Case& c : cases)
    {
        WorldEditor editor(NULL, false);
        Scenery scenery;
        selectEntry(editor, scenery, enemyEntry);
        editor.setCursorPosition(Int2(400, 300));
        editor.injectKeyEvent(' ', scenery);
        scenery.mergeNewElements(); // placed elements join the list at the end of the frame's manage
        // The enemy hangs from its top centre: the cursor goes a little lower to be on it.
        editor.setCursorPosition(Int2(400, 320));
        Element* first = scenery.getElementCollidingPoint(Int2(400, 320), false);
        ASSERT_NE(first, nullptr);
        // Back to the first placing point, so that both enemies cover (400, 320) and only their
        // order decides which one is found there.
        editor.setCursorPosition(Int2(400, 300));
        editor.injectKeyEvent(c.secondKey, scenery);
        scenery.mergeNewElements();
        editor.setCursorPosition(Int2(400, 320));
        Element* top = scenery.getElementCollidingPoint(Int2(400, 320), false);
        // The lookup gives the element on top: after a space that is the new enemy, after b it is
        // still the first.
        EXPECT_EQ(top != first, c.isSecondOnTop) << "key " << c.secondKey;
        // Delete takes the one on top, then the other, then nothing.
        for (int expectedLeft : {1, 0, 0})
        {
            // 127 is the Delete key. The third press finds nothing under the cursor and must leave
            // the count at 0.
            editor.injectKeyEvent(127, scenery);
            std::ostringstream saved;
            EXPECT_EQ(scenery.saveWorldInFile(saved, false), static_cast<unsigned int>(expectedLeft));
        }
    }
}

TEST_F(EditorPaletteTest, ParameterFieldEditsEachParameterInTurn)
{
    WorldEditor editor(NULL, false);
    Scenery scenery;
    selectEntry(editor, scenery, enemyEntry);
    editor.setCursorPosition(Int2(400, 300));
    editor.injectKeyEvent(' ', scenery);
    scenery.mergeNewElements(); // placed elements join the list at the end of the frame's manage
    editor.setCursorPosition(Int2(400, 320)); // the enemy hangs from its top centre
    Element* enemy = scenery.getElementCollidingPoint(Int2(400, 320), false);
    ASSERT_NE(enemy, nullptr);
    // The texts and positions expected below rest on the enemy starting with these two values.
    ASSERT_EQ(enemy->getParameters(), std::vector<int>({100, 200}));

    // While nothing is being typed the field is parked out of the window at this position, and it
    // returns there at the end.
    EXPECT_EQ(editor.getEditText().getPosition(), Int2(-300, -300));
    editor.injectKeyEvent('e', scenery);
    ASSERT_TRUE(editor.isEditingText());
    EXPECT_STREQ(editor.getEditText().getText(), "100");
    const Int2 fieldAt = enemy->getPosition() + Int2(50, 0);
    EXPECT_EQ(editor.getEditText().getPosition(), fieldAt);
    // 13 is Enter: it stores the current parameter and opens the next one, or closes the field
    // after the last.
    editor.injectKeyEvent(13, scenery);
    EXPECT_EQ(enemy->getParameter(0), 100);
    EXPECT_STREQ(editor.getEditText().getText(), "200");
    // The second parameter's field is one line lower, 60 pixels, at the same x.
    EXPECT_EQ(editor.getEditText().getPosition(), fieldAt + Int2(0, 60));
    // The editor's own keys only go to the field while typing.
    editor.injectKeyEvent('n', scenery);
    // As editor keys, n would select the next entry and 127 would delete the enemy. The checks
    // below read the enemy again, so it must still be in the scenery.
    editor.injectKeyEvent(127, scenery);
    EXPECT_EQ(editor.getCurrentEntryIndex(), enemyEntry);
    editor.injectKeyEvent(13, scenery);
    EXPECT_EQ(enemy->getParameter(1), 200);
    EXPECT_FALSE(editor.isEditingText());
    EXPECT_EQ(editor.getEditText().getPosition(), Int2(-300, -300));

    // The cursor stays still while typing.
    editor.injectKeyEvent('e', scenery);
    // Held over a frame with time moving on, this key would normally shift the cursor, so the
    // unchanged position shows that typing blocks it.
    GLManager::onSpecialKeyDown(GLUT_KEY_RIGHT, 0, 0);
    Utils::advanceManualTimeByOneFrame();
    editor.manage(scenery);
    GLManager::onSpecialKeyUp(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_EQ(editor.getCursorPosition(), Int2(400, 320));
}

// The scenery writes each parameter's value at the element's position, one line per parameter; the field of the
// parameter being typed sits on that line, right of the value and at least a blank away from it, whatever its width.
TEST_F(EditorPaletteTest, ParameterFieldStandsBesideTheValueTheSceneryWritesNeverOverIt)
{
    widgettest::writeEvenFont("even.tga", 16);
    // Declared before the editor that uses it, so it is destroyed after it.
    Font font(deviceManager, "even.tga", 8, false);
    const int blank = font.getWidth(" ");
    // A blank of zero width would let the gap check below pass with the field touching the value.
    ASSERT_GT(blank, 0);
    WorldEditor editor(&font, false);
    Scenery scenery;
    selectEntry(editor, scenery, enemyEntry);
    editor.setCursorPosition(Int2(400, 300));
    editor.injectKeyEvent(' ', scenery);
    scenery.mergeNewElements();
    Element* enemy = scenery.getElementCollidingPoint(Int2(400, 320), false);
    ASSERT_NE(enemy, nullptr);
    editor.setCursorPosition(Int2(400, 320));
    // From one character to six, with and without a minus sign, so the space the value takes
    // changes from line to line. Each pair is set on the same enemy.
    const std::vector<std::vector<int>> cases = {{100, 200}, {999999, -99999}, {7, 123456}, {-99999, 0}};
    for (const std::vector<int>& values : cases)
    {
        enemy->setParameter(0, values[0]);
        enemy->setParameter(1, values[1]);
        editor.injectKeyEvent('e', scenery);
        for (unsigned int index = 0; index < 2; index++)
        {
            ASSERT_TRUE(editor.isEditingText());
            const std::string value = std::to_string(values[index]);
            // Where the scenery writes this value: the first at the enemy's position, the second
            // one parameterLineStep below it.
            const Int2 valueAt =
                enemy->getPosition() + Int2(0, WorldEditor::parameterLineStep * static_cast<int>(index));
            const Int2 field = editor.getEditText().getPosition();
            EXPECT_EQ(field.y(), valueAt.y()) << value;
            EXPECT_GE(field.x(), valueAt.x() + font.getWidth(value.c_str()) + blank)
                << value << " runs under the field";
            // The second lower bound: a short value such as 7 must not pull the field closer than
            // the fixed offset.
            EXPECT_GE(field.x(), valueAt.x() + WorldEditor::parameterFieldOffsetX) << value;
            editor.injectKeyEvent(13, scenery); // keeps the value
        }
        EXPECT_FALSE(editor.isEditingText());
        // Opening and confirming both fields must not alter the values, negative ones included.
        EXPECT_EQ(enemy->getParameters(), values);
    }
}

TEST_F(EditorPaletteTest, EOnAnElementWithoutParametersOrOnNothingDoesNothing)
{
    WorldEditor editor(NULL, false);
    Scenery scenery;
    editor.setCursorPosition(Int2(400, 300));
    editor.injectKeyEvent('e', scenery);
    EXPECT_FALSE(editor.isEditingText());
    selectEntry(editor, scenery, decorBlockEntry);
    editor.injectKeyEvent(' ', scenery);
    // Makes sure the decor block really is under the cursor, so that the e below is refused for
    // its lack of parameters and not for want of an element.
    ASSERT_NE(scenery.getElementCollidingPoint(Int2(400, 300), false), nullptr);
    editor.injectKeyEvent('e', scenery);
    EXPECT_FALSE(editor.isEditingText());
}

TEST_F(EditorPaletteTest, PlacementTheLevelReaderWouldRefuseIsRefusedWithAMessage)
{
    // Positions are offsets from the scenery's origin, not from the window. The limits themselves
    // are still allowed: 500000 to either side and 50000 up or down, while one pixel more is
    // refused.
    struct Case
    {
        Int2 position;
        bool isPlaced;
    };
    const Case cases[] = {{Int2(500000, 0), true},   {Int2(500001, 0), false}, {Int2(-500000, 50000), true},
                          {Int2(-500001, 0), false}, {Int2(0, 50001), false},  {Int2(0, -50001), false}};
    for (const Case& c : cases)
    {
        WorldEditor editor(NULL, false);
        Scenery scenery;
        selectEntry(editor, scenery, decorBlockEntry);
        editor.setCursorPosition(scenery.getOriginPosition() + c.position);
        editor.injectKeyEvent(' ', scenery);
        std::ostringstream saved;
        EXPECT_EQ(scenery.saveWorldInFile(saved, false), c.isPlaced ? 1u : 0u) << c.position.x() << "," << c.position.y();
        // The message and the placing exclude each other: a refusal must say something, and a
        // successful placing must leave no message.
        EXPECT_EQ(editor.getMessage().empty(), c.isPlaced);
    }
}

TEST_F(EditorPaletteTest, TypedDigitsBecomeTheParameterAndLettersAreRefused)
{
    widgettest::writeEvenFont("editor_font.tga", 16);
    Font font(deviceManager, "editor_font.tga", 8, false);
    WorldEditor editor(&font, false);
    Scenery scenery;
    selectEntry(editor, scenery, enemyEntry);
    editor.setCursorPosition(Int2(400, 300));
    editor.injectKeyEvent(' ', scenery);
    scenery.mergeNewElements();
    editor.setCursorPosition(Int2(400, 320)); // the enemy hangs from its top centre
    Element* enemy = scenery.getElementCollidingPoint(Int2(400, 320), false);
    ASSERT_NE(enemy, nullptr);
    editor.injectKeyEvent('e', scenery);
    ASSERT_STREQ(editor.getEditText().getText(), "100");
    editor.injectKeyEvent(13, scenery);
    // The field holds 200 with the caret at its end: 5 makes 2005; a letter and a seventh digit are not taken.
    for (unsigned char key : {'5', 'x', '9', '9', '9'})
        editor.injectKeyEvent(key, scenery);
    // 2005 after the 5, unchanged by x, then 20059 and 200599. That is six digits, so the third 9
    // is refused.
    EXPECT_STREQ(editor.getEditText().getText(), "200599");
    editor.injectKeyEvent(13, scenery);
    EXPECT_EQ(enemy->getParameter(1), 200599);
    // Enter on the first field stored what it held, so typing in the second must not reach it.
    EXPECT_EQ(enemy->getParameter(0), 100);
    EXPECT_FALSE(editor.isEditingText());
    editor.draw(); // the editor's texts with a real font: nothing to fail on
}
