/*
 * Passes the heroine's choices of frame, mirroring, shear and position on to one sprite, whose own
 * animation is stopped at construction so that a chosen frame stays.
 */
#include "actors/PlayerHead.hpp"

#include "Sprite.hpp"

std::vector<const char*> getImagesPlayerHead()
{
    // The order is the frame numbering, so an image inserted in the middle would shift the numbers
    // callers pass.
    return {"player_head_front.png", "player_head_transition.png", "player_head_right.png", "player_head_hit.png",
            "player_head_collision.png"};
}

PlayerHead::PlayerHead(const Float2& parRelativePosition)
    : ElementUnidentified(getImagesPlayerHead()), relativePosition(parRelativePosition)
{
    // The heroine chooses every frame herself.
    sprite->setAnimationRun(false);
}

PlayerHead::~PlayerHead() {}

void PlayerHead::setAnimationRange(unsigned int parFirst, unsigned int parLast)
{
    sprite->setAnimationRange(parFirst, parLast);
}

void PlayerHead::setMirrorX(bool parIsMirrored)
{
    sprite->setMirror(parIsMirrored, false);
}

void PlayerHead::setSpeedDeformation(int parTop, int parBottom)
{
    sprite->setXDeformation(parTop, parBottom);
}

void PlayerHead::setAnimationFrame(unsigned int parFrame)
{
    sprite->setAnimationFrame(parFrame);
}

void PlayerHead::setAccuratePosition(const Float2& parPosition)
{
    // Added as floats, so the sprite also receives the sub-pixel part.
    const Float2 position = parPosition + relativePosition;
    sprite->setPosition(position.x(), position.y());
}
