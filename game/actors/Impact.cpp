#include "actors/Impact.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"

std::vector<const char*> getImagesImpact(unsigned int parIdSubType)
{
    switch (parIdSubType)
    {
        case 0: return {"empty_potion.png"};
        case 1: return {"stone_exploding2.png", "stone_exploding1.png"};
        case 2: return {"player_legs_front.png"};
        case 3: return {"player_head_front.png"};
        case 4: return {"star_fading3.png", "star_fading1.png", "star_fading2.png"};
        case 5: return {"splash.png"};
        case 6: return {"spark1.png", "spark2.png"};
        case 7: return {"burning_parchment.png"};
        case 8:
            return {"boss_death1.png", "boss_death2.png", "boss_death3.png", "boss_death4.png",
                    "boss_death5.png", "boss_death6.png", "boss_death7.png"};
        case 9: return {"flying_enemy1_death1.png", "flying_enemy1_death2.png"};
        default: ASSERT(false, NULL);
    }
}

int getDurationImpact(unsigned int parIdSubType)
{
    if (parIdSubType == 4)
        return 600;
    if (parIdSubType == 8)
        return 1400;
    return 1000;
}

bool getIsHotSpotCenter(unsigned int parIdSubType)
{
    return parIdSubType == 0 || parIdSubType == 1 || parIdSubType == 4 || parIdSubType == 7 || parIdSubType == 8;
}

unsigned int getAnimationFrameDuration(unsigned int parIdSubType)
{
    return (parIdSubType == 4 || parIdSubType == 6 || parIdSubType == 8) ? 200 : 500;
}

Impact::Impact(unsigned int parIdSubType) : Element(getImagesImpact(parIdSubType))
{
    durationImpact = getDurationImpact(parIdSubType);
    timeDisplay = static_cast<unsigned int>(Utils::getTime() + durationImpact);
    const Int2 size = sprite->getSize();
    if (getIsHotSpotCenter(parIdSubType))
        sprite->setHotSpotOnCenter();
    else if (parIdSubType == 3)
        sprite->setHotSpotRelativePosition(Int2(0, size.height()));
    else if (parIdSubType == 5)
        sprite->setHotSpotRelativePosition(Int2(size.width() / 2, size.height()));
    sprite->setAnimationSpeed(getAnimationFrameDuration(parIdSubType));
    sprite->setAnimationFrame(0);
}

void Impact::manage(Scenery&)
{
    if (Utils::getTime() > static_cast<long>(timeDisplay))
        autoDestroy();
}

void Impact::draw()
{
    long alpha = (static_cast<long>(timeDisplay) - Utils::getTime()) * 256 / durationImpact;
    if (alpha < 0)
        alpha = 0;
    if (alpha > 255)
        alpha = 255;
    deviceManager->setColor(Color(255, 255, 255, static_cast<unsigned char>(alpha)));
    Element::draw();
    deviceManager->setColor(colorWhite);
}

const char* Impact::getImageFileNameForEditor(unsigned int)
{
    return "whiteTexture.png";
}
