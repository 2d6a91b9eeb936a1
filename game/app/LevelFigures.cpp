/*
 * Measures a level and one playthrough of it. setLevel lays a grid over the decor's bounding box
 * and marks the cells no decor touches; each sample then updates running extremes and turns the
 * open cells under the heroine's box into visited ones, and getLines formats the totals. Without a
 * grid, sample still gathers everything except coverage. setLevel resets the grid but not the
 * heroine's figures, so a second playthrough needs a new object.
 */
#include "app/LevelFigures.hpp"

#include "actors/LifeAndManaCounter.hpp"
#include "actors/Player.hpp"
#include "world/ElementType.hpp"
#include "world/LevelSource.hpp"
#include "world/LevelState.hpp"
#include "world/Scenery.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace
{
    // One decimal, and 0.0 when the whole is zero or less, as with a level that has no open cells.
    // Starting from 100.0 keeps the division out of integers: 1 of 3 gives 33.3.
    std::string percent(int parPart, int parWhole)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.1f", parWhole > 0 ? 100.0 * parPart / parWhole : 0.0);
        return text;
    }

    // Cells of a grid starting at parStart that the span [parLow, parHigh) overlaps, clamped to the grid.
    void cellRange(int parLow, int parHigh, int parStart, int parCount, int& outFirst, int& outLast)
    {
        const int side = LevelFigures::cellSide;
        // The high end is exclusive. With parStart 0, the span 10 to 130 gives cells 0 to 2, while
        // 0 to 64 gives cell 0 alone, so touching the next cell's edge does not count.
        outFirst = static_cast<int>(std::floor(static_cast<double>(parLow - parStart) / side));
        outLast = static_cast<int>(std::ceil(static_cast<double>(parHigh - parStart) / side)) - 1;
        // A span wholly outside the grid ends with outLast below outFirst, and the callers' loops
        // then run zero times.
        outFirst = std::max(outFirst, 0);
        outLast = std::min(outLast, parCount - 1);
    }
}

bool LevelFigures::setLevel(const std::string& parLevelBytes, std::string& outError)
{
    LevelContent content;
    std::string note;
    // The sizes come from an element of each kind, made here: they must not join the level being played (a
    // staircase piece would register with its puzzle and a star would count), so they are made in a level of
    // their own.
    LevelState scratch;
    LevelState::Use scratchInUse(scratch);
    // On failure the grid from an earlier call stays as it was.
    if (!LevelSource::readLevelBytes(parLevelBytes, SourcePieces::fromRegistry(), content, outError, note))
        return false;
    setLevel(content);
    return true;
}

void LevelFigures::setLevel(const LevelContent& parContent)
{
    LevelState scratch; // as above: the pieces made to size the decor stay out of the level being played
    LevelState::Use scratchInUse(scratch);
    const SourcePieces pieces = SourcePieces::fromRegistry();
    struct Rect
    {
        int left, top, right, bottom;
    };
    std::vector<Rect> decor;
    for (const LevelEntry& entry : parContent.entries)
    {
        if (entry.type != typeNumber(ElementType::decor))
            continue;
        const LevelPiece* piece = pieces.find(entry.type, entry.subType);
        // A decor entry with no known piece has no size, so it affects neither the bounds nor the
        // cells.
        if (piece == NULL)
            continue;
        // A piece turned a quarter lies across: its width and height swap.
        const bool isAcross = std::fabs(std::sin(entry.angle)) > 0.7f;
        // The sine has size 1 at 90 and 270 degrees and 0 at 0 and 180. The limit of 0.7 lies
        // close to 45 degrees, so angles in between go to about the nearer quarter turn.
        const int width = isAcross ? piece->height : piece->width;
        const int height = isAcross ? piece->width : piece->height;
        // The right edge is the left edge plus the full width, which keeps odd sizes whole: width
        // 65 at x 100 spans 68 to 133, where adding half the width to x would stop at 132.
        decor.push_back(Rect{entry.x - width / 2, entry.y - height / 2, entry.x - width / 2 + width,
                             entry.y - height / 2 + height});
    }
    // Wiped before the return below, so a level without decor leaves an empty grid, which sample
    // checks for, and not the previous level's.
    cells.clear();
    columns = rows = openCells = visitedOpenCells = 0;
    if (decor.empty())
        return;
    // Starts from a real rectangle; starting from zeros would pull the point 0,0 into the bounds.
    Rect bounds = decor[0];
    for (const Rect& r : decor)
    {
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    cornerLeftTop = Int2(bounds.left, bounds.top);
    // Rounds up so that the last partial cell is included: a width of 130 gives (130 + 63) / 64 =
    // 3 columns.
    columns = (bounds.right - bounds.left + cellSide - 1) / cellSide;
    rows = (bounds.bottom - bounds.top + cellSide - 1) / cellSide;
    // Stored row by row, with every cell open until a decor rectangle closes it.
    cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 1);
    for (const Rect& r : decor)
    {
        int firstColumn, lastColumn, firstRow, lastRow;
        cellRange(r.left, r.right, bounds.left, columns, firstColumn, lastColumn);
        cellRange(r.top, r.bottom, bounds.top, rows, firstRow, lastRow);
        for (int row = firstRow; row <= lastRow; row++)
            for (int column = firstColumn; column <= lastColumn; column++)
                cells[static_cast<size_t>(row) * columns + column] = 0;
    }
    // Counted at the end because overlapping pieces can close the same cell more than once.
    openCells = static_cast<int>(std::count(cells.begin(), cells.end(), 1));
}

void LevelFigures::sample(const Scenery& parScenery, const Player* parHeroineCanBeNull)
{
    const LevelState& level = parScenery.getLevelState();
    // Read before the heroine is checked, so the secrets stay up to date in frames where she is
    // absent.
    secretsInLevel = level.getSecretsInLevel();
    secretsFound = static_cast<int>(level.secretsFound.size());
    if (parHeroineCanBeNull == NULL)
        return;
    const Player& heroine = *parHeroineCanBeNull;
    const int life = heroine.getLife();
    const int mana = heroine.getMana();
    const int breath = heroine.getBreath();
    const Int2 origin = parScenery.getOriginPosition();
    // Relative to the scenery's origin, to match the level coordinates the grid uses.
    const int y = heroine.getPosition().y() - origin.y();
    if (!hasSample)
    {
        // The first sample supplies the starting values; the zeros set at construction would
        // otherwise win every minimum.
        hasSample = true;
        isManaUnlimited = heroine.getIsManaUnlimited();
        lowestMana = mana;
        startMana = mana;
        lowestBreath = breath;
        maxBreath = std::max(1, heroine.getBreathCounter().getMaxBreath());
        lastLife = life;
        highestY = lowestY = y;
    }
    lowestMana = std::min(lowestMana, mana);
    lowestBreath = std::min(lowestBreath, breath);
    // Only drops add up, and healing does not cancel them: life going 5, 3, 4, 2 counts 4 lost.
    if (life < lastLife)
        heartsLost += lastLife - life;
    lastLife = life;
    // y grows downwards, so the highest point is the smallest y.
    highestY = std::min(highestY, y);
    lowestY = std::max(lowestY, y);

    if (cells.empty())
        return;
    const AdvancedBox box = heroine.getBoundingBox();
    const Int2 low = box.getMin() - origin;
    const Int2 high = box.getMax() - origin;
    int firstColumn, lastColumn, firstRow, lastRow;
    cellRange(low.x(), high.x(), cornerLeftTop.x(), columns, firstColumn, lastColumn);
    cellRange(low.y(), high.y(), cornerLeftTop.y(), rows, firstRow, lastRow);
    for (int row = firstRow; row <= lastRow; row++)
        for (int column = firstColumn; column <= lastColumn; column++)
        {
            char& cell = cells[static_cast<size_t>(row) * columns + column];
            // Changing 1 to 2 counts a cell once however long she stays in it, so visited cells
            // cannot outnumber open ones.
            if (cell == 1)
            {
                cell = 2;
                visitedOpenCells++;
            }
        }
}

std::vector<std::string> LevelFigures::getLines(long parWonMilliseconds) const
{
    std::vector<std::string> lines;
    char text[64];
    // The remainder is padded to three digits: 61005 gives 61.005. When the level was not won,
    // text stays unset and is not read below.
    if (parWonMilliseconds >= 0)
        std::snprintf(text, sizeof(text), "%ld.%03ld", parWonMilliseconds / 1000, parWonMilliseconds % 1000);
    lines.push_back(std::string("stat time_s ") + (parWonMilliseconds >= 0 ? text : "not-won"));
    // With no heroine ever sampled, the other figures would be mere initial values, so only the
    // time is given.
    if (!hasSample)
        return lines;
    lines.push_back("stat lowest_mana_pct " +
                    (isManaUnlimited ? std::string("unlimited") : percent(lowestMana, Player::MAX_MANA)));
    if (!isManaUnlimited)
        lines.push_back("stat lowest_mana_of_start_pct " + percent(lowestMana, startMana));
    lines.push_back("stat lowest_breath_pct " + percent(lowestBreath, maxBreath));
    lines.push_back("stat hearts_lost " + std::to_string(heartsLost));
    lines.push_back("stat open_air_cells " + std::to_string(openCells));
    lines.push_back("stat path_coverage_pct " + percent(visitedOpenCells, openCells));
    lines.push_back("stat vertical_span_px " + std::to_string(lowestY - highestY));
    lines.push_back("stat secrets_found " + std::to_string(secretsFound));
    lines.push_back("stat secrets_in_level " + std::to_string(secretsInLevel));
    return lines;
}
