#include "actors/FlyingEnemy.hpp"

FlyingEnemy::FlyingEnemy(unsigned int)
    : Element(std::vector<const char*>{"flying_enemy1.png", "flying_enemy2.png", "flying_enemy3.png",
                                       "flying_enemy4.png"})
{
}

const char* FlyingEnemy::getImageFileNameForEditor(unsigned int)
{
    return "flying_enemy1.png";
}
