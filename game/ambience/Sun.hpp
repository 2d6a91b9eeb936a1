// Stand-in for the sun of the sky (owned by the world or the main menu). It lacks the light rays, the lens flare
// of halos and the sun-to-halo line: it draws the sun picture in the top-right corner and keeps the scroll field.
#ifndef GAME_AMBIENCE_SUN_HPP
#define GAME_AMBIENCE_SUN_HPP

#include "Core.hpp"

class Sprite;

class Sun
{
public:
    Sun();
    virtual ~Sun();

    void draw(bool parDrawHalos);
    static Int2 getSunPoint(); // (window width, 0): the top-right corner where the sun hangs

    Int2 scrolling; // displacement of the current frame, written by the world before drawing

private:
    Sun(const Sun&);
    Sun& operator=(const Sun&);

    Sprite* sun;
};

#endif
