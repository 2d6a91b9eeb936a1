// A piece of the wall puzzle (element type 9): the wall (subtype 0) and four stones. Owned by the scenery; the
// registered wall checks for a stone on each side and hands out its star once. The pieces and whether the wall is
// solved are its level's (LevelState).
#ifndef GAME_ACTORS_PUZZLE2_HPP
#define GAME_ACTORS_PUZZLE2_HPP

#include "world/Element.hpp"
#include "world/LevelState.hpp"

class Puzzle2 : public Element
{
public:
    explicit Puzzle2(unsigned int parIdSubType);
    ~Puzzle2() override;

    // Only the registered wall does anything, and only while every slot of the registry holds a piece.
    void manage(Scenery& parScenery) override;
    void draw() override;
    bool isCollidable() const override { return true; }
    bool isCatchable() const override { return subType != 0; }

    static unsigned int getNbSubTypes() { return 5; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);

    // Whether the current level's wall (LevelState::current) is solved: once solved, solved for the rest of the level.
    static bool isResolved();

    static constexpr unsigned int nbSlots = LevelState::Wall::nbSlots;
    // The piece of the current level registered for a subtype (the first one made), or null.
    static Puzzle2* getRegisteredPiece(unsigned int parIdSubType);
    // False for a second piece of a subtype that is already registered: it stays a plain solid stone (or wall).
    bool getIsRegistered() const { return isRegistered; }
    // True when each side of the wall has a registered stone 256 pixels away, within 19 pixels on each axis.
    static bool isArrangementRight(const LevelState::Wall& parWall);

    static constexpr int distanceToWall = 256; // pixels
    static constexpr int toleranceExcluded = 20; // pixels, on each axis

private:
    unsigned int subType; // kept here: the maker sets the element's numbers only after construction
    bool isRegistered;
    LevelState& level; // the level whose wall it belongs to
};

#endif
