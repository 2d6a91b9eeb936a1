// Three clouds drifting slowly to the right across the sky, wrapping round to the left edge. Owned by the world
// (sky theme 0) or by the main menu.
#ifndef GAME_AMBIENCE_CLOUDS_HPP
#define GAME_AMBIENCE_CLOUDS_HPP

#include "Core.hpp"

class Sprite;

// A random place for an object of parSizeObject inside the logical window, lowered by parHeightModifier pixels.
// An object wider or taller than the window gets 0 on that axis.
Int2 randomPosition(const Int2& parSizeObject, int parHeightModifier);

class Clouds
{
public:
    static constexpr int nbClouds = 3;

    explicit Clouds(int parHeightModifier); // pixels added to the clouds' heights (-500 in levels)
    virtual ~Clouds();
    Clouds(const Clouds&) = delete;
    Clouds& operator=(const Clouds&) = delete;

    void draw();

    // Where a cloud that started at parStartX stands at parTime: one pixel right every 256 ms, back to 0 once it
    // reaches parWrapWidth (window width + cloud width, so it leaves the screen whole before coming back).
    static int driftedX(long parTime, int parStartX, int parWrapWidth);

    const Int2& getCloudPosition(int parCloud) const { return cloudPosition[parCloud]; }
    const Sprite* getCloudSprite(int parCloud) const { return cloud[parCloud]; }

private:
    Sprite* cloud[nbClouds];
    Int2 cloudPosition[nbClouds]; // random start of each cloud
};

#endif
