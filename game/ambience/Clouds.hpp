// Stand-in for the three drifting clouds of the sky (owned by the world or the main menu). It lacks the drift and
// the random starting places: the three clouds stand still at fixed places raised by the height modifier.
#ifndef GAME_AMBIENCE_CLOUDS_HPP
#define GAME_AMBIENCE_CLOUDS_HPP

#include "Core.hpp"

class Sprite;

class Clouds
{
public:
    explicit Clouds(int parHeightModifier); // pixels added to the clouds' heights (-500 in levels)
    virtual ~Clouds();

    void draw();

private:
    Clouds(const Clouds&);
    Clouds& operator=(const Clouds&);

    Sprite* cloud[3];
    Int2 cloudPosition[3];
};

#endif
