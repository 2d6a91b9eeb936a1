/*
 * Turns a level's plain content into source text that LevelSourceParser can read back. The top
 * functions give settings and angles their written form. The helpers gather runs of decor pieces
 * into blocks, and SourceWriter prints the settings, the dynamic elements, then the nearly static
 * ones as maps or element lines. LevelSourceWriter::write runs it with maps first, parses the
 * result and compares it with the content, and falls back to a text of element lines alone when
 * they differ. Each attempt needs a fresh SourceWriter, because its lists and legend are filled as
 * it goes and not cleared.
 */
#include "world/LevelSourceWriter.hpp"

#include "world/ElementType.hpp"
#include "world/LevelSource.hpp"
#include "world/LevelSourceParser.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <utility>

// A number without a name is written as digits, so 1 gives "sun" but 7 gives "7", and an unusual
// value is still visible in the text.
std::string LevelSource::themeName(int parTheme)
{
    static const char* const themeNames[] = {"sun-and-clouds", "sun", "plain"};
    return parTheme >= 0 && parTheme <= 2 ? themeNames[parTheme] : std::to_string(parTheme);
}

// Only -1 has a word; 0 is written as "0", a limit like any other number.
std::string LevelSource::timeLimitName(long long parTimeLimit)
{
    return parTimeLimit == -1 ? std::string("none") : std::to_string(parTimeLimit);
}

std::string LevelSource::manaName(const LevelTrailer& parTrailer)
{
    // This must come before the switch: without a stored value, initialMana says nothing about the
    // file, and parsesBackTo skips it for the same reason.
    if (!parTrailer.hasInitialMana)
        return "not-stored";
    switch (parTrailer.initialMana)
    {
    case 0:
        return "none";
    case LevelTrailer::standardInitialMana:
        return "some";
    case -1:
        return "unlimited";
    default:
        return std::to_string(parTrailer.initialMana);
    }
}

// Tries growing precision and keeps the first text that readAngle turns into the same bits. For
// 90, precision 1 gives "9e+01", refused in the first pass for its exponent, and precision 2 gives
// "90". For 1e10 all nine precisions carry an exponent, so the second pass returns "1e+10".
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
            // The bits are compared, not the values, because -0 equals 0 as a float and the sign
            // would otherwise be lost unnoticed.
            if ((isExponentAllowed || std::strchr(text, 'e') == NULL) && LevelSourceParser::readAngle(text, back) &&
                std::memcmp(&back, &parAngle, sizeof(float)) == 0)
                return text;
        }
    // Reached when no text reads back, as for an infinity or a NaN, which readAngle refuses since
    // it takes finite numbers only. For finite floats nine significant digits are enough to tell
    // any two apart.
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(parAngle));
    return text;
}

namespace
{
    const unsigned int typeDecor = typeNumber(ElementType::decor);

    // True for positive zero alone. A negative zero differs in its sign bit, so it is written out
    // as an angle and kept off the maps.
    bool isPlainZero(float parAngle)
    {
        const float zero = 0.f;
        return std::memcmp(&parAngle, &zero, sizeof(float)) == 0;
    }

    // Builds "name x y", then " angle A" unless the angle is plain zero, then " params" and the
    // numbers if there are some. The two optional parts are left out whole, so a plain piece stays
    // short.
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

    // Euclid's method on absolute values, since offsets between pieces can be negative: 64 and -96
    // give 32. A zero leaves the other number unchanged, which lets a first piece with offsets 0,
    // 0 keep its own cell; two zeros give 0.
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
        // Two 64 by 64 pieces whose left edges lie 96 apart bring it down to 32.
        long long cell = 0;                  // the greatest cell that every piece's size and place divide
        long long originX = 0, originY = 0;  // the first piece's top-left corner
        // The bounds of all the joined pieces, right and bottom excluded. minX can lie left of
        // originX, as a later row may start further left, and the map is placed by minX and minY.
        long long minX = 0, minY = 0, maxX = 0, maxY = 0;
        // The top-left corner of the piece joined last, against which canJoin checks reading
        // order.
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

    // Rounds down for negative pixels too, where plain division would round towards zero and make
    // bucket 0 twice as wide. Pixels -1 and -512 fall in bucket -1, and -513 in bucket -2.
    long long bucketOf(long long parPixel)
    {
        return parPixel >= 0 ? parPixel / bucketSize : -((-parPixel + bucketSize - 1) / bucketSize);
    }

    // An entry's x and y are the middle of its piece: at 100, 40 a piece of 64 by 32 spans 68 to
    // 132 across and 24 to 56 down. writeMap works out the same corner, so the two must round the
    // half size alike.
    Rectangle rectangleOf(const LevelEntry& parEntry, const LevelPiece& parPiece)
    {
        const long long left = static_cast<long long>(parEntry.x) - parPiece.width / 2;
        const long long top = static_cast<long long>(parEntry.y) - parPiece.height / 2;
        return Rectangle{left, top, left + parPiece.width, top + parPiece.height};
    }

    // The cell the block would have with this piece added: it must divide the old cell, the
    // piece's width and height, and its offset from the first piece. It can only stay or shrink,
    // so pieces already joined still fit the grid.
    long long cellWith(const Block& parBlock, const Rectangle& parRectangle)
    {
        return gcd(gcd(gcd(parBlock.cell, parRectangle.right - parRectangle.left),
                       gcd(parRectangle.bottom - parRectangle.top, parRectangle.left - parBlock.originX)),
                   parRectangle.top - parBlock.originY);
    }

    // Tells whether a piece can be added without spoiling the map; it changes nothing. An empty
    // block takes any piece, because the caller has already checked that the piece's own size
    // gives a large enough cell.
    bool canJoin(const Block& parBlock, const Rectangle& parRectangle)
    {
        if (parBlock.entries.empty())
            return true;
        const long long cell = cellWith(parBlock, parRectangle);
        if (cell < minMapCell)
            return false;
        // The same corner twice is refused as well, so tops and lefts strictly advance through a
        // block.
        if (parRectangle.top < parBlock.lastTop ||
            (parRectangle.top == parBlock.lastTop && parRectangle.left <= parBlock.lastLeft))
            return false; // the map gives its pieces in reading order
        // No test is needed for a piece far above, since reading order already keeps its top at or
        // below the last one. A block ending at x 256 can still take a piece whose left is 2304.
        if (parRectangle.left > parBlock.maxX + maxGapPixels || parRectangle.right < parBlock.minX - maxGapPixels ||
            parRectangle.top > parBlock.maxY + maxGapPixels)
            return false;
        // Counted with the new cell over the widened bounds, because a smaller cell also splits
        // the part already there: going from 64 to 32 doubles both columns and rows.
        const long long columns =
            (std::max(parBlock.maxX, parRectangle.right) - std::min(parBlock.minX, parRectangle.left)) / cell;
        const long long rowsCount =
            (std::max(parBlock.maxY, parRectangle.bottom) - std::min(parBlock.minY, parRectangle.top)) / cell;
        if (columns > LevelSource::maxMapColumns || columns * rowsCount > LevelSource::maxMapCells / 4)
            return false;
        // A cell holds one character, so overlapping pieces cannot share a map. Only the buckets
        // this piece touches are searched; right - 1 and bottom - 1 are its last pixels, so a
        // piece from 0 to 512 stays in bucket 0. Pieces that merely share an edge pass the test.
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

    // Call it only after canJoin has agreed, as it checks nothing itself.
    void join(Block& parBlock, size_t parIndex, const Rectangle& parRectangle)
    {
        // The first piece sets the cell and origin before cellWith reads them below; its own
        // offsets are then 0 and the cell stays as set.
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
        // The rectangle goes into each bucket it touches, so canJoin finds it from whichever
        // bucket a later piece shares with it.
        for (long long bx = bucketOf(parRectangle.left); bx <= bucketOf(parRectangle.right - 1); bx++)
            for (long long by = bucketOf(parRectangle.top); by <= bucketOf(parRectangle.bottom - 1); by++)
                parBlock.buckets[std::make_pair(bx, by)].push_back(parRectangle);
        parBlock.entries.push_back(parIndex);
    }

    // Good for one call of write: a second would add to statics again and leave out legend lines
    // already printed. It holds references to the content and pieces, which must outlive it.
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
        // Shared by all maps of the text, so a piece keeps one character throughout and its legend
        // line appears once. The key is the piece's address, so pieces.find must give the same
        // object for the same kind each time.
        std::map<const LevelPiece*, char> legend;
        std::set<char> usedCharacters;
    };

    // Takes the first free candidate and remembers it. A name "blue-sky" would offer B, S, b, s,
    // then B, L, U, E and so on, then the general list.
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
        // The list has no '.', which marks an empty cell in the rows, and no '#', which starts the
        // title line.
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

    // Prints the legend lines for pieces not seen before, then the map's corner and cell, then the
    // rows. The grid is filled in memory first, so the legend lines come out ahead of the map that
    // uses them.
    void SourceWriter::writeMap(std::ostringstream& parOut, const Block& parBlock)
    {
        const long long cell = parBlock.cell;
        // These divisions leave no remainder: the cell divides each piece's size and its offset
        // from the first piece, so it divides the distances between any of their edges.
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
            // A piece fills all the cells it covers, so one of 64 by 64 on a cell of 32 becomes a
            // square of 2 by 2 equal characters.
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

    // Every entry's piece must be known beforehand, as the results of find are used without a
    // check. The nearly static entries are set aside, split into blocks, then printed in their own
    // order, each block at the place of its first piece.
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
        // The block each nearly static entry belongs to, or -1 if it gets an element line.
        std::vector<long long> blockOf(statics.size(), -1);
        Block current;
        // One turn past the end, where piece is NULL, closes the last block just as an unsuitable
        // element would.
        for (size_t i = 0; i <= statics.size(); i++)
        {
            const LevelPiece* piece = i < statics.size() ? pieces.find(statics[i].type, statics[i].subType) : NULL;
            // A map gives only a character per piece and has no place for an angle, so turned
            // pieces stay element lines. The size must fit the smallest cell too: 96 by 64 gives
            // 32 and passes, 48 by 64 gives 16 and does not.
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
            // The run has ended here, either at an element that cannot be in a map or at a piece
            // that does not fit this one. Since an element in between ends the run, a block's
            // entries are consecutive and the map keeps their order.
            if (current.entries.size() >= minPiecesInMap)
            {
                // The number is taken before the push, when blocks.size() is still the index the
                // block is about to get. Shorter runs keep -1.
                for (size_t index : current.entries)
                    blockOf[index] = static_cast<long long>(blocks.size());
                blocks.push_back(std::move(current));
            }
            // The block may have been moved from, so it is replaced before use; a piece that did
            // not fit the old run then starts the new one.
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
                // The entries of a block follow one another, so comparing with the last block is
                // enough to print its map once, at its first entry.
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

    // Compares the settings and the elements after a parse. Both element lists are put in file
    // order first, because the text gives dynamic elements before nearly static ones, whatever
    // their order in the content.
    bool parsesBackTo(const std::string& parText, const LevelContent& parContent, const SourcePieces& parPieces)
    {
        LevelContent back;
        std::string error;
        if (!LevelSourceParser::parse(parText, "", parPieces, back, error, false))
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

std::string LevelSourceWriter::write(const LevelContent& parContent, const SourcePieces& parPieces,
                                     const std::string& parTitle)
{
    // SourceWriter relies on this check, since it uses what find returns without testing it. An
    // unknown piece gives an empty string, which a real text cannot be, as that has at least its
    // title line.
    for (const LevelEntry& entry : parContent.entries)
        if (parPieces.find(entry.type, entry.subType) == NULL)
            return std::string(); // not from readLevelBytes with these pieces
    const std::string withMaps = SourceWriter(parContent, parPieces).write(parTitle, true);
    if (parsesBackTo(withMaps, parContent, parPieces))
        return withMaps;
    // A new SourceWriter, so that nothing gathered in the first attempt is left over. With maps
    // off no piece is a candidate, and each element gets its own line.
    return SourceWriter(parContent, parPieces).write(parTitle, false);
}
