/*
 * Runs a puzzle solved by putting stones on the four sides of a wall. Pieces enter themselves by
 * subtype in the level's shared LevelState::Wall as they are made and leave it as they are
 * deleted. The registered wall compares the registered positions when managed; the first right
 * arrangement makes a star and marks the puzzle solved, which ends the checks.
 */
#include "actors/Puzzle2.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Scene3D.hpp"

#include "Sprite.hpp"
#include "world/Scenery.hpp"

#include <iostream>

namespace
{
    const unsigned int wallSlot = 0;
    const Int2 starOffset(300, -300); // from the wall, pixels

    const Int2 sideOffsets[4] = {Int2(Puzzle2::distanceToWall, 0), Int2(-Puzzle2::distanceToWall, 0),
                                 Int2(0, Puzzle2::distanceToWall), Int2(0, -Puzzle2::distanceToWall)};

    // The limits are excluded: 19 pixels off on an axis passes, 20 does not. A stone at (250, 15)
    // from the wall misses the first side by (-6, 15) and counts for it.
    bool isWithinTolerance(const Int2& parGap)
    {
        const Int2 limit(Puzzle2::toleranceExcluded, Puzzle2::toleranceExcluded);
        return Int2(0, 0) - limit < parGap && parGap < limit;
    }
}

bool Puzzle2::isResolved()
{
    return LevelState::current().wall.isResolved;
}

Puzzle2::Puzzle2(unsigned int parIdSubType)
    : Element(getImageFileNameForEditor(parIdSubType)), subType(parIdSubType), isRegistered(false),
      level(LevelState::current())
{
    LevelState::Wall& wall = level.wall;
    // The first piece clears the registry, because the slot test below relies on free slots being
    // null.
    if (wall.nbPieces == 0)
    {
        for (unsigned int i = 0; i < nbSlots; i++)
            wall.pieces[i] = NULL;
        wall.starMade = NULL;
        wall.isResolved = false;
    }
    sprite->setHotSpotOnCenter();
    wall.nbPieces += 1;
    // The editor can place a second piece of a subtype. Two walls or two stones in one slot would leave the check
    // unable to say which one counts, so the first keeps the slot and the others are plain solid pieces.
    if (subType < nbSlots && wall.pieces[subType] == NULL)
    {
        wall.pieces[subType] = this;
        isRegistered = true;
    }
    else
        std::cout << "Warning: second wall puzzle piece of subtype " << subType
                  << " is not part of the puzzle" << std::endl;
}

Puzzle2::~Puzzle2()
{
    // The count includes spare pieces, so each one lowers it. Only the holder empties the slot, or
    // deleting a spare would unregister the piece that counts.
    level.wall.nbPieces -= 1;
    if (isRegistered)
        level.wall.pieces[subType] = NULL;
}

Puzzle2* Puzzle2::getRegisteredPiece(unsigned int parIdSubType)
{
    return parIdSubType < nbSlots ? LevelState::current().wall.pieces[parIdSubType] : NULL;
}

bool Puzzle2::isArrangementRight(const LevelState::Wall& parWall)
{
    for (unsigned int i = 0; i < nbSlots; i++)
        if (parWall.pieces[i] == NULL)
            return false;
    const Int2 wall = parWall.pieces[wallSlot]->getPosition();
    bool isSideMet[4] = {false, false, false, false};
    // Any stone may serve any side. The sides lie much further apart than the tolerance, so one
    // stone meets at most one of them.
    for (unsigned int stone = 1; stone < nbSlots; stone++)
    {
        const Int2 gap = parWall.pieces[stone]->getPosition() - wall;
        for (int side = 0; side < 4; side++)
            if (isWithinTolerance(gap - sideOffsets[side]))
                isSideMet[side] = true;
    }
    return isSideMet[0] && isSideMet[1] && isSideMet[2] && isSideMet[3];
}

void Puzzle2::manage(Scenery& parScenery)
{
    LevelState::Wall& wall = level.wall;
    if (wall.pieces[wallSlot] != this || wall.isResolved)
        return;
    if (isArrangementRight(wall))
    {
        // With the wall at (1000, 1000) the star appears at (1300, 700). Setting isResolved in the
        // same call makes the next one return early, so no second star is made.
        wall.starMade = parScenery.createAndAddElement(typeNumber(ElementType::star), 0, true,
                                                       getPosition() + starOffset, 0.f);
        wall.isResolved = true;
    }
}

void Puzzle2::draw()
{
    if (!isRendered3D)
    {
        Element::draw();
        return;
    }
    // A stone block: its own picture on every face, as deep as the decor.
    deviceManager->getScene3D()->set3DMode();
    sprite->drawAsCubeIn3DWorld(sprite, sprite, 100);
    deviceManager->set2DMode();
}

const char* Puzzle2::getImageFileNameForEditor(unsigned int parIdSubType)
{
    return parIdSubType == 0 ? "wall.png" : "red_egypt1_puzzle2.png";
}
