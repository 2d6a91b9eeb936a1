// Makes and destroys sprites, keeps the list of live sprites, and shares each picture file between all the
// sprites that show it through an image bank with use counts. One per window, owned by the DeviceManager.
#ifndef INCLUDES_FRAMEKIT_SPRITEMANAGER_HPP
#define INCLUDES_FRAMEKIT_SPRITEMANAGER_HPP

#include <list>
#include <map>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

class DeviceManager;
class Image;
class Sprite;

struct LoadedImageInfos
{
    int nbSpritesUsingThisImage; // sprite frames using the image
    Image* lpImage;              // owned by the entry
};

typedef std::map<std::string, LoadedImageInfos> ImageBankType;

class SpriteManager
{
public:
    explicit SpriteManager(DeviceManager* parDeviceManager);
    virtual ~SpriteManager();

    // Owns what it made (the sprites and their images): a copy would delete them twice.
    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;

    Sprite* createSprite(const char* fileName, int hotSpotAlignment, bool verbose);
    // One frame per name, in order; every picture must have the first one's size.
    Sprite* createAnimatedSprite(const std::vector<const char*>& fileNames, int hotSpotAlignment, bool verbose);
    // Unknown sprites are ignored.
    void removeSprite(Sprite* parSprite);

    // A use of the picture that no sprite makes: it stays decoded and uploaded until let go, so sprites made and
    // removed in between (short-lived effects) never load it again. Every hold wants one letHeldImage.
    void holdImage(const char* fileName, bool verbose);
    // Unknown names are ignored.
    void letHeldImage(const char* fileName);

    void scrollSprites(int movX, int movY);
    void drawAll();
    void setOnForeground(Sprite* parSprite);
    void setOnBackground(Sprite* parSprite);
    void printInfos(std::ostream& flux);

    // For tests and diagnostics.
    std::size_t getNbSprites() const { return sprites.size(); }
    std::size_t getNbImagesLoaded() const { return imageBank.size(); }
    int getImageUseCount(const std::string& parFileName) const;

private:
    Image* getImageForSprite(const char* fileName, bool verbose);
    void letImage(Image* goodImage);
    void addSpriteEntry(Sprite* parSprite, bool parIsFirst);
    bool eraseSpriteEntry(Sprite* parSprite);

    std::list<Sprite*> sprites; // every live sprite in drawing order: creation order unless moved
    std::unordered_map<Sprite*, std::list<Sprite*>::iterator> positions; // each sprite's place in sprites
    DeviceManager* deviceManager;
    ImageBankType imageBank;
};

#endif
