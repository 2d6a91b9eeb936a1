#include "actors/Puzzle1.hpp"

#include "ErrorsManager.hpp"
#include "Sprite.hpp"

Puzzle1::Puzzle1(unsigned int parIdSubType) : Element(getImageFileNameForEditor(parIdSubType))
{
    sprite->setHotSpotOnCenter();
}

bool Puzzle1::isCatchable() const
{
    const unsigned int subType = getIdSubType();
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
