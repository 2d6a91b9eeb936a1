#include "actors/Puzzle1.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "world/Scenery.hpp"

namespace
{
    const unsigned int firstMark = 0;
    const unsigned int lastMark = 5;
    const Int2 starOffset(100, 100); // from the first mark, pixels

    int nbPuzzles = 0; // Puzzle1 pieces alive, registered or not
    Puzzle1* globalPuzzles1[Puzzle1::nbSlots] = {};
    // The star is owned by the scenery (or by the heroine while she carries it, or deleted once taken): the pointer
    // alone cannot say whether it still names our star, because a later element may get the same address. Its
    // creation number, unique in the process, can.
    Element* newStar = NULL;
    unsigned long long newStarCreationNumber = 0;

    void forgetStar()
    {
        newStar = NULL;
        newStarCreationNumber = 0;
    }
}

bool Puzzle1::isResolved = false;

void Puzzle1::forgetStarIfMade(const Element* parStar)
{
    if (parStar != NULL && parStar == newStar)
        forgetStar();
}

Puzzle1::Puzzle1(unsigned int parIdSubType) : Element(getImageFileNameForEditor(parIdSubType)), subType(parIdSubType)
{
    if (nbPuzzles == 0)
    {
        for (unsigned int i = 0; i < nbSlots; i++)
            globalPuzzles1[i] = NULL;
        forgetStar();
        isResolved = false;
    }
    sprite->setHotSpotOnCenter();
    // A second piece of a subtype (the editor can place one) replaces the first in the registry.
    globalPuzzles1[subType] = this;
    nbPuzzles += 1;
}

Puzzle1::~Puzzle1()
{
    nbPuzzles -= 1;
    // Only our own slot: a piece replaced by a later one of its subtype must not unregister that later one.
    if (globalPuzzles1[subType] == this)
        globalPuzzles1[subType] = NULL;
}

Puzzle1* Puzzle1::getRegisteredPiece(unsigned int parIdSubType)
{
    return parIdSubType < nbSlots ? globalPuzzles1[parIdSubType] : NULL;
}

Element* Puzzle1::getStarMade()
{
    return newStar;
}

bool Puzzle1::isArrangementRight()
{
    for (unsigned int i = firstMark; i < lastMark; i++)
    {
        const Puzzle1* piece = globalPuzzles1[i];
        const Puzzle1* next = globalPuzzles1[i + 1];
        if (piece == NULL || next == NULL)
            return false;
        if (!(piece->getPosition() < next->getPosition()))
            return false;
    }
    return true;
}

void Puzzle1::manage(Scenery& parScenery)
{
    if (globalPuzzles1[firstMark] != this)
        return;
    if (isArrangementRight())
    {
        if (!isResolved)
        {
            newStar = parScenery.createAndAddElement(typeNumber(ElementType::star), 0, true,
                                                     getPosition() + starOffset, 0.f);
            newStarCreationNumber = newStar->getCreationNumber();
        }
        isResolved = true;
        return;
    }
    if (isResolved && newStar != NULL)
    {
        // Only a star still lying in the level is withdrawn; one she is carrying stays hers. A star already deleted
        // (taken) has cleared newStar through forgetStarIfMade, so the pointer here always names a live star.
        if (newStar->getCreationNumber() == newStarCreationNumber &&
            parScenery.findElementAndReturnFalseIfNotInScenery(newStar))
            parScenery.removeElementAndReturnFalseIfNotInScenery(newStar, true);
        forgetStar();
    }
    isResolved = false;
}

void Puzzle1::draw()
{
    // A spare piece of a taken subtype is not part of the staircase and stays plain.
    if (!isResolved || subType > lastMark || globalPuzzles1[subType] != this)
    {
        Element::draw();
        return;
    }
    deviceManager->setColor(colorYellow);
    Element::draw();
    if (subType < lastMark && globalPuzzles1[subType + 1] != NULL)
        deviceManager->drawLine(getPosition(), globalPuzzles1[subType + 1]->getPosition());
    deviceManager->setColor(colorWhite);
}

bool Puzzle1::isCatchable() const
{
    return (subType >= 1 && subType <= 4) || subType == 6;
}

const char* Puzzle1::getImageFileNameForEditor(unsigned int parIdSubType)
{
    switch (parIdSubType)
    {
        case 0:
        case 5: return "puzzle1_x.png";
        case 1: return "puzzle1_red.png";
        case 2: return "puzzle1_green.png";
        case 3: return "puzzle1_yellow.png";
        case 4: return "puzzle1_blue.png";
        case 6: return "puzzle1_notice.png";
        default: ASSERT(false, NULL);
    }
}
