/*
 * Implements a potion that is used up at the heroine's touch. The subtype picks the pictures at
 * construction and the effect at contact. On contact, manage plays the sound, changes her life or
 * mana, leaves an impact in its place and marks the potion for deletion.
 */
#include "actors/Bonus.hpp"

#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "ErrorsManager.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "world/Scenery.hpp"

namespace
{
    // A potion subtype, whereas emptyFlaskImpact is an impact subtype: the equal zeros are
    // unrelated.
    const unsigned int manaPotion = 0;
    const unsigned int emptyFlaskImpact = 0;
    const unsigned int potionAnimationPeriod = 200; // milliseconds

    std::vector<const char*> getImagesBonus(unsigned int parIdSubType)
    {
        if (parIdSubType == manaPotion)
            return {"mana_potion1.png", "mana_potion2.png", "mana_potion3.png"};
        ASSERT(parIdSubType == 1, NULL);
        return {"life_potion1.png", "life_potion2.png", "life_potion3.png"};
    }
}

Bonus::Bonus(unsigned int parIdSubType)
    : Element(getImagesBonus(parIdSubType)),
      // Tools and headless runs have no sound manager: potions are then silent.
      soundPotion(soundManager != NULL ? soundManager->getSound("potion.wav") : NULL)
{
    sprite->setHotSpotOnCenter();
    // The level loader or the creator puts it in its place.
    sprite->setPosition(250, 400);
    sprite->setAnimationSpeed(potionAnimationPeriod);
}

void Bonus::manage(Scenery& parScenery)
{
    Player* const player = parScenery.getPlayer();
    // A potion already marked for deletion is skipped, so it cannot be drunk twice while it waits
    // to be removed.
    if (player == NULL || getMustBeDeleted() || !isCollidingOther(*player))
        return;
    if (soundPotion != NULL)
        soundPotion->play(false);
    if (getIdSubType() != manaPotion)
        player->modifyLife(LIFE_GIVEN);
    else
        player->modifyMana(MANA_GIVEN);
    parScenery.createAndAddElement(typeNumber(ElementType::impact), emptyFlaskImpact, true, sprite->getPosition(), 0.f);
    autoDestroy();
}

const char* Bonus::getImageFileNameForEditor(unsigned int parIdSubType)
{
    ASSERT(parIdSubType == 0 || parIdSubType == 1, NULL);
    return parIdSubType == manaPotion ? "mana_potion1.png" : "life_potion1.png";
}
