#include "actors/Puzzle1.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "world/Scenery.hpp"

namespace
{
    const unsigned int firstMark = 0;
    const unsigned int lastMark = LevelState::Staircase::lastMark;
    const Int2 starOffset(100, 100); // from the first mark, pixels

    void forgetStar(LevelState::Staircase& parStaircase)
    {
        parStaircase.starMade = NULL;
        parStaircase.starMadeCreationNumber = 0;
    }
}

bool Puzzle1::isResolved()
{
    return LevelState::current().staircase.isResolved;
}

void Puzzle1::noteStarTaken(LevelState& parLevel, const Element* parStar)
{
    if (parStar != NULL && parStar == parLevel.staircase.starMade)
        parLevel.staircase.isStarGiven = true;
}

void Puzzle1::forgetStarIfMade(LevelState& parLevel, const Element* parStar)
{
    if (parStar != NULL && parStar == parLevel.staircase.starMade)
        forgetStar(parLevel.staircase);
}

Puzzle1::Puzzle1(unsigned int parIdSubType)
    : Element(getImageFileNameForEditor(parIdSubType)), subType(parIdSubType), level(LevelState::current())
{
    LevelState::Staircase& staircase = level.staircase;
    if (staircase.nbPieces == 0)
    {
        for (unsigned int i = 0; i < nbSlots; i++)
            staircase.pieces[i] = NULL;
        forgetStar(staircase);
        staircase.isResolved = false;
        staircase.isStarGiven = false;
    }
    sprite->setHotSpotOnCenter();
    // A second piece of a subtype (the editor can place one) replaces the first in the registry.
    staircase.pieces[subType] = this;
    staircase.nbPieces += 1;
}

Puzzle1::~Puzzle1()
{
    LevelState::Staircase& staircase = level.staircase;
    staircase.nbPieces -= 1;
    // Only our own slot: a piece replaced by a later one of its subtype must not unregister that later one.
    if (staircase.pieces[subType] == this)
        staircase.pieces[subType] = NULL;
}

Puzzle1* Puzzle1::getRegisteredPiece(unsigned int parIdSubType)
{
    return parIdSubType < nbSlots ? LevelState::current().staircase.pieces[parIdSubType] : NULL;
}

Element* Puzzle1::getStarMade()
{
    return LevelState::current().staircase.starMade;
}

bool Puzzle1::isArrangementRight(const LevelState::Staircase& parStaircase)
{
    for (unsigned int i = firstMark; i < lastMark; i++)
    {
        const Puzzle1* piece = parStaircase.pieces[i];
        const Puzzle1* next = parStaircase.pieces[i + 1];
        if (piece == NULL || next == NULL)
            return false;
        if (!(piece->getPosition() < next->getPosition()))
            return false;
    }
    return true;
}

void Puzzle1::manage(Scenery& parScenery)
{
    LevelState::Staircase& staircase = level.staircase;
    if (staircase.pieces[firstMark] != this)
        return;
    if (isArrangementRight(staircase))
    {
        // Its one star given for good, the staircase gives no second: the count from the start had one.
        if (!staircase.isResolved && !staircase.isStarGiven)
        {
            staircase.starMade = parScenery.createAndAddElement(typeNumber(ElementType::star), 0, true,
                                                                getPosition() + starOffset, 0.f);
            staircase.starMadeCreationNumber = staircase.starMade->getCreationNumber();
        }
        staircase.isResolved = true;
        return;
    }
    Element* const newStar = staircase.starMade;
    if (staircase.isResolved && newStar != NULL)
    {
        // Only a star still lying in the level is withdrawn; one she is carrying stays hers. A star already deleted
        // (taken) has cleared newStar through forgetStarIfMade, so the pointer here always names a live star.
        if (newStar->getCreationNumber() == staircase.starMadeCreationNumber &&
            parScenery.findElementAndReturnFalseIfNotInScenery(newStar))
            parScenery.removeElementAndReturnFalseIfNotInScenery(newStar, true);
        else
            staircase.isStarGiven = true; // in her hair: hers, and counted as a star of the level
        forgetStar(staircase);
    }
    staircase.isResolved = false;
}

void Puzzle1::draw()
{
    // A spare piece of a taken subtype is not part of the staircase and stays plain.
    const LevelState::Staircase& staircase = level.staircase;
    if (!staircase.isResolved || subType > lastMark || staircase.pieces[subType] != this)
    {
        Element::draw();
        return;
    }
    deviceManager->setColor(colorYellow);
    Element::draw();
    if (subType < lastMark && staircase.pieces[subType + 1] != NULL)
        deviceManager->drawLine(getPosition(), staircase.pieces[subType + 1]->getPosition());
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
