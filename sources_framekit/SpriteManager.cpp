#include "SpriteManager.hpp"

#include "ErrorsManager.hpp"
#include "Image.hpp"
#include "Sprite.hpp"

#include <algorithm>
#include <iostream>

SpriteManager::SpriteManager(DeviceManager* parDeviceManager) : deviceManager(parDeviceManager)
{
}

SpriteManager::~SpriteManager()
{
    std::cout << "sprites.size()" << ": " << sprites.size() << std::endl;
    for (std::vector<Sprite*>::iterator it = sprites.begin(); it != sprites.end(); ++it)
        ASSERT((*it) != NULL, NULL);
    while (!sprites.empty())
        removeSprite(sprites.back());
}

Sprite* SpriteManager::createSprite(const char* fileName, int hotSpotAlignment, bool verbose)
{
    std::vector<Image*> images(1, getImageForSprite(fileName, verbose));
    Sprite* tmpsprite = new Sprite(deviceManager, images, hotSpotAlignment);
    ASSERT(tmpsprite != NULL, NULL);
    sprites.push_back(tmpsprite);
    return tmpsprite;
}

Sprite* SpriteManager::createAnimatedSprite(const std::vector<const char*>& fileNames, int hotSpotAlignment,
                                            bool verbose)
{
    ASSERT(!fileNames.empty(), "(createAnimatedSprite) no picture given");
    std::vector<Image*> images;
    images.push_back(getImageForSprite(fileNames[0], verbose));
    const int firstImageWidth = images[0]->getWidth();
    const int firstImageHeight = images[0]->getHeight();
    for (std::size_t i = 1; i < fileNames.size(); i++)
    {
        Image* newimage = getImageForSprite(fileNames[i], verbose);
        ASSERT(newimage->getWidth() == firstImageWidth,
               "(createAnimatedSprite) images have different widths for the same sprite");
        ASSERT(newimage->getHeight() == firstImageHeight,
               "(createAnimatedSprite) images have different heights for the same sprite");
        images.push_back(newimage);
    }
    Sprite* tmpsprite = new Sprite(deviceManager, images, hotSpotAlignment);
    sprites.push_back(tmpsprite);
    return tmpsprite;
}

void SpriteManager::removeSprite(Sprite* parSprite)
{
    if (!eraseSpriteEntry(parSprite))
        return;
    std::vector<Image*>& images = parSprite->getImages();
    for (std::size_t i = 0; i < images.size(); i++)
        letImage(images[i]);
    delete parSprite;
}

void SpriteManager::scrollSprites(int movX, int movY)
{
    for (std::size_t i = 0; i < sprites.size(); i++)
        sprites[i]->setPosition(sprites[i]->getPositionX() + movX, sprites[i]->getPositionY() + movY);
}

void SpriteManager::drawAll()
{
    for (std::size_t i = 0; i < sprites.size(); i++)
        sprites[i]->draw();
}

void SpriteManager::setOnForeground(Sprite* parSprite)
{
    if (eraseSpriteEntry(parSprite))
        sprites.push_back(parSprite);
}

void SpriteManager::setOnBackground(Sprite* parSprite)
{
    if (eraseSpriteEntry(parSprite))
        sprites.insert(sprites.begin(), parSprite);
}

void SpriteManager::printInfos(std::ostream& flux)
{
    flux << "Sprites :" << std::endl;
    for (std::size_t i = 0; i < sprites.size(); i++)
        flux << " - " << *sprites[i] << std::endl;
    flux << "Images :" << std::endl;
    for (ImageBankType::const_iterator it = imageBank.begin(); it != imageBank.end(); ++it)
        flux << " - " << it->first << " (" << static_cast<const void*>(it->second.lpImage)
             << "): used by " << it->second.nbSpritesUsingThisImage << " sprite(s)" << std::endl;
}

int SpriteManager::getImageUseCount(const std::string& parFileName) const
{
    const ImageBankType::const_iterator found = imageBank.find(parFileName);
    return found == imageBank.end() ? 0 : found->second.nbSpritesUsingThisImage;
}

Image* SpriteManager::getImageForSprite(const char* fileName, bool verbose)
{
    const ImageBankType::iterator found = imageBank.find(fileName);
    if (found != imageBank.end())
    {
        found->second.nbSpritesUsingThisImage++;
        return found->second.lpImage;
    }
    LoadedImageInfos infos;
    infos.nbSpritesUsingThisImage = 1;
    infos.lpImage = new Image(deviceManager, fileName, verbose);
    imageBank[fileName] = infos;
    return infos.lpImage;
}

void SpriteManager::letImage(Image* goodImage)
{
    for (ImageBankType::iterator lii = imageBank.begin(); lii != imageBank.end(); ++lii)
    {
        if (lii->second.lpImage != goodImage)
            continue;
        ASSERT(lii->second.nbSpritesUsingThisImage > 0, "SpriteManager::removeSprite : the sprite has no image ?");
        lii->second.nbSpritesUsingThisImage--;
        if (lii->second.nbSpritesUsingThisImage == 0)
        {
            delete lii->second.lpImage;
            imageBank.erase(lii);
        }
        return;
    }
}

bool SpriteManager::eraseSpriteEntry(Sprite* parSprite)
{
    const std::vector<Sprite*>::iterator found = std::find(sprites.begin(), sprites.end(), parSprite);
    if (found == sprites.end())
        return false;
    sprites.erase(found);
    return true;
}
