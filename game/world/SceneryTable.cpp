/*
 * Finds the elements near a box, a point or the screen without walking them all, by filing each
 * one in the grid squares it spans. Boxes arrive in screen coordinates: getDiff gives the scroll
 * since construction, and subtracting it gives the level position that selects a square. A box
 * outside the grid makes addElement call generate, which rebuilds the grid and files everything
 * again through addElement. manage, drawAll and saving walk a cached set instead of the squares,
 * rebuilt once mustUpdateSetOfAllElements is raised. isOperatingThroughTable is up while elements
 * are managed, drawn or deleted, and neither addElement nor generate may run then.
 */
#include "world/SceneryTable.hpp"

#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "world/LevelCodec.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"

#include <algorithm>
#include <iostream>
#include <unordered_set>

namespace
{
    // Works axis by axis, so the result may be neither argument: (3, 9) and (5, 2) give (3, 2).
    Int2 componentMin(const Int2& parA, const Int2& parB)
    {
        return Int2(std::min(parA.x(), parB.x()), std::min(parA.y(), parB.y()));
    }

    Int2 componentMax(const Int2& parA, const Int2& parB)
    {
        return Int2(std::max(parA.x(), parB.x()), std::max(parA.y(), parB.y()));
    }

    // An empty table grows from this rectangle.
    const Int2 initialMin(-10, -10);
    const Int2 initialMax(10, 10);
}

// No grid is allocated here: table stays NULL until the first addElement or growToContain, and
// until then the queries answer NULL and the draws do nothing.
SceneryTableInternal::SceneryTableInternal(const Int2& parSizeOneSquare, const Int2& parInitialPositionOrigin,
                                           bool parIsVerbose)
    : isOperatingThroughTable(false), isVerbose(parIsVerbose), mustUpdateSetOfAllElements(true), table(NULL),
      sizeNbSquares(0, 0), sizeOneSquare(parSizeOneSquare), minPos(0, 0), maxPos(0, 0), zeroZero(0, 0),
      initialPositionOrigin(parInitialPositionOrigin), nbRegenerations(0)
{
}

SceneryTableInternal::~SceneryTableInternal()
{
    clearTable();
}

Int2 SceneryTableInternal::getIdPosFromPosition(const Int2& parPosition) const
{
    // With minPos (-10, -10) and squares of 100, position (95, 20) gives (105 / 100, 30 / 100),
    // that is square (1, 0).
    return Int2((parPosition.x() - minPos.x()) / sizeOneSquare.x(), (parPosition.y() - minPos.y()) / sizeOneSquare.y());
}

bool SceneryTableInternal::isInTable(const Int2& posToTest) const
{
    return posToTest > minPos && posToTest < maxPos;
}

// Returns the slot itself by reference, so the position must already be known to lie in the grid;
// the queries here test isInTable before calling.
SceneryTableInternal::Cell*& SceneryTableInternal::getRefTableFromPosition(const Int2& parPosition)
{
    const Int2 idPos = getIdPosFromPosition(parPosition);
    ASSERT(idPos < sizeNbSquares, NULL);
    ASSERT(idPos >= zeroZero, NULL);
    ASSERT(table != NULL, NULL);
    return table[idPos.x() + sizeNbSquares.x() * idPos.y()];
}

// Needs at least one square per axis, which the + 1 in generate ensures.
void SceneryTableInternal::setInBounds(Int2& idPos) const
{
    idPos.x() = std::max(0, std::min(idPos.x(), sizeNbSquares.x() - 1));
    idPos.y() = std::max(0, std::min(idPos.y(), sizeNbSquares.y() - 1));
}

const SceneryTableInternal::Cell* SceneryTableInternal::getCell(int parI, int parJ) const
{
    if (table == NULL || parI < 0 || parJ < 0 || parI >= sizeNbSquares.x() || parJ >= sizeNbSquares.y())
        return NULL;
    return table[parI + sizeNbSquares.x() * parJ];
}

// Elements keep their level position; only the squares they are filed in change. The refiling
// calls addElement, which can call generate again if an element's current box lies outside the new
// rectangle; the local copy of the elements keeps this outer loop valid when that happens.
void SceneryTableInternal::generate(const Int2& parPositionOrigin, const Int2& parMinPos, const Int2& parMaxPos)
{
    ASSERT(!isOperatingThroughTable, NULL);
    if (isVerbose)
        std::cout << "Regenerating table ..." << std::endl;
    minPos = parMinPos;
    maxPos = parMaxPos;
    // Must come before clearTable, as the squares are the source of the list. Both also count
    // cells with the old sizeNbSquares, so the new counts are set only afterwards.
    const ElementSet elements = getAllElements();
    clearTable();
    // The + 1 gives maxPos itself a square: a span of -10 to 10 with squares of 20 gives 20 / 20 +
    // 1 = 2 columns, and position 10 falls in column 1. Without it, a corner lying on maxPos would
    // index past the last column.
    sizeNbSquares.x() = (maxPos.x() - minPos.x()) / sizeOneSquare.x() + 1;
    sizeNbSquares.y() = (maxPos.y() - minPos.y()) / sizeOneSquare.y() + 1;
    const size_t nbCells = static_cast<size_t>(sizeNbSquares.x()) * static_cast<size_t>(sizeNbSquares.y());
    // The trailing parentheses set every slot to NULL, which the rest of the code reads as a
    // square never used.
    table = new Cell*[nbCells]();
    nbRegenerations++;
    for (ElementSet::const_iterator it = elements.begin(); it != elements.end(); ++it)
        addElement(*it, parPositionOrigin);
    mustUpdateSetOfAllElements = true;
    if (isVerbose)
        std::cout << "... regenerating done." << std::endl;
}

void SceneryTableInternal::addElement(Element* parElement, const Int2& positionOrigin)
{
    // Each pass either files the element and returns, or widens the grid for one corner and starts
    // again. Widening never shrinks the rectangle, so a corner that fits keeps fitting and the
    // loop ends.
    for (;;)
    {
        ASSERT(!isOperatingThroughTable, NULL);
        if (table == NULL)
            generate(positionOrigin, initialMin, initialMax);
        if (isVerbose)
            std::cout << "Adding: " << *parElement << std::endl;
        const AdvancedBox box = parElement->getBoundingBox();
        // If the origin was at x = 0 when the table was made and is now at -300, diff is -300, and
        // a corner at screen x 50 lies at level x 350. The same element therefore maps to the same
        // squares however far the view has scrolled.
        const Int2 diff = getDiff(positionOrigin);
        bool isFitting = true;
        for (int i = 0; i < 4 && isFitting; i++)
        {
            const Int2 corner = box[i] - diff;
            // Inclusive on both ends, unlike isInTable: a corner exactly on the border fits and
            // causes no regeneration.
            if (!(minPos <= corner && corner <= maxPos))
            {
                generate(positionOrigin, componentMin(minPos, corner), componentMax(maxPos, corner));
                isFitting = false;
            }
        }
        if (!isFitting)
            continue;
        // All four corners are inside the grid by now, so these unclamped indices can be used on
        // the table directly.
        const std::vector<Int2> ids = getIdsContainingThisElement(box, diff);
        for (size_t k = 0; k < ids.size(); k++)
        {
            ASSERT(table != NULL, NULL);
            Cell*& cell = table[ids[k].x() + sizeNbSquares.x() * ids[k].y()];
            if (cell == NULL)
                cell = new Cell();
            const bool alreadyExists = std::find(cell->begin(), cell->end(), parElement) != cell->end();
            // An element may appear once per square at most: removal clears only the first entry
            // it finds in each, so a second would outlive the element.
            ASSERT(!alreadyExists, NULL);
            cell->push_back(parElement);
        }
        mustUpdateSetOfAllElements = true;
        if (isVerbose)
            std::cout << "... element added." << std::endl;
        return;
    }
}

void SceneryTableInternal::growToContain(const Int2& parMin, const Int2& parMax, const Int2& positionOrigin)
{
    // Starts from the same rectangle as addElement does on an empty table, so the final grid is
    // the same either way. Asking for 50 to 300 on an empty table still gives -10 to 300.
    const Int2 currentMin = table == NULL ? initialMin : minPos;
    const Int2 currentMax = table == NULL ? initialMax : maxPos;
    const Int2 newMin = componentMin(currentMin, parMin);
    const Int2 newMax = componentMax(currentMax, parMax);
    if (table == NULL || newMin != currentMin || newMax != currentMax)
        generate(positionOrigin, newMin, newMax);
}

std::vector<Int2> SceneryTableInternal::getIdsContainingThisElement(const AdvancedBox& parBoundingBox,
                                                                    const Int2& parDiff) const
{
    // Takes the smallest and largest index over the four corners, so a tilted box also gets
    // squares that it does not touch itself but that its upright limits cover.
    Int2 idMin = getIdPosFromPosition(parBoundingBox[0] - parDiff);
    Int2 idMax = idMin;
    for (int i = 1; i < 4; i++)
    {
        const Int2 id = getIdPosFromPosition(parBoundingBox[i] - parDiff);
        idMin = componentMin(idMin, id);
        idMax = componentMax(idMax, id);
    }
    std::vector<Int2> ids;
    for (int i = idMin.x(); i <= idMax.x(); i++)
        for (int j = idMin.y(); j <= idMax.y(); j++)
            ids.push_back(Int2(i, j));
    return ids;
}

// Searches only the squares under the element's current box and the current origin; this is why an
// element that moved while filed may not be found.
bool SceneryTableInternal::findElementAndReturnFalseIfNotIn(Element* parElement, const Int2& positionOrigin,
                                                             bool removeIt)
{
    if (isVerbose)
        std::cout << "Removing: " << *parElement << std::endl;
    bool isFound = false;
    if (table != NULL)
    {
        const std::vector<Int2> ids = getIdsContainingThisElement(parElement->getBoundingBox(), getDiff(positionOrigin));
        for (size_t k = 0; k < ids.size(); k++)
        {
            // A moved element can name squares outside the grid: it is simply not there.
            Cell* cell = const_cast<Cell*>(getCell(ids[k].x(), ids[k].y()));
            if (cell == NULL)
                continue;
            Cell::iterator found = std::find(cell->begin(), cell->end(), parElement);
            if (found == cell->end())
                continue;
            isFound = true;
            // The slot is emptied rather than erased, so the other entries keep their index and a
            // loop over this square stays valid. Readers of a square must therefore skip NULL
            // entries.
            if (removeIt)
                *found = NULL;
        }
    }
    mustUpdateSetOfAllElements = true;
    if (isVerbose)
        std::cout << "... element removed." << std::endl;
    return isFound;
}

// Shared search behind the exact and the rough query, which differ only in parTest. The squares
// are chosen with level positions, but the boxes are compared as they are, both in screen
// coordinates.
template <typename Test>
Element* SceneryTableInternal::getGenericCollidingElementOrNull(const AdvancedBox& boxToTest,
                                                                const Int2& positionOrigin,
                                                                bool objectMustBeCollidable, Test parTest)
{
    if (table == NULL)
        return NULL;
    const Int2 diff = getDiff(positionOrigin);
    // The first element that collides is the answer. An element spread over several squares may be tested more
    // than once, which gives the same answer: keeping a list of the elements already tested cost a search of that
    // list per element, minutes for a square holding thousands.
    const auto searchCell = [&](const Cell* parCell) -> Element* {
        for (size_t k = 0; k < parCell->size(); k++)
        {
            Element* element = (*parCell)[k];
            if (element == NULL || (objectMustBeCollidable && !element->isCollidable()))
                continue;
            if (parTest(element->getBoundingBox(), boxToTest))
                return element;
        }
        return NULL;
    };
    // The squares under the corners come first and in corner order, as they always did, so that where several
    // elements collide the one answered stays the same; then every other square the box covers, since a box
    // wider or taller than a square has squares under its middle that no corner is in.
    const Cell* searched[4] = {NULL, NULL, NULL, NULL};
    for (int i = 0; i < 4; i++)
    {
        const Int2 corner = boxToTest[i] - diff;
        // getRefTableFromPosition requires a position inside the grid. A corner outside it, or
        // right on its border, is left to the second pass.
        if (!isInTable(corner))
            continue;
        const Cell* cell = getRefTableFromPosition(corner);
        // A box smaller than a square often has all four corners in the same one; comparing with
        // the cells already noted avoids searching it again.
        if (cell == NULL || std::find(searched, searched + i, cell) != searched + i)
            continue;
        searched[i] = cell;
        if (Element* element = searchCell(cell))
            return element;
    }
    Int2 levelMin = boxToTest[0] - diff;
    Int2 levelMax = levelMin;
    for (int i = 1; i < 4; i++)
    {
        levelMin = componentMin(levelMin, boxToTest[i] - diff);
        levelMax = componentMax(levelMax, boxToTest[i] - diff);
    }
    if (!(levelMin <= maxPos && levelMax >= minPos)) // nothing of the box inside the grid
        return NULL;
    // The box is cut to the grid before the division. With a grid from -10 to 210 and squares of
    // 100, a box from 150 to 400 is cut to 150 to 210, giving columns 1 to 2 of the 3.
    Int2 idMin = getIdPosFromPosition(componentMax(levelMin, minPos));
    Int2 idMax = getIdPosFromPosition(componentMin(levelMax, maxPos));
    setInBounds(idMin);
    setInBounds(idMax);
    for (int i = idMin.x(); i <= idMax.x(); i++)
        for (int j = idMin.y(); j <= idMax.y(); j++)
        {
            const Cell* cell = table[i + sizeNbSquares.x() * j];
            if (cell == NULL || std::find(searched, searched + 4, cell) != searched + 4)
                continue;
            if (Element* element = searchCell(cell))
                return element;
        }
    return NULL;
}

Element* SceneryTableInternal::getCollidingElementOrNull(const AdvancedBox& boxToTest, const Int2& positionOrigin,
                                                         bool objectMustBeCollidable)
{
    return getGenericCollidingElementOrNull(
        boxToTest, positionOrigin, objectMustBeCollidable,
        [](const AdvancedBox& parA, const AdvancedBox& parB) { return parA.isThereIntersection(parB); });
}

Element* SceneryTableInternal::getRoughlyCollidingElementOrNull(const AdvancedBox& boxToTest,
                                                                const Int2& positionOrigin, bool objectMustBeCollidable)
{
    return getGenericCollidingElementOrNull(
        boxToTest, positionOrigin, objectMustBeCollidable,
        [](const AdvancedBox& parA, const AdvancedBox& parB) { return parA.isThereRoughlyIntersection(parB); });
}

// One square is enough, since an element is filed in every square its limits span. Where several
// elements contain the point, the first one filed in that square is returned.
Element* SceneryTableInternal::getElementCollidingPoint(const Int2& point, const Int2& positionOrigin,
                                                        bool objectMustBeCollidable)
{
    if (table == NULL)
        return NULL;
    const Int2 levelPoint = point - getDiff(positionOrigin);
    if (!isInTable(levelPoint))
        return NULL;
    const Cell* cell = getRefTableFromPosition(levelPoint);
    if (cell == NULL)
        return NULL;
    for (size_t k = 0; k < cell->size(); k++)
    {
        Element* element = (*cell)[k];
        if (element == NULL)
            continue;
        // Uses the screen point, not levelPoint, because the bounding box is in screen coordinates
        // too.
        if (element->getBoundingBox().isThereIntersectionSlow(point) &&
            (element->isCollidable() || !objectMustBeCollidable))
            return element;
    }
    return NULL;
}

void SceneryTableInternal::drawOnlyElementsInSquare(const Int2& positionOrigin, Int2 minPosSquare, Int2 maxPosSquare)
{
    if (table == NULL)
        return;
    isOperatingThroughTable = true;
    const Int2 diff = getDiff(positionOrigin);
    minPosSquare -= diff;
    maxPosSquare -= diff;
    Int2 idPosMin = getIdPosFromPosition(minPosSquare);
    Int2 idPosMax = getIdPosFromPosition(maxPosSquare);
    // Clamping lets the window extend past the grid. A window entirely beyond it is brought back
    // to the nearest border squares, whose elements are then drawn.
    setInBounds(idPosMin);
    setInBounds(idPosMax);
    ASSERT(idPosMin <= idPosMax, NULL);
    // An element spanning several squares is met once in each; insert reports true only the first
    // time. The drawing order is column by column, then filing order, so it can differ from that
    // of drawAll.
    std::unordered_set<Element*> alreadyDrawn;
    for (int x = idPosMin.x(); x <= idPosMax.x(); x++)
        for (int y = idPosMin.y(); y <= idPosMax.y(); y++)
        {
            const Cell* cell = table[x + sizeNbSquares.x() * y];
            if (cell == NULL)
                continue;
            for (size_t k = 0; k < cell->size(); k++)
            {
                Element* element = (*cell)[k];
                if (element != NULL && alreadyDrawn.insert(element).second)
                    element->draw();
            }
        }
    isOperatingThroughTable = false;
}

void SceneryTableInternal::drawLinesForDebug(const Int2& positionOrigin)
{
    if (table == NULL)
        return;
    deviceManager->setColor(colorWhite);
    const Int2 diff = getDiff(positionOrigin);
    // Adding diff turns level positions back into screen ones, the reverse of what the queries do.
    const Int2 from = minPos + diff;
    const Int2 to = maxPos + diff;
    for (int a = from.x(); a < to.x(); a += sizeOneSquare.x())
        for (int b = from.y(); b < to.y(); b += sizeOneSquare.y())
        {
            deviceManager->drawLine(Int2(a, b), Int2(a + sizeOneSquare.x(), b));
            deviceManager->drawLine(Int2(a, b), Int2(a, b + sizeOneSquare.y()));
        }
    // The loops draw only the top and left side of each square, so these two lines close the
    // covered rectangle at maxPos.
    deviceManager->drawLine(Int2(to.x(), from.y()), Int2(to.x(), to.y()));
    deviceManager->drawLine(Int2(from.x(), to.y()), Int2(to.x(), to.y()));
}

// Frees the squares but not the elements in them. Setting table to NULL makes a second call
// harmless and lets the next addElement start a new grid; sizeNbSquares must still describe the
// old grid when this runs.
void SceneryTableInternal::clearTable()
{
    if (isVerbose)
        std::cout << "Clearing internal table ...";
    if (table != NULL)
    {
        const size_t nbCells = static_cast<size_t>(sizeNbSquares.x()) * static_cast<size_t>(sizeNbSquares.y());
        for (size_t i = 0; i < nbCells; i++)
            delete table[i];
        delete[] table;
        table = NULL;
    }
    if (isVerbose)
        std::cout << " done." << std::endl;
}

// Inserting into a set reduces an element filed in several squares to one entry, so walks handle
// it once and clear deletes it once.
SceneryTableInternal::ElementSet SceneryTableInternal::getAllElements() const
{
    ElementSet elements;
    if (table == NULL)
        return elements;
    const size_t nbCells = static_cast<size_t>(sizeNbSquares.x()) * static_cast<size_t>(sizeNbSquares.y());
    for (size_t i = 0; i < nbCells; i++)
    {
        if (table[i] == NULL)
            continue;
        for (size_t k = 0; k < table[i]->size(); k++)
            if ((*table[i])[k] != NULL)
                elements.insert((*table[i])[k]);
    }
    return elements;
}

void SceneryTableInternal::updateSetOfAllElementsIfNeeded()
{
    // Never rebuilt under a walk of the table's own: the walk's iterators must stay valid.
    if (!mustUpdateSetOfAllElements || isOperatingThroughTable)
        return;
    // Replaces the whole set instead of editing it, because after manage the old one can still
    // hold pointers to deleted elements.
    setOfAllElements = getAllElements();
    mustUpdateSetOfAllElements = false;
}

SceneryTableInternal::ElementSet::const_iterator SceneryTableInternal::getAllElementsIteratorBegin()
{
    updateSetOfAllElementsIfNeeded();
    return setOfAllElements.begin();
}

// Normally returns the end of the same set as getAllElementsIteratorBegin, as the flag is down by
// then. Adding or looking up an element between the two calls raises it again, and the rebuild
// invalidates the first iterator.
SceneryTableInternal::ElementSet::const_iterator SceneryTableInternal::getAllElementsIteratorEnd()
{
    updateSetOfAllElementsIfNeeded();
    return setOfAllElements.end();
}

// Counts distinct elements, not entries in squares. During a walk the set is not rebuilt, so
// elements removed since the walk began are still counted.
unsigned int SceneryTableInternal::getNbElements()
{
    updateSetOfAllElementsIfNeeded();
    return static_cast<unsigned int>(setOfAllElements.size());
}

SceneryTable::SceneryTable(const Int2& parSizeOneSquare, const Int2& parInitialPositionOrigin, bool parIsVerbose)
    : SceneryTableInternal(parSizeOneSquare, parInitialPositionOrigin, parIsVerbose)
{
    if (isVerbose)
        std::cout << "Builded SceneryTable." << std::endl;
}

SceneryTable::~SceneryTable()
{
    if (isVerbose)
        std::cout << "Deleting SceneryTable ..." << std::endl;
    // Has to happen here, since the base destructor frees only the grid; afterwards it finds no
    // table left to free.
    clear();
    if (isVerbose)
        std::cout << "... done deleting SceneryTable." << std::endl;
}

void SceneryTable::clear()
{
    if (isVerbose)
        std::cout << "Clearing SceneryTable ..." << std::endl;
    isOperatingThroughTable = true;
    // The list is taken before anything is deleted, and the squares keep their stale pointers
    // until clearTable, so nothing may query the table from an element's destructor.
    const ElementSet elements = getAllElements();
    for (ElementSet::const_iterator it = elements.begin(); it != elements.end(); ++it)
        delete *it;
    isOperatingThroughTable = false;
    clearTable();
    // The cached set holds the same pointers, now deleted, so it is emptied along with the grid.
    setOfAllElements.clear();
    if (isVerbose)
        std::cout << "... done clearing SceneryTable." << std::endl;
    mustUpdateSetOfAllElements = true;
}

void SceneryTable::manage(Scenery& parScenery)
{
    // Must precede raising isOperatingThroughTable, which blocks the rebuild. Removals during the
    // walk raise the update flag, but the set stays untouched until the next use after the walk,
    // so the iterator remains valid.
    updateSetOfAllElementsIfNeeded();
    isOperatingThroughTable = true;
    for (ElementSet::const_iterator it = setOfAllElements.begin(); it != setOfAllElements.end(); ++it)
    {
        Element* element = *it;
        element->manage(parScenery);
        if (element->getMustBeDeleted())
        {
            // Taken out before the delete: the lookup reads the element's box, and a slot left
            // filled would point to freed memory. The assert requires that the element can still
            // be found at its current box after its own manage.
            const bool isIn = findElementAndReturnFalseIfNotIn(element, parScenery.getOriginPosition(), true);
            ASSERT(isIn, NULL);
            delete element;
        }
    }
    isOperatingThroughTable = false;
}

// Draws everything in the order of the set, whatever the screen shows; the set has no duplicates
// or null entries, so no check is needed.
void SceneryTable::drawAll()
{
    updateSetOfAllElementsIfNeeded();
    isOperatingThroughTable = true;
    for (ElementSet::const_iterator it = setOfAllElements.begin(); it != setOfAllElements.end(); ++it)
        (*it)->draw();
    isOperatingThroughTable = false;
}

void SceneryTable::appendEntries(std::vector<LevelEntry>& parEntries, const Int2& originPosition, bool parIsVerbose)
{
    if (parIsVerbose)
        std::cout << "Saving nearly static elements:" << std::endl;
    // Saving from the set rather than the squares writes each element once and makes the order
    // independent of the grid's layout.
    updateSetOfAllElementsIfNeeded();
    for (ElementSet::const_iterator it = setOfAllElements.begin(); it != setOfAllElements.end(); ++it)
    {
        if (parIsVerbose)
            std::cout << "Saving:" << **it << std::endl;
        parEntries.push_back((*it)->toEntry(originPosition));
    }
}
