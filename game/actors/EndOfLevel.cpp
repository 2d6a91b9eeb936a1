#include "actors/EndOfLevel.hpp"

#include "Sprite.hpp"

int EndOfLevel::totalEndOfLevels = 0;

EndOfLevel::EndOfLevel(unsigned int) : Element("star.png")
{
    totalEndOfLevels += 1;
    sprite->setHotSpotOnCenter();
}

EndOfLevel::~EndOfLevel()
{
    // A star taken has already left the count; one deleted with the level leaves it now.
    if (!getMustBeDeleted())
        totalEndOfLevels -= 1;
}

const char* EndOfLevel::getImageFileNameForEditor(unsigned int)
{
    return "star.png";
}
