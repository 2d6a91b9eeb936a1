// The heroine's head, hair and bodice: a sprite element of five frames placed at a fixed offset from her body.
// Held by value inside Player and never made by the registry, so it is never in the scenery.
#ifndef GAME_ACTORS_PLAYERHEAD_HPP
#define GAME_ACTORS_PLAYERHEAD_HPP

#include "world/Element.hpp"

#include <vector>

// Frames: 0 front, 1 transition, 2 right, 3 hit, 4 stuck inside something.
std::vector<const char*> getImagesPlayerHead();

class PlayerHead : public ElementUnidentified
{
public:
    explicit PlayerHead(const Float2& parRelativePosition);
    ~PlayerHead() override;

    void setAnimationRange(unsigned int parFirst, unsigned int parLast);
    void setMirrorX(bool parIsMirrored); // mirror y is always off
    void setSpeedDeformation(int parTop, int parBottom); // pixels of shear of the top and bottom edges
    void setAnimationFrame(unsigned int parFrame);
    // The head sprite goes to parPosition + its relative position.
    void setAccuratePosition(const Float2& parPosition);

private:
    PlayerHead(const PlayerHead&) = delete;
    PlayerHead& operator=(const PlayerHead&) = delete;

    Float2 relativePosition; // pixels from the point given to setAccuratePosition
};

#endif
