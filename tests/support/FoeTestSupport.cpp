/*
 * Gives foe tests pictures of realistic proportions and ways to reach what the scenery holds.
 * Pictures are registered in memory after the heroine's set-up, and elements are then added and
 * looked up through the scenery's dynamic list. New elements wait outside that list until they are
 * merged, so both adding and listing merge them first.
 */
#include "support/FoeTestSupport.hpp"

#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "ImageLoader.hpp"
#include "support/TestPictures.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"

#include <stdexcept>


namespace
{
    struct ShippedSize
    {
        const char* name;
        int width, height;
    };

    // Every side is a power of two, so a sprite has no need to stretch these pictures.
    const ShippedSize foePictures[] = {
        {"enemy1.png", 128, 256},       {"enemy1_dead1.png", 128, 256}, {"enemy1_dead2.png", 128, 256},
        {"enemy1_dead3.png", 128, 256}, {"enemy1_walk1.png", 128, 256}, {"enemy1_walk2.png", 128, 256},
        {"weapon_enemy1.png", 64, 256}, {"circle.png", 128, 128},       {"flying_enemy1.png", 128, 128},
        {"flying_enemy2.png", 128, 128}, {"flying_enemy3.png", 128, 128}, {"flying_enemy4.png", 128, 128},
        {"arrow.png", 64, 32},          {"stone.png", 32, 32},          {"boss_left.png", 256, 256},
        {"boss_right.png", 256, 256},   {"boss_unhappy_left.png", 256, 256}, {"boss_unhappy_right.png", 256, 256},
        {"parchment.png", 64, 64},      {"spark1.png", 32, 32},         {"spark2.png", 32, 32}};
}

void foetest::registerFoePictures()
{
    for (const ShippedSize& picture : foePictures)
        ImageLoader::registerMemoryPicture(
            picture.name, picture.width, picture.height,
            std::vector<unsigned char>(static_cast<std::size_t>(picture.width) * picture.height * 4,
                                       testpictures::plainGrey));
}

std::vector<Element*> foetest::listed(Scenery& parScenery, unsigned int parType, unsigned int parSubType)
{
    // Listing therefore changes the scenery: elements a frame has just created join the list here
    // instead of being missed.
    parScenery.getSceneryBasic().initNewElements();
    std::vector<Element*> found;
    for (Element* element : parScenery.getSceneryBasic().getElements())
        if (element != NULL && element->getIdType() == parType && element->getIdSubType() == parSubType)
            found.push_back(element);
    return found;
}

Int2 foetest::getPictureSize(const char* parFileName)
{
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    Sprite* sprite = spriteManager->createSprite(parFileName, 1, false);
    const Int2 size = sprite->getSize();
    spriteManager->removeSprite(sprite);
    return size;
}

void FoeTest::SetUp()
{
    PlayerTest::SetUp();
    // Every test starts from the world tests' pictures: these replace some of them for this test only.
    foetest::registerFoePictures();
}

Element* FoeTest::add(unsigned int parType, unsigned int parSubType, const Int2& parPosition)
{
    Element* element = scenery->createAndAddElement(parType, parSubType, true, parPosition, 0.f);
    // Merged at once, so that the element is already in the dynamic list when the test runs its
    // first frame.
    scenery->getSceneryBasic().initNewElements();
    return element;
}

Player& FoeTest::heroine() const
{
    Player* found = scenery->getPlayer();
    if (found == NULL)
        throw std::runtime_error("the heroine is gone: a hit ended her");
    return *found;
}

int FoeTest::heroineLife() const
{
    // Checks for her absence before calling heroine(), which would throw: a test can thus expect a
    // life of 0 after a fatal hit.
    return scenery->getPlayer() == NULL ? 0 : heroine().getLife();
}
