/*
 * Creates, orders, draws and destroys sprites, and shares their pictures through a bank keyed by
 * file name. Each bank entry counts its uses, by sprites and by holds, and the picture is deleted
 * when the count reaches zero. The sprites list is the drawing order, back of the scene first, and
 * positions remembers where each sprite sits in it. The two must change together, which is why
 * additions and removals go through addSpriteEntry and eraseSpriteEntry.
 */
#include "SpriteManager.hpp"

#include "ErrorsManager.hpp"
#include "Image.hpp"
#include "Sprite.hpp"

#include <iostream>

SpriteManager::SpriteManager(DeviceManager* parDeviceManager) : deviceManager(parDeviceManager)
{
}

SpriteManager::~SpriteManager()
{
    std::cout << "sprites.size()" << ": " << sprites.size() << std::endl;
    for (std::list<Sprite*>::iterator it = sprites.begin(); it != sprites.end(); ++it)
        ASSERT((*it) != NULL, NULL);
    // removeSprite takes the sprite out of the list, which is what ends this loop.
    while (!sprites.empty())
        removeSprite(sprites.back());
}

Sprite* SpriteManager::createSprite(const char* fileName, int hotSpotAlignment, bool verbose)
{
    std::vector<Image*> images(1, getImageForSprite(fileName, verbose));
    Sprite* tmpsprite = new Sprite(deviceManager, images, hotSpotAlignment);
    ASSERT(tmpsprite != NULL, NULL);
    addSpriteEntry(tmpsprite, false);
    return tmpsprite;
}

// Sprite measures itself by its first picture alone, so the others must match that one in width
// and height. A file name given twice counts as two uses of the same picture.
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
    addSpriteEntry(tmpsprite, false);
    return tmpsprite;
}

// A pointer that is not registered here is ignored without being read. The sprite is deleted last,
// since its picture list is still needed to give the uses back.
void SpriteManager::removeSprite(Sprite* parSprite)
{
    if (!eraseSpriteEntry(parSprite))
        return;
    std::vector<Image*>& images = parSprite->getImages();
    // One use is given back per frame, not per distinct picture, which mirrors the counting at
    // creation: frames a, b, a release a twice.
    for (std::size_t i = 0; i < images.size(); i++)
        letImage(images[i]);
    delete parSprite;
}

// Takes a use that belongs to no sprite, so the picture stays loaded after the last sprite showing
// it is gone. Loads the picture if the bank lacks it.
void SpriteManager::holdImage(const char* fileName, bool verbose)
{
    getImageForSprite(fileName, verbose);
}

// Must be called once for each holdImage: the count does not tell holds from sprites, so an extra
// call would take away a use that a sprite still relies on.
void SpriteManager::letHeldImage(const char* fileName)
{
    const ImageBankType::const_iterator found = imageBank.find(fileName);
    if (found != imageBank.end())
        letImage(found->second.lpImage);
}

void SpriteManager::scrollSprites(int movX, int movY)
{
    for (Sprite* sprite : sprites)
        sprite->setPosition(sprite->getPositionX() + movX, sprite->getPositionY() + movY);
}

// Later sprites are drawn over earlier ones. Each draw may also step the sprite's animation.
void SpriteManager::drawAll()
{
    for (Sprite* sprite : sprites)
        sprite->draw();
}

// Moves the sprite to the end of the list, so it is drawn last. A sprite that is not registered is
// left out rather than added.
void SpriteManager::setOnForeground(Sprite* parSprite)
{
    if (eraseSpriteEntry(parSprite))
        addSpriteEntry(parSprite, false);
}

void SpriteManager::setOnBackground(Sprite* parSprite)
{
    if (eraseSpriteEntry(parSprite))
        addSpriteEntry(parSprite, true);
}

void SpriteManager::printInfos(std::ostream& flux)
{
    flux << "Sprites :" << std::endl;
    for (const Sprite* sprite : sprites)
        flux << " - " << *sprite << std::endl;
    flux << "Images :" << std::endl;
    for (ImageBankType::const_iterator it = imageBank.begin(); it != imageBank.end(); ++it)
        flux << " - " << it->first << " (" << static_cast<const void*>(it->second.lpImage)
             << "): used by " << it->second.nbSpritesUsingThisImage << " sprite(s)" << std::endl;
}

// Holds are included in the count; a picture that is not in the bank gives 0.
int SpriteManager::getImageUseCount(const std::string& parFileName) const
{
    const ImageBankType::const_iterator found = imageBank.find(parFileName);
    return found == imageBank.end() ? 0 : found->second.nbSpritesUsingThisImage;
}

// Each call adds one use, which must be given back through letImage. Only the first request for a
// name builds the Image; later ones share it.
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

// The bank is keyed by name, so finding a picture by pointer means walking through it.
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
        // Leaving at once is required, as the erased iterator could not be advanced.
        return;
    }
}

// The stored iterator stays valid while other sprites come and go, because std::list does not move
// its elements. The sprite must not be in the list already, or its earlier place would be
// forgotten.
void SpriteManager::addSpriteEntry(Sprite* parSprite, bool parIsFirst)
{
    const std::list<Sprite*>::iterator place =
        parIsFirst ? sprites.insert(sprites.begin(), parSprite) : sprites.insert(sprites.end(), parSprite);
    positions[parSprite] = place;
}

// Constant time: a level of a million elements removes a million sprites when it ends, and a search through the
// list for each one made leaving such a level take minutes.
bool SpriteManager::eraseSpriteEntry(Sprite* parSprite)
{
    const std::unordered_map<Sprite*, std::list<Sprite*>::iterator>::iterator found = positions.find(parSprite);
    if (found == positions.end())
        return false;
    // The list goes first: the iterator it needs is stored in the map entry that the next line
    // destroys.
    sprites.erase(found->second);
    positions.erase(found);
    return true;
}
