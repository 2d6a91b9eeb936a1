/*
 * Draws a titled box and remembers where each row landed, so that the mouse can be matched with
 * what is on screen. Both draw overloads go through drawInternal, which measures while it draws:
 * the bottom edge, the arrow flags and drawnRows it leaves are what the mouse methods read
 * afterwards. Until a first draw, those methods therefore find no item. currentScroll is moved
 * from two sides, by a draw that brings the selected item into view and by a left press on an
 * arrow.
 */
#include "screens/WindowBox.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"

#include <algorithm>
#include <cstdlib>

namespace
{
    const Color boxBackground(255, 255, 255, 200);
    const Color titleBackground(200, 200, 200, 150);
    const int margin = 10;             // between the box and the window's sides, pixels
    const int textLeft = 20;           // where titles and items start, pixels
    const int unselectableRight = 150; // the box's rightmost strip never selects an item
    const int arrowReach = 30;         // a press this close to an arrow's tip (strictly) scrolls
}

WindowBox::WindowBox(Font* parFont, int parPositionY)
    : leftTop(margin, 0), rightBottom(margin, 0), font(parFont), currentScroll(0), scrollUpButton(false),
      scrollDownButton(false), maxRightBottom(0)
{
    setPositionY(parPositionY);
}

void WindowBox::setPositionY(int parPositionY)
{
    const int shift = parPositionY - leftTop.y();
    leftTop = Int2(margin, parPositionY);
    // The right edge falls back to the margin until the next draw reads the window's width again.
    // A mouse query made in between returns -1, so a caller that moves the box should draw it
    // before asking.
    rightBottom = Int2(margin, rightBottom.y() + shift);
}

void WindowBox::draw(const char* title, const std::vector<std::string>& texts, int parSelectedItem)
{
    drawInternal(title, texts, "", parSelectedItem, false);
}

void WindowBox::draw(const char* title, const char* text)
{
    drawInternal(title, std::vector<std::string>(), text, -1, true);
}

int WindowBox::getLineHeight() const
{
    return font != NULL ? font->getHeight() : 13;
}

void WindowBox::drawInternal(const char* title, const std::vector<std::string>& texts, const char* text,
                             int parSelectedItem, bool isJustOneString)
{
    const int lineHeight = getLineHeight();
    rightBottom = Int2(deviceManager->getWindowWidth() - margin, rightBottom.y());
    deviceManager->setColor(boxBackground);
    // The bottom edge still comes from the previous draw, as this one's content is not measured
    // yet; a new box has no height here.
    deviceManager->drawRectangle(leftTop, rightBottom, true);

    const char* shownTitle = title != NULL ? title : "";
    if (shownTitle[0] != '\0')
    {
        const Int2 titleCorner(rightBottom.x(), leftTop.y() + lineHeight);
        deviceManager->setColor(titleBackground);
        deviceManager->drawRectangle(leftTop, titleCorner, true);
        deviceManager->setColor(colorBlack);
        deviceManager->drawLine(leftTop + Int2(0, lineHeight), titleCorner);
    }
    deviceManager->setColor(colorBlack);
    if (font != NULL)
        font->drawText(textLeft, leftTop.y(), shownTitle, 1.0f, -1, true);
    deviceManager->drawRectangle(leftTop, rightBottom, false);

    maxRightBottom = lowestBottom > 0 ? lowestBottom : deviceManager->getWindowHeight() - margin;
    Int2 pen(textLeft, leftTop.y() + lineHeight);
    scrollUpButton = false;
    scrollDownButton = false;
    drawnRows.clear();

    // Texts wrap so that they end inside the box, as far from its right side as they start from its left one.
    const int wrapWidth = std::max(1, rightBottom.x() - margin - textLeft);
    if (isJustOneString)
    {
        if (font != NULL && text != NULL)
            pen = Int2(pen.x(),
                       font->drawTextWithLineReturn(pen.x(), pen.y(), text, static_cast<unsigned int>(wrapWidth)).y());
        // Two line heights are added where a list row adds one, which leaves an extra line under
        // the text.
        pen = Int2(pen.x(), pen.y() + 2 * lineHeight);
    }
    else
    {
        for (int i = 0; i < static_cast<int>(texts.size()); i++)
        {
            // Both flags are taken before the scroll moves, so a selected item out of view is not
            // drawn by this call. With a scroll of 3 and item 1 selected, two draws bring the
            // scroll to 1 and the third shows the item.
            const bool isHiddenAbove = currentScroll > i;
            // With 13-pixel lines and a limit of 470, a row starting at 456 is drawn and one
            // starting at 457 is not.
            const bool isHiddenBelow = pen.y() + lineHeight >= maxRightBottom;
            if (i == parSelectedItem)
            {
                deviceManager->setColor(colorBlack);
                // The selection comes into view one step per frame.
                if (isHiddenAbove)
                    currentScroll--;
                if (isHiddenBelow)
                    currentScroll++;
            }
            else
                deviceManager->setColor(colorGrey);

            // A hidden item leaves the pen where it is. Items scrolled off the top thus take no
            // space, and once one item is hidden below, each later one is too.
            if (isHiddenAbove)
                scrollUpButton = true;
            else if (isHiddenBelow)
                scrollDownButton = true;
            else
            {
                int endY = pen.y();
                if (font != NULL)
                    endY = font->drawTextWithLineReturn(pen.x(), pen.y(), texts[i].c_str(),
                                                        static_cast<unsigned int>(wrapWidth), 1.0f, false).y();
                // The bottom is also where the next row starts, so the rows touch and the pointer
                // meets no gap between two items.
                drawnRows.push_back(DrawnRow{i, pen.y(), endY + lineHeight});
                pen = Int2(textLeft, endY + lineHeight);
            }
        }
    }
    // Next frame's background covers exactly what this frame drew.
    rightBottom = Int2(rightBottom.x(), pen.y());

    deviceManager->setColor(colorBlack);
    // Drawn after rightBottom is updated, so the tips computed here are those a later press is
    // compared with.
    if (scrollUpButton)
        drawFilledTriangle(getScrollUpTip(), 10, 10);
    if (scrollDownButton)
        drawFilledTriangle(getScrollDownTip(), 10, -10);
    deviceManager->setColor(colorWhite);
}

Int2 WindowBox::getScrollUpTip() const
{
    return Int2(rightBottom.x() - 20, leftTop.y() + getLineHeight() + 5);
}

Int2 WindowBox::getScrollDownTip() const
{
    return Int2(rightBottom.x() - 20, rightBottom.y() - 20);
}

// A triangle with its tip at parTip and its base parHeight pixels below (above when negative), filled row by row.
void WindowBox::drawFilledTriangle(const Int2& parTip, int parHalfWidth, int parHeight)
{
    const int rows = std::abs(parHeight);
    const int direction = parHeight >= 0 ? 1 : -1;
    for (int row = 0; row <= rows; row++)
    {
        // Multiplying before dividing keeps the integer result useful: for 10 by 10, row 5 gives
        // 5, where 5 / 10 first would give 0. A height of zero skips the division and draws a
        // single full-width line.
        const int halfWidth = rows == 0 ? parHalfWidth : parHalfWidth * row / rows;
        const int y = parTip.y() + direction * row;
        deviceManager->drawLine(Int2(parTip.x() - halfWidth, y), Int2(parTip.x() + halfWidth, y));
    }
}

int WindowBox::getSelectedItemFromMousePosition()
{
    const Int2& mouse = deviceManager->getMousePosition();
    // The title bar needs no test of its own: rows start one line below the top, so a pointer on
    // it matches none.
    const Int2 limit = rightBottom - Int2(unselectableRight, 0);
    if (!(mouse.x() > leftTop.x() && mouse.y() > leftTop.y()) || !(mouse.x() < limit.x() && mouse.y() < limit.y()))
        return -1;
    // The rows as they were drawn, not a formula: a wrapped item is taller than a line, and the pointer must pick
    // what the player sees under it.
    for (const DrawnRow& row : drawnRows)
        if (mouse.y() >= row.top && mouse.y() < row.bottom)
            return row.item;
    return -1;
}

bool WindowBox::getDrawnRow(int parItem, int& outTop, int& outBottom) const
{
    for (const DrawnRow& row : drawnRows)
        if (row.item == parItem)
        {
            // The two outputs are written only on a match; on false the caller's values are left
            // as they were.
            outTop = row.top;
            outBottom = row.bottom;
            return true;
        }
    return false;
}

int WindowBox::injectMouseEvent(int button, int state, int, int, bool& outHasValided, int& currentItem)
{
    outHasValided = false;
    // Button 0 with state 0 is a left press; anything else leaves the scroll and currentItem
    // alone.
    if (button != 0 || state != 0)
        return -1;
    const Int2& mouse = deviceManager->getMousePosition();
    const Int2 upTip = getScrollUpTip();
    const Int2 downTip = getScrollDownTip();
    if (scrollUpButton && std::abs(mouse.x() - upTip.x()) < arrowReach && std::abs(mouse.y() - upTip.y()) < arrowReach)
    {
        currentScroll--;
        // The selection moves along with the scroll. Otherwise a selected item pushed out of view
        // would make the next draw scroll straight back.
        currentItem--;
    }
    if (scrollDownButton && std::abs(mouse.x() - downTip.x()) < arrowReach &&
        std::abs(mouse.y() - downTip.y()) < arrowReach)
    {
        currentScroll++;
        currentItem++;
    }
    // The arrows answer only within 50 pixels of the right edge and this area stops 150 before it,
    // so one press cannot both scroll and validate. A press on the title bar does validate yet
    // returns -1, so the caller has to check the item as well.
    const Int2 limit = rightBottom - Int2(unselectableRight, 0);
    if (mouse.x() > leftTop.x() && mouse.y() > leftTop.y() && mouse.x() < limit.x() && mouse.y() < limit.y())
        outHasValided = true;
    return getSelectedItemFromMousePosition();
}
