// A spark fired by the boss: it flies at 300 pixels per second, burns the parchments it crosses, sticks to a wall
// and bursts a second later, and bursts on the heroine or the object the hair carries. Not an element of the
// level: the boss that fired it owns it.
#ifndef GAME_ACTORS_PROJECTILE_BOSS_HPP
#define GAME_ACTORS_PROJECTILE_BOSS_HPP

#include "world/Element.hpp"

class ProjectileBoss : public ElementUnidentified
{
public:
    // parDirection: unit vector of flight.
    ProjectileBoss(const Int2& parPosition, const Float2& parDirection);
    ~ProjectileBoss() override;

    // One frame of flight and of what it meets, apart from the parchments (the boss burns those).
    void manage(Scenery& parScenery, long long parPeriod);
    // Bursts at once, leaving its impact.
    void explode(Scenery& parScenery);
    void drop() { autoDestroy(); }

    const Float2& getDirection() const { return vectorDirection; }
    float getSpeed() const { return speed; }
    long getTimeLimitAutodestroy() const { return timeLimitAutodestroy; }

    static const float LAUNCH_SPEED; // pixels per microsecond
    static constexpr long STICKING_TIME = 1000; // milliseconds on a wall before it bursts

private:
    ProjectileBoss(const ProjectileBoss&) = delete;
    ProjectileBoss& operator=(const ProjectileBoss&) = delete;

    Float2 vectorDirection;
    long timeLimitAutodestroy; // game time (milliseconds) at which it bursts; -1 while none is set
    float speed;               // pixels per microsecond
};

#endif
