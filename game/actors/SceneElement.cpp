#include "actors/SceneElement.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"

namespace
{
    const char* const blockPictures[SceneElement::NB_SUBTYPES] = {
        "grass.png",          "brick.png",           "small_brick.png",      "grass_top_left.png",
        "grass_top_right.png", "egypt1.png",          "wall.png",             "egypt2.png",
        "egypt_small.png",    "column.png",          "snow.png",             "snow_small.png",
        "snowbrick.png",      "redgrass.png",        "redbrick.png",         "red_column.png",
        "red_egypt1.png",     "home_window.png",     "home_window_right.png", "home_brick.png",
        "home_brick2.png",    "home_roof_left.png",  "home_roof_right.png",  "home_roof_middle.png",
        "castle_big.png",     "castle_small.png",    "final.png",            "small_wall.png"};

    bool isFlatIn3D(unsigned int parIdSubType)
    {
        return parIdSubType == 3 || parIdSubType == 4 || parIdSubType == 26;
    }
}

std::vector<const char*> getSceneElementImage(unsigned int parIdSubType)
{
    ASSERT(parIdSubType < SceneElement::NB_SUBTYPES, NULL);
    return {blockPictures[parIdSubType]};
}

const char* getSceneElementImageTopFor3DCube(unsigned int parIdSubType)
{
    switch (parIdSubType)
    {
        case 0: return "fullgrass.png";
        case 10: return "fullsnow.png";
        case 13: return "fullgrassred.png";
        case 17:
        case 18:
        case 20: return "home_brick.png";
        default: return blockPictures[parIdSubType];
    }
}

const char* getSceneElementImageBottomFor3DCube(unsigned int parIdSubType)
{
    switch (parIdSubType)
    {
        case 0: return "brick.png";
        case 10: return "snowbrick.png";
        case 13: return "redbrick.png";
        case 17:
        case 18:
        case 20: return "home_brick.png";
        default: return blockPictures[parIdSubType];
    }
}

SceneElement::SceneElement(unsigned int parIdSubType)
    : Element(getSceneElementImage(parIdSubType)), additionalSprite(NULL), spriteTopFor3DCube(NULL),
      spriteBottomFor3DCube(NULL), isCubeIn3D(true), isCylinderIn3D(false)
{
    if (parIdSubType == 9 || parIdSubType == 15)
    {
        isCubeIn3D = false;
        isCylinderIn3D = true;
    }
    if (isFlatIn3D(parIdSubType))
        isCubeIn3D = false;

    // A block's position is its centre, and it turns about it.
    sprite->setPosition(0, 0);
    sprite->setHotSpotOnCenter();
    sprite->setAnimationSpeed(500);

    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    if (isRendered3D)
    {
        spriteTopFor3DCube = spriteManager->createSprite(getSceneElementImageTopFor3DCube(parIdSubType), 1, false);
        spriteBottomFor3DCube =
            spriteManager->createSprite(getSceneElementImageBottomFor3DCube(parIdSubType), 1, false);
    }

    const Int2 blockSize = sprite->getSize();
    if (parIdSubType == 0 || parIdSubType == 13)
    {
        std::vector<const char*> tuft;
        if (parIdSubType == 0)
            tuft = {"grass_top.png", "grass_top2.png"};
        else
            tuft = {"red_grass_top.png", "red_grass_top2.png"};
        additionalSprite = spriteManager->createAnimatedSprite(tuft, 1, false);
        // Placed at the block's position, the tuft sits right on top of the block.
        additionalSprite->setHotSpotRelativePosition(
            Int2(blockSize.width() / 2, additionalSprite->getSize().height() + blockSize.height() / 2));
    }
    else if (parIdSubType == 10)
    {
        additionalSprite = spriteManager->createSprite("snow_bottom.png", 1, false);
        additionalSprite->setHotSpotRelativePosition(Int2(blockSize.width() / 2, -(blockSize.height() / 2)));
    }
}

SceneElement::~SceneElement()
{
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    if (additionalSprite != NULL)
        spriteManager->removeSprite(additionalSprite);
    if (spriteTopFor3DCube != NULL)
        spriteManager->removeSprite(spriteTopFor3DCube);
    if (spriteBottomFor3DCube != NULL)
        spriteManager->removeSprite(spriteBottomFor3DCube);
}

void SceneElement::draw()
{
    if (isRendered3D)
    {
        draw3D();
        return;
    }
    sprite->draw();
    if (additionalSprite != NULL)
    {
        additionalSprite->setPosition(sprite->getPosition());
        additionalSprite->setRotationAngle(sprite->getRotationAngle());
        additionalSprite->draw();
    }
}

void SceneElement::draw3D()
{
    // Until the shared library's 3D mode exists (cubes, cylinders, faces), a block is drawn flat in 3D worlds too;
    // its cube pictures are already made so the later drawing needs no change here.
    sprite->draw();
    if (additionalSprite != NULL)
    {
        additionalSprite->setPosition(sprite->getPosition());
        additionalSprite->setRotationAngle(sprite->getRotationAngle());
        additionalSprite->draw();
    }
}

bool SceneElement::isCollidable() const
{
    const unsigned int subType = getIdSubType();
    return subType != 3 && subType != 4 && subType != 26;
}

bool SceneElement::isCatchable() const
{
    const unsigned int subType = getIdSubType();
    return subType != 6 && subType != 26 && subType != 27;
}

const char* SceneElement::getImageFileNameForEditor(unsigned int parIdSubType)
{
    ASSERT(parIdSubType < NB_SUBTYPES, NULL);
    return blockPictures[parIdSubType];
}
