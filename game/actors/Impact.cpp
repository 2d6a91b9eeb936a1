/*
 * Runs short-lived pictures from one table, whose row number is the subtype. The constructor takes
 * the pictures, lifetime, anchor and animation pace from the row and fixes the end time. From then
 * on the time left until that end drives both the fade in draw and the self-removal in manage,
 * which also sinks the kinds that have a fall speed.
 */
#include "actors/Impact.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"

namespace
{
    enum class HotSpot
    {
        topLeft,      // where every element sprite starts
        centre,
        bottomLeft,   // the heroine's head falls from her shoulders
        bottomMiddle  // the splash stands on the water line
    };

    struct ImpactKind
    {
        std::vector<const char*> frames; // looped over the whole list
        int duration;                    // milliseconds
        HotSpot hotSpot;
        // With 200 ms a picture, the star's three fill its 600 ms and the boss's seven fill 1400
        // ms, so each is seen once; shorter lists repeat.
        unsigned int framePeriod; // milliseconds
        // Rows that leave this out stay where they were put.
        float fallSpeed = 0.f;    // pixels per second, downwards: her body sinks out of sight as it fades
    };

    // Shared by her legs and her head, so that both parts sink at the same pace.
    const float heroineFallSpeed = 160.f; // pixels per second

    const std::vector<ImpactKind>& getImpactKinds()
    {
        // The order is the subtype numbering: a row inserted in the middle would renumber those
        // after it. The row count must equal NB_SUBTYPES, the only bound checked before indexing.
        // Built once, on the first call, so references to its rows stay valid.
        static const std::vector<ImpactKind> kinds = {
            {{"empty_potion.png"}, 1000, HotSpot::centre, 500},                               // a potion drunk
            {{"stone_exploding2.png", "stone_exploding1.png"}, 1000, HotSpot::centre, 500},   // a stone bursting
            {{"player_legs_front.png"}, 1000, HotSpot::topLeft, 500, heroineFallSpeed},       // her legs, dead
            {{"player_head_front.png"}, 1000, HotSpot::bottomLeft, 500, heroineFallSpeed},    // her head, dead
            {{"star_fading3.png", "star_fading1.png", "star_fading2.png"}, 600, HotSpot::centre, 200}, // star taken
            {{"splash.png"}, 1000, HotSpot::bottomMiddle, 500},                               // into the water
            {{"spark1.png", "spark2.png"}, 1000, HotSpot::topLeft, 200},                      // the boss's shots
            {{"burning_parchment.png"}, 1000, HotSpot::centre, 500},                          // the boss's shots
            {{"boss_death1.png", "boss_death2.png", "boss_death3.png", "boss_death4.png", "boss_death5.png",
              "boss_death6.png", "boss_death7.png"},
             1400, HotSpot::centre, 200},                                                     // the boss's death
            {{"flying_enemy1_death1.png", "flying_enemy1_death2.png"}, 1000, HotSpot::topLeft, 500}}; // a flyer's
        return kinds;
    }

    const ImpactKind& getImpactKind(unsigned int parIdSubType)
    {
        if (parIdSubType >= Impact::NB_SUBTYPES)
            ASSERT(false, NULL);
        return getImpactKinds()[parIdSubType];
    }
}

std::vector<const char*> getImagesImpact(unsigned int parIdSubType)
{
    return getImpactKind(parIdSubType).frames;
}

int getDurationImpact(unsigned int parIdSubType)
{
    return getImpactKind(parIdSubType).duration;
}

bool getIsHotSpotCenter(unsigned int parIdSubType)
{
    return getImpactKind(parIdSubType).hotSpot == HotSpot::centre;
}

unsigned int getAnimationFrameDuration(unsigned int parIdSubType)
{
    return getImpactKind(parIdSubType).framePeriod;
}

// The base class needs the pictures first, so the subtype is already checked by getImagesImpact
// before the body runs.
Impact::Impact(unsigned int parIdSubType) : Element(getImagesImpact(parIdSubType))
{
    const ImpactKind& kind = getImpactKind(parIdSubType);
    durationImpact = kind.duration;
    timeDisplay = static_cast<unsigned int>(Utils::getTime() + durationImpact);
    const Int2 size = sprite->getSize();
    // The hot spot is set from the size of the sprite, so a picture of another size keeps its
    // anchor without a change here.
    switch (kind.hotSpot)
    {
        case HotSpot::centre: sprite->setHotSpotOnCenter(); break;
        case HotSpot::bottomLeft: sprite->setHotSpotRelativePosition(Int2(0, size.height())); break;
        case HotSpot::bottomMiddle: sprite->setHotSpotRelativePosition(Int2(size.width() / 2, size.height())); break;
        case HotSpot::topLeft: break;
    }
    sprite->setAnimationSpeed(kind.framePeriod);
    sprite->setAnimationFrame(0);
}

void Impact::manage(Scenery&)
{
    const float fallSpeed = getImpactKind(getIdSubType()).fallSpeed;
    // The frame period is in microseconds: at 160 pixels per second, a frame of 16000 moves it
    // down 2.56 pixels.
    if (fallSpeed > 0.f)
        sprite->moveY(fallSpeed * static_cast<float>(deviceManager->getLastFramePeriod()) / 1000000.f);
    // Strictly later, so a frame falling exactly on the end time still keeps it, at alpha 0.
    if (Utils::getTime() > static_cast<long>(timeDisplay))
        autoDestroy();
}

unsigned char Impact::getAlpha() const
{
    // With 250 ms left of 1000, 250 * 256 / 1000 gives 64. The end time is made signed so that a
    // late frame yields a negative value, caught below, rather than a huge one.
    long alpha = (static_cast<long>(timeDisplay) - Utils::getTime()) * 256 / durationImpact;
    if (alpha < 0)
        alpha = 0;
    // At birth the formula gives 256, which would wrap to 0 in a byte and make a new impact
    // invisible.
    if (alpha > 255)
        alpha = 255;
    return static_cast<unsigned char>(alpha);
}

void Impact::draw()
{
    deviceManager->setColor(Color(255, 255, 255, getAlpha()));
    Element::draw();
    // The colour belongs to the device, so without this the fade would carry over to whatever is
    // drawn next.
    deviceManager->setColor(colorWhite);
}

const char* Impact::getImageFileNameForEditor(unsigned int)
{
    return "whiteTexture.png";
}
