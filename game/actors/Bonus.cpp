#include "actors/Bonus.hpp"

#include "ErrorsManager.hpp"
#include "Sprite.hpp"

namespace
{
    std::vector<const char*> getImagesBonus(unsigned int parIdSubType)
    {
        if (parIdSubType == 0)
            return {"mana_potion1.png", "mana_potion2.png", "mana_potion3.png"};
        ASSERT(parIdSubType == 1, NULL);
        return {"life_potion1.png", "life_potion2.png", "life_potion3.png"};
    }
}

Bonus::Bonus(unsigned int parIdSubType) : Element(getImagesBonus(parIdSubType))
{
    sprite->setHotSpotOnCenter();
    sprite->setPosition(250, 400);
    sprite->setAnimationSpeed(200);
}

const char* Bonus::getImageFileNameForEditor(unsigned int parIdSubType)
{
    ASSERT(parIdSubType == 0 || parIdSubType == 1, NULL);
    return parIdSubType == 0 ? "mana_potion1.png" : "life_potion1.png";
}
