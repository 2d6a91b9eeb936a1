// A short-lived picture (element type 5) that other elements leave behind: an empty flask, a fading star, a splash,
// an explosion, the heroine's remains. It fades out over its life and then asks the scenery to delete it.
// Owned by the scenery.
#ifndef GAME_ACTORS_IMPACT_HPP
#define GAME_ACTORS_IMPACT_HPP

#include "world/Element.hpp"

class Impact : public Element
{
public:
    // Subtype 0 to 9; any other stops the program.
    explicit Impact(unsigned int parIdSubType);

    void manage(Scenery& parScenery) override;
    void draw() override;
    bool isCollidable() const override { return false; }

    // Opaque (255) when made, falling linearly to 0 at the end of its life.
    unsigned char getAlpha() const;

    static unsigned int getNbSubTypes() { return NB_SUBTYPES; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);

    static const unsigned int NB_SUBTYPES = 10;

private:
    unsigned int timeDisplay; // game time (milliseconds, Utils::getTime) at which it ends
    int durationImpact;       // milliseconds
};

// The table of the ten kinds of impact.
std::vector<const char*> getImagesImpact(unsigned int parIdSubType);
int getDurationImpact(unsigned int parIdSubType); // milliseconds
bool getIsHotSpotCenter(unsigned int parIdSubType);
unsigned int getAnimationFrameDuration(unsigned int parIdSubType); // milliseconds

#endif
