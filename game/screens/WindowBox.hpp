// The translucent full-width box with a title bar that shows one wrapped text or a scrollable list with one item
// highlighted, and tells which item the mouse is on. Owned by whoever shows it (menu, book, tutorial).
#ifndef GAME_SCREENS_WINDOW_BOX_HPP
#define GAME_SCREENS_WINDOW_BOX_HPP

#include "Core.hpp"

#include <string>
#include <vector>

class Font;

class WindowBox
{
public:
    WindowBox(Font* parFont, int parPositionY);
    virtual ~WindowBox() {}

    // The box keeps its height: rightBottom.y moves by the same amount as the top.
    void setPositionY(int parPositionY);

    // The lowest y the list may reach (by default 10 pixels above the window's bottom, read at each draw); items
    // below it are scrolled to. Zero or less goes back to the default.
    void setLowestBottom(int parY) { lowestBottom = parY; }

    // List mode: parSelectedItem is drawn black and scrolled into view one step per call (-1 for none).
    void draw(const char* title, const std::vector<std::string>& texts, int parSelectedItem);
    // One-text mode: the text is wrapped at the box's width.
    void draw(const char* title, const char* text);

    // A left press: scrolls when it falls on an arrow, sets outHasValided when it falls inside the selectable
    // part of the box. Returns the item under the mouse, or -1 (also for any other button or state).
    int injectMouseEvent(int button, int state, int x, int y, bool& outHasValided, int& currentItem);
    // The item whose drawn row (from its first line's top to the next row's top) holds the mouse, or -1 outside
    // the rows drawn last, on the title bar, or in the box's rightmost 150 pixels (the box's edges are outside).
    int getSelectedItemFromMousePosition();

    const Int2& getLeftTop() const { return leftTop; }
    const Int2& getRightBottom() const { return rightBottom; }
    int getCurrentScroll() const { return currentScroll; }
    // Where item parItem was drawn last (top included, bottom excluded); false when it was not drawn.
    bool getDrawnRow(int parItem, int& outTop, int& outBottom) const;
    bool hasScrollUpButton() const { return scrollUpButton; }
    bool hasScrollDownButton() const { return scrollDownButton; }

    // Where the arrows' tips are, from the last draw.
    Int2 getScrollUpTip() const;
    Int2 getScrollDownTip() const;

private:
    void drawInternal(const char* title, const std::vector<std::string>& texts, const char* text,
                      int parSelectedItem, bool isJustOneString);
    int getLineHeight() const;
    static void drawFilledTriangle(const Int2& parTip, int parHalfWidth, int parHeight);

    // Where an item was drawn last: a wrapped item's row holds all of its lines.
    struct DrawnRow
    {
        int item;
        int top;    // first pixel row, logical
        int bottom; // first pixel row below it
    };

    Int2 leftTop;
    Int2 rightBottom;
    Font* font;
    int currentScroll; // index of the first visible item
    bool scrollUpButton;
    bool scrollDownButton;
    int maxRightBottom; // lowest y the content may reach, logical pixels
    std::vector<DrawnRow> drawnRows;
    int lowestBottom = 0; // 0: the window's bottom less the margin
};

#endif
