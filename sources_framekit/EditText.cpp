/*
 * Edits and draws a text field. Key events change the text and the caret index, which counts the
 * characters before the caret and stays between 0 and the text length; draw then shows both. Keys
 * are dropped while the field has no focus. The device manager is shared by all fields and must be
 * injected for Ctrl to be seen and for text to appear when a field has no font.
 */
#include "EditText.hpp"

#include "DeviceManager.hpp"
#include "Font.hpp"
#include "Utils.hpp"

#include <GL/freeglut.h>

DeviceManager* EditText::deviceManager = NULL;

namespace
{
    const long caretPeriodMs = 500;
    const int defaultFontCharWidth = 8; // the window system's 8 by 13 font
}

EditText::EditText(bool isUrl, int parNbMaxChars, const Int2& parPosition, Font* parFont, bool parIsCrypted,
                   bool parIsDigitOnly)
    : keypos(0), pos(parPosition), ctrl_space_char_1(isUrl ? '/' : ' '), ctrl_space_char_2(isUrl ? '\\' : ' '),
      isFocused(true), nbMaxChars(parNbMaxChars), timeCount(Utils::getTime()), timeIsDisplayed(false), font(parFont),
      isCrypted(parIsCrypted), isDigitOnly(parIsDigitOnly)
{
}

void EditText::injectDeviceManager(void* parDeviceManager)
{
    deviceManager = static_cast<DeviceManager*>(parDeviceManager);
}

void EditText::setNbMaxCharsAndIsDigitOnly(int parNbMaxChars, bool parIsDigitOnly)
{
    nbMaxChars = parNbMaxChars;
    isDigitOnly = parIsDigitOnly;
}

void EditText::injectKeyEvent(unsigned char key)
{
    injectKeyEvent(key, deviceManager != NULL && deviceManager->getKeyCtrl());
}

void EditText::injectKeyEvent(unsigned char key, bool parIsCtrlHeld)
{
    if (!isFocused)
        return;
    const int length = static_cast<int>(text.size());
    switch (key)
    {
        // Codes 8 and 127 erase before and after the caret; 29 and 28 move it left and right, by a
        // word with Ctrl; 11 sends it to the start.
        case 8:
            if (keypos > 0)
            {
                text.erase(static_cast<std::size_t>(keypos - 1), 1);
                keypos--;
            }
            break;
        case 127:
            if (keypos < length)
                text.erase(static_cast<std::size_t>(keypos), 1);
            break;
        case 29:
            if (parIsCtrlHeld)
                moveWordLeft();
            else if (keypos > 0)
                keypos--;
            break;
        case 28:
            if (parIsCtrlHeld)
                moveWordRight();
            else if (keypos < length)
                keypos++;
            break;
        case 11: keypos = 0; break;
        default:
        {
            const char c = static_cast<char>(key);
            // A field without a font accepts no typed character, since the font decides what can
            // be shown.
            if (font == NULL || !font->isSupported(c) || c == '\n')
                break;
            if (isDigitOnly && (c < '0' || c > '9'))
                break;
            insertChar(c);
            break;
        }
    }
}

// Steps back first, over a separator just before the caret too, so that repeated calls keep
// advancing. In "ab cd" with spaces as separators, the caret goes from 5 to 3, then to 0.
void EditText::moveWordLeft()
{
    if (keypos > 1 && isSeparator(text[static_cast<std::size_t>(keypos - 1)]))
        keypos -= 2;
    else if (keypos > 0)
        keypos--;
    while (keypos > 0 && !isSeparator(text[static_cast<std::size_t>(keypos)]))
        keypos--;
    // Just after the separator found; at the very start when there was none (never stuck on a leading one).
    if (keypos > 0)
        keypos++;
}

// Stops just after the next separator, or at the end of the text: in "ab cd", from 0 to 3, then to
// 5.
void EditText::moveWordRight()
{
    const int length = static_cast<int>(text.size());
    if (keypos < length && !isSeparator(text[static_cast<std::size_t>(keypos)]))
        keypos++;
    while (keypos < length && !isSeparator(text[static_cast<std::size_t>(keypos)]))
        keypos++;
    if (keypos < length)
        keypos++;
}

void EditText::insertChar(char c)
{
    // A limit of -1 means no limit.
    if (nbMaxChars != -1 && static_cast<int>(text.size()) + 1 > nbMaxChars)
        return;
    text.insert(text.begin() + keypos, c);
    keypos++;
}

// All or nothing: a string that would pass the limit is not added, even in part. The font and
// digit filters of typed keys do not apply here.
void EditText::insertStringAtEnd(const char* str)
{
    if (str == NULL)
        return;
    const std::string added(str);
    if (nbMaxChars != -1 && text.size() + added.size() > static_cast<std::size_t>(nbMaxChars))
        return;
    text += added;
    keypos = static_cast<int>(text.size());
}

void EditText::eraseText()
{
    text.clear();
    keypos = 0;
}

int EditText::getCaretOffset() const
{
    int width;
    if (font == NULL)
        width = keypos * defaultFontCharWidth;
    else if (isCrypted)
        width = keypos * font->getWidth("*");
    else
        width = font->getWidth(text.c_str(), keypos);
    return width - 3;
}

void EditText::draw(float fontScale)
{
    if (isCrypted)
    {
        // Each star starts where the previous one ended. Without a font a masked text is not drawn
        // at all, rather than shown in clear.
        if (font != NULL)
        {
            int x = pos.x();
            for (std::size_t i = 0; i < text.size(); i++)
                x = font->drawText(x, pos.y(), "*", fontScale).x();
        }
    }
    else if (font != NULL)
        font->drawText(pos.x(), pos.y(), text.c_str(), fontScale);
    else if (deviceManager != NULL)
        deviceManager->drawString(pos.x(), pos.y(), GLUT_BITMAP_8_BY_13, text.c_str());

    if (!isFocused)
        return;
    const long now = Utils::getTime();
    // The blink advances only when draw is called, and the caret starts hidden.
    if (now - timeCount > caretPeriodMs)
    {
        timeCount = now;
        timeIsDisplayed = !timeIsDisplayed;
    }
    if (!timeIsDisplayed)
        return;
    const Int2 caret(pos.x() + getCaretOffset(), pos.y());
    if (font != NULL)
        font->drawText(caret.x(), caret.y(), "|", fontScale);
    else if (deviceManager != NULL)
        deviceManager->drawString(caret.x(), caret.y(), GLUT_BITMAP_8_BY_13, "|");
}
