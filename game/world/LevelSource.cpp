#include "world/LevelSource.hpp"

#include "LittleEndian.hpp"
#include "world/Element.hpp"
#include "world/ElementNames.hpp"
#include "world/ElementsMaker.hpp"
#include "world/LevelState.hpp"
#include "world/Scenery.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

// ---------------------------------------------------------------------------------------------------------------
// Pieces

SourcePieces SourcePieces::fromRegistry()
{
    SourcePieces result;
    for (const ElementName& name : ElementNames::getAll())
    {
        const unsigned int type = typeNumber(name.type);
        std::unique_ptr<Element> element(ElementsMaker::createElementInstance(type, name.subType));
        LevelPiece piece;
        piece.type = type;
        piece.subType = name.subType;
        piece.sourceName = name.sourceName;
        piece.width = element->getSpriteSize().x();
        piece.height = element->getSpriteSize().y();
        piece.defaultParameters = element->getParameters();
        piece.isNearlyStatic = element->isOptimizedForNearlyStaticObjects();
        result.add(piece);
    }
    return result;
}

const LevelPiece* SourcePieces::find(unsigned int parType, unsigned int parSubType) const
{
    for (const LevelPiece& piece : pieces)
        if (piece.type == parType && piece.subType == parSubType)
            return &piece;
    return NULL;
}

const LevelPiece* SourcePieces::findBySourceName(const std::string& parName) const
{
    for (const LevelPiece& piece : pieces)
        if (parName == piece.sourceName)
            return &piece;
    return NULL;
}

bool LevelEntry::operator==(const LevelEntry& parOther) const
{
    return type == parOther.type && subType == parOther.subType && x == parOther.x && y == parOther.y &&
           std::memcmp(&angle, &parOther.angle, sizeof(float)) == 0 && parameters == parOther.parameters;
}

// ---------------------------------------------------------------------------------------------------------------
// Parsing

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
        std::vector<Token> tokens;
        size_t i = 0;
        while (i < parLine.size())
        {
            while (i < parLine.size() && (parLine[i] == ' ' || parLine[i] == '\t'))
                i++;
            if (i >= parLine.size())
                break;
            const size_t start = i;
            while (i < parLine.size() && parLine[i] != ' ' && parLine[i] != '\t')
                i++;
            tokens.push_back(Token{parLine.substr(start, i - start), static_cast<int>(start) + 1});
        }
        return tokens;
    }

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
        outValue = value;
        return true;
    }

    bool parseAngle(const std::string& parText, float& outValue)
    {
        if (parText.empty() || parText.size() > 64)
            return false;
        const char first = parText[0];
        if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9')))
            return false;
        char* end = NULL;
        errno = 0;
        const float value = std::strtof(parText.c_str(), &end);
        if (end != parText.c_str() + parText.size() || !std::isfinite(value))
            return false;
        outValue = value;
        return true;
    }

    const char* const themeNames[] = {"sun-and-clouds", "sun", "plain"};

    struct MapState
    {
        bool isDefined = false;
        int line = 0;
        long long cornerX = 0;
        long long cornerY = 0;
        long long cell = 0;
        bool hasRows = false;
    };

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
        content.trailer = LevelTrailer::standard();
        if (parText.size() > LevelSource::maxSourceBytes)
            return fail(1, 1, "the source is larger than 16 MiB, expected a level source");
        size_t start = 0;
        while (start < parText.size())
        {
            size_t end = parText.find('\n', start);
            if (end == std::string::npos)
                end = parText.size();
            std::string line = parText.substr(start, end - start);
            start = end + 1;
            lineNumber++;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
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
                    if (!layOutRows())
                        return false;
                    continue;
                }
                const size_t firstNonBlank = line.find_first_not_of(" \t");
                if (firstNonBlank != std::string::npos && line[firstNonBlank] == '#')
                    continue; // a comment line between rows is not a row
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
        if (content.entries.size() > LevelFile::maxElements)
            return fail(lineNumber, 1, "more than " + std::to_string(LevelFile::maxElements) +
                                           " elements, more than a level may hold");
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
            for (int i = 0; i < 3; i++)
                if (value.text == themeNames[i])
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
            trailer.hasInitialMana = true;
            if (value.text == "none")
                trailer.initialMana = 0;
            else if (value.text == "some")
                trailer.initialMana = LevelFile::standardInitialMana;
            else if (value.text == "unlimited")
                trailer.initialMana = -1;
            else if (value.text == "not-stored")
            {
                trailer.initialMana = LevelFile::standardInitialMana;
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
        long long x, y, cell;
        if (!parseInteger(parTokens[1].text, INT32_MIN, INT32_MAX, x))
            return fail(lineNumber, parTokens[1].column, "'" + parTokens[1].text + "', expected the corner's x");
        if (!parseInteger(parTokens[2].text, INT32_MIN, INT32_MAX, y))
            return fail(lineNumber, parTokens[2].column, "'" + parTokens[2].text + "', expected the corner's y");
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

    bool Parser::parsePosition(const Token& parX, const Token* parY, long long& outX, long long& outY)
    {
        if (parX.text[0] == '@')
        {
            const size_t comma = parX.text.find(',');
            long long column, row;
            if (comma == std::string::npos || !parseInteger(parX.text.substr(1, comma - 1), 0, INT32_MAX, column) ||
                !parseInteger(parX.text.substr(comma + 1), 0, INT32_MAX, row))
                return fail(lineNumber, parX.column,
                            "'" + parX.text + "', expected @COLUMN,ROW (a map cell, both from 0)");
            if (!map.isDefined)
                return fail(lineNumber, parX.column, "a map cell without a map, expected `map X Y CELL` before");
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
        size_t i = isCell ? 2 : 3;
        float angle = 0.f;
        bool hasAngle = false, hasParameters = false;
        std::vector<int> parameters = piece->defaultParameters;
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
                while (i < parTokens.size() && parTokens[i].text != "angle")
                {
                    long long value;
                    if (!parseInteger(parTokens[i].text, Element::minParameterValueExcluded + 1,
                                      Element::maxParameterValueExcluded - 1, value))
                        return fail(lineNumber, parTokens[i].column,
                                    "parameter '" + parTokens[i].text + "', expected an integer above " +
                                        std::to_string(Element::minParameterValueExcluded) + " and below " +
                                        std::to_string(Element::maxParameterValueExcluded));
                    values.push_back(static_cast<int>(value));
                    i++;
                }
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
        const long long maxX = ElementUnidentified::maxStoredAbsoluteX, maxY = ElementUnidentified::maxStoredAbsoluteY;
        if (parX < -maxX || parX > maxX || parY < -maxY || parY > maxY)
        {
            std::ostringstream message;
            message << parPiece.sourceName << " at (" << parX << ", " << parY << ") lies outside the level limits, "
                    << "expected x within +-" << maxX << " and y within +-" << maxY;
            return fail(parLine, parColumn, message.str());
        }
        if (content.entries.size() >= LevelFile::maxElements)
            return fail(parLine, parColumn,
                        "more than " + std::to_string(LevelFile::maxElements) + " elements, more than a level may hold");
        LevelEntry entry;
        entry.type = parPiece.type;
        entry.subType = parPiece.subType;
        entry.x = static_cast<int>(parX);
        entry.y = static_cast<int>(parY);
        entry.angle = parAngle;
        entry.parameters = parParameters;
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
        if (static_cast<long long>(width) * static_cast<long long>(rows.size()) > LevelSource::maxMapCells)
            return fail(rowsLine, 1, "a map of more than " + std::to_string(LevelSource::maxMapCells) +
                                         " cells, expected a smaller map");
        std::vector<std::vector<bool>> isUsed(rows.size());
        for (size_t r = 0; r < rows.size(); r++)
            isUsed[r].assign(rows[r].size(), false);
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
                        if (rr >= rows.size() || cc >= rows[rr].size() || rows[rr][cc] != character || isUsed[rr][cc])
                        {
                            std::ostringstream message;
                            message << piece.sourceName << " needs " << wide << "x" << high << " cells of '"
                                    << character << "' from line " << rowLines[r] << " column " << column;
                            const int where = rr < rows.size() ? rowLines[rr] : rowLines.back();
                            return fail(where, static_cast<int>(cc) + 1, message.str());
                        }
                    }
                for (size_t dr = 0; dr < high; dr++)
                    for (size_t dc = 0; dc < wide; dc++)
                        isUsed[r + dr][c + dc] = true;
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
        if (heroine == NULL)
            return fail(parLastLine, 1, "the level has no heroine, expected one line `heroine X Y`");
        // A complete puzzle or Droskan gives a star when solved or beaten: a level whose only star is theirs is won
        // through them alone.
        bool isStaircaseComplete = true;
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

bool LevelSource::parse(const std::string& parText, const std::string& parFileName, const SourcePieces& parPieces,
                        LevelContent& parContent, std::string& parError, bool parIsCheckingLevel)
{
    Parser parser(parFileName, parPieces, parContent);
    if (parser.run(parText, parIsCheckingLevel))
        return true;
    parError = parser.getError();
    return false;
}

// ---------------------------------------------------------------------------------------------------------------
// Level file bytes

bool LevelSource::readLevelBytes(const std::string& parBytes, const SourcePieces& parPieces, LevelContent& parContent,
                                 std::string& parError, std::string& parNote)
{
    parContent.entries.clear();
    parNote.clear();
    LittleEndianReader reader(parBytes);
    uint32_t count;
    if (!reader.readUInt32(count))
    {
        parError = parBytes.empty() ? "the file is empty" : "the file is too short to hold its element count";
        return false;
    }
    const int minEntryBytes = 8 + 12;
    if (static_cast<unsigned long long>(count) * minEntryBytes > reader.getLeft())
    {
        parError = "it announces " + std::to_string(count) + " elements, more than its " +
                   std::to_string(parBytes.size()) + " bytes can hold";
        return false;
    }
    if (count > LevelFile::maxElements)
    {
        parError = "it announces " + std::to_string(count) + " elements, more than the " +
                   std::to_string(LevelFile::maxElements) + " a level may hold";
        return false;
    }
    for (uint32_t i = 0; i < count; i++)
    {
        const std::string where = "element entry " + std::to_string(i) + ": ";
        LevelEntry entry;
        entry.sourceLine = 0;
        int32_t x, y;
        if (!reader.readUInt32(entry.type) || !reader.readUInt32(entry.subType))
        {
            parError = where + "the file ends inside it";
            return false;
        }
        const LevelPiece* piece = parPieces.find(entry.type, entry.subType);
        if (piece == NULL)
        {
            parError = where + "unknown element type " + std::to_string(entry.type) + " or subtype " +
                       std::to_string(entry.subType);
            return false;
        }
        if (!reader.readInt32(x) || !reader.readInt32(y) || !reader.readFloat(entry.angle))
        {
            parError = where + "the file ends inside it";
            return false;
        }
        if (x < -ElementUnidentified::maxStoredAbsoluteX || x > ElementUnidentified::maxStoredAbsoluteX ||
            y < -ElementUnidentified::maxStoredAbsoluteY || y > ElementUnidentified::maxStoredAbsoluteY)
        {
            parError = where + "position (" + std::to_string(x) + "," + std::to_string(y) +
                       ") lies outside the level limits";
            return false;
        }
        if (!std::isfinite(entry.angle))
        {
            parError = where + "its rotation angle is not a number";
            return false;
        }
        entry.x = x;
        entry.y = y;
        for (size_t p = 0; p < piece->defaultParameters.size(); p++)
        {
            int32_t value;
            if (!reader.readInt32(value))
            {
                parError = where + "the file ends inside it";
                return false;
            }
            if (value <= Element::minParameterValueExcluded || value >= Element::maxParameterValueExcluded)
            {
                parError = where + "parameter " + std::to_string(value) + " lies outside the editor's range";
                return false;
            }
            entry.parameters.push_back(value);
        }
        parContent.entries.push_back(entry);
    }
    uint8_t tutorial = 0;
    switch (LevelFile::readTrailer(reader, parContent.trailer, tutorial))
    {
        case LevelFile::TRAILER_READ: break;
        case LevelFile::TRAILER_MISSING:
            parError = "the file ends after its elements (the obsolete form without theme, time limit and tutorial)";
            return false;
        case LevelFile::TRAILER_CUT:
            parError = "the file ends inside its trailer (theme, time limit, tutorial)";
            return false;
        case LevelFile::TRAILER_MANA_CUT:
            parError = "the file ends inside its initial mana";
            return false;
    }
    if (tutorial > 1)
        parNote += "its tutorial flag is " + std::to_string(tutorial) + ", which the game writes as 1; ";
    if (reader.getLeft() != 0)
        parNote += std::to_string(reader.getLeft()) + " bytes after its trailer are ignored; ";
    if (!parNote.empty())
        parNote.erase(parNote.size() - 2);
    return true;
}

std::vector<LevelEntry> LevelSource::inFileOrder(const std::vector<LevelEntry>& parEntries,
                                                 const SourcePieces& parPieces)
{
    std::vector<LevelEntry> dynamic, nearlyStatic;
    for (const LevelEntry& entry : parEntries)
    {
        const LevelPiece* piece = parPieces.find(entry.type, entry.subType);
        (piece != NULL && piece->isNearlyStatic ? nearlyStatic : dynamic).push_back(entry);
    }
    dynamic.insert(dynamic.end(), nearlyStatic.begin(), nearlyStatic.end());
    return dynamic;
}

void LevelSource::addToScenery(const std::vector<LevelEntry>& parEntries, Scenery& parScenery)
{
    const Int2 origin = parScenery.getOriginPosition();
    for (const LevelEntry& entry : parEntries)
    {
        Element* element = parScenery.createAndAddElement(entry.type, entry.subType, true,
                                                          origin + Int2(entry.x, entry.y), entry.angle);
        for (size_t p = 0; p < entry.parameters.size() && p < element->getParameters().size(); p++)
            element->setParameter(static_cast<unsigned int>(p), entry.parameters[p]);
    }
}

std::string LevelSource::compileToBytes(const LevelContent& parContent)
{
    std::unique_ptr<Scenery> scenery(new Scenery());
    addToScenery(parContent.entries, *scenery);
    std::ostringstream bytes;
    LevelFile::writeLevel(bytes, *scenery, parContent.trailer, false);
    return bytes.str();
}

// ---------------------------------------------------------------------------------------------------------------
// Writing a source

std::string LevelSource::themeName(int parTheme)
{
    return parTheme >= 0 && parTheme <= 2 ? themeNames[parTheme] : std::to_string(parTheme);
}

std::string LevelSource::timeLimitName(long long parTimeLimit)
{
    return parTimeLimit == -1 ? std::string("none") : std::to_string(parTimeLimit);
}

std::string LevelSource::manaName(const LevelTrailer& parTrailer)
{
    if (!parTrailer.hasInitialMana)
        return "not-stored";
    switch (parTrailer.initialMana)
    {
    case 0:
        return "none";
    case LevelFile::standardInitialMana:
        return "some";
    case -1:
        return "unlimited";
    default:
        return std::to_string(parTrailer.initialMana);
    }
}

std::string LevelSource::angleText(float parAngle)
{
    // The fewest digits that read back bit for bit; without an exponent where the digits allow it ("90", not
    // "9e+01").
    char text[64];
    for (bool isExponentAllowed : {false, true})
        for (int precision = 1; precision <= 9; precision++)
        {
            std::snprintf(text, sizeof(text), "%.*g", precision, static_cast<double>(parAngle));
            float back = 0.f;
            if ((isExponentAllowed || std::strchr(text, 'e') == NULL) && parseAngle(text, back) &&
                std::memcmp(&back, &parAngle, sizeof(float)) == 0)
                return text;
        }
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(parAngle));
    return text;
}

namespace
{
    bool isPlainZero(float parAngle)
    {
        const float zero = 0.f;
        return std::memcmp(&parAngle, &zero, sizeof(float)) == 0;
    }

    std::string elementLine(const LevelEntry& parEntry, const LevelPiece& parPiece)
    {
        std::ostringstream line;
        line << parPiece.sourceName << " " << parEntry.x << " " << parEntry.y;
        if (!isPlainZero(parEntry.angle))
            line << " angle " << LevelSource::angleText(parEntry.angle);
        if (!parEntry.parameters.empty())
        {
            line << " params";
            for (int value : parEntry.parameters)
                line << " " << value;
        }
        return line.str();
    }

    long long gcd(long long parA, long long parB)
    {
        parA = parA < 0 ? -parA : parA;
        parB = parB < 0 ? -parB : parB;
        while (parB != 0)
        {
            const long long t = parA % parB;
            parA = parB;
            parB = t;
        }
        return parA;
    }

    struct Rectangle
    {
        long long left, top, right, bottom; // pixels, right and bottom excluded
    };

    // Decor pieces that follow one another in the file and can share one map.
    struct Block
    {
        long long cell = 0;                  // the greatest cell that every piece's size and place divide
        long long originX = 0, originY = 0;  // the first piece's top-left corner
        long long minX = 0, minY = 0, maxX = 0, maxY = 0;
        long long lastTop = 0, lastLeft = 0;
        std::vector<size_t> entries;         // indexes into the nearly static entries
        // The pieces' rectangles by the squares of a coarse grid they touch, to find overlaps quickly.
        std::map<std::pair<long long, long long>, std::vector<Rectangle>> buckets;
    };

    // A map of finer cells than the editor's grid is harder to read than element lines.
    const long long minMapCell = 32;
    // How far a map stretches to take in the next piece: past this, a new map reads better than a field of dots.
    const long long maxGapPixels = 2048;
    const long long bucketSize = 512;

    long long bucketOf(long long parPixel)
    {
        return parPixel >= 0 ? parPixel / bucketSize : -((-parPixel + bucketSize - 1) / bucketSize);
    }

    Rectangle rectangleOf(const LevelEntry& parEntry, const LevelPiece& parPiece)
    {
        const long long left = static_cast<long long>(parEntry.x) - parPiece.width / 2;
        const long long top = static_cast<long long>(parEntry.y) - parPiece.height / 2;
        return Rectangle{left, top, left + parPiece.width, top + parPiece.height};
    }

    long long cellWith(const Block& parBlock, const Rectangle& parRectangle)
    {
        return gcd(gcd(gcd(parBlock.cell, parRectangle.right - parRectangle.left),
                       gcd(parRectangle.bottom - parRectangle.top, parRectangle.left - parBlock.originX)),
                   parRectangle.top - parBlock.originY);
    }

    bool canJoin(const Block& parBlock, const Rectangle& parRectangle)
    {
        if (parBlock.entries.empty())
            return true;
        const long long cell = cellWith(parBlock, parRectangle);
        if (cell < minMapCell)
            return false;
        if (parRectangle.top < parBlock.lastTop ||
            (parRectangle.top == parBlock.lastTop && parRectangle.left <= parBlock.lastLeft))
            return false; // the map gives its pieces in reading order
        if (parRectangle.left > parBlock.maxX + maxGapPixels || parRectangle.right < parBlock.minX - maxGapPixels ||
            parRectangle.top > parBlock.maxY + maxGapPixels)
            return false;
        const long long columns =
            (std::max(parBlock.maxX, parRectangle.right) - std::min(parBlock.minX, parRectangle.left)) / cell;
        const long long rowsCount =
            (std::max(parBlock.maxY, parRectangle.bottom) - std::min(parBlock.minY, parRectangle.top)) / cell;
        if (columns > LevelSource::maxMapColumns || columns * rowsCount > LevelSource::maxMapCells / 4)
            return false;
        for (long long bx = bucketOf(parRectangle.left); bx <= bucketOf(parRectangle.right - 1); bx++)
            for (long long by = bucketOf(parRectangle.top); by <= bucketOf(parRectangle.bottom - 1); by++)
            {
                const auto bucket = parBlock.buckets.find(std::make_pair(bx, by));
                if (bucket == parBlock.buckets.end())
                    continue;
                for (const Rectangle& other : bucket->second)
                    if (other.left < parRectangle.right && parRectangle.left < other.right &&
                        other.top < parRectangle.bottom && parRectangle.top < other.bottom)
                        return false;
            }
        return true;
    }

    void join(Block& parBlock, size_t parIndex, const Rectangle& parRectangle)
    {
        if (parBlock.entries.empty())
        {
            parBlock.cell = gcd(parRectangle.right - parRectangle.left, parRectangle.bottom - parRectangle.top);
            parBlock.originX = parBlock.minX = parRectangle.left;
            parBlock.originY = parBlock.minY = parRectangle.top;
            parBlock.maxX = parRectangle.right;
            parBlock.maxY = parRectangle.bottom;
        }
        parBlock.cell = cellWith(parBlock, parRectangle);
        parBlock.minX = std::min(parBlock.minX, parRectangle.left);
        parBlock.minY = std::min(parBlock.minY, parRectangle.top);
        parBlock.maxX = std::max(parBlock.maxX, parRectangle.right);
        parBlock.maxY = std::max(parBlock.maxY, parRectangle.bottom);
        parBlock.lastLeft = parRectangle.left;
        parBlock.lastTop = parRectangle.top;
        for (long long bx = bucketOf(parRectangle.left); bx <= bucketOf(parRectangle.right - 1); bx++)
            for (long long by = bucketOf(parRectangle.top); by <= bucketOf(parRectangle.bottom - 1); by++)
                parBlock.buckets[std::make_pair(bx, by)].push_back(parRectangle);
        parBlock.entries.push_back(parIndex);
    }

    class SourceWriter
    {
    public:
        SourceWriter(const LevelContent& parContent, const SourcePieces& parPieces)
            : content(parContent), pieces(parPieces)
        {
        }

        std::string write(const std::string& parTitle, bool parIsUsingMaps);

    private:
        void writeMap(std::ostringstream& parOut, const Block& parBlock);
        char characterFor(const LevelPiece& parPiece);

        const LevelContent& content;
        const SourcePieces& pieces;
        std::vector<LevelEntry> statics;
        std::map<const LevelPiece*, char> legend;
        std::set<char> usedCharacters;
    };

    char SourceWriter::characterFor(const LevelPiece& parPiece)
    {
        std::map<const LevelPiece*, char>::const_iterator known = legend.find(&parPiece);
        if (known != legend.end())
            return known->second;
        // The initials of the name's words, in capitals then small letters, then whatever is left.
        std::string candidates;
        const std::string name = parPiece.sourceName;
        for (size_t i = 0; i < name.size(); i++)
            if (i == 0 || name[i - 1] == '-')
                candidates += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
        for (size_t i = 0; i < name.size(); i++)
            if (i == 0 || name[i - 1] == '-')
                candidates += name[i];
        for (char c : name)
            if (c != '-')
                candidates += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        candidates += "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789*+=%&$@!?^~<>/\\|:;,'\"`()[]{}_-";
        for (char c : candidates)
            if (usedCharacters.count(c) == 0)
            {
                usedCharacters.insert(c);
                legend[&parPiece] = c;
                return c;
            }
        return '?'; // not reached: there are more characters than decor kinds
    }

    void SourceWriter::writeMap(std::ostringstream& parOut, const Block& parBlock)
    {
        const long long cell = parBlock.cell;
        const long long columns = (parBlock.maxX - parBlock.minX) / cell;
        const long long rowsCount = (parBlock.maxY - parBlock.minY) / cell;
        std::vector<std::string> grid(static_cast<size_t>(rowsCount), std::string(static_cast<size_t>(columns), '.'));
        for (size_t index : parBlock.entries)
        {
            const LevelEntry& entry = statics[index];
            const LevelPiece& piece = *pieces.find(entry.type, entry.subType);
            const bool isNew = legend.find(&piece) == legend.end();
            const char character = characterFor(piece);
            if (isNew)
                parOut << "legend " << character << " " << piece.sourceName << "\n";
            const long long left = entry.x - piece.width / 2, top = entry.y - piece.height / 2;
            const long long row0 = (top - parBlock.minY) / cell, column0 = (left - parBlock.minX) / cell;
            for (long long r = 0; r < piece.height / cell; r++)
                for (long long c = 0; c < piece.width / cell; c++)
                    grid[static_cast<size_t>(row0 + r)][static_cast<size_t>(column0 + c)] = character;
        }
        parOut << "map " << parBlock.minX << " " << parBlock.minY << " " << cell << "\n";
        parOut << "rows\n";
        for (const std::string& row : grid)
            parOut << row << "\n";
        parOut << "end\n";
    }

    std::string SourceWriter::write(const std::string& parTitle, bool parIsUsingMaps)
    {
        std::ostringstream out;
        out << "# " << parTitle << "\n";
        out << "theme " << LevelSource::themeName(content.trailer.theme) << "\n";
        out << "time-limit " << LevelSource::timeLimitName(content.trailer.timeLimit) << "\n";
        out << "tutorial " << (content.trailer.isTutorial ? "on" : "off") << "\n";
        out << "mana " << LevelSource::manaName(content.trailer) << "\n";

        // Elements of the dynamic list first, as the file holds them; their order among the nearly static
        // ones makes no difference to the file.
        bool hasDynamic = false;
        for (const LevelEntry& entry : content.entries)
        {
            const LevelPiece& piece = *pieces.find(entry.type, entry.subType);
            if (piece.isNearlyStatic)
                statics.push_back(entry);
            else
            {
                if (!hasDynamic)
                    out << "\n";
                hasDynamic = true;
                out << elementLine(entry, piece) << "\n";
            }
        }

        // Runs of decor on one grid, in reading order, become maps; a run too short to gain from a map does not.
        const size_t minPiecesInMap = 3;
        std::vector<Block> blocks;
        std::vector<long long> blockOf(statics.size(), -1);
        Block current;
        for (size_t i = 0; i <= statics.size(); i++)
        {
            const LevelPiece* piece = i < statics.size() ? pieces.find(statics[i].type, statics[i].subType) : NULL;
            const bool isCandidate = parIsUsingMaps && piece != NULL && piece->type == typeDecor &&
                                     isPlainZero(statics[i].angle) && piece->width > 0 && piece->height > 0 &&
                                     gcd(piece->width, piece->height) >= minMapCell;
            Rectangle rectangle = {0, 0, 0, 0};
            if (isCandidate)
                rectangle = rectangleOf(statics[i], *piece);
            if (isCandidate && canJoin(current, rectangle))
            {
                join(current, i, rectangle);
                continue;
            }
            if (current.entries.size() >= minPiecesInMap)
            {
                for (size_t index : current.entries)
                    blockOf[index] = static_cast<long long>(blocks.size());
                blocks.push_back(std::move(current));
            }
            current = Block();
            if (isCandidate)
                join(current, i, rectangle);
        }

        long long lastBlock = -1;
        bool isAfterMap = true; // a blank line before the first of the nearly static elements
        for (size_t i = 0; i < statics.size(); i++)
        {
            if (blockOf[i] >= 0)
            {
                if (blockOf[i] != lastBlock)
                {
                    out << "\n";
                    writeMap(out, blocks[static_cast<size_t>(blockOf[i])]);
                    lastBlock = blockOf[i];
                    isAfterMap = true;
                }
                continue;
            }
            if (isAfterMap)
                out << "\n";
            isAfterMap = false;
            out << elementLine(statics[i], *pieces.find(statics[i].type, statics[i].subType)) << "\n";
        }
        return out.str();
    }

    bool parsesBackTo(const std::string& parText, const LevelContent& parContent, const SourcePieces& parPieces)
    {
        LevelContent back;
        Parser parser("", parPieces, back);
        if (!parser.run(parText, false))
            return false;
        const LevelTrailer& a = back.trailer;
        const LevelTrailer& b = parContent.trailer;
        if (a.theme != b.theme || a.timeLimit != b.timeLimit || a.isTutorial != b.isTutorial ||
            a.hasInitialMana != b.hasInitialMana || (a.hasInitialMana && a.initialMana != b.initialMana))
            return false;
        return LevelSource::inFileOrder(back.entries, parPieces) ==
               LevelSource::inFileOrder(parContent.entries, parPieces);
    }
}

std::string LevelSource::write(const LevelContent& parContent, const SourcePieces& parPieces,
                               const std::string& parTitle)
{
    for (const LevelEntry& entry : parContent.entries)
        if (parPieces.find(entry.type, entry.subType) == NULL)
            return std::string(); // not from readLevelBytes with these pieces
    const std::string withMaps = SourceWriter(parContent, parPieces).write(parTitle, true);
    if (parsesBackTo(withMaps, parContent, parPieces))
        return withMaps;
    return SourceWriter(parContent, parPieces).write(parTitle, false);
}
