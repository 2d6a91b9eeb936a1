/*
 * Turns the recorded input of a level into plain text and back, holding its frames packed in
 * between. Frames enter through addFrames, which packs each one and either lengthens the last run
 * or appends a new one; toText unpacks run after run through getRun and writes a line for it.
 * Parsing goes the other way: parse first bounds the line lengths, then readHeader and readFrames
 * pull lines from one shared Reader and hand the frames to addFrames. The first fault ends the
 * reading, and its message travels from Reader to parError while the journal is emptied. Writer
 * and reader share the letter tables, the option names and a fixed order of lines and fields, so a
 * change on one side needs its match on the other.
 */
#include "app/InputJournal.hpp"

#include "FileManager.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>

// The position of a name is its index in options and its place among the "option" lines.
// readHeader expects this exact order, so renaming or reordering makes existing journals
// unreadable. Fewer names than optionCount would still compile and leave null pointers at the end.
const char* const InputJournal::optionNames[InputJournal::optionCount] = {
    "is_french", "is_help_for_drop", "is_hair_rendering", "is_showing_selection", "is_inertia",
    "is_selecting_all_screen", "is_enemy_collision"};

namespace
{
    const char* const magicWord = "kelva-journal";
    // Tested in parse before any line is split into words.
    const long long maxLineLength = 65536;  // bytes
    const long long maxWindowSide = 100000; // pixels
    // Bounds both signs: readMouse takes positions from minus this to plus this.
    const long long maxMouseCoordinate = 1000000;
    const long long maxLevelNumber = 1000000;
    // Arrows and page keys, buttons: one letter each, always in this order.
    const char* const arrowLetters = "lrudpn";
    // The letter at index i belongs to mouseButtons[i], in frameFields as in readFrameFields.
    const char* const buttonLetters = "lmr";

    // Letters and digits stay readable; every other code is %XX.
    bool isWrittenAsItself(unsigned char parCode)
    {
        // Shared by writer and reader, so both agree on which codes need escaping. Spaces, '=',
        // '*' and '%' fall outside it, which keeps a coded field from being split into words or
        // mistaken for an escape.
        return (parCode >= '0' && parCode <= '9') || (parCode >= 'a' && parCode <= 'z') ||
               (parCode >= 'A' && parCode <= 'Z');
    }

    void appendCode(std::string& parText, unsigned char parCode)
    {
        if (isWrittenAsItself(parCode))
        {
            parText += static_cast<char>(parCode);
            return;
        }
        // Room for '%', two digits and the closing zero; an unsigned char needs no more than two.
        // The digits are upper case because hexDigit accepts only those: code 44 becomes "%2C".
        char hex[4];
        std::snprintf(hex, sizeof(hex), "%%%02X", parCode);
        parText += hex;
    }

    // The one place that ties an index from 0 to 5 to an arrow or page key. The order is that of
    // arrowLetters and also of the low bits of PackedRun::flags, so all three must change
    // together. The pointer leads into parState and lasts no longer than it does.
    bool* arrowFlag(InputState& parState, int parIndex)
    {
        bool* const flags[] = {&parState.keyLeft, &parState.keyRight, &parState.keyUp,
                               &parState.keyDown, &parState.keyPageUp, &parState.keyPageDown};
        return flags[parIndex];
    }

    // Writes the six fields that readFrameFields reads, without keyword or line end. A period of
    // 16667 with code 32 and 'a' down, the left arrow, the mouse at 10,20, button 0 and no events
    // gives "16667 keys=%20a arrows=l mouse=10,20 buttons=l events=".
    std::string frameFields(const JournalFrame& parFrame)
    {
        // A copy, because arrowFlag hands out writable pointers and cannot take the const frame.
        InputState input = parFrame.input;
        std::string text = std::to_string(parFrame.period) + " keys=";
        // Counting upwards lists the keys in ascending order, which readCodes demands of them.
        for (int code = 0; code < 256; code++)
            if (input.keys[code])
                appendCode(text, static_cast<unsigned char>(code));
        text += " arrows=";
        for (int i = 0; i < 6; i++)
            if (*arrowFlag(input, i))
                text += arrowLetters[i];
        text += " mouse=" + std::to_string(input.mouseX) + "," + std::to_string(input.mouseY) + " buttons=";
        for (int i = 0; i < 3; i++)
            if (input.mouseButtons[i])
                text += buttonLetters[i];
        text += " events=";
        // Events are a sequence, not a set: order and repeats are written as they came.
        for (unsigned char code : parFrame.keyEvents)
            appendCode(text, code);
        return text;
    }

    // Unlike frameFields, this brings its own line end.
    std::string windowLine(const JournalFrame& parFrame)
    {
        return "window " + std::to_string(parFrame.windowWidth) + " " + std::to_string(parFrame.windowHeight) + "\n";
    }

    // Reads the journal line by line and words by spaces; every fault names the file and the line.
    class Reader
    {
    public:
        Reader(const std::string& parText, const std::string& parFileName)
            : text(parText), fileName(parFileName), position(0), lineNumber(0)
        {
        }

        // False at the end of the text.
        bool nextLine()
        {
            // After a last line without a line end, position stands one past the size, hence >=
            // and not ==. A text that ends in a line end yields no extra empty line.
            if (position >= text.size())
                return false;
            std::size_t end = text.find('\n', position);
            if (end == std::string::npos)
                end = text.size();
            line = text.substr(position, end - position);
            position = end + 1;
            // A journal saved by an editor that ends its lines with CR LF reads as written.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lineNumber++;
            words.clear();
            std::size_t start = 0;
            // With <= an empty line or a trailing space still yields an empty word. So words holds
            // at least one entry after a successful call and words[0] can be read, while a doubled
            // space shows up as a wrong word count: "a  b" splits into "a", "" and "b".
            while (start <= line.size())
            {
                std::size_t space = line.find(' ', start);
                if (space == std::string::npos)
                    space = line.size();
                words.push_back(line.substr(start, space - start));
                start = space + 1;
            }
            return true;
        }

        // For what is missing at the end: the line after the last one.
        bool failAfterLastLine(const std::string& parMessage)
        {
            lineNumber++;
            return fail(parMessage);
        }

        // Returns false in all cases, so a caller can report and leave in one statement.
        bool fail(const std::string& parMessage)
        {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + parMessage;
            return false;
        }

        // The next line, which must begin with parKeyword and have parWordCount words in all (0: any number).
        bool expectLine(const char* parKeyword, std::size_t parWordCount)
        {
            if (!nextLine())
                return failAfterLastLine(std::string("the journal ends before its \"") + parKeyword + "\" line");
            // The keyword is tested before the word count, so a missing line is reported as such
            // and not as a line with too few values.
            if (words[0] != parKeyword)
                return fail(std::string("expected a \"") + parKeyword + "\" line, found \"" + shortLine() + "\"");
            if (parWordCount != 0 && words.size() != parWordCount)
                return fail(std::string("the \"") + parKeyword + "\" line needs " + std::to_string(parWordCount - 1) +
                            " value(s) separated by single spaces");
            return true;
        }

        // A decimal integer from parMin to parMax, without sign for non-negative ranges, without leading zeros.
        bool readNumber(const std::string& parWord, long long parMin, long long parMax, const char* parWhat,
                        long long& parValue)
        {
            std::size_t at = 0;
            // A minus counts as a sign only where the range reaches below zero; elsewhere it stays
            // in place and fails the digit test below.
            const bool isNegative = !parWord.empty() && parWord[0] == '-' && parMin < 0;
            if (isNegative)
                at = 1;
            // Refuses an empty word, a lone "-" and leading zeros such as "07", but lets "0"
            // through.
            if (at >= parWord.size() || (parWord[at] == '0' && parWord.size() > at + 1))
                return fail(std::string("bad ") + parWhat + " \"" + shorten(parWord) + "\"");
            unsigned long long value = 0;
            // The loop stops at the first digit that takes value above this limit, so value stays
            // far from overflowing with the ranges used here. With a limit of 200000, "200001"
            // passes 20000 and fails at its last digit. Negating parMin requires that it is not
            // the lowest long long.
            const unsigned long long limit = static_cast<unsigned long long>(isNegative ? -parMin : parMax);
            for (; at < parWord.size(); at++)
            {
                if (parWord[at] < '0' || parWord[at] > '9')
                    return fail(std::string("bad ") + parWhat + " \"" + shorten(parWord) + "\"");
                value = value * 10 + static_cast<unsigned long long>(parWord[at] - '0');
                if (value > limit)
                    return fail(std::string(parWhat) + " out of range: \"" + shorten(parWord) + "\"");
            }
            parValue = isNegative ? -static_cast<long long>(value) : static_cast<long long>(value);
            // The loop checks only the upper side. A number too small for a range starting above
            // zero, such as a window width of 0, is caught here.
            if (parValue < parMin)
                return fail(std::string(parWhat) + " out of range: \"" + shorten(parWord) + "\"");
            return true;
        }

        // Codes written by appendCode; with parIsAscendingSet they must be strictly ascending (a set of keys).
        bool readCodes(const std::string& parText, const char* parWhat, bool parIsAscendingSet, std::string& parCodes)
        {
            parCodes.clear();
            for (std::size_t at = 0; at < parText.size();)
            {
                unsigned char code = static_cast<unsigned char>(parText[at]);
                if (code == '%')
                {
                    // Must start at zero, as hexDigit shifts and adds: for "%2C" it becomes 2,
                    // then 2 * 16 + 12 = 44. The size test comes first so that neither digit is
                    // read past the end.
                    unsigned int value = 0;
                    if (at + 2 >= parText.size() || !hexDigit(parText[at + 1], value) || !hexDigit(parText[at + 2], value))
                        return fail(std::string("bad code in ") + parWhat + " \"" + shorten(parText) + "\"");
                    code = static_cast<unsigned char>(value);
                    // Without this, "%61" would be a second way to write 'a'.
                    if (isWrittenAsItself(code))
                        return fail(std::string("letter or digit written as a code in ") + parWhat);
                    at += 3;
                }
                else if (isWrittenAsItself(code))
                    at++;
                else
                    return fail(std::string("bad character in ") + parWhat + " \"" + shorten(parText) + "\"");
                // Compared as unsigned, since a plain char may be signed and codes from 128 up
                // would then sort below the others. Equality also fails, which rules out
                // duplicates.
                if (parIsAscendingSet && !parCodes.empty() && static_cast<unsigned char>(parCodes.back()) >= code)
                    return fail(std::string(parWhat) + " must be listed once each, in ascending order");
                parCodes += static_cast<char>(code);
            }
            return true;
        }

        // Letters out of parAlphabet, each at most once and in the alphabet's order.
        bool readLetters(const std::string& parText, const char* parAlphabet, const char* parWhat, bool* parFlags[])
        {
            // The search for each letter starts behind the previous match, which enforces order
            // and single use at once. In "lrudpn", "ru" matches at 1 and 2; for "ur" the search
            // for 'r' starts at 3 and finds nothing. Flags are only ever set to true here, so the
            // caller passes them cleared.
            std::size_t next = 0;
            const std::string alphabet = parAlphabet;
            for (char letter : parText)
            {
                const std::size_t index = alphabet.find(letter, next);
                if (index == std::string::npos)
                    return fail(std::string("bad ") + parWhat + " \"" + shorten(parText) + "\" (letters from \"" +
                                parAlphabet + "\", in that order)");
                *parFlags[index] = true;
                next = index + 1;
            }
            return true;
        }

        // The fields of a frame line from word parFirst on: period, keys, arrows, mouse, buttons, events.
        bool readFrameFields(std::size_t parFirst, JournalFrame& parFrame)
        {
            // Guards the fixed indexes below. parFirst is 1 in both callers, which skips the
            // keyword.
            if (words.size() < parFirst + 6)
                return fail("a frame needs a period, keys=, arrows=, mouse=, buttons= and events=");
            long long value;
            if (!readNumber(words[parFirst], 0, InputJournal::maxFramePeriod, "frame period", value))
                return false;
            parFrame.period = value;
            // Later steps only switch flags on, and readFrames reuses one frame for all its lines,
            // so keys held in the previous line would otherwise stay down. The window size is left
            // alone, as it comes from a separate line.
            parFrame.input = InputState();
            std::string text;
            if (!field(words[parFirst + 1], "keys=", text))
                return false;
            std::string codes;
            if (!readCodes(text, "keys", true, codes))
                return false;
            for (unsigned char code : codes)
                parFrame.input.keys[code] = true;
            if (!field(words[parFirst + 2], "arrows=", text))
                return false;
            bool* arrows[6];
            for (int i = 0; i < 6; i++)
                arrows[i] = arrowFlag(parFrame.input, i);
            if (!readLetters(text, arrowLetters, "arrows", arrows))
                return false;
            if (!field(words[parFirst + 3], "mouse=", text) || !readMouse(text, parFrame.input))
                return false;
            if (!field(words[parFirst + 4], "buttons=", text))
                return false;
            bool* buttons[3] = {&parFrame.input.mouseButtons[0], &parFrame.input.mouseButtons[1],
                                &parFrame.input.mouseButtons[2]};
            if (!readLetters(text, buttonLetters, "buttons", buttons))
                return false;
            if (!field(words[parFirst + 5], "events=", text))
                return false;
            // Not an ascending set: the same key may come several times, in any order.
            return readCodes(text, "events", false, parFrame.keyEvents);
        }

        // The next call of nextLine replaces the words, so a reference to a single word is good
        // only until then.
        const std::vector<std::string>& getWords() const { return words; }
        const std::string& getLine() const { return line; }
        const std::string& getError() const { return error; }
        int getLineNumber() const { return lineNumber; }

        // At most 40 characters, anything but printable ASCII shown as '?': a message line stays one short line.
        static std::string shorten(const std::string& parText)
        {
            std::string shown;
            for (char c : parText.substr(0, 40))
                shown += (c >= 32 && c < 127) ? c : '?';
            return parText.size() > 40 ? shown + "..." : shown;
        }

    private:
        // Appends one digit to parValue. Lower-case digits are refused, in line with what
        // appendCode writes.
        static bool hexDigit(char parDigit, unsigned int& parValue)
        {
            unsigned int digit;
            if (parDigit >= '0' && parDigit <= '9')
                digit = static_cast<unsigned int>(parDigit - '0');
            else if (parDigit >= 'A' && parDigit <= 'F')
                digit = static_cast<unsigned int>(parDigit - 'A' + 10);
            else
                return false;
            parValue = parValue * 16 + digit;
            return true;
        }

        std::string shortLine() const { return shorten(line); }

        // parName includes the '='. A word shorter than the name compares as different, so the
        // substr below starts within the word.
        bool field(const std::string& parWord, const char* parName, std::string& parValue)
        {
            const std::string name = parName;
            if (parWord.compare(0, name.size(), name) != 0)
                return fail("expected " + name + " in place of \"" + shorten(parWord) + "\"");
            parValue = parWord.substr(name.size());
            return true;
        }

        // Splits at the first comma; a second one ends up in the y part and fails there as a bad
        // number. parInput changes only when both numbers are good.
        bool readMouse(const std::string& parText, InputState& parInput)
        {
            const std::size_t comma = parText.find(',');
            if (comma == std::string::npos)
                return fail("the mouse position is written x,y");
            long long x, y;
            if (!readNumber(parText.substr(0, comma), -maxMouseCoordinate, maxMouseCoordinate, "mouse x", x) ||
                !readNumber(parText.substr(comma + 1), -maxMouseCoordinate, maxMouseCoordinate, "mouse y", y))
                return false;
            parInput.mouseX = static_cast<int>(x);
            parInput.mouseY = static_cast<int>(y);
            return true;
        }

        // The text and the file name are referenced, not copied, so both must outlive the Reader.
        const std::string& text;
        const std::string& fileName;
        std::size_t position;
        int lineNumber;
        std::string line;
        std::vector<std::string> words;
        std::string error;
    };

    // The caller must have checked that the line has three words. Both sizes are read before
    // either is stored.
    bool readWindow(Reader& parReader, JournalFrame& parFrame)
    {
        long long width, height;
        if (!parReader.readNumber(parReader.getWords()[1], 1, maxWindowSide, "window width", width) ||
            !parReader.readNumber(parReader.getWords()[2], 1, maxWindowSide, "window height", height))
            return false;
        parFrame.windowWidth = static_cast<int>(width);
        parFrame.windowHeight = static_cast<int>(height);
        return true;
    }

    // Lines are accepted only in the order in which toText writes them. The journal is filled as
    // reading goes on, so a failure leaves it half filled and parse empties it.
    bool readHeader(Reader& parReader, InputJournal& parJournal)
    {
        if (!parReader.expectLine(magicWord, 2))
            return false;
        // Checked before anything else is read, so the lines of another format are not misread as
        // this one. The comparison is one of text: "01" does not pass for 1.
        if (parReader.getWords()[1] != std::to_string(InputJournal::formatVersion))
            return parReader.fail("unknown journal version \"" + Reader::shorten(parReader.getWords()[1]) +
                                  "\" (this game reads " +
                                  std::to_string(InputJournal::formatVersion) + ")");
        // Any number of words, since a path may contain spaces; it is cut from the raw line below,
        // not from the words.
        if (!parReader.expectLine("level", 0))
            return false;
        const std::string levelPrefix = "level ";
        // Covers both "level" and "level " with nothing after it. For the first, the substr below
        // would start past the end and throw.
        if (parReader.getLine().size() <= levelPrefix.size())
            return parReader.fail("the level line names no file");
        parJournal.levelPath = parReader.getLine().substr(levelPrefix.size());
        // The cast keeps bytes from 128 up, as in UTF-8 names, from looking like negative values
        // and being refused.
        for (char c : parJournal.levelPath)
            if (static_cast<unsigned char>(c) < 32 || c == 127)
                return parReader.fail("control character in the level's path");
        if (!parReader.expectLine("sha256", 2))
            return false;
        parJournal.levelSha256 = parReader.getWords()[1];
        if (parJournal.levelSha256.size() != 64 ||
            parJournal.levelSha256.find_first_not_of("0123456789abcdef") != std::string::npos)
            return parReader.fail("the SHA-256 is 64 lower-case hexadecimal digits");
        long long value;
        if (!parReader.expectLine("number", 2) ||
            !parReader.readNumber(parReader.getWords()[1], 0, maxLevelNumber, "level number", value))
            return false;
        parJournal.levelNumber = static_cast<int>(value);
        // The seed takes the whole unsigned 64-bit range, beyond readNumber's.
        if (!parReader.expectLine("seed", 2))
            return false;
        const std::string& seed = parReader.getWords()[1];
        unsigned long long seedValue = 0;
        // The largest unsigned 64-bit value, 18446744073709551615, has 20 digits, so a longer word
        // cannot fit.
        if (seed.empty() || seed.size() > 20 || (seed[0] == '0' && seed.size() > 1))
            return parReader.fail("bad seed \"" + Reader::shorten(seed) + "\"");
        for (char c : seed)
        {
            if (c < '0' || c > '9')
                return parReader.fail("bad seed \"" + Reader::shorten(seed) + "\"");
            const unsigned long long digit = static_cast<unsigned long long>(c - '0');
            // Tested before multiplying, because unsigned overflow would wrap silently. At
            // 1844674407370955161 a final 5 passes, as (maximum - 5) / 10 is that same number; a
            // final 6 brings the bound down to ...160 and is refused.
            if (seedValue > (~0ULL - digit) / 10)
                return parReader.fail("seed out of range");
            seedValue = seedValue * 10 + digit;
        }
        parJournal.seed = seedValue;
        if (!parReader.expectLine("clock", 2) ||
            !parReader.readNumber(parReader.getWords()[1], 0, InputJournal::maxClock, "clock", value))
            return false;
        parJournal.clock = value;
        for (int i = 0; i < InputJournal::optionCount; i++)
        {
            if (!parReader.expectLine("option", 3))
                return false;
            if (parReader.getWords()[1] != InputJournal::optionNames[i])
                return parReader.fail(std::string("expected the option \"") + InputJournal::optionNames[i] + "\"");
            if (!parReader.readNumber(parReader.getWords()[2], 0, 1, "option value (0 or 1)", value))
                return false;
            parJournal.options[i] = value == 1;
        }
        // The window line and the start line fill different members of the same start frame.
        if (!parReader.expectLine("window", 3) || !readWindow(parReader, parJournal.start))
            return false;
        if (!parReader.expectLine("start", 7) || !parReader.readFrameFields(1, parJournal.start))
            return false;
        if (!parJournal.start.keyEvents.empty())
            return parReader.fail("the start of a level has no key events");
        return true;
    }

    bool readFrames(Reader& parReader, InputJournal& parJournal)
    {
        // One frame object serves the whole loop. Its window size begins as that of the start and
        // holds for the frame lines that follow until a "window" line changes it, mirroring how
        // toText leaves out unchanged sizes.
        JournalFrame frame;
        frame.windowWidth = parJournal.start.windowWidth;
        frame.windowHeight = parJournal.start.windowHeight;
        while (parReader.nextLine())
        {
            const std::vector<std::string>& words = parReader.getWords();
            if (words[0] == "end" && words.size() == 1)
            {
                // Even an empty line after "end" is a fault; the line end of "end" itself does not
                // count as one.
                if (parReader.nextLine())
                    return parReader.fail("nothing may follow the \"end\" line");
                return true;
            }
            if (words[0] == "window" && words.size() == 3)
            {
                if (!readWindow(parReader, frame))
                    return false;
                continue;
            }
            if (words[0] != "frame")
                return parReader.fail("expected a \"frame\", \"window\" or \"end\" line");
            if (words.size() != 7 && words.size() != 8)
                return parReader.fail("a frame line has a period, keys=, arrows=, mouse=, buttons=, events= and "
                                      "an optional *count");
            if (!parReader.readFrameFields(1, frame))
                return false;
            long long count = 1;
            if (words.size() == 8)
            {
                if (words[7].empty() || words[7][0] != '*')
                    return parReader.fail("the count of identical frames is written *N");
                // The minimum is 2 because a single frame is written without a count, so "*1" is
                // refused.
                if (!parReader.readNumber(words[7].substr(1), 2, InputJournal::maxFrames, "frame count", count))
                    return false;
            }
            // Both terms are at most maxFrames, so the sum cannot overflow. addFrames would refuse
            // the excess too, but without a message that names the line.
            if (parJournal.getFrameCount() + count > InputJournal::maxFrames)
                return parReader.fail("more than " + std::to_string(InputJournal::maxFrames) + " frames");
            parJournal.addFrames(frame, count);
        }
        // Reached only when the text runs out first, which is how a truncated journal is told from
        // a complete one.
        return parReader.failAfterLastLine("the journal ends without its \"end\" line (cut short?)");
    }
}

// parse relies on this state when it empties a journal by assigning a fresh one.
InputJournal::InputJournal() : levelNumber(0), seed(0), clock(0), frameCount(0)
{
    for (int i = 0; i < optionCount; i++)
        options[i] = false;
}

bool InputJournal::addFrame(const JournalFrame& parFrame)
{
    return addFrames(parFrame, 1);
}

// All or nothing: each refusal comes before the first change to runs, events or frameCount. Adding
// the same frame 3 times and then 2 times leaves one run with a count of 5.
bool InputJournal::addFrames(const JournalFrame& parFrame, long long parCount)
{
    // Subtracting avoids the overflow that frameCount + parCount could have with a huge parCount.
    // frameCount stays within maxFrames, so the difference is not negative.
    if (parCount < 1 || parCount > maxFrames - frameCount)
        return false;
    // Held packed: a period of 32 bits (a frame period is at most 200 ms) and events within the shared text.
    if (parFrame.period < 0 || parFrame.period > INT32_MAX || parFrame.keyEvents.size() > UINT32_MAX - events.size())
        return false;
    PackedRun packed = pack(parFrame);
    // Only the last run is compared, so equal frames separated by a different one stay in separate
    // runs and the order of play is kept. A merged frame adds nothing to the events text.
    if (!runs.empty() && isSameFrame(runs.back(), packed, parFrame.keyEvents))
    {
        frameCount += parCount;
        runs.back().count += parCount;
        return true;
    }
    frameCount += parCount;
    packed.count = parCount;
    // Must be taken before the events are appended, while the size is still the place where they
    // will begin.
    packed.eventsStart = static_cast<std::uint32_t>(events.size());
    events += parFrame.keyEvents;
    runs.push_back(packed);
    return true;
}

// Fills all but the count and the place of the events, which addFrames sets once it knows that a
// new run is needed. The layout of the bits must match getRun.
InputJournal::PackedRun InputJournal::pack(const JournalFrame& parFrame) const
{
    PackedRun packed;
    for (int i = 0; i < 4; i++)
        packed.keys[i] = 0;
    // One bit for each code, 64 to a word: code 97 goes to word 97 / 64 = 1, bit 97 % 64 = 33.
    for (int code = 0; code < 256; code++)
        if (parFrame.input.keys[code])
            packed.keys[code / 64] |= std::uint64_t(1) << (code % 64);
    InputState input = parFrame.input;
    packed.flags = 0;
    // Arrow and page keys take bits 0 to 5 in the order of arrowFlag; the mouse buttons follow in
    // bits 6 to 8.
    for (int i = 0; i < 6; i++)
        if (*arrowFlag(input, i))
            packed.flags = static_cast<std::uint16_t>(packed.flags | (1u << i));
    for (int i = 0; i < 3; i++)
        if (input.mouseButtons[i])
            packed.flags = static_cast<std::uint16_t>(packed.flags | (1u << (6 + i)));
    packed.count = 0;
    packed.eventsStart = 0;
    packed.eventsLength = static_cast<std::uint32_t>(parFrame.keyEvents.size());
    // Fits in 32 bits because addFrames refuses negative or larger periods before packing.
    packed.period = static_cast<std::int32_t>(parFrame.period);
    packed.mouseX = input.mouseX;
    packed.mouseY = input.mouseY;
    packed.windowWidth = parFrame.windowWidth;
    packed.windowHeight = parFrame.windowHeight;
    return packed;
}

// The count is left out, as it says nothing about the frame itself. Events are compared by
// content: parFrame has no valid eventsStart yet, so its events come separately in parEvents. The
// lengths are compared first, which spares the text comparison when they differ.
bool InputJournal::isSameFrame(const PackedRun& parRun, const PackedRun& parFrame, const std::string& parEvents) const
{
    for (int i = 0; i < 4; i++)
        if (parRun.keys[i] != parFrame.keys[i])
            return false;
    return parRun.flags == parFrame.flags && parRun.period == parFrame.period && parRun.mouseX == parFrame.mouseX &&
           parRun.mouseY == parFrame.mouseY && parRun.windowWidth == parFrame.windowWidth &&
           parRun.windowHeight == parFrame.windowHeight && parRun.eventsLength == parEvents.size() &&
           events.compare(parRun.eventsStart, parRun.eventsLength, parEvents) == 0;
}

// Undoes pack. The result is built anew on each call, so a caller that needs several members
// should keep it. An index past the last run throws std::out_of_range.
JournalRun InputJournal::getRun(std::size_t parIndex) const
{
    const PackedRun& packed = runs.at(parIndex);
    JournalRun run;
    for (int code = 0; code < 256; code++)
        run.frame.input.keys[code] = (packed.keys[code / 64] >> (code % 64)) & 1;
    for (int i = 0; i < 6; i++)
        *arrowFlag(run.frame.input, i) = (packed.flags >> i) & 1;
    for (int i = 0; i < 3; i++)
        run.frame.input.mouseButtons[i] = (packed.flags >> (6 + i)) & 1;
    run.frame.input.mouseX = packed.mouseX;
    run.frame.input.mouseY = packed.mouseY;
    run.frame.period = packed.period;
    run.frame.windowWidth = packed.windowWidth;
    run.frame.windowHeight = packed.windowHeight;
    // A run without events may start exactly at the end of the text; substr allows that and gives
    // an empty string.
    run.frame.keyEvents = events.substr(packed.eventsStart, packed.eventsLength);
    run.count = packed.count;
    return run;
}

// Counts reserved capacity, not just what is in use, so it can exceed what the present runs need.
// The header's strings and the start frame are not included.
std::size_t InputJournal::getHeldBytes() const
{
    return runs.capacity() * sizeof(PackedRun) + events.capacity();
}

// The order of these lines is the one readHeader insists on.
std::string InputJournal::toText() const
{
    std::ostringstream text;
    text << magicWord << " " << formatVersion << "\n";
    text << "level " << levelPath << "\n";
    text << "sha256 " << levelSha256 << "\n";
    text << "number " << levelNumber << "\n";
    text << "seed " << seed << "\n";
    text << "clock " << clock << "\n";
    for (int i = 0; i < optionCount; i++)
        text << "option " << optionNames[i] << " " << (options[i] ? 1 : 0) << "\n";
    text << windowLine(start);
    text << "start " << frameFields(start) << "\n";
    // Starting from the size at the start means that a level whose window stays the same has just
    // the one window line in the header.
    int previousWidth = start.windowWidth, previousHeight = start.windowHeight;
    for (std::size_t i = 0; i < runs.size(); i++)
    {
        const JournalRun run = getRun(i);
        if (run.frame.windowWidth != previousWidth || run.frame.windowHeight != previousHeight)
            text << windowLine(run.frame);
        text << "frame " << frameFields(run.frame);
        // A run of one goes without a count, since readFrames refuses anything below 2.
        if (run.count > 1)
            text << " *" << run.count;
        text << "\n";
        previousWidth = run.frame.windowWidth;
        previousHeight = run.frame.windowHeight;
    }
    text << "end\n";
    return text.str();
}

bool InputJournal::parse(const std::string& parText, const std::string& parFileName, InputJournal& parJournal,
                         std::string& parError)
{
    // Emptied before the first check, so a line that is too long also leaves an empty journal and
    // not the caller's old content.
    parJournal = InputJournal();
    Reader reader(parText, parFileName);
    // Lines are checked before splitting so a giant line costs no more than its bytes.
    std::size_t lineStart = 0;
    // Counts from 1 for the message. After the loop it stands one above the number of lines, which
    // is enough for the reserve below.
    int line = 1;
    for (; lineStart < parText.size(); line++)
    {
        std::size_t end = parText.find('\n', lineStart);
        if (end == std::string::npos)
            end = parText.size();
        if (static_cast<long long>(end - lineStart) > maxLineLength)
        {
            parError = parFileName + ":" + std::to_string(line) + ": line longer than " +
                       std::to_string(maxLineLength) + " bytes";
            return false;
        }
        lineStart = end + 1;
    }
    // One run at most per line and never more runs than frames: the frames are held without growing twice.
    parJournal.runs.reserve(static_cast<std::size_t>(std::min<long long>(line, maxFrames)));
    // The order matters: readFrames takes its first window size from the start that readHeader
    // fills, and is skipped when the header fails.
    if (!readHeader(reader, parJournal) || !readFrames(reader, parJournal))
    {
        parError = reader.getError();
        parJournal = InputJournal();
        return false;
    }
    return true;
}

// When the file cannot be read, parJournal keeps its content; only once parse is reached is it
// replaced or emptied.
bool InputJournal::readFromFile(const std::string& parFileName, InputJournal& parJournal, std::string& parError)
{
    // The one reader of the player's files: a pipe or a device never blocks, nothing past the limit is read.
    std::string text, problem;
    const FileManager::ReadResult result =
        FileManager::readPlainFile(parFileName.c_str(), static_cast<std::size_t>(maxFileSize), text, problem);
    // Also passed to parse, so faults in the text name the file in the same form as a failure to
    // open it.
    const std::string shownName = FileManager::nameForMessage(parFileName);
    if (result != FileManager::READ_OK)
    {
        // The reader's problem begins with the name, already said.
        if (problem.compare(0, shownName.size() + 1, shownName + " ") == 0)
            problem.erase(0, shownName.size() + 1);
        // A missing file needs no further reason; any other failure adds the reader's own in
        // brackets.
        parError = shownName + ": cannot open the journal" +
                   (result == FileManager::READ_MISSING ? "" : " (" + problem + ")");
        return false;
    }
    return parse(text, shownName, parJournal, parError);
}

// The whole text is built in memory before the writing begins.
bool InputJournal::writeToFile(const std::string& parFileName) const
{
    return FileManager::writeFileAtomically(parFileName.c_str(), toText());
}
