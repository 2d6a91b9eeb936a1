// A short-lived picture (element type 5) that other elements leave behind: an empty flask, a fading star, a splash,
// an explosion. It fades out over its life and then asks the scenery to delete it. Owned by the scenery.
#ifndef GAME_ACTORS_IMPACT_HPP
#define GAME_ACTORS_IMPACT_HPP

#include "world/Element.hpp"

class Impact : public Element
{
public:
    explicit Impact(unsigned int parIdSubType);

    void manage(Scenery& parScenery) override;
    void draw() override;
    bool isCollidable() const override { return false; }

    static unsigned int getNbSubTypes() { return 10; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);

private:
    unsigned int timeDisplay; // milliseconds (Utils::getTime) at which it ends
    int durationImpact;       // milliseconds
};

std::vector<const char*> getImagesImpact(unsigned int parIdSubType);
int getDurationImpact(unsigned int parIdSubType);              // milliseconds
bool getIsHotSpotCenter(unsigned int parIdSubType);
unsigned int getAnimationFrameDuration(unsigned int parIdSubType); // milliseconds

#endif
