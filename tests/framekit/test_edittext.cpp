// The one-line text input: limits, digit-only and password modes, caret moves by character and by word, and the
// caret's blinking and place.
#include "EditText.hpp"

#include "Font.hpp"
#include "Utils.hpp"
#include "support/WidgetTestSupport.hpp"

namespace
{
    class EditTextTest : public WidgetTest
    {
    protected:
        // The defaults give a plain field without a limit. The constructor takes its flags in
        // another order than this helper, with the URL flag first and digit-only last, so keep the
        // two lists matched by meaning.
        EditText make(int parLimit = -1, bool parIsDigitOnly = false, bool parIsUrl = false, bool parIsCrypted = false)
        {
            return EditText(parIsUrl, parLimit, Int2(100, 50), font, parIsCrypted, parIsDigitOnly);
        }

        static void type(EditText& parText, const char* parKeys)
        {
            // The cast keeps a byte above 127 from reaching the widget as a negative key code.
            for (const char* c = parKeys; *c != '\0'; c++)
                parText.injectKeyEvent(static_cast<unsigned char>(*c), false);
        }

        // Moves the caret to parPosition with Home and right arrows.
        static void placeCaret(EditText& parText, int parPosition)
        {
            // Going Home first makes the result independent of where earlier typing left the
            // caret.
            parText.injectKeyEvent(11, false);
            for (int i = 0; i < parPosition; i++)
                parText.injectKeyEvent(28, false);
        }
    };

    // Positions count the characters before the caret: in "abc def", 4 is just before the d and 7
    // is the end.
    struct WordMoveCase
    {
        const char* text;
        bool isUrl;
        int from;
        unsigned char key; // 29 left, 28 right
        int to;
    };
}

TEST_F(EditTextTest, LimitRefusesWhatWouldNotFit)
{
    EditText limited = make(3);
    type(limited, "abcd");
    EXPECT_STREQ(limited.getText(), "abc");
    EditText two = make(3);
    type(two, "ab");
    // An insertion goes in whole or not at all: two of three places are taken, so "de" would make
    // four and even its d is refused.
    two.insertStringAtEnd("de");
    EXPECT_STREQ(two.getText(), "ab");
    two.insertStringAtEnd("d");
    EXPECT_STREQ(two.getText(), "abd");
    EXPECT_EQ(two.getCaretPosition(), 3);
    EditText unlimited = make(-1);
    unlimited.insertStringAtEnd(std::string(1000, 'x').c_str());
    EXPECT_EQ(std::string(unlimited.getText()).size(), 1000u);
}

TEST_F(EditTextTest, DigitOnlyModeAcceptsOnlyDigits)
{
    EditText digits = make(-1, true);
    // Refused characters are dropped one by one, and the digits around them still go in.
    type(digits, "a7b-0 9");
    EXPECT_STREQ(digits.getText(), "709");
    // Changing the mode keeps the text already there and affects only later input.
    digits.setNbMaxCharsAndIsDigitOnly(-1, false);
    type(digits, "x");
    EXPECT_STREQ(digits.getText(), "709x");
}

TEST_F(EditTextTest, CharactersGoInAtTheCaretAndBackspaceAndDeleteRemoveAroundIt)
{
    EditText text = make();
    type(text, "abd");
    text.injectKeyEvent(29, false);
    type(text, "c");
    EXPECT_STREQ(text.getText(), "abcd");
    EXPECT_EQ(text.getCaretPosition(), 3);
    // The caret is at 3, after the c. Backspace removes that c and leaves the caret at 2, so
    // Delete then takes the d that follows it.
    text.injectKeyEvent(8, false);
    EXPECT_STREQ(text.getText(), "abd");
    text.injectKeyEvent(127, false);
    EXPECT_STREQ(text.getText(), "ab");
    text.injectKeyEvent(127, false); // at the end: nothing
    EXPECT_STREQ(text.getText(), "ab");
    text.injectKeyEvent(11, false);
    text.injectKeyEvent(8, false); // at the start: nothing
    text.injectKeyEvent(29, false);
    EXPECT_EQ(text.getCaretPosition(), 0);
    EXPECT_STREQ(text.getText(), "ab");
    // Five steps over two characters stop at 2, the end of the text.
    for (int i = 0; i < 5; i++)
        text.injectKeyEvent(28, false);
    EXPECT_EQ(text.getCaretPosition(), 2);
    text.eraseText();
    EXPECT_STREQ(text.getText(), "");
    EXPECT_EQ(text.getCaretPosition(), 0);
}

TEST_F(EditTextTest, UnfocusedOrFontlessInputTakesNoKey)
{
    EditText text = make();
    // A new field takes keys at once, so focus has to be taken away here.
    text.setFocus(false);
    type(text, "abc");
    EXPECT_STREQ(text.getText(), "");
    EditText fontless(false, -1, Int2(0, 0), NULL, false, false);
    type(fontless, "abc");
    EXPECT_STREQ(fontless.getText(), "");
    // Text set by code does not need the font that typed keys need.
    fontless.insertStringAtEnd("set by code");
    EXPECT_STREQ(fontless.getText(), "set by code");
    EditText unsupported = make();
    unsupported.injectKeyEvent(200, false);
    unsupported.injectKeyEvent('\t', false);
    EXPECT_STREQ(unsupported.getText(), "");
}

TEST_F(EditTextTest, CtrlArrowsMoveByWords)
{
    // Left goes to the start of the current word, or of the one before if already at a start;
    // right goes to the next word's start or the end. In URL mode only the slash parts words: from
    // 6 in the backslash row the caret passes the backslash and the space and lands on 2, just
    // after the slash.
    const WordMoveCase cases[] = {
        {"abc def", false, 7, 29, 4}, {"abc def", false, 4, 29, 0},  {"abc def", false, 5, 29, 4},
        {"abc def", false, 0, 29, 0}, {" abc", false, 1, 29, 0},      {"abc def", false, 0, 28, 4},
        {"abc def", false, 4, 28, 7}, {"abc def", false, 3, 28, 4},  {"abc def", false, 7, 28, 7},
        {"a/b c/d", true, 7, 29, 6},  {"a/b c\\d", true, 6, 29, 2},  {"a/b c/d", true, 0, 28, 2},
        {"", false, 0, 29, 0},        {"", false, 0, 28, 0},
    };
    for (const WordMoveCase& c : cases)
    {
        EditText text = make(-1, false, c.isUrl);
        text.insertStringAtEnd(c.text);
        placeCaret(text, c.from);
        // The second argument says that Ctrl is held; plain arrows pass false.
        text.injectKeyEvent(c.key, true);
        EXPECT_EQ(text.getCaretPosition(), c.to) << '"' << c.text << "\" from " << c.from << " key " << int(c.key);
    }
}

TEST_F(EditTextTest, CaretBlinksEveryHalfSecondAndSitsAfterTheTextBeforeIt)
{
    EditText text = make();
    type(text, "abc");
    text.injectKeyEvent(29, false);
    EXPECT_EQ(text.getCaretOffset(), 2 * glyphCell - 3);
    text.draw(1.0f);
    EXPECT_FALSE(text.isCaretShown()); // not yet 500 ms
    // The manual clock counts microseconds, so this is 501 ms. The next interval starts at the
    // draw that switched the caret: 500 ms later it is still shown, and one more millisecond hides
    // it.
    Utils::advanceManualTime(501 * 1000);
    text.draw(1.0f);
    EXPECT_TRUE(text.isCaretShown());
    Utils::advanceManualTime(500 * 1000);
    text.draw(1.0f);
    EXPECT_TRUE(text.isCaretShown()); // exactly 500 ms is not more than 500
    Utils::advanceManualTime(1000);
    text.draw(1.0f);
    EXPECT_FALSE(text.isCaretShown());

    EditText password = make(-1, false, false, true);
    type(password, "a b");
    // Width is measured on the masked text, so the space counts as a star too.
    EXPECT_EQ(password.getCaretOffset(), 3 * font->getWidth("*") - 3);
    EditText fontless(false, -1, Int2(0, 0), NULL, false, false);
    fontless.insertStringAtEnd("abcd");
    // Without a font each character counts as 8 wide, which gives 32 - 3 = 29.
    EXPECT_EQ(fontless.getCaretOffset(), 4 * 8 - 3);
}
