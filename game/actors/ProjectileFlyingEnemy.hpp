// A stone thrown by a flying enemy: it flies straight at 500 pixels per second until it hits a wall, the object
// the hair carries or the heroine. Not an element of the level: the enemy that threw it owns it.
#ifndef GAME_ACTORS_PROJECTILE_FLYING_ENEMY_HPP
#define GAME_ACTORS_PROJECTILE_FLYING_ENEMY_HPP

#include "world/Element.hpp"

class Sound_Abstract;

class ProjectileFlyingEnemy : public ElementUnidentified
{
public:
    // parDirection: unit vector of flight.
    ProjectileFlyingEnemy(const Int2& parPosition, const Float2& parDirection);
    ~ProjectileFlyingEnemy() override;

    // Bursts: with its sound and an impact when it is strictly inside the window, silently otherwise.
    void explode(Scenery& parScenery);
    // Hit the heroine: the sound and the impact wherever it is.
    void hitHeroine(Scenery& parScenery);
    void drop() { autoDestroy(); }
    const Float2& getDirection() const { return vectorDirection; }

    static const float SPEED; // pixels per microsecond

private:
    ProjectileFlyingEnemy(const ProjectileFlyingEnemy&) = delete;
    ProjectileFlyingEnemy& operator=(const ProjectileFlyingEnemy&) = delete;

    void burst(Scenery& parScenery);

    Float2 vectorDirection;
    Sound_Abstract* soundExplosion; // owned by the sound manager; null without sound
};

#endif
