#include "actors/Puzzle2.hpp"

#include "Sprite.hpp"

Puzzle2::Puzzle2(unsigned int parIdSubType) : Element(getImageFileNameForEditor(parIdSubType))
{
    sprite->setHotSpotOnCenter();
}

const char* Puzzle2::getImageFileNameForEditor(unsigned int parIdSubType)
{
    return parIdSubType == 0 ? "wall.png" : "red_egypt1_puzzle2.png";
}
