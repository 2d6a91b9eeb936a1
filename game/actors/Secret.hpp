// A secret (element type 11): a hidden gem a level keeps for the player who looks, behind blocks, high up or at the
// end of a long dive. Never needed to win: the stars alone decide that. Found by touching it with her body (the hair
// cannot fetch it, or a secret would be no more than a star out of reach); its level counts it as found by its
// stored place. Owned by the scenery.
#ifndef GAME_ACTORS_SECRET_HPP
#define GAME_ACTORS_SECRET_HPP

#include "world/Element.hpp"

class LevelState;
class Sound_Abstract;

class Secret : public Element
{
public:
    explicit Secret(unsigned int parIdSubType); // one subtype; the number is not used
    ~Secret() override;

    // Found when its box and the heroine's touch: the sound, a glint, its place kept by the level, its deletion.
    void manage(Scenery& parScenery) override;
    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return false; }
    bool isOptimizedForNearlyStaticObjects() const override { return true; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);

private:
    Sound_Abstract* soundSecret; // "secret.wav", owned by the sound manager; null when running without sound
    LevelState& level;           // the level it counts in
};

#endif
