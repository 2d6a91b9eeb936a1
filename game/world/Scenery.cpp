/*
 * Splits a level's elements between two containers, a spatial table for the nearly static ones and
 * an ordered list for the others, and turns requests into calls on one or both. An element's own
 * isOptimizedForNearlyStaticObjects picks the container on adding, finding and removing, so its
 * answer must not change while it is in the scenery. Positions are screen positions: the origin
 * sprite scrolls with the others, and a place in the level is measured from it. In a frame, manage
 * comes before draw, because it ends with the merge that leaves the list fit to be drawn.
 */
#include "world/Scenery.hpp"

#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "LittleEndian.hpp"
#include "world/Element.hpp"
#include "world/ElementsMaker.hpp"
#include "world/LevelCodec.hpp"
#include "world/SceneryBasic.hpp"
#include "world/SceneryTable.hpp"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

Scenery::Scenery() : origin(NULL), player(NULL), sceneryTable(NULL), sceneryBasic(NULL)
{
    origin = deviceManager->getSpriteManager()->createSprite("sun.png", 1, false);
    origin->setPosition(originX, originY);
    // The table is given the origin's place, so the sprite must be made and positioned first.
    sceneryTable = new SceneryTable(Int2(sizeOneSquare, sizeOneSquare), origin->getPosition(), false);
    sceneryBasic = new SceneryBasic(false);
}

Scenery::~Scenery()
{
    // Elements go while both containers and levelState still exist. The list's destructor clears
    // once more, by then with nothing left to delete.
    clearAll();
    deviceManager->getSpriteManager()->removeSprite(origin);
    delete sceneryTable;
    delete sceneryBasic;
}

Element* Scenery::createAndAddElement(unsigned int idType, unsigned int idSubType, bool parOnForeground,
                                      const Int2& parPosition, float parRotation)
{
    // An element joins the level that is current while it is made, so this must stand before the
    // maker's call; otherwise it could join another scenery's level.
    const LevelState::Use use(levelState);
    Element* element = ElementsMaker::createElementInstance(idType, idSubType);
    // Place and angle are set before adding, since the table files an element by where it lies.
    element->setPosition(parPosition);
    element->setRotationAngle(parRotation);
    addExistingElement(element, parOnForeground);
    return element;
}

void Scenery::addExistingElement(Element* element, bool parIsOnForeground)
{
    const bool isPlayer = element->isOfType(ElementType::heroine);
    if (isPlayer)
    {
        // The one place where an element becomes the heroine: the maker builds a Player for this type.
        player = dynamic_cast<Player*>(element);
        ASSERT(player != NULL, NULL);
    }
    if (element->isOptimizedForNearlyStaticObjects())
    {
        // She must be in the list: its manage is the one that is told who she is and leaves her
        // deletion to Scenery::manage.
        ASSERT(!isPlayer, NULL);
        sceneryTable->addElement(element, getOriginPosition());
    }
    else
        sceneryBasic->addElement(element, parIsOnForeground);
}

void Scenery::manage()
{
    const LevelState::Use use(levelState);
    sceneryTable->manage(*this);
    // True when she asked to be deleted: the list has then emptied her slot but not deleted her,
    // so she is deleted here and the pointer getPlayer gives is reset with her.
    const bool isPlayerToDelete = sceneryBasic->manage(*this, player);
    if (isPlayerToDelete)
    {
        ASSERT(player->getMustBeDeleted(), NULL);
        delete player;
        player = NULL;
    }
    // Must follow the walk: it drops the slots emptied by deletions, which the list's draw does
    // not test for, and moves the waiting elements in.
    mergeNewElements();
}

void Scenery::mergeNewElements()
{
    sceneryBasic->initNewElements();
}

void Scenery::draw(Font* fontToDrawParametersCanBeNull)
{
    const LevelState::Use use(levelState);
    const Int2 window = deviceManager->getWindowSize();
    // The table is drawn first, so the list's elements appear over it. Point and foreground
    // queries ask the list first for the same reason.
    sceneryTable->drawOnlyElementsInSquare(getOriginPosition(), Int2(0, 0), Int2(window.x() * 2, window.y() * 2));
    sceneryBasic->draw(fontToDrawParametersCanBeNull);
}

void Scenery::clearAll()
{
    sceneryTable->clear();
    sceneryBasic->clear();
    // She was deleted with the list, so only the pointer is reset here.
    player = NULL;
}

bool Scenery::isCollidingScenery(const Element& elementToTest)
{
    return isCollidingScenery(elementToTest.getBoundingBox());
}

bool Scenery::isCollidingScenery(const AdvancedBox& parBox)
{
    return getCollidingSceneryElementOrNull(parBox, true) != NULL;
}

bool Scenery::isRoughlyCollidingScenery(const AdvancedBox& parBox)
{
    return getRoughlyCollidingSceneryElementOrNull(parBox, true) != NULL;
}

Element* Scenery::getCollidingSceneryElementOrNull(const AdvancedBox& parBox, bool objectMustBeCollidable)
{
    Element* element = sceneryBasic->getCollidingElementOrNull(parBox, objectMustBeCollidable);
    if (element == NULL)
        element = sceneryTable->getCollidingElementOrNull(parBox, getOriginPosition(), objectMustBeCollidable);
    return element;
}

Element* Scenery::getRoughlyCollidingSceneryElementOrNull(const AdvancedBox& parBox, bool objectMustBeCollidable)
{
    Element* element = sceneryBasic->getRoughlyCollidingElementOrNull(parBox, objectMustBeCollidable);
    if (element == NULL)
        element = sceneryTable->getRoughlyCollidingElementOrNull(parBox, getOriginPosition(), objectMustBeCollidable);
    return element;
}

Element* Scenery::getElementOnForegroundColliding(const AdvancedBox& boundingBox)
{
    Element* element = sceneryBasic->getCollidingElementOrNullForegroundFirst(boundingBox);
    // The list has just given nothing, so an element found now comes from the table. False lets
    // decor that is not solid be found too.
    if (element == NULL)
        element = getCollidingSceneryElementOrNull(boundingBox, false);
    return element;
}

Element* Scenery::getElementCollidingPoint(const Int2& point, bool objectMustBeCollidable)
{
    Element* element = sceneryBasic->getElementCollidingPoint(point, objectMustBeCollidable);
    if (element == NULL)
        element = sceneryTable->getElementCollidingPoint(point, getOriginPosition(), objectMustBeCollidable);
    return element;
}

void Scenery::scrollAllSprites(int scrollX, int scrollY)
{
    // The origin is a sprite like the others and moves along, so the distance from it to an
    // element stays the same. With the origin scrolled to (156, 600), an element at (356, 500) is
    // at (200, -100) in the level.
    deviceManager->getSpriteManager()->scrollSprites(scrollX, scrollY);
}

void Scenery::scrollAllSprites(const Int2& scroll)
{
    scrollAllSprites(scroll.x(), scroll.y());
}

Int2 Scenery::getOriginPosition() const
{
    return origin->getPosition();
}

bool Scenery::removeElementAndReturnFalseIfNotInScenery(Element* parElementToRemove, bool deleteIt)
{
    bool isIn;
    if (parElementToRemove->isOptimizedForNearlyStaticObjects())
        isIn = sceneryTable->findElementAndReturnFalseIfNotIn(parElementToRemove, getOriginPosition(), true);
    else
        isIn = sceneryBasic->findElementAndReturnFalseIfNotIn(parElementToRemove, true);
    // Nothing has been changed or deleted at this point, so the caller still has its element.
    if (!isIn)
        return false;
    // Reset even when she is not deleted: she is out of the scenery and belongs to the caller from
    // now on.
    if (parElementToRemove == player)
        player = NULL;
    if (deleteIt)
        delete parElementToRemove;
    return true;
}

bool Scenery::findElementAndReturnFalseIfNotInScenery(Element* parElementToFind)
{
    if (parElementToFind->isOptimizedForNearlyStaticObjects())
        return sceneryTable->findElementAndReturnFalseIfNotIn(parElementToFind, getOriginPosition(), false);
    return sceneryBasic->findElementAndReturnFalseIfNotIn(parElementToFind, false);
}

std::vector<LevelEntry> Scenery::captureEntries(bool parIsVerbose)
{
    std::vector<LevelEntry> entries;
    sceneryBasic->appendEntries(entries, getOriginPosition(), parIsVerbose);
    sceneryTable->appendEntries(entries, getOriginPosition(), parIsVerbose);
    return entries;
}

unsigned int Scenery::saveWorldInFile(std::ostream& stream, bool parIsVerbose)
{
    const std::vector<LevelEntry> entries = captureEntries(parIsVerbose);
    for (const LevelEntry& entry : entries)
        LevelCodec::encodeEntry(stream, entry);
    // The count is returned, not written here; loadWorldFromFile has to be given it to read the
    // entries back.
    return static_cast<unsigned int>(entries.size());
}

void Scenery::loadWorldFromFile(std::istream& stream, unsigned int nbElementsToLoad, bool parIsVerbose)
{
    // Takes all that is left from the stream's current position, so whatever precedes the entries
    // must have been read already. The extra parentheses keep this from being parsed as a function
    // declaration.
    const std::string rest((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    LittleEndianReader reader(rest);
    std::vector<LevelEntry> entries;
    std::string error;
    // All entries are decoded before buildFrom clears anything, so no level is ever half built
    // from bytes the codec refuses.
    if (!LevelCodec::decodeEntries(reader, nbElementsToLoad, entries, error))
        ERROR_AND_QUIT(("Level file: " + error).c_str());
    buildFrom(entries, parIsVerbose);
}

void Scenery::buildFrom(const std::vector<LevelEntry>& parEntries, bool parIsVerbose)
{
    const LevelState::Use use(levelState);
    clearAll();
    const Int2 originPosition = getOriginPosition();
    // Every element is made before any is added, so the spatial table is sized once for the whole level instead
    // of being regenerated for each element that lies further out than the ones before (quadratic in a wide
    // level). The table ends up the same; only the order inside a cell, which nothing relies on, may differ.
    std::vector<std::unique_ptr<Element>> loaded;
    loaded.reserve(parEntries.size());
    for (const LevelEntry& entry : parEntries)
    {
        std::unique_ptr<Element> element(ElementsMaker::createElementInstance(entry.type, entry.subType));
        // Entries hold level coordinates; the current origin turns them into screen positions, so
        // building works after scrolling too.
        element->takeEntry(entry, originPosition);
        if (parIsVerbose)
            std::cout << "Loaded:" << *element << std::endl;
        loaded.push_back(std::move(element));
    }

    bool hasNearlyStatic = false;
    Int2 levelMin(0, 0), levelMax(0, 0);
    // How far the level has scrolled since the scenery was made. Taking it off a corner gives the
    // place it would have with the origin at (256, 600): with the origin at (-744, 600), diff is
    // (-1000, 0) and a corner at x 100 becomes 1100.
    const Int2 diff = originPosition - Int2(originX, originY);
    for (size_t i = 0; i < loaded.size(); i++)
    {
        if (!loaded[i]->isOptimizedForNearlyStaticObjects())
            continue;
        const AdvancedBox box = loaded[i]->getBoundingBox();
        // All four corners are looked at, since in a turned box any of them may be the furthest
        // out.
        for (int c = 0; c < 4; c++)
        {
            const Int2 corner = box[c] - diff;
            // The first corner sets both bounds; starting from (0, 0) would stretch the table to
            // that point even when nothing lies there. Corners (1100, 500) then (1400, 450) give
            // (1100, 450) to (1400, 500).
            if (!hasNearlyStatic)
                levelMin = levelMax = corner;
            levelMin = Int2(std::min(levelMin.x(), corner.x()), std::min(levelMin.y(), corner.y()));
            levelMax = Int2(std::max(levelMax.x(), corner.x()), std::max(levelMax.y(), corner.y()));
            hasNearlyStatic = true;
        }
    }
    if (hasNearlyStatic)
        sceneryTable->growToContain(levelMin, levelMax, originPosition);

    // Release hands each element to its container, which deletes it from then on. Foreground keeps
    // the entry order, while background would reverse it. Those for the list wait there until the
    // next merge.
    for (size_t i = 0; i < loaded.size(); i++)
        addExistingElement(loaded[i].release(), true);
}

unsigned int Scenery::getNbSubTypesFromElementType(unsigned int elementType)
{
    return ElementsMaker::getNbSubTypesFromElementType(elementType);
}

std::string Scenery::getFileNameFromElementType(unsigned int elementType, unsigned int elementSubType)
{
    return ElementsMaker::getFileNameFromElementType(elementType, elementSubType);
}
