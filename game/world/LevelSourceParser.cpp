/*
 * Turns the text of a level source into entries and a trailer, stopping at the first error with
 * its file, line and column. run cuts the text into lines and keeps one of two modes: outside map
 * rows a line is split into tokens and handed to the method for its keyword; between `rows` and
 * `end` lines are gathered whole and laid out together at `end`. Map pieces and element lines both
 * end in addEntry, which enforces the limits on position and number. The whole-level rules run
 * last, since a heroine or star may stand on any line.
 */
#include "world/LevelSourceParser.hpp"

#include "world/ElementNames.hpp"
#include "world/LevelLimits.hpp"
#include "world/LevelState.hpp"
#include "world/LevelSource.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace
{
    const unsigned int typeDecor = typeNumber(ElementType::decor);
    const unsigned int typeHeroine = typeNumber(ElementType::heroine);
    const unsigned int typeStar = typeNumber(ElementType::star);
    const unsigned int typeStaircase = typeNumber(ElementType::staircasePuzzle);
    const unsigned int typeWallPuzzle = typeNumber(ElementType::wallPuzzle);
    const unsigned int typeBoss = typeNumber(ElementType::boss);
    const unsigned int bossSubType = 0; // the other subtype is his parchment

    struct Token
    {
        std::string text;
        int column; // from 1
    };

    // The line without its comment and line end, cut at blanks.
    std::vector<Token> tokenize(const std::string& parLine)
    {
        // Columns count bytes, a tab being one: `star 10 20` gives tokens at columns 1, 6 and 9.
        std::vector<Token> tokens;
        size_t i = 0;
        while (i < parLine.size())
        {
            while (i < parLine.size() && (parLine[i] == ' ' || parLine[i] == '\t'))
                i++;
            if (i >= parLine.size())
                break;
            // Blanks were skipped just above, so a token has at least one character; parsePosition
            // and parseElement rely on it when they read text[0].
            const size_t start = i;
            while (i < parLine.size() && parLine[i] != ' ' && parLine[i] != '\t')
                i++;
            tokens.push_back(Token{parLine.substr(start, i - start), static_cast<int>(start) + 1});
        }
        return tokens;
    }

    // Cuts at the first '#' wherever it stands, as there is no quoting. What comes before keeps
    // its place, so columns still match the source line.
    std::string withoutComment(const std::string& parLine)
    {
        const size_t hash = parLine.find('#');
        return hash == std::string::npos ? parLine : parLine.substr(0, hash);
    }

    // A decimal integer with an optional sign, nothing else, within [parMin, parMax].
    bool parseInteger(const std::string& parText, long long parMin, long long parMax, long long& outValue)
    {
        size_t i = 0;
        bool isNegative = false;
        if (i < parText.size() && (parText[i] == '-' || parText[i] == '+'))
        {
            isNegative = parText[i] == '-';
            i++;
        }
        if (i >= parText.size())
            return false;
        unsigned long long magnitude = 0;
        // The magnitude of INT64_MIN, one more than the largest positive value, so that
        // -9223372036854775808 can be read and the same digits without a minus are refused.
        const unsigned long long limit = 9223372036854775808ULL; // 2^63
        for (; i < parText.size(); i++)
        {
            const char c = parText[i];
            if (c < '0' || c > '9')
                return false;
            magnitude = magnitude * 10 + static_cast<unsigned long long>(c - '0');
            if (magnitude > limit)
                return false;
        }
        long long value;
        if (isNegative)
            value = magnitude == limit ? INT64_MIN : -static_cast<long long>(magnitude);
        else if (magnitude == limit)
            return false;
        else
            value = static_cast<long long>(magnitude);
        if (value < parMin || value > parMax)
            return false;
        // Written on success alone, so a caller's variable keeps its former value after a refusal.
        outValue = value;
        return true;
    }

    bool parseAngle(const std::string& parText, float& outValue)
    {
        if (parText.empty() || parText.size() > 64)
            return false;
        const char first = parText[0];
        // strtof would also take leading blanks and words such as `nan` or `inf`; the first
        // character has to belong to a number.
        if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9')))
            return false;
        char* end = NULL;
        errno = 0;
        const float value = std::strtof(parText.c_str(), &end);
        // The whole text must be consumed: `45deg` stops at the d and is refused. The finite test
        // catches what passes the first character, such as `-inf`, and a number too big for a
        // float, such as 1e50.
        if (end != parText.c_str() + parText.size() || !std::isfinite(value))
            return false;
        outValue = value;
        return true;
    }

    // The map last given. `@COLUMN,ROW` positions and the next rows are measured from its corner,
    // in cells of `cell` pixels, until another `map` line replaces it.
    struct MapState
    {
        bool isDefined = false;
        int line = 0;
        long long cornerX = 0;
        long long cornerY = 0;
        long long cell = 0;
        bool hasRows = false;
    };

    // Holds the state of one parse. Line number, trailer lines and legend are not reset by run, so
    // each text needs a new Parser. It keeps references to the file name, the catalogue and the
    // content, which must outlive it.
    class Parser
    {
    public:
        Parser(const std::string& parFileName, const SourcePieces& parPieces, LevelContent& parContent)
            : fileName(parFileName), pieces(parPieces), content(parContent)
        {
        }

        bool run(const std::string& parText, bool parIsCheckingLevel);
        const std::string& getError() const { return error; }

    private:
        // Returns false so that a caller can report and leave in one `return fail(...)`. The
        // message starts like `FILE:12:5: `, with both numbers counted from 1.
        bool fail(int parLine, int parColumn, const std::string& parWhat)
        {
            std::ostringstream message;
            message << fileName << ":" << parLine << ":" << parColumn << ": " << parWhat;
            error = message.str();
            return false;
        }

        bool parseLine(const std::vector<Token>& parTokens);
        bool parseTrailerLine(const std::vector<Token>& parTokens);
        bool parseMap(const std::vector<Token>& parTokens);
        bool parseLegend(const std::vector<Token>& parTokens);
        bool parseElement(const std::vector<Token>& parTokens);
        bool parsePosition(const Token& parX, const Token* parY, long long& outX, long long& outY);
        bool addEntry(const LevelPiece& parPiece, long long parX, long long parY, float parAngle,
                      const std::vector<int>& parParameters, int parLine, int parColumn);
        bool layOutRows();
        bool checkLevel(int parLastLine);

        const std::string& fileName;
        const SourcePieces& pieces;
        LevelContent& content;
        std::string error;

        int lineNumber = 0;
        std::map<std::string, int> trailerLines; // keyword -> line where it was given
        // Points into the catalogue's vector, which must not grow during the parse. It outlives a
        // `map` line, so later maps share the characters.
        std::map<char, const LevelPiece*> legend;
        MapState map;
        bool isInRows = false;
        int rowsLine = 0;
        std::vector<std::string> rows;
        std::vector<int> rowLines;
    };

    bool Parser::run(const std::string& parText, bool parIsCheckingLevel)
    {
        content.entries.clear();
        // Keywords absent from the text keep these standard values. Entries and trailer are filled
        // as lines are read, so after a failure the content is left partly filled.
        content.trailer = LevelTrailer::standard();
        if (parText.size() > LevelSource::maxSourceBytes)
            return fail(1, 1, "the source is larger than 16 MiB, expected a level source");
        size_t start = 0;
        // A final newline starts no extra line: two lines that both end in one count as two, and
        // an empty text has none.
        while (start < parText.size())
        {
            size_t end = parText.find('\n', start);
            if (end == std::string::npos)
                end = parText.size();
            std::string line = parText.substr(start, end - start);
            start = end + 1;
            lineNumber++;
            // Text with Windows line ends reads the same: the carriage return goes before the
            // control-character test, which would refuse it.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Runs before any splitting, so names and numbers hold no control characters. It stops
            // at '#', leaving comments free, and the unsigned cast lets bytes above 127 through
            // where a signed char would make them negative and so below 32.
            for (size_t i = 0; i < line.size(); i++)
            {
                const unsigned char c = static_cast<unsigned char>(line[i]);
                if (c == '#')
                    break;
                if ((c < 32 && c != '\t') || c == 127)
                    return fail(lineNumber, static_cast<int>(i) + 1,
                                "a control character, expected text (names, numbers, map rows)");
            }
            if (isInRows)
            {
                std::vector<Token> tokens = tokenize(withoutComment(line));
                if (tokens.size() == 1 && tokens[0].text == "end")
                {
                    isInRows = false;
                    // Laid out at once and not at the end of the text, so map pieces take their
                    // place in source order among the element lines, and use the legend as it
                    // stands here.
                    if (!layOutRows())
                        return false;
                    continue;
                }
                const size_t firstNonBlank = line.find_first_not_of(" \t");
                if (firstNonBlank != std::string::npos && line[firstNonBlank] == '#')
                    continue; // a comment line between rows is not a row
                // An empty line is kept as a row without pieces and moves the rows after it one
                // cell down. Leading blanks count as empty cells, since the row is stored
                // untrimmed.
                rows.push_back(withoutComment(line));
                rowLines.push_back(lineNumber);
                continue;
            }
            const std::vector<Token> tokens = tokenize(withoutComment(line));
            if (!tokens.empty() && !parseLine(tokens))
                return false;
        }
        if (isInRows)
            return fail(rowsLine, 1, "the map rows have no line `end` after them, expected `end` after the last row");
        if (content.entries.size() > LevelLimits::maxElements)
            return fail(lineNumber, 1, "more than " + std::to_string(LevelLimits::maxElements) +
                                           " elements, more than a level may hold");
        // An empty text never raises lineNumber, and reported lines start at 1.
        return !parIsCheckingLevel || checkLevel(lineNumber < 1 ? 1 : lineNumber);
    }

    bool Parser::parseLine(const std::vector<Token>& parTokens)
    {
        const std::string& keyword = parTokens[0].text;
        if (keyword == "theme" || keyword == "time-limit" || keyword == "tutorial" || keyword == "mana")
            return parseTrailerLine(parTokens);
        if (keyword == "map")
            return parseMap(parTokens);
        if (keyword == "legend")
            return parseLegend(parTokens);
        if (keyword == "rows")
        {
            if (parTokens.size() != 1)
                return fail(lineNumber, parTokens[1].column, "text after `rows`, expected the rows on the next lines");
            if (!map.isDefined)
                return fail(lineNumber, parTokens[0].column, "`rows` without a map, expected `map X Y CELL` before");
            if (map.hasRows)
                return fail(lineNumber, parTokens[0].column,
                            "the map of line " + std::to_string(map.line) +
                                " has its rows already, expected a new `map X Y CELL` first");
            // Set when the rows open, so a second `rows` needs a new `map` line, while
            // `@COLUMN,ROW` keeps working on this map.
            map.hasRows = true;
            isInRows = true;
            rowsLine = lineNumber;
            rows.clear();
            rowLines.clear();
            return true;
        }
        if (keyword == "end")
            return fail(lineNumber, parTokens[0].column, "`end` outside map rows, expected `rows` before");
        return parseElement(parTokens);
    }

    bool Parser::parseTrailerLine(const std::vector<Token>& parTokens)
    {
        const std::string& keyword = parTokens[0].text;
        std::map<std::string, int>::const_iterator given = trailerLines.find(keyword);
        if (given != trailerLines.end())
            return fail(lineNumber, parTokens[0].column,
                        "`" + keyword + "` is given twice (first on line " + std::to_string(given->second) +
                            "), expected it once");
        std::string expected;
        if (keyword == "theme")
            expected = "sun-and-clouds, sun, plain or an integer";
        else if (keyword == "time-limit")
            expected = "none or a number of seconds";
        else if (keyword == "tutorial")
            expected = "on or off";
        else
            expected = "none, some, unlimited, not-stored or an integer";
        if (parTokens.size() != 2)
            return fail(lineNumber, parTokens.size() < 2 ? parTokens[0].column : parTokens[2].column,
                        "`" + keyword + "` takes one value, expected " + expected);
        trailerLines[keyword] = lineNumber;
        const Token& value = parTokens[1];
        LevelTrailer& trailer = content.trailer;
        long long number = 0;
        if (keyword == "theme")
        {
            // Names are tried before numbers, and the name's index is the number stored, so the
            // name of theme 1 and a plain 1 mean the same. Other 32-bit integers are kept as
            // given.
            for (int i = 0; i < 3; i++)
                if (value.text == LevelSource::themeName(i))
                {
                    trailer.theme = i;
                    return true;
                }
            if (!parseInteger(value.text, INT32_MIN, INT32_MAX, number))
                return fail(lineNumber, value.column, "unknown theme '" + value.text + "', expected " + expected);
            trailer.theme = static_cast<int>(number);
        }
        else if (keyword == "time-limit")
        {
            // No limit is stored as -1, so `none` and `-1` give the same trailer.
            if (value.text == "none")
                trailer.timeLimit = -1;
            else if (parseInteger(value.text, INT64_MIN, INT64_MAX, number))
                trailer.timeLimit = number;
            else
                return fail(lineNumber, value.column,
                            "the time limit '" + value.text + "' does not parse, expected " + expected +
                                " (a 64-bit integer)");
        }
        else if (keyword == "tutorial")
        {
            if (value.text != "on" && value.text != "off")
                return fail(lineNumber, value.column, "'" + value.text + "', expected " + expected);
            trailer.isTutorial = value.text == "on";
        }
        else
        {
            // Assumed for the values below; `not-stored` alone takes it back, and leaves the
            // standard amount in the trailer. The numbers 0 and -1 mean the same as `none` and
            // `unlimited`.
            trailer.hasInitialMana = true;
            if (value.text == "none")
                trailer.initialMana = 0;
            else if (value.text == "some")
                trailer.initialMana = LevelTrailer::standardInitialMana;
            else if (value.text == "unlimited")
                trailer.initialMana = -1;
            else if (value.text == "not-stored")
            {
                trailer.initialMana = LevelTrailer::standardInitialMana;
                trailer.hasInitialMana = false;
            }
            else if (parseInteger(value.text, INT32_MIN, INT32_MAX, number))
                trailer.initialMana = static_cast<int>(number);
            else
                return fail(lineNumber, value.column,
                            "the mana '" + value.text + "' does not parse, expected " + expected +
                                " (a 32-bit integer)");
        }
        return true;
    }

    bool Parser::parseMap(const std::vector<Token>& parTokens)
    {
        if (parTokens.size() != 4)
            return fail(lineNumber, parTokens[0].column,
                        "`map` takes three numbers, expected `map X Y CELL` (corner and cell size in pixels)");
        // Read into locals first, so the current map changes only once all three numbers are
        // valid.
        long long x, y, cell;
        if (!parseInteger(parTokens[1].text, INT32_MIN, INT32_MAX, x))
            return fail(lineNumber, parTokens[1].column, "'" + parTokens[1].text + "', expected the corner's x");
        if (!parseInteger(parTokens[2].text, INT32_MIN, INT32_MAX, y))
            return fail(lineNumber, parTokens[2].column, "'" + parTokens[2].text + "', expected the corner's y");
        // The lower bound keeps the cell above zero, which the remainders and divisions in
        // layOutRows need.
        if (!parseInteger(parTokens[3].text, LevelSource::minCellSize, LevelSource::maxCellSize, cell))
            return fail(lineNumber, parTokens[3].column,
                        "'" + parTokens[3].text + "', expected a cell size in pixels from " +
                            std::to_string(LevelSource::minCellSize) + " to " +
                            std::to_string(LevelSource::maxCellSize));
        map.isDefined = true;
        map.line = lineNumber;
        map.cornerX = x;
        map.cornerY = y;
        map.cell = cell;
        map.hasRows = false;
        return true;
    }

    bool Parser::parseLegend(const std::vector<Token>& parTokens)
    {
        if (parTokens.size() != 3)
            return fail(lineNumber, parTokens[0].column,
                        "`legend` takes a character and a decor name, expected `legend C NAME`");
        const Token& character = parTokens[1];
        // One map column is one byte, so a letter of several bytes in UTF-8 is refused. The dot is
        // kept for empty cells; blanks and '#' cannot arrive here, as the line was cut at them.
        if (character.text.size() != 1 || character.text[0] == '.' || static_cast<unsigned char>(character.text[0]) > 126)
            return fail(lineNumber, character.column,
                        "'" + character.text + "', expected one character other than '.', ' ' and '#'");
        const LevelPiece* piece = pieces.findBySourceName(parTokens[2].text);
        if (piece == NULL || piece->type != typeDecor)
            return fail(lineNumber, parTokens[2].column,
                        "'" + parTokens[2].text + "' is not a decor kind, expected a decor name (grass, brick, ...)");
        legend[character.text[0]] = piece;
        return true;
    }

    // Two forms share this method: a map cell in one token, or x and y in two. parY is null when
    // the line has no third token, and is ignored for a cell.
    bool Parser::parsePosition(const Token& parX, const Token* parY, long long& outX, long long& outY)
    {
        if (parX.text[0] == '@')
        {
            // The comma cannot be at index 0, where the '@' is. In `@3,5` it is at 2, so the
            // column is one character from index 1 and the row starts at index 3; `@,5` leaves an
            // empty column, which parseInteger refuses.
            const size_t comma = parX.text.find(',');
            long long column, row;
            if (comma == std::string::npos || !parseInteger(parX.text.substr(1, comma - 1), 0, INT32_MAX, column) ||
                !parseInteger(parX.text.substr(comma + 1), 0, INT32_MAX, row))
                return fail(lineNumber, parX.column,
                            "'" + parX.text + "', expected @COLUMN,ROW (a map cell, both from 0)");
            if (!map.isDefined)
                return fail(lineNumber, parX.column, "a map cell without a map, expected `map X Y CELL` before");
            // The centre of the cell, rounded down: with corner 100 and cells of 32, column 2
            // gives 100 + 64 + 16 = 180. A 64-bit sum leaves room for the largest column times the
            // largest cell; addEntry checks the result against the level limits.
            outX = map.cornerX + column * map.cell + map.cell / 2;
            outY = map.cornerY + row * map.cell + map.cell / 2;
            return true;
        }
        if (!parseInteger(parX.text, INT32_MIN, INT32_MAX, outX))
            return fail(lineNumber, parX.column, "'" + parX.text + "', expected the x of the element or @COLUMN,ROW");
        if (parY == NULL)
            return fail(lineNumber, parX.column + static_cast<int>(parX.text.size()),
                        "the line ends, expected the y of the element");
        if (!parseInteger(parY->text, INT32_MIN, INT32_MAX, outY))
            return fail(lineNumber, parY->column, "'" + parY->text + "', expected the y of the element");
        return true;
    }

    bool Parser::parseElement(const std::vector<Token>& parTokens)
    {
        const Token& name = parTokens[0];
        const LevelPiece* piece = pieces.findBySourceName(name.text);
        if (piece == NULL)
            return fail(lineNumber, name.column,
                        "unknown name '" + name.text +
                            "', expected an element name (see the level sources' README) or theme, time-limit, "
                            "tutorial, mana, map, legend, rows");
        if (parTokens.size() < 2)
            return fail(lineNumber, name.column + static_cast<int>(name.text.size()),
                        "the line ends, expected the position: X Y or @COLUMN,ROW");
        long long x, y;
        const bool isCell = parTokens[1].text[0] == '@';
        if (!parsePosition(parTokens[1], parTokens.size() > 2 ? &parTokens[2] : NULL, x, y))
            return false;
        // Options start after the position: in `star @2,3 angle 90` at token 2, in `star 10 20
        // angle 90` at token 3.
        size_t i = isCell ? 2 : 3;
        float angle = 0.f;
        bool hasAngle = false, hasParameters = false;
        std::vector<int> parameters = piece->defaultParameters;
        // `angle` and `params` may come in either order, once each; a second `angle` fails its
        // flag test and falls to the error below.
        while (i < parTokens.size())
        {
            const Token& option = parTokens[i];
            if (option.text == "angle" && !hasAngle)
            {
                hasAngle = true;
                if (i + 1 >= parTokens.size() || !parseAngle(parTokens[i + 1].text, angle))
                    return fail(lineNumber, i + 1 < parTokens.size() ? parTokens[i + 1].column : option.column,
                                "expected an angle in degrees after `angle` (a finite decimal number)");
                i += 2;
            }
            else if (option.text == "params" && !hasParameters)
            {
                hasParameters = true;
                i++;
                std::vector<int> values;
                // The word `angle` ends the list and anything else must be a number, so `params 1
                // 2 angle 90` and `angle 90 params 1 2` give the same entry.
                while (i < parTokens.size() && parTokens[i].text != "angle")
                {
                    long long value;
                    // The two limits are themselves excluded, hence the shift by one to
                    // parseInteger's inclusive range.
                    if (!parseInteger(parTokens[i].text, LevelLimits::minParameterValueExcluded + 1,
                                      LevelLimits::maxParameterValueExcluded - 1, value))
                        return fail(lineNumber, parTokens[i].column,
                                    "parameter '" + parTokens[i].text + "', expected an integer above " +
                                        std::to_string(LevelLimits::minParameterValueExcluded) + " and below " +
                                        std::to_string(LevelLimits::maxParameterValueExcluded));
                    values.push_back(static_cast<int>(value));
                    i++;
                }
                // The list replaces the defaults as a whole, so it must have their exact length;
                // `params` with no values passes for an element without parameters.
                if (values.size() != piece->defaultParameters.size())
                    return fail(lineNumber, option.column,
                                std::string(piece->sourceName) + " takes " +
                                    std::to_string(piece->defaultParameters.size()) + " parameters, found " +
                                    std::to_string(values.size()));
                parameters = values;
            }
            else
                return fail(lineNumber, option.column,
                            "'" + option.text + "', expected `angle A` or `params P...` (each once) or the line's end");
        }
        return addEntry(*piece, x, y, angle, parameters, lineNumber, parTokens[1].column);
    }

    bool Parser::addEntry(const LevelPiece& parPiece, long long parX, long long parY, float parAngle,
                          const std::vector<int>& parParameters, int parLine, int parColumn)
    {
        // Compared as 64-bit values before the casts to int below, since a map cell can lie far
        // beyond the int range.
        const long long maxX = LevelLimits::maxStoredAbsoluteX, maxY = LevelLimits::maxStoredAbsoluteY;
        if (parX < -maxX || parX > maxX || parY < -maxY || parY > maxY)
        {
            std::ostringstream message;
            message << parPiece.sourceName << " at (" << parX << ", " << parY << ") lies outside the level limits, "
                    << "expected x within +-" << maxX << " and y within +-" << maxY;
            return fail(parLine, parColumn, message.str());
        }
        if (content.entries.size() >= LevelLimits::maxElements)
            return fail(parLine, parColumn,
                        "more than " + std::to_string(LevelLimits::maxElements) + " elements, more than a level may hold");
        LevelEntry entry;
        entry.type = parPiece.type;
        entry.subType = parPiece.subType;
        entry.x = static_cast<int>(parX);
        entry.y = static_cast<int>(parY);
        entry.angle = parAngle;
        entry.parameters = parParameters;
        // Kept so that checkLevel can name the line of a repeated piece after the text has been
        // read.
        entry.sourceLine = parLine;
        content.entries.push_back(entry);
        return true;
    }

    bool Parser::layOutRows()
    {
        const long long cell = map.cell;
        size_t width = 0;
        for (size_t r = 0; r < rows.size(); r++)
        {
            if (rows[r].size() > static_cast<size_t>(LevelSource::maxMapColumns))
                return fail(rowLines[r], LevelSource::maxMapColumns + 1,
                            "a map row longer than " + std::to_string(LevelSource::maxMapColumns) +
                                " cells, expected a shorter row (or a coarser cell, or a second map)");
            width = std::max(width, rows[r].size());
        }
        // A map is counted as a full rectangle, so one long row weighs on all the others: 20000
        // columns by 200 rows is just the 4000000 cells allowed, and 201 rows are too many.
        if (static_cast<long long>(width) * static_cast<long long>(rows.size()) > LevelSource::maxMapCells)
            return fail(rowsLine, 1, "a map of more than " + std::to_string(LevelSource::maxMapCells) +
                                         " cells, expected a smaller map");
        // Marks cells taken by a piece found earlier. Rows keep their own lengths here too; cells
        // past a short row's end are empty.
        std::vector<std::vector<bool>> isUsed(rows.size());
        for (size_t r = 0; r < rows.size(); r++)
            isUsed[r].assign(rows[r].size(), false);
        // Goes row by row from the left, so the first free cell met of a piece is its top left
        // corner, and the entries come in that order.
        for (size_t r = 0; r < rows.size(); r++)
            for (size_t c = 0; c < rows[r].size(); c++)
            {
                const char character = rows[r][c];
                if (character == '.' || character == ' ' || isUsed[r][c])
                    continue;
                const int column = static_cast<int>(c) + 1;
                if (character == '\t')
                    return fail(rowLines[r], column, "a tab in a map row, expected '.' or ' ' for an empty cell");
                std::map<char, const LevelPiece*>::const_iterator known = legend.find(character);
                if (known == legend.end())
                    return fail(rowLines[r], column,
                                std::string("'") + character +
                                    "' is not in the legend, expected `legend " + character +
                                    " NAME` before the map, or '.' for an empty cell");
                const LevelPiece& piece = *known->second;
                // A piece covers whole cells: one of 64x32 takes 2 by 1 cells of 32, and is
                // refused with cells of 48.
                if (piece.width <= 0 || piece.height <= 0 || piece.width % cell != 0 || piece.height % cell != 0)
                {
                    std::ostringstream message;
                    message << piece.sourceName << " is " << piece.width << "x" << piece.height
                            << " pixels, not a whole number of " << cell
                            << "-pixel cells: expected a map cell that divides its size, or an element line";
                    return fail(rowLines[r], column, message.str());
                }
                const size_t wide = static_cast<size_t>(piece.width / cell);
                const size_t high = static_cast<size_t>(piece.height / cell);
                for (size_t dr = 0; dr < high; dr++)
                    for (size_t dc = 0; dc < wide; dc++)
                    {
                        const size_t rr = r + dr, cc = c + dc;
                        // The bounds are tested first, so the later conditions never read past a
                        // row. With a piece two cells wide and one high, `gggg` is two pieces side
                        // by side, and `ggg` fails at column 4, where the second piece lacks its
                        // right half.
                        if (rr >= rows.size() || cc >= rows[rr].size() || rows[rr][cc] != character || isUsed[rr][cc])
                        {
                            std::ostringstream message;
                            message << piece.sourceName << " needs " << wide << "x" << high << " cells of '"
                                    << character << "' from line " << rowLines[r] << " column " << column;
                            // The error points at the lacking cell; below the last row there is no
                            // line, so that of the last row is named.
                            const int where = rr < rows.size() ? rowLines[rr] : rowLines.back();
                            return fail(where, static_cast<int>(cc) + 1, message.str());
                        }
                    }
                // Taken cells are skipped by the scan, so the piece is added once and not once for
                // each of its cells.
                for (size_t dr = 0; dr < high; dr++)
                    for (size_t dc = 0; dc < wide; dc++)
                        isUsed[r + dr][c + dc] = true;
                // An entry's position is the centre of its picture: with corner 100, cells of 32
                // and a piece 64 wide, one starting at column index 2 gets x = 100 + 64 + 32 =
                // 196.
                const long long x = map.cornerX + static_cast<long long>(c) * cell + piece.width / 2;
                const long long y = map.cornerY + static_cast<long long>(r) * cell + piece.height / 2;
                if (!addEntry(piece, x, y, 0.f, piece.defaultParameters, rowLines[r], column))
                    return false;
            }
        return true;
    }

    bool Parser::checkLevel(int parLastLine)
    {
        const LevelEntry* heroine = NULL;
        bool hasStar = false;
        bool hasBoss = false;
        std::map<std::pair<unsigned int, unsigned int>, const LevelEntry*> puzzlePieces;
        for (const LevelEntry& entry : content.entries)
        {
            if (entry.type == typeHeroine)
            {
                if (heroine != NULL)
                    return fail(entry.sourceLine, 1,
                                "a second heroine (the first is on line " + std::to_string(heroine->sourceLine) +
                                    "), expected exactly one");
                heroine = &entry;
            }
            if (entry.type == typeStar)
                hasStar = true;
            if (entry.type == typeBoss && entry.subType == bossSubType)
                hasBoss = true;
            // Repeats are refused here, whereas LevelPieces just ignores them when it counts a
            // puzzle's pieces.
            if (entry.type == typeStaircase || entry.type == typeWallPuzzle)
            {
                const std::pair<unsigned int, unsigned int> key(entry.type, entry.subType);
                if (puzzlePieces.count(key) != 0)
                    return fail(entry.sourceLine, 1,
                                std::string("a second ") + ElementNames::find(entry.type, entry.subType)->sourceName +
                                    " (the first is on line " + std::to_string(puzzlePieces[key]->sourceLine) +
                                    "), expected one piece of each puzzle subtype at most");
                puzzlePieces[key] = &entry;
            }
        }
        // Something absent has no line, so these errors name the last line of the text.
        if (heroine == NULL)
            return fail(parLastLine, 1, "the level has no heroine, expected one line `heroine X Y`");
        // A complete puzzle or Droskan gives a star when solved or beaten: a level whose only star is theirs is won
        // through them alone.
        bool isStaircaseComplete = true;
        // Inclusive bound: lastMark is itself a mark, whereas nbSlots below is a count.
        for (unsigned int mark = 0; mark <= LevelState::Staircase::lastMark; mark++)
            isStaircaseComplete = isStaircaseComplete && puzzlePieces.count({typeStaircase, mark}) != 0;
        bool isWallComplete = true;
        for (unsigned int slot = 0; slot < LevelState::Wall::nbSlots; slot++)
            isWallComplete = isWallComplete && puzzlePieces.count({typeWallPuzzle, slot}) != 0;
        if (!hasStar && !isStaircaseComplete && !isWallComplete && !hasBoss)
            return fail(parLastLine, 1,
                        "the level has no star, expected at least one line `star X Y`, a complete puzzle or the "
                        "boss");
        return true;
    }
}

bool LevelSourceParser::parse(const std::string& parText, const std::string& parFileName,
                              const SourcePieces& parPieces, LevelContent& parContent, std::string& parError,
                              bool parIsCheckingLevel)
{
    Parser parser(parFileName, parPieces, parContent);
    if (parser.run(parText, parIsCheckingLevel))
        return true;
    parError = parser.getError();
    return false;
}

// Gives other code the same angle rules as element lines; outAngle stays as it was when the text
// is refused.
bool LevelSourceParser::readAngle(const std::string& parText, float& outAngle)
{
    return parseAngle(parText, outAngle);
}
