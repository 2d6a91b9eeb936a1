// The registry's type numbers by name. The numbers are those stored in level files, so none may ever change; code
// names a type through this enum and turns it into the stored number with typeNumber().
#ifndef GAME_WORLD_ELEMENT_TYPE_HPP
#define GAME_WORLD_ELEMENT_TYPE_HPP

enum class ElementType : unsigned int
{
    potion = 0,
    decor = 1,
    walker = 2,
    heroine = 3,
    flyer = 4,
    impact = 5,
    star = 6,
    book = 7,
    staircasePuzzle = 8,
    wallPuzzle = 9,
    boss = 10,
    secret = 11
};

// The number stored in a level file for a type.
constexpr unsigned int typeNumber(ElementType parType)
{
    return static_cast<unsigned int>(parType);
}

// How many types the registry knows: one more than the last.
constexpr unsigned int nbElementTypeNumbers = typeNumber(ElementType::secret) + 1;

#endif
