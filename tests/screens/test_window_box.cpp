// The list window: its box follows what it drew, the selection scrolls into view one step per frame, the arrows
// appear when items are hidden, and the mouse picks items everywhere but the box's rightmost 150 pixels.
#include "screens/WindowBox.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "support/WidgetTestSupport.hpp"

#include "DrawBackend.hpp"
#include "GLManager.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
    std::vector<std::string> makeItems(int parCount)
    {
        std::vector<std::string> items;
        for (int i = 0; i < parCount; i++)
            items.push_back("item " + std::to_string(i));
        return items;
    }

    class WindowBoxTest : public WidgetTest
    {
    };
}

TEST_F(WindowBoxTest, FontOfTheFixtureHasEvenCells)
{
    EXPECT_EQ(font->getHeight(), lineHeight);
    EXPECT_EQ(font->getWidth("ab"), 2 * glyphCell);
}

TEST_F(WindowBoxTest, BoxSpansTheWindowAndEndsWhereItsItemsEnd)
{
    WindowBox box(font, 100);
    box.draw("Title", makeItems(3), 0);
    EXPECT_EQ(box.getLeftTop(), Int2(10, 100));
    // Title line, then three one-line items, each followed by one line height.
    EXPECT_EQ(box.getRightBottom(), Int2(1024 - 10, 100 + lineHeight + 3 * lineHeight));
    EXPECT_FALSE(box.hasScrollUpButton());
    EXPECT_FALSE(box.hasScrollDownButton());
}

TEST_F(WindowBoxTest, OneTextEndsTwoLinesBelowTheWrappedText)
{
    WindowBox box(font, 50);
    box.draw("Book", "short text");
    EXPECT_EQ(box.getRightBottom().y(), 50 + lineHeight + 2 * lineHeight);
    // A text wider than the box wraps to more lines, so the box grows.
    std::string words;
    for (int i = 0; i < 40; i++)
        words += "abcdefghij ";
    box.draw("Book", words.c_str());
    EXPECT_GT(box.getRightBottom().y(), 50 + lineHeight + 3 * lineHeight);
}

// Lines wrap before the box's right side, keeping the 10 pixels of margin the text has on the left.
TEST_F(WindowBoxTest, WrappedTextsStayInsideTheBoxInBothModes)
{
    std::string words;
    for (int i = 0; i < 40; i++)
        words += "abcdefghij ";
    struct Case
    {
        bool isList;
        int windowWidth;
    };
    const Case cases[] = {{false, 1024}, {true, 1024}, {false, 800}, {true, 640}};
    for (const Case& c : cases)
    {
        deviceManager->setOrtho2DSize(Int2(c.windowWidth, 768));
        WindowBox box(font, 50);
        GLManager::clearRecordedFrame();
        if (c.isList)
            box.draw("List", std::vector<std::string>(1, words), 0);
        else
            box.draw("Book", words.c_str());
        int rightmost = 0;
        int nbGlyphs = 0;
        for (const DrawRecord& record : GLManager::getRecordedFrame())
            if (record.kind == DrawKind::glyph)
            {
                rightmost = std::max(rightmost, record.position.x() + record.size.x());
                nbGlyphs++;
            }
        EXPECT_GT(nbGlyphs, 300) << c.isList << " " << c.windowWidth;
        EXPECT_LE(rightmost, box.getRightBottom().x() - 10) << c.isList << " " << c.windowWidth;
        EXPECT_GT(rightmost, box.getRightBottom().x() - 10 - 11 * glyphCell) << "lines use the box's width";
    }
    deviceManager->setOrtho2DSize(Int2(1024, 768));
}

TEST_F(WindowBoxTest, MovingTheBoxKeepsItsHeight)
{
    WindowBox box(font, 100);
    box.draw("Title", makeItems(4), -1);
    const int height = box.getRightBottom().y() - box.getLeftTop().y();
    box.setPositionY(250);
    EXPECT_EQ(box.getLeftTop(), Int2(10, 250));
    EXPECT_EQ(box.getRightBottom().y() - box.getLeftTop().y(), height);
}

TEST_F(WindowBoxTest, LongListShowsTheDownArrowAndScrollsTheSelectionIntoViewOneStepPerFrame)
{
    // From y 500 the pen starts at 516 and an item is drawn while its y + 16 stays below 758: items 0 to 14.
    WindowBox box(font, 500);
    const std::vector<std::string> items = makeItems(30);
    box.draw("Levels", items, 0);
    EXPECT_TRUE(box.hasScrollDownButton());
    EXPECT_FALSE(box.hasScrollUpButton());
    EXPECT_EQ(box.getCurrentScroll(), 0);

    // Item 25 becomes visible when the first visible item is 11.
    int frames = 0;
    for (int previous = box.getCurrentScroll(); frames < 100; frames++)
    {
        box.draw("Levels", items, 25);
        const int scroll = box.getCurrentScroll();
        if (scroll == previous)
            break;
        EXPECT_EQ(scroll, previous + 1) << "more than one step in a frame";
        previous = scroll;
    }
    EXPECT_EQ(box.getCurrentScroll(), 11);
    EXPECT_EQ(frames, 11);
    EXPECT_TRUE(box.hasScrollUpButton());
    EXPECT_TRUE(box.hasScrollDownButton());

    // Back up to the first item, one step per frame too.
    for (int i = 0; i < 11; i++)
    {
        box.draw("Levels", items, 0);
        EXPECT_EQ(box.getCurrentScroll(), 10 - i);
    }
    box.draw("Levels", items, 0);
    EXPECT_FALSE(box.hasScrollUpButton());
}

// Item i is drawn from 100 + 16 (the title) + 16 i: its top, middle and bottom pixels pick it, the title bar picks
// nothing, and neither do the box's edges or its rightmost 150 pixels.
TEST_F(WindowBoxTest, MousePicksTheItemDrawnUnderItExceptNearTheRightEdge)
{
    WindowBox box(font, 100);
    box.draw("Title", makeItems(10), 0);
    const int right = box.getRightBottom().x(); // 1014
    struct Case
    {
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {100, 100, -1},                      // on the top edge: outside
        {10, 150, -1},                       // on the left edge
        {100, 101, -1},                      // the title bar
        {100, 115, -1},                      // its last pixel
        {100, 116, 0},                       // item 0: top, middle and bottom pixels
        {100, 124, 0},
        {100, 131, 0},
        {100, 132, 1},                       // item 1's top
        {100, 116 + 16 * 5, 5},              // item 5: top, middle, bottom
        {100, 116 + 16 * 5 + 8, 5},
        {100, 116 + 16 * 5 + 15, 5},
        {100, 116 + 16 * 9 + 15, 9},         // the last item's bottom pixel
        {right - 151, 130, 0},               // 151 pixels from the edge still selects
        {right - 150, 130, -1},              // the rightmost 150 pixels never do
        {right - 100, 130, -1},
        {100, box.getRightBottom().y(), -1}, // the bottom edge
        {100, 50, -1},                       // above the box
    };
    for (const Case& c : cases)
    {
        moveMouse(c.x, c.y);
        EXPECT_EQ(box.getSelectedItemFromMousePosition(), c.expected) << "at " << c.x << ", " << c.y;
    }
}

// Where the rows are is what was drawn: an item wrapped on three lines is three lines tall, and a scrolled list
// picks the item drawn at the top, not the first of the list.
TEST_F(WindowBoxTest, MousePicksWrappedAndScrolledItemsWhereTheyAreDrawn)
{
    std::string words;
    for (int i = 0; i < 30; i++)
        words += "abcdefghij ";
    WindowBox box(font, 100);
    const std::vector<std::string> items = {words, "short", "last"};
    GLManager::clearRecordedFrame();
    box.draw("Title", items, 0);
    int shortTop = -1;
    for (const DrawRecord& record : GLManager::getRecordedFrame())
        if (record.kind == DrawKind::text && record.text == "short")
            shortTop = record.position.y();
    ASSERT_GT(shortTop, 116 + 2 * 16) << "the first item takes more than two lines";
    const struct
    {
        int y;
        int expected;
    } cases[] = {{116, 0}, {shortTop - 1, 0}, {shortTop, 1}, {shortTop + 15, 1}, {shortTop + 16, 2}};
    for (const auto& c : cases)
    {
        moveMouse(100, c.y);
        EXPECT_EQ(box.getSelectedItemFromMousePosition(), c.expected) << "at y " << c.y;
    }

    WindowBox scrolled(font, 500);
    const std::vector<std::string> many = makeItems(30);
    for (int i = 0; i < 20; i++)
        scrolled.draw("Levels", many, 25);
    ASSERT_EQ(scrolled.getCurrentScroll(), 11);
    const struct
    {
        int y;
        int expected;
    } scrolledCases[] = {{516, 11}, {516 + 8, 11}, {516 + 15, 11}, {516 + 16, 12}, {516 + 16 * 14 + 15, 25}};
    for (const auto& c : scrolledCases)
    {
        moveMouse(100, c.y);
        EXPECT_EQ(scrolled.getSelectedItemFromMousePosition(), c.expected) << "at y " << c.y;
    }
}

TEST_F(WindowBoxTest, TheLowestBottomKeepsTheListAboveIt)
{
    WindowBox box(font, 500);
    box.setLowestBottom(600);
    box.draw("Levels", makeItems(30), 0);
    EXPECT_TRUE(box.hasScrollDownButton());
    EXPECT_LE(box.getRightBottom().y(), 600);
    int top = 0, bottom = 0;
    ASSERT_TRUE(box.getDrawnRow(0, top, bottom));
    EXPECT_EQ(top, 516);
    EXPECT_EQ(bottom, 532);
    EXPECT_FALSE(box.getDrawnRow(29, top, bottom)) << "item 29 is below the lowest bottom";
}

TEST_F(WindowBoxTest, PressValidatesInsideOnlyAndOnlyTheLeftButtonPressCounts)
{
    WindowBox box(font, 100);
    box.draw("Title", makeItems(10), 0);
    int current = 0;
    bool hasValided = true;
    moveMouse(100, 116 + 16 * 2 + 8); // the middle of item 2's row
    EXPECT_EQ(box.injectMouseEvent(0, 0, 100, 156, hasValided, current), 2);
    EXPECT_TRUE(hasValided);
    EXPECT_EQ(box.injectMouseEvent(0, 1, 100, 140, hasValided, current), -1); // release
    EXPECT_FALSE(hasValided);
    hasValided = true;
    EXPECT_EQ(box.injectMouseEvent(2, 0, 100, 140, hasValided, current), -1); // right button
    EXPECT_FALSE(hasValided);
    moveMouse(box.getRightBottom().x() - 100, 140);
    EXPECT_EQ(box.injectMouseEvent(0, 0, 0, 0, hasValided, current), -1);
    EXPECT_FALSE(hasValided);
}

TEST_F(WindowBoxTest, PressOnAnArrowScrollsTheListAndTheCurrentItem)
{
    WindowBox box(font, 500);
    const std::vector<std::string> items = makeItems(30);
    box.draw("Levels", items, -1);
    ASSERT_TRUE(box.hasScrollDownButton());
    const Int2 down = box.getScrollDownTip();
    int current = 3;
    bool hasValided = false;
    moveMouse(down.x() + 29, down.y() - 29);
    box.injectMouseEvent(0, 0, 0, 0, hasValided, current);
    EXPECT_EQ(box.getCurrentScroll(), 1);
    EXPECT_EQ(current, 4);
    moveMouse(down.x() + 30, down.y()); // 30 pixels away is not within reach
    box.injectMouseEvent(0, 0, 0, 0, hasValided, current);
    EXPECT_EQ(box.getCurrentScroll(), 1);

    box.draw("Levels", items, -1);
    ASSERT_TRUE(box.hasScrollUpButton());
    const Int2 up = box.getScrollUpTip();
    moveMouse(up.x(), up.y());
    box.injectMouseEvent(0, 0, 0, 0, hasValided, current);
    EXPECT_EQ(box.getCurrentScroll(), 0);
    EXPECT_EQ(current, 3);
}
