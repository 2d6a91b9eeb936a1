/*
 * Draws a recorded run as a translucent figure. The level clock picks a frame from the track, the
 * frame gives the body's place from the level origin, and hair, legs and head are set from it and
 * drawn. The track is copied on construction, so the caller's may go afterwards. Past the last
 * frame the lookup keeps giving that frame, which is why she fades where the run ended.
 */
#include "actors/Ghost.hpp"

#include "actors/Player.hpp"
#include "actors/PlayerHair.hpp"
#include "actors/PlayerHead.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"

#include <algorithm>

namespace
{
    const Float2 headOffset(0.0f, -126.0f); // as the heroine draws hers: 1 pixel down, then 127 up
    const float hairBorderBlur = 1.5f;      // pixels, as her strand
    const int maxLean = 40;                  // pixels: a damaged lean never draws her across the screen

    Sprite* makeFrozenSprite(const std::vector<const char*>& parImages)
    {
        std::vector<const char*> names(parImages);
        Sprite* sprite = deviceManager->getSpriteManager()->createAnimatedSprite(names, 1, false);
        sprite->setAnimationRun(false); // every frame is chosen from the track
        return sprite;
    }
}

Ghost::Ghost(const GhostTrack& parTrack, bool parIsHairRendering, long parLevelStart)
    : track(parTrack), isHairRendering(parIsHairRendering), levelStart(parLevelStart), legs(NULL), head(NULL),
      hair(NULL)
{
    // The strand below is placed from the first frame, and front() on an empty vector is
    // undefined.
    ASSERT(!track.isEmpty(), "a ghost needs a run");
    legs = makeFrozenSprite(getImagesPlayerLegs());
    head = makeFrozenSprite(getImagesPlayerHead());
    hair = new PlayerHair(track.getFrames().front().position + track.getFrames().front().hairAnchor);
}

Ghost::~Ghost()
{
    deviceManager->getSpriteManager()->removeSprite(legs);
    deviceManager->getSpriteManager()->removeSprite(head);
    delete hair;
}

int Ghost::getAlphaAt(int parLevelTime) const
{
    const int after = parLevelTime - track.getEndTime();
    if (after <= 0)
        return alpha;
    if (after >= fadeMilliseconds)
        return 0;
    // Multiplied before dividing, as the integer ratio alone would be 0: 500 milliseconds after
    // the end gives 110 * 500 / 1000 = 55.
    return alpha * (fadeMilliseconds - after) / fadeMilliseconds;
}

void Ghost::draw(const Int2& parOrigin)
{
    drawAt(parOrigin, static_cast<int>(Utils::getTime() - levelStart));
}

void Ghost::drawAt(const Int2& parOrigin, int parLevelTime)
{
    const int shownAlpha = getAlphaAt(parLevelTime);
    if (shownAlpha <= 0)
        return;
    const GhostFrame& frame = track.findFrame(parLevelTime);
    const Int2 body = parOrigin + frame.position;
    // Drawn first so that the legs and head cover it.
    if (isHairRendering)
        drawHair(body, frame, shownAlpha);

    // Limited before the doubling below: decode accepts a lean of up to 2^30, whose double does
    // not fit an int. A lean of 75 becomes 40, and the head then gets 80 and 40.
    const int lean = std::max(-maxLean, std::min(maxLean, frame.lean));
    deviceManager->setColor(Color(255, 255, 255, static_cast<unsigned char>(shownAlpha)));
    legs->setAnimationRange(frame.legsFrame, frame.legsFrame);
    legs->setMirror(frame.isLegsMirrored, false);
    legs->setXDeformation(lean, 0);
    legs->setPosition(body);
    legs->draw();
    head->setAnimationRange(frame.headFrame, frame.headFrame);
    head->setMirror(frame.isHeadMirrored, false);
    head->setXDeformation(2 * lean, lean);
    head->setPosition(static_cast<float>(body.x()) + headOffset.x(), static_cast<float>(body.y()) + headOffset.y());
    head->draw();
    // Set back so that her translucency does not carry over to later drawing.
    deviceManager->setColor(colorWhite);
}

void Ghost::drawHair(const Int2& parBody, const GhostFrame& parFrame, int parAlpha)
{
    // Both ends were recorded from the body, so they follow it wherever the origin has scrolled.
    hair->calculate(parBody + parFrame.hairAnchor, parBody + parFrame.hairTip);
    const Color translucentBlack(0, 0, 0, static_cast<unsigned char>(parAlpha));
    for (int i = 0; i < PlayerHair::NB_PARTICLES; i++)
        deviceManager->drawBoundingBoxWithBlurredBorder(hair->getParticle(i).getBoundingBox(), hairBorderBlur,
                                                        translucentBlack);
}
