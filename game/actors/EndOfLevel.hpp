// The star (element type 6): the heroine must take every star of the level to win. Owned by the scenery (by the
// heroine while she carries it). Each star counts in its level's count of stars not yet taken (LevelState).
#ifndef GAME_ACTORS_END_OF_LEVEL_HPP
#define GAME_ACTORS_END_OF_LEVEL_HPP

#include "world/Element.hpp"

class LevelState;
class Sound_Abstract;

class EndOfLevel : public Element
{
public:
    explicit EndOfLevel(unsigned int parIdSubType); // one subtype; the number is not used
    ~EndOfLevel() override;

    // Taken when its box and the heroine's touch; the star that leaves none makes her win.
    void manage(Scenery& parScenery) override;
    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return true; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);
    // Stars of the current level (LevelState::current) that exist and have not been taken; the world draws one
    // small star for each.
    static int getNbEndOfLevels();

private:
    Sound_Abstract* soundStar; // "star.wav", owned by the sound manager; null when running without sound
    LevelState& level;         // the level it counts in
};

#endif
