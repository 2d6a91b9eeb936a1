// The sun of the sky in the top-right corner, with its flickering light rays and a lens flare of halos that
// follows the level's scroll. Owned by the world (themes 0 and 1) or by the main menu.
#ifndef GAME_AMBIENCE_SUN_HPP
#define GAME_AMBIENCE_SUN_HPP

#include "Core.hpp"

class Sprite;

class Sun
{
public:
    static constexpr int nbLightRays = 10;

    Sun();
    virtual ~Sun();
    Sun(const Sun&) = delete;
    Sun& operator=(const Sun&) = delete;

    void draw(bool parDrawHalos);
    static Int2 getSunPoint(); // (window width, 0): the top-right corner where the sun hangs

    // The halos are shown while the main halo stays inside this square around the sun (bounds: -1024 excluded,
    // 1023 included), so a level scrolled far from its start loses its lens flare.
    static bool isHaloInSight(const Int2& parRelativePosHalo);
    // Moves a ray by parTurn radians; past the vertical it starts again from the horizontal, below 0 it stands
    // vertical.
    static float turnLightRay(float parAngle, float parTurn);

    const Int2& getRelativePosHalo() const { return relativePosHalo; }
    float getLightRayAngle(int parRay) const { return angleLightRays[parRay]; }
    const Int2& getLightRayEnd(int parRay) const { return posLightRays[parRay]; }
    bool wereHalosDrawnLastTime() const { return wereHalosDrawn; }

    Int2 scrolling; // displacement of the current frame, written by the world before drawing; (0,0) in the menu

private:
    void drawHalos(const Int2& parSunPosition);
    void moveLightRaysIfDue(const Int2& parSunPosition);

    Sprite* sunsprite;
    Sprite* halo1;
    Sprite* halo2;
    Sprite* halo2bis;
    Sprite* halo3;
    Int2 relativePosHalo; // main halo relative to the sun; accumulates the whole level's scroll
    float angleLightRays[nbLightRays]; // radians, 0 horizontal to pi/2 straight down
    Int2 posLightRays[nbLightRays];
    unsigned int timerNewRays; // milliseconds; all ones so that the first draw places the rays
    bool wereHalosDrawn;
};

#endif
