// Shared set-up of the foes' tests: the heroine's fixture, where the walkers, flyers, boss, weapon, stones and sparks
// have the sizes of the shipped pictures (the weapon's grip must lie inside the heroine's body when both stand on
// one floor), and helpers to find what a frame left.
#ifndef TESTS_SUPPORT_FOE_TEST_SUPPORT_HPP
#define TESTS_SUPPORT_FOE_TEST_SUPPORT_HPP

#include "support/PlayerFixture.hpp"

#include "Core.hpp"
#include "world/ElementType.hpp"

#include <string>
#include <vector>

class Element;
class Player;
class Scenery;

namespace foetest
{
// Hands the image loader the foes' pictures at their shipped sizes, in place of the world tests' 64 x 64 ones.
void registerFoePictures();

// The elements of the dynamic list of one type and subtype, in list order (waiting ones included once merged).
std::vector<Element*> listed(Scenery& parScenery, unsigned int parType, unsigned int parSubType);

// The size a sprite of this picture has (pixels), in the current picture folder.
Int2 getPictureSize(const char* parFileName);

const unsigned int typeEnemy = typeNumber(ElementType::walker);
const unsigned int typeFlyingEnemy = typeNumber(ElementType::flyer);
const unsigned int typeImpact = typeNumber(ElementType::impact);
const unsigned int typeStar = typeNumber(ElementType::star);
const unsigned int typeBoss = typeNumber(ElementType::boss);
}

class FoeTest : public PlayerTest
{
protected:
    void SetUp() override;

    Element* add(unsigned int parType, unsigned int parSubType, const Int2& parPosition);

    // The heroine as the scenery holds her now, fetched at every use: a fatal hit deletes her, and a pointer kept
    // from the set-up would then read freed memory. Once she is gone this throws, which fails the test by name.
    Player& heroine() const;
    // Her life points; 0 once she is gone.
    int heroineLife() const;
};

#endif
