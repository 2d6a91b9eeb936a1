// A level holds the pictures of whatever it makes during play: an effect appearing mid-level decodes nothing.
#include "support/WorldTestSupport.hpp"

#include "actors/EnemyWeapon.hpp"
#include "actors/Impact.hpp"
#include "actors/ProjectileBoss.hpp"
#include "actors/ProjectileFlyingEnemy.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "SpriteManager.hpp"
#include "world/EffectPictures.hpp"
#include "world/Element.hpp"
#include "world/ElementsMaker.hpp"
#include "world/ElementType.hpp"
#include "world/World.hpp"

#include <functional>
#include <memory>
#include <string>

namespace
{
    // Gives the tests below a short way to the sprite manager, whose count of loaded images and
    // use count per file they compare.
    class EffectPicturesTest : public WorldTest
    {
    protected:
        SpriteManager& sprites() { return *deviceManager->getSpriteManager(); }
    };

    // One thing a level creates while it runs: a label for failure messages and a function that
    // makes a fresh one on each call.
    struct MadeInPlay
    {
        std::string what;
        // A shared_ptr<void> keeps the deleter of the pointer it was built from, so unrelated
        // classes fit in one list and each is still destroyed properly.
        std::function<std::shared_ptr<void>()> make; // whatever it is, deleted as itself
    };

    std::vector<MadeInPlay> everythingMadeInPlay()
    {
        std::vector<MadeInPlay> all;
        for (unsigned int subType = 0; subType < Impact::NB_SUBTYPES; subType++)
            all.push_back({"impact " + std::to_string(subType), [subType] {
                               // The inner shared_ptr<Element> comes first because the registry
                               // hands back an Element pointer: deletion then goes through
                               // Element, and the void pointer only shares that ownership.
                               return std::shared_ptr<void>(std::shared_ptr<Element>(
                                   ElementsMaker::createElementInstance(typeNumber(ElementType::impact), subType)));
                           }});
        all.push_back({"star", [] {
                           return std::shared_ptr<void>(std::shared_ptr<Element>(
                               ElementsMaker::createElementInstance(typeNumber(ElementType::star), 0)));
                       }});
        all.push_back({"flyer's stone", [] { return std::shared_ptr<void>(new ProjectileFlyingEnemy(Int2(0, 0), Float2(1.f, 0.f))); }});
        all.push_back({"boss's spark", [] { return std::shared_ptr<void>(new ProjectileBoss(Int2(0, 0), Float2(1.f, 0.f))); }});
        all.push_back({"enemy's weapon", [] { return std::shared_ptr<void>(new EnemyWeapon()); }});
        return all;
    }
}

TEST_F(EffectPicturesTest, EachThingMadeInPlayLoadsNoPictureOnceTheLevelIsMade)
{
    world = new World(NULL, false, false, false, false);
    // Taken after the world is made, so the pictures it loads itself are part of the baseline.
    const std::size_t loaded = sprites().getNbImagesLoaded();
    for (const MadeInPlay& made : everythingMadeInPlay())
    {
        std::shared_ptr<void> element = made.make();
        EXPECT_EQ(sprites().getNbImagesLoaded(), loaded) << made.what << " loaded a picture of its own";
        // Destroying the element gives up its use of the picture. If that had been the last use,
        // the count would fall below the baseline and the next such effect would have to load the
        // file again.
        element.reset();
        EXPECT_EQ(sprites().getNbImagesLoaded(), loaded) << made.what << " let a held picture go";
    }
}

TEST_F(EffectPicturesTest, TheWorldHoldsEachPictureOnceAndLetsThemAllGoWhenItEnds)
{
    world = new World(NULL, false, false, false, false);
    for (const char* name : EffectPictures::getFileNames())
        EXPECT_GE(sprites().getImageUseCount(name), 1) << name;
    // The world must be gone before the second loop: a use count still above zero then means that
    // something kept a picture it should have returned.
    delete world;
    world = NULL;
    for (const char* name : EffectPictures::getFileNames())
        EXPECT_EQ(sprites().getImageUseCount(name), 0) << name;
}
