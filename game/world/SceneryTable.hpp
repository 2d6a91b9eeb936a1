// The spatial table: the scenery's nearly static elements (decor, potions, puzzle pieces) filed in a grid of equal
// squares by level position, so collision queries and drawing look only at the squares concerned. The table does
// not own elements in SceneryTableInternal; SceneryTable deletes them on clear (the scenery owns the table).
#ifndef GAME_WORLD_SCENERY_TABLE_HPP
#define GAME_WORLD_SCENERY_TABLE_HPP

#include "Core.hpp"
#include "world/Element.hpp"

#include <iosfwd>
#include <set>
#include <vector>

struct LevelEntry;
class AdvancedBox;
class Scenery;

class SceneryTableInternal
{
public:
    typedef std::vector<Element*> Cell;
    // Elements in the order they were made, never by address: walks and saves are the same in every run.
    typedef std::set<Element*, ElementUnidentified::IsMadeEarlier> ElementSet;

    SceneryTableInternal(const Int2& parSizeOneSquare, const Int2& parInitialPositionOrigin, bool parIsVerbose);
    virtual ~SceneryTableInternal(); // frees the grid, not the elements

    // Square index of a level position; the division truncates toward zero, so (-11, 0) gives column 0 too.
    Int2 getIdPosFromPosition(const Int2& parPosition) const;
    // Strictly inside the covered rectangle on both axes: a position on its border is outside.
    bool isInTable(const Int2& posToTest) const;
    // The cell (null while it never held an element) of the square holding a level position inside the grid.
    Cell*& getRefTableFromPosition(const Int2& parPosition);
    // Clamps a square index into 0 .. sizeNbSquares - 1 on each axis.
    void setInBounds(Int2& idPos) const;

    // Rebuilds the grid over [parMinPos, parMaxPos] (inclusive) and files every element again.
    void generate(const Int2& parPositionOrigin, const Int2& parMinPos, const Int2& parMaxPos);
    // Files the element in every square its box touches, widening the grid first (one regeneration per corner
    // outside it, no margin) when the box does not fit.
    void addElement(Element* parElement, const Int2& positionOrigin);
    // Widens the grid at once to what adding elements whose level corners span [parMin, parMax] one by one
    // would end with, so a level loads with one regeneration instead of one per element that lies further out.
    void growToContain(const Int2& parMin, const Int2& parMax, const Int2& positionOrigin);
    // Square indices (i outer, j inner) under the limits of the box's corners moved by -parDiff; not clamped.
    std::vector<Int2> getIdsContainingThisElement(const AdvancedBox& parBoundingBox, const Int2& parDiff) const;
    // Looks the element up at its current box; with removeIt its entries become null. Moved elements must be
    // taken out before the move and put back after.
    bool findElementAndReturnFalseIfNotIn(Element* parElement, const Int2& positionOrigin, bool removeIt);

    // Every square the query's box covers is searched, each once. Edge-crossing test; touching edges collide.
    Element* getCollidingElementOrNull(const AdvancedBox& boxToTest, const Int2& positionOrigin,
                                       bool objectMustBeCollidable);
    // Strict overlap of the axis-aligned limits.
    Element* getRoughlyCollidingElementOrNull(const AdvancedBox& boxToTest, const Int2& positionOrigin,
                                              bool objectMustBeCollidable);
    // Point strictly inside (a point on the border of an upright box is outside); one square searched.
    Element* getElementCollidingPoint(const Int2& point, const Int2& positionOrigin, bool objectMustBeCollidable);

    // Draws, each once, the elements filed in the squares overlapping [minPosSquare, maxPosSquare] (screen).
    void drawOnlyElementsInSquare(const Int2& positionOrigin, Int2 minPosSquare, Int2 maxPosSquare);
    void drawLinesForDebug(const Int2& positionOrigin);
    void clearTable();

    ElementSet getAllElements() const;
    ElementSet::const_iterator getAllElementsIteratorBegin();
    ElementSet::const_iterator getAllElementsIteratorEnd();
    unsigned int getNbElements();

    const Int2& getSizeNbSquares() const { return sizeNbSquares; }
    const Int2& getMinPos() const { return minPos; }
    const Int2& getMaxPos() const { return maxPos; }
    bool hasGrid() const { return table != NULL; }
    const Cell* getCell(int parI, int parJ) const; // null outside the grid or for a cell never used
    unsigned int getNbRegenerations() const { return nbRegenerations; }

protected:
    template <typename Test>
    Element* getGenericCollidingElementOrNull(const AdvancedBox& boxToTest, const Int2& positionOrigin,
                                              bool objectMustBeCollidable, Test parTest);
    void updateSetOfAllElementsIfNeeded();
    Int2 getDiff(const Int2& positionOrigin) const { return positionOrigin - initialPositionOrigin; }

    bool isOperatingThroughTable;
    bool isVerbose;
    ElementSet setOfAllElements;
    bool mustUpdateSetOfAllElements;

private:
    SceneryTableInternal(const SceneryTableInternal&);
    SceneryTableInternal& operator=(const SceneryTableInternal&);

    Cell** table; // sizeNbSquares.x * sizeNbSquares.y cells, square (i, j) at i + sizeNbSquares.x * j
    Int2 sizeNbSquares;
    Int2 sizeOneSquare; // pixels
    Int2 minPos;        // level rectangle covered; square (0, 0) starts here
    Int2 maxPos;
    Int2 zeroZero;
    Int2 initialPositionOrigin; // screen position of the scenery's origin when the table was made
    unsigned int nbRegenerations;
};

class SceneryTable : public SceneryTableInternal
{
public:
    SceneryTable(const Int2& parSizeOneSquare, const Int2& parInitialPositionOrigin, bool parIsVerbose);
    ~SceneryTable() override;

    void clear(); // deletes every element
    // Runs every element's manage; those that raise mustBeDeleted are taken out and deleted during the walk.
    void manage(Scenery& parScenery);
    void drawAll();
    // Appends what a level file stores of each element, in the order they were made.
    void appendEntries(std::vector<LevelEntry>& parEntries, const Int2& originPosition, bool parIsVerbose);
};

#endif
