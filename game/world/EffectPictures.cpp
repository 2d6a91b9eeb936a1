#include "world/EffectPictures.hpp"

#include "actors/Impact.hpp"
#include "SpriteManager.hpp"

#include <cstring>

namespace
{
    // Made during play by the elements of a level rather than read from its file.
    const char* const madeInPlay[] = {
        "star.png",          // the star a solved puzzle or a beaten boss leaves
        "stone.png",         // a flyer's stone
        "weapon_enemy1.png", // an enemy's weapon
        "circle.png",        // its reach
        "water_balloon.png", // her bubbles under water
    };

    void addOnce(std::vector<const char*>& parNames, const char* parName)
    {
        for (const char* name : parNames)
            if (std::strcmp(name, parName) == 0)
                return;
        parNames.push_back(parName);
    }
}

const std::vector<const char*>& EffectPictures::getFileNames()
{
    static const std::vector<const char*> names = [] {
        std::vector<const char*> all;
        for (unsigned int subType = 0; subType < Impact::NB_SUBTYPES; subType++)
            for (const char* frame : getImagesImpact(subType))
                addOnce(all, frame);
        for (const char* name : madeInPlay)
            addOnce(all, name);
        return all;
    }();
    return names;
}

EffectPictures::EffectPictures(SpriteManager& parSprites) : sprites(parSprites)
{
    for (const char* name : getFileNames())
        sprites.holdImage(name, false);
}

EffectPictures::~EffectPictures()
{
    for (const char* name : getFileNames())
        sprites.letHeldImage(name);
}
