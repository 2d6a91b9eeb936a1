#include "actors/Secret.hpp"

#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "ErrorsManager.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "world/ElementType.hpp"
#include "world/LevelState.hpp"
#include "world/Scenery.hpp"

namespace
{
    const unsigned int sparksImpact = 6;
    const unsigned int glintPeriod = 250; // milliseconds
}

Secret::Secret(unsigned int parIdSubType)
    : Element(std::vector<const char*>{"secret1.png", "secret2.png", "secret3.png"}),
      // Tools and headless runs have no sound manager: a secret is then found in silence.
      soundSecret(soundManager != NULL ? soundManager->getSound("secret.wav") : NULL), level(LevelState::current())
{
    ASSERT(parIdSubType == 0, NULL);
    sprite->setHotSpotOnCenter();
    // The level loader or the creator puts it in its place.
    sprite->setPosition(250, 400);
    sprite->setAnimationSpeed(glintPeriod);
    level.nbSecretsLying++;
}

Secret::~Secret()
{
    level.nbSecretsLying--;
}

void Secret::manage(Scenery& parScenery)
{
    Player* const heroine = parScenery.getPlayer();
    if (heroine == NULL || getMustBeDeleted() || !isCollidingOther(*heroine))
        return;
    if (soundSecret != NULL)
        soundSecret->play(false);
    // Known by where the level file keeps it, so finding it again in another run counts once.
    const Int2 place = sprite->getPosition() - parScenery.getOriginPosition();
    level.secretsFound.insert(std::make_pair(place.x(), place.y()));
    parScenery.createAndAddElement(typeNumber(ElementType::impact), sparksImpact, true, sprite->getPosition(), 0.f);
    autoDestroy();
}

const char* Secret::getImageFileNameForEditor(unsigned int parIdSubType)
{
    ASSERT(parIdSubType == 0, NULL);
    return "secret1.png";
}
