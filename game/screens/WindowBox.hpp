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

    // List mode: parSelectedItem is drawn black and scrolled into view one step per call (-1 for none).
    void draw(const char* title, const std::vector<std::string>& texts, int parSelectedItem);
    // One-text mode: the text is wrapped at the box's width.
    void draw(const char* title, const char* text);

    // A left press: scrolls when it falls on an arrow, sets outHasValided when it falls inside the selectable
    // part of the box. Returns the item under the mouse, or -1 (also for any other button or state).
    int injectMouseEvent(int button, int state, int x, int y, bool& outHasValided, int& currentItem);
    // The item under the mouse, or -1 outside the box or in its rightmost 150 pixels (the edges are outside).
    int getSelectedItemFromMousePosition();

    const Int2& getLeftTop() const { return leftTop; }
    const Int2& getRightBottom() const { return rightBottom; }
    int getCurrentScroll() const { return currentScroll; }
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

    Int2 leftTop;
    Int2 rightBottom;
    Font* font;
    int currentScroll; // index of the first visible item
    bool scrollUpButton;
    bool scrollDownButton;
    int maxRightBottom; // lowest y the content may reach, logical pixels
};

#endif
