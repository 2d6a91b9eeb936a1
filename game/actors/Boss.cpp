#include "actors/Boss.hpp"

#include "Sprite.hpp"

namespace
{
    std::vector<const char*> getImagesBoss(unsigned int parIdSubType)
    {
        if (parIdSubType == 1)
            return {"parchment.png"};
        return {"boss_left.png", "boss_right.png", "boss_unhappy_left.png", "boss_unhappy_right.png"};
    }
}

Boss::Boss(unsigned int idSubType) : Element(getImagesBoss(idSubType))
{
    sprite->setHotSpotOnCenter();
    sprite->setAnimationRun(false);
}

const char* Boss::getImageFileNameForEditor(unsigned int idSubType)
{
    return idSubType == 1 ? "parchment.png" : "boss_left.png";
}
