// A piece of the staircase puzzle (element type 8): two marks, four coloured pieces and a notice. Owned by the
// scenery, kept in its spatial table; the first mark checks the staircase each frame and hands out its star. The
// pieces, the star made and whether the staircase is solved are its level's (LevelState).
#ifndef GAME_ACTORS_PUZZLE1_HPP
#define GAME_ACTORS_PUZZLE1_HPP

#include "world/Element.hpp"
#include "world/LevelState.hpp"

class Puzzle1 : public Element
{
public:
    explicit Puzzle1(unsigned int parIdSubType);
    ~Puzzle1() override;

    // Only the registered first mark does anything: it makes the star when the staircase is right and takes it
    // back when the staircase breaks, if the star still lies in the level.
    void manage(Scenery& parScenery) override;
    // A solved staircase is drawn yellow, each piece joined to the next by a yellow stroke.
    void draw() override;
    bool isCollidable() const override { return false; }
    bool isCatchable() const override;
    bool isOptimizedForNearlyStaticObjects() const override { return true; }

    static unsigned int getNbSubTypes() { return 7; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);

    // Whether the current level's staircase (LevelState::current) is solved: there is one per level.
    static bool isResolved();

    static constexpr unsigned int nbSlots = LevelState::Staircase::nbSlots;
    // The piece of the current level registered for a subtype (the last one made), or null; for tests and the editor.
    static Puzzle1* getRegisteredPiece(unsigned int parIdSubType);
    // The star the current level's puzzle made and has not forgotten, or null. It may have left the level (taken or
    // carried).
    static Element* getStarMade();
    // Every star calls this as it is deleted, so that its level's puzzle never keeps the address of a star that is
    // gone.
    static void forgetStarIfMade(LevelState& parLevel, const Element* parStar);
    // The staircase's star taken: it gives no other.
    static void noteStarTaken(LevelState& parLevel, const Element* parStar);

    // True when mark, red, green, yellow, blue and mark each lie strictly above and left of the next.
    static bool isArrangementRight(const LevelState::Staircase& parStaircase);

private:
    unsigned int subType; // kept here: the maker sets the element's numbers only after construction
    LevelState& level;    // the level whose staircase it belongs to
};

#endif
