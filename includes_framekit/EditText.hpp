// A one-line text input drawn with a bitmap font: blinking caret, word-wise Ctrl+arrow moves, optional length
// limit, digit-only and password modes. Owned by the screen or widget that shows it.
#ifndef INCLUDES_FRAMEKIT_EDITTEXT_HPP
#define INCLUDES_FRAMEKIT_EDITTEXT_HPP

#include "Core.hpp"

#include <string>

class DeviceManager;
class Font;

class EditText
{
public:
    // isUrl: words end at '/' and '\\' instead of spaces. parNbMaxChars -1 for no limit. A null font draws with the
    // window system's 8 by 13 font and accepts no typed key.
    EditText(bool isUrl, int parNbMaxChars, const Int2& parPosition, Font* parFont, bool parIsCrypted,
             bool parIsDigitOnly);
    virtual ~EditText() {}

    // Keys as the window system's key function gives them (8 Backspace, 127 Delete, 29 left, 28 right, 11 home);
    // Ctrl is read from the device manager.
    void injectKeyEvent(unsigned char key);
    void injectKeyEvent(unsigned char key, bool parIsCtrlHeld);
    void draw(float fontScale);

    const char* getText() const { return text.c_str(); }
    int getCaretPosition() const { return keypos; }
    void insertChar(char c);
    void insertStringAtEnd(const char* str);
    void eraseText();

    void setFocus(bool parIsFocused) { isFocused = parIsFocused; }
    bool getFocus() const { return isFocused; }
    void setPosition(const Int2& parPosition) { pos = parPosition; }
    const Int2& getPosition() const { return pos; }
    void setNbMaxCharsAndIsDigitOnly(int parNbMaxChars, bool parIsDigitOnly);
    // Whether the caret is shown at this moment (it toggles every 500 ms while focused).
    bool isCaretShown() const { return timeIsDisplayed; }
    // x of the caret's "|" relative to pos.x.
    int getCaretOffset() const;

    // The device manager hands itself over at creation; every edit text draws through it.
    static void injectDeviceManager(void* parDeviceManager);

private:
    bool isSeparator(char c) const { return c == ctrl_space_char_1 || c == ctrl_space_char_2; }
    void moveWordLeft();
    void moveWordRight();

    std::string text;
    int keypos; // caret, 0 to the length of text
    Int2 pos;   // top-left of the first character
    char ctrl_space_char_1, ctrl_space_char_2;
    bool isFocused;
    int nbMaxChars;  // -1 for none
    long timeCount;  // milliseconds of the last caret toggle
    bool timeIsDisplayed;
    Font* font;
    bool isCrypted;
    bool isDigitOnly;

    static DeviceManager* deviceManager;
};

#endif
