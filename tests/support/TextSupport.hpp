// Checks on the texts a player reads: every character one the game's fonts draw (printable ASCII, a line feed, the
// accented letters and French signs the font pictures hold, the no-break spaces), the text valid UTF-8.
#ifndef TESTS_SUPPORT_TEXT_SUPPORT_HPP
#define TESTS_SUPPORT_TEXT_SUPPORT_HPP

#include "Font.hpp"
#include "FontCharacters.hpp"

#include <string>
#include <vector>

namespace texttest
{
// The code points of parText that the fonts cannot draw, in order; -1 for each byte that is not valid UTF-8.
inline std::vector<int> undrawableCharacters(const std::string& parText)
{
    std::vector<int> undrawable;
    const int length = static_cast<int>(parText.size());
    for (int i = 0; i < length;)
    {
        int codePoint = -1;
        i += Font::decodeCharacter(parText.c_str(), length, i, codePoint);
        bool isDrawable = codePoint == '\n' || (codePoint >= 32 && codePoint <= 126) ||
                          codePoint == fontcharacters::noBreakSpace || codePoint == fontcharacters::narrowNoBreakSpace;
        for (int k = 0; k < fontcharacters::nbExtraCharacters && !isDrawable; k++)
            isDrawable = fontcharacters::extraCharacters[k] == codePoint;
        if (!isDrawable)
            undrawable.push_back(codePoint);
    }
    return undrawable;
}
} // namespace texttest

#endif
