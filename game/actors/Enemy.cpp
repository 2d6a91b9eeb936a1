#include "actors/Enemy.hpp"

#include "ErrorsManager.hpp"
#include "Sprite.hpp"

namespace
{
    std::vector<const char*> getImagesEnemy()
    {
        return {"enemy1.png",      "enemy1_dead1.png", "enemy1_dead2.png",
                "enemy1_dead3.png", "enemy1_walk1.png", "enemy1_walk2.png"};
    }
}

Enemy::Enemy(unsigned int idSubType) : Element(getImagesEnemy())
{
    ASSERT(idSubType == 0, NULL);
    sprite->setHotSpotRelativePosition(Int2(sprite->getSize().width() / 2, 0));
    sprite->setPosition(0, 0);
    sprite->setAnimationRun(false);
    sprite->setAnimationFrame(0);
}

const char* Enemy::getImageFileNameForEditor(unsigned int idSubType)
{
    ASSERT(idSubType == 0, NULL);
    return "enemy1.png";
}

std::vector<int> Enemy::getDefaultParameters() const
{
    return {100, 200};
}
