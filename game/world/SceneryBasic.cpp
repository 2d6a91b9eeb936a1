/*
 * Owns the elements kept in one vector, whose order is the drawing order: first at the back, last
 * on top. Added elements wait in two buffers until initNewElements moves them in, and a removed
 * one leaves a null slot until the same call drops it, so the vector keeps its size and indexes
 * while manage walks it. Collision and point queries see merged elements only, whereas finding,
 * counting and clearing look in the buffers too. Merging must therefore happen outside any walk,
 * and between a removal and the next draw.
 */
#include "world/SceneryBasic.hpp"

#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/LevelCodec.hpp"
#include "world/Element.hpp"

#include <algorithm>
#include <iostream>

SceneryBasic::SceneryBasic(bool parIsVerbose)
    : isVerbose(parIsVerbose), isOperatingThroughVector(false), nbCollidableElements(0)
{
    if (isVerbose)
        std::cout << "Created SceneryBasic." << std::endl;
}

SceneryBasic::~SceneryBasic()
{
    clear();
}

// Takes ownership. The element goes to a buffer because this may be called from an element's
// manage, where growing the vector would disturb the walk. It is not managed, drawn or hit by
// queries before the next merge.
void SceneryBasic::addElement(Element* parElement, bool parIsOnForeground)
{
    if (isVerbose)
        std::cout << "Adding element :" << *parElement << std::endl;
    if (parIsOnForeground)
        foregroundNewlyCreatedElements.push_back(parElement);
    else
        backgroundNewlyCreatedElements.push_back(parElement);
    if (isVerbose)
        std::cout << "... added element." << std::endl;
}

void SceneryBasic::clear()
{
    // Marks a walk in progress; appendEntries reads it and then does not merge.
    isOperatingThroughVector = true;
    // Slots emptied by a removal may still be here; deleting null does nothing.
    for (size_t i = 0; i < otherElements.size(); i++)
        delete otherElements[i];
    otherElements.clear();
    // Elements still waiting belong to the list as well; leaving them would leak them and keep their sprites.
    for (size_t i = 0; i < foregroundNewlyCreatedElements.size(); i++)
        delete foregroundNewlyCreatedElements[i];
    foregroundNewlyCreatedElements.clear();
    for (size_t i = 0; i < backgroundNewlyCreatedElements.size(); i++)
        delete backgroundNewlyCreatedElements[i];
    backgroundNewlyCreatedElements.clear();
    nbCollidableElements = 0;
    isOperatingThroughVector = false;
}

void SceneryBasic::initNewElements()
{
    // Drops the emptied slots first. For example [x, null, y] with f1, f2 waiting in the
    // foreground and b1, b2 in the background becomes [b2, b1, x, y, f1, f2].
    otherElements.erase(std::remove(otherElements.begin(), otherElements.end(), static_cast<Element*>(NULL)),
                        otherElements.end());
    otherElements.insert(otherElements.end(), foregroundNewlyCreatedElements.begin(),
                         foregroundNewlyCreatedElements.end());
    foregroundNewlyCreatedElements.clear();
    // Each background element goes to the front in turn, so the last one added ends up first.
    otherElements.insert(otherElements.begin(), backgroundNewlyCreatedElements.rbegin(),
                         backgroundNewlyCreatedElements.rend());
    backgroundNewlyCreatedElements.clear();
    // Counted at each merge and not updated by removals, so it may be too high until the next one.
    // That only costs a search that finds nothing.
    nbCollidableElements = static_cast<std::size_t>(
        std::count_if(otherElements.begin(), otherElements.end(), [](const Element* parElement) {
            return parElement->isCollidable();
        }));
}

// Returns true when parPlayer asked to be deleted; she is then out of the list but still alive,
// and the caller must delete her.
bool SceneryBasic::manage(Scenery& parScenery, Element* parPlayer)
{
    bool isPlayerToDelete = false;
    isOperatingThroughVector = true;
    // Indexes, not iterators: nothing is appended during the walk, but slots may become null.
    for (size_t i = 0; i < otherElements.size(); i++)
    {
        Element* element = otherElements[i];
        if (element == NULL)
            continue;
        // This call may add elements, which go to the buffers and are first managed on the next
        // call, or remove any element, which empties its slot.
        element->manage(parScenery);
        // The element may have been removed by someone else during its own manage.
        if (otherElements[i] != element)
            continue;
        // Looked at just after the element's own manage, so one marked later in the walk by
        // another element stays until the next call.
        if (element->getMustBeDeleted())
        {
            // The scenery holds a pointer to her as well, so she is left for it to delete and
            // reset together.
            if (element == parPlayer)
                isPlayerToDelete = true;
            else
                delete element;
            // Emptied, not erased: erasing would shift the following elements and the walk would
            // skip one.
            otherElements[i] = NULL;
        }
    }
    isOperatingThroughVector = false;
    return isPlayerToDelete;
}

void SceneryBasic::draw(Font* parFontToDrawParametersCanBeNull)
{
    isOperatingThroughVector = true;
    // No null test here: the slots emptied since the last merge must have been dropped by
    // initNewElements before drawing.
    for (size_t i = 0; i < otherElements.size(); i++)
        otherElements[i]->draw();
    if (parFontToDrawParametersCanBeNull != NULL)
    {
        deviceManager->setColor(colorSemiTransparent);
        // A second pass, so that the figures lie over every element of the list and not only over
        // those drawn before.
        for (size_t i = 0; i < otherElements.size(); i++)
        {
            const std::vector<int>& parameters = otherElements[i]->getParameters();
            const Int2 position = otherElements[i]->getPosition();
            for (size_t p = 0; p < parameters.size(); p++)
            {
                const int value = parameters[p];
                // The bounds keep a figure within six characters, from -99999 to 999999.
                ASSERT(value > -100000 && value < 1000000, NULL);
                // One figure under the other, 60 pixels apart: the third parameter is drawn 120
                // pixels below the element's position.
                parFontToDrawParametersCanBeNull->drawText(position.x(), position.y() + 60 * static_cast<int>(p),
                                                           Utils::itoaConst(value), 1.0f, -1, false);
            }
        }
    }
    isOperatingThroughVector = false;
}

Element* SceneryBasic::getCollidingElementOrNull(const AdvancedBox& parBox, bool objectMustBeCollidable) const
{
    // With no solid element at the last merge there is nothing to find, so the walk is saved.
    if (objectMustBeCollidable && nbCollidableElements == 0)
        return NULL;
    for (size_t i = 0; i < otherElements.size(); i++)
    {
        Element* element = otherElements[i];
        // Elements ask for collisions during manage, when slots may already be empty.
        if (element == NULL || (objectMustBeCollidable && !element->isCollidable()))
            continue;
        // The walk goes from the back, so among several elements hit the one drawn lowest is
        // returned.
        if (element->getBoundingBox().isThereIntersectionFast(parBox))
            return element;
    }
    return NULL;
}

Element* SceneryBasic::getRoughlyCollidingElementOrNull(const AdvancedBox& parBox, bool objectMustBeCollidable) const
{
    if (objectMustBeCollidable && nbCollidableElements == 0)
        return NULL;
    for (size_t i = 0; i < otherElements.size(); i++)
    {
        Element* element = otherElements[i];
        if (element == NULL || (objectMustBeCollidable && !element->isCollidable()))
            continue;
        // Same walk as getCollidingElementOrNull, with the rough box test in place of the other.
        if (element->getBoundingBox().isThereRoughlyIntersection(parBox))
            return element;
    }
    return NULL;
}

Element* SceneryBasic::getCollidingElementOrNullForegroundFirst(const AdvancedBox& parBox) const
{
    // The test comes before the decrement, which suits an unsigned index: a size of 3 visits 2, 1,
    // 0, and an empty list visits nothing. Elements that are not solid count here, so the solid
    // count cannot shorten the search.
    for (size_t i = otherElements.size(); i-- > 0;)
    {
        Element* element = otherElements[i];
        if (element != NULL && element->getBoundingBox().isThereIntersectionFast(parBox))
            return element;
    }
    return NULL;
}

Element* SceneryBasic::getElementCollidingPoint(const Int2& parPoint, bool objectMustBeCollidable) const
{
    if (objectMustBeCollidable && nbCollidableElements == 0)
        return NULL;
    // From last to first, so the element drawn on top at this point wins.
    for (size_t i = otherElements.size(); i-- > 0;)
    {
        Element* element = otherElements[i];
        if (element == NULL || (objectMustBeCollidable && !element->isCollidable()))
            continue;
        if (element->getBoundingBox().isThereIntersectionSlow(parPoint))
            return element;
    }
    return NULL;
}

// Removing does not delete: the caller owns the element afterwards. The pointer must not be null,
// since it would match an emptied slot.
bool SceneryBasic::findElementAndReturnFalseIfNotIn(Element* parElementToFind, bool removeIt)
{
    std::vector<Element*>::iterator found = std::find(otherElements.begin(), otherElements.end(), parElementToFind);
    if (found != otherElements.end())
    {
        // A walk may be under way, so the slot is emptied and the vector keeps its size; the next
        // merge drops it.
        if (removeIt)
            *found = NULL;
        return true;
    }
    // An element still waiting in a buffer is in the scenery too; taking it out of the buffer is safe at any time.
    std::vector<Element*>* buffers[2] = {&foregroundNewlyCreatedElements, &backgroundNewlyCreatedElements};
    for (int b = 0; b < 2; b++)
    {
        found = std::find(buffers[b]->begin(), buffers[b]->end(), parElementToFind);
        if (found != buffers[b]->end())
        {
            if (removeIt)
                buffers[b]->erase(found);
            return true;
        }
    }
    return false;
}

void SceneryBasic::appendEntries(std::vector<LevelEntry>& parEntries, const Int2& parOriginPosition,
                                 bool parIsVerbose)
{
    if (parIsVerbose)
        std::cout << "Saving basic elements:" << std::endl;
    // Elements added since the last draw (a level just loaded, an element just placed) are part of the level:
    // merge them now, as the next draw would, so a save never drops them.
    if (!isOperatingThroughVector)
        initNewElements();
    // Entries are added after those already in parEntries, in drawing order, which is how the
    // order survives a save and a load. During a walk the merge above is skipped, so waiting
    // elements are left out and empty slots can occur.
    for (size_t i = 0; i < otherElements.size(); i++)
    {
        Element* element = otherElements[i];
        if (element == NULL)
            continue;
        if (parIsVerbose)
            std::cout << "Saving:" << *element << std::endl;
        parEntries.push_back(element->toEntry(parOriginPosition));
    }
}

unsigned int SceneryBasic::getNbWaitingElements() const
{
    return static_cast<unsigned int>(foregroundNewlyCreatedElements.size() + backgroundNewlyCreatedElements.size());
}

// Includes the waiting elements, so one counts as soon as it is added, before any merge.
unsigned int SceneryBasic::countElementsOfType(unsigned int parIdType) const
{
    unsigned int count = 0;
    // Goes through pointers to the three vectors, so none of them is copied.
    for (const std::vector<Element*>* elements :
         {&otherElements, &foregroundNewlyCreatedElements, &backgroundNewlyCreatedElements})
        for (const Element* element : *elements)
            if (element != NULL && element->getIdType() == parIdType)
                count++;
    return count;
}
