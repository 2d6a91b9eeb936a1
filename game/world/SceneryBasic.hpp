// The scenery's dynamic list: the elements that move or act (heroine, enemies, stars, books, effects) in manage and
// draw order. Elements added during a walk wait in buffers until the next merge; removed ones leave null slots.
// The list owns the elements in it (the scenery owns the list).
#ifndef GAME_WORLD_SCENERY_BASIC_HPP
#define GAME_WORLD_SCENERY_BASIC_HPP

#include "Core.hpp"

#include <iosfwd>
#include <vector>

struct LevelEntry;
class AdvancedBox;
class Element;
class Font;
class Scenery;

class SceneryBasic
{
public:
    explicit SceneryBasic(bool parIsVerbose);
    virtual ~SceneryBasic();

    // Foreground elements join the end of the list at the next merge, background ones its front.
    void addElement(Element* parElement, bool parIsOnForeground);
    // Deletes the elements of the list; those still waiting in the buffers are deleted too.
    void clear();
    // Manages every element in order, deleting those that ask for it; returns true when the heroine (parPlayer)
    // asked, leaving her deletion to the scenery.
    bool manage(Scenery& parScenery, Element* parPlayer);
    // Draws in order, changing nothing: elements made since the last merge wait for the next one (the end of
    // the scenery's manage). With a font, also writes each element's parameters.
    void draw(Font* parFontToDrawParametersCanBeNull);
    // The elements made meanwhile join the list: those for the foreground at its end, those for the background
    // at its start; emptied slots go.
    void initNewElements();

    // First to last, edge-crossing test (touching edges collide).
    Element* getCollidingElementOrNull(const AdvancedBox& parBox, bool objectMustBeCollidable) const;
    // First to last, strict overlap of the limits.
    Element* getRoughlyCollidingElementOrNull(const AdvancedBox& parBox, bool objectMustBeCollidable) const;
    // Last to first (the one drawn on top first), edge-crossing test, solid or not.
    Element* getCollidingElementOrNullForegroundFirst(const AdvancedBox& parBox) const;
    // Last to first, point strictly inside.
    Element* getElementCollidingPoint(const Int2& parPoint, bool objectMustBeCollidable) const;

    // With removeIt the element's slot becomes null; the element is not deleted.
    bool findElementAndReturnFalseIfNotIn(Element* parElementToFind, bool removeIt);
    // Appends what a level file stores of each element of the list, merging the waiting ones first.
    void appendEntries(std::vector<LevelEntry>& parEntries, const Int2& parOriginPosition, bool parIsVerbose);

    // The list in order (null slots included) and the two buffers, for the scenery's queries and tests.
    const std::vector<Element*>& getElements() const { return otherElements; }
    unsigned int getNbWaitingElements() const;
    // Elements of this type in the list and in the buffers.
    unsigned int countElementsOfType(unsigned int parIdType) const;

private:
    SceneryBasic(const SceneryBasic&);
    SceneryBasic& operator=(const SceneryBasic&);

    bool isVerbose;
    std::vector<Element*> otherElements;
    std::vector<Element*> foregroundNewlyCreatedElements;
    std::vector<Element*> backgroundNewlyCreatedElements;
    bool isOperatingThroughVector;
    // Solid elements in the list as of the last merge (removals leave it too high, never too low): a query for
    // solid elements in a list without any, a heap of foes, answers at once.
    std::size_t nbCollidableElements;
};

#endif
