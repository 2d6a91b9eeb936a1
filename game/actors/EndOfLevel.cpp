#include "actors/EndOfLevel.hpp"

#include "actors/Player.hpp"
#include "actors/Puzzle1.hpp"
#include "app/everywhere.hpp"
#include "app/Soundtrack.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "world/LevelState.hpp"
#include "world/Scenery.hpp"

namespace
{
    const unsigned int fadingStarImpact = 4;
}

EndOfLevel::EndOfLevel(unsigned int)
    : Element("star.png"),
      // Tools and headless runs have no sound manager: stars are then silent.
      soundStar(soundManager != NULL ? soundManager->getSound("star.wav") : NULL), level(LevelState::current())
{
    level.totalEndOfLevels += 1;
    sprite->setHotSpotOnCenter();
}

EndOfLevel::~EndOfLevel()
{
    // A star taken has already left the count; one deleted with the level, or taken back by a puzzle, leaves it now.
    if (!getMustBeDeleted())
        level.totalEndOfLevels -= 1;
    Puzzle1::forgetStarIfMade(level, this);
}

void EndOfLevel::manage(Scenery& parScenery)
{
    Player* const heroine = parScenery.getPlayer();
    if (heroine == NULL || getMustBeDeleted() || !isCollidingOther(*heroine))
        return;
    if (soundStar != NULL)
        soundStar->play(false);
    level.totalEndOfLevels -= 1;
    Puzzle1::noteStarTaken(level, this);
    parScenery.createAndAddElement(typeNumber(ElementType::impact), fadingStarImpact, true, sprite->getPosition(), 0.f);
    autoDestroy();
    // A set piece's star yet to come (puzzle not solved, boss not beaten) holds the win back.
    if (level.getStarsToEarn() == 0)
    {
        const Int2 place = sprite->getPosition() - parScenery.getOriginPosition();
        level.hasLastStarPlace = true;
        level.lastStarX = place.x();
        level.lastStarY = place.y();
        heroine->win();
        Soundtrack::playWinJingle();
    }
}

int EndOfLevel::getNbEndOfLevels()
{
    return LevelState::current().getStarsToEarn();
}

const char* EndOfLevel::getImageFileNameForEditor(unsigned int)
{
    return "star.png";
}
