// Where a stone or a spark can still meet anything: the level's decor and the heroine, with a margin around them.
// Projectiles that are outside it and flying away from it are dropped, so a long level does not keep them forever.
// A value made for one frame by whoever manages projectiles; owns nothing.
#ifndef GAME_ACTORS_FLIGHT_LIMITS_HPP
#define GAME_ACTORS_FLIGHT_LIMITS_HPP

#include "Core.hpp"

class Scenery;

class FlightLimits
{
public:
    // The rectangle (screen pixels) covered by the scenery's nearly static elements and the heroine, grown by
    // MARGIN on every side. A scenery with neither gives the rectangle around its origin.
    explicit FlightLimits(Scenery& parScenery);
    // A projectile moving in a straight line along parDirection can never come back inside: on some axis it lies
    // beyond the rectangle (a point on the border is inside) and does not move back toward it.
    bool isGoneForGood(const Float2& parPosition, const Float2& parDirection) const;

    const Int2& getMin() const { return min; }
    const Int2& getMax() const { return max; }

    // Pixels: more than the heroine can jump above the decor or carry an object away from herself.
    static constexpr int MARGIN = 1024;

private:
    Int2 min, max;
};

#endif
