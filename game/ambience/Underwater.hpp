// Stand-in for the level's water (owned by the world). It lacks the tinted water body, the deep zone and the fish:
// it draws the water surface picture across the window at the level origin's height.
#ifndef GAME_AMBIENCE_UNDERWATER_HPP
#define GAME_AMBIENCE_UNDERWATER_HPP

#include "Core.hpp"

class Sprite;

class Underwater
{
public:
    Underwater();
    virtual ~Underwater();

    // originPosition: screen position of the scenery origin; the surface lies on its y.
    void draw(const Int2& originPosition, bool isRendered3D);

private:
    Underwater(const Underwater&);
    Underwater& operator=(const Underwater&);

    Sprite* waterSurface;
};

#endif
