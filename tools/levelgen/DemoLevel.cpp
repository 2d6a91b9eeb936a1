#include "DemoLevel.hpp"

#include "world/Element.hpp"
#include "world/Scenery.hpp"

namespace
{
    const unsigned int decorGrass = 0, decorBrick = 1, decorWall = 6, decorFinal = 26;
    const unsigned int manaPotionSubType = 0, lifePotionSubType = 1;
    // Sizes of the generated pictures; the level is laid out on them.
    const int grassWidth = 256, grassHeight = 64;
    const int wallSide = 128; // "wall.png" and "brick.png"
    // Walls go this deep under the surface, so the land seems to stand in the sea rather than float on it.
    const int landBottom = 512;

    // Positions are given relative to the level origin, as the file stores them; a block's position is its centre.
    Element* place(Scenery& parScenery, ElementType parType, unsigned int parSubType, const Int2& parPosition)
    {
        return parScenery.createAndAddElement(typeNumber(parType), parSubType, true,
                                              parScenery.getOriginPosition() + parPosition, 0.f);
    }

    // Walls (solid, out of the hair's reach) filling [parLeft, parRight) from parTop down to parBottom.
    void fillWithWalls(Scenery& parScenery, int parLeft, int parRight, int parTop, int parBottom)
    {
        for (int y = parTop; y < parBottom; y += wallSide)
            for (int x = parLeft; x < parRight; x += wallSide)
                place(parScenery, ElementType::decor, decorWall, Int2(x + wallSide / 2, y + wallSide / 2));
    }

    // Grass on [parLeft, parRight) with its top at parTop, and the land under it down into the sea.
    void layLand(Scenery& parScenery, int parLeft, int parRight, int parTop)
    {
        for (int x = parLeft; x < parRight; x += grassWidth)
            place(parScenery, ElementType::decor, decorGrass, Int2(x + grassWidth / 2, parTop + grassHeight / 2));
        fillWithWalls(parScenery, parLeft, parRight, parTop + grassHeight, landBottom);
    }
}

void demolevel::build(Scenery& parScenery)
{
    layLand(parScenery, levelLeft, poolLeft, groundTop);
    layLand(parScenery, poolRight, levelRight, groundTop);
    // The pool: a floor under the water and a step by its right wall to climb out.
    fillWithWalls(parScenery, poolLeft, poolRight, poolFloorTop, landBottom);
    fillWithWalls(parScenery, stepLeft, stepLeft + wallSide, stepTop, poolFloorTop);
    // Walls higher than a jump at both ends.
    fillWithWalls(parScenery, levelLeft - wallSide, levelLeft, groundTop - 3 * wallSide, landBottom);
    fillWithWalls(parScenery, levelRight, levelRight + wallSide, groundTop - 3 * wallSide, landBottom);
    // The ledge, one wall thick.
    fillWithWalls(parScenery, ledgeLeft, ledgeRight, ledgeTop, ledgeTop + wallSide);

    place(parScenery, ElementType::decor, decorBrick, blockToCarry);
    place(parScenery, ElementType::decor, decorFinal, finalDoor);
    place(parScenery, ElementType::potion, manaPotionSubType, manaPotion);
    place(parScenery, ElementType::potion, lifePotionSubType, lifePotion);
    for (const Int2& star : stars)
        place(parScenery, ElementType::star, 0, star);
    // Last, so that she is drawn in front of the door and the potions.
    place(parScenery, ElementType::heroine, 0, heroineStart);
}
