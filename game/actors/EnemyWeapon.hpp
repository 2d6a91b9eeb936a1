// The spinning weapon a ground enemy carries: it costs the heroine one life point each time it starts to touch
// her, and breaks once the hair has worn its active circle down. Not an element of the level: its enemy owns it.
#ifndef GAME_ACTORS_ENEMY_WEAPON_HPP
#define GAME_ACTORS_ENEMY_WEAPON_HPP

#include "world/Element.hpp"

class ActiveCircle;

class EnemyWeapon : public ElementUnidentified
{
public:
    EnemyWeapon();
    ~EnemyWeapon() override;

    // parPosition: where the enemy holds it this frame (screen pixels).
    void manage(Scenery& parScenery, const Int2& parPosition);
    // Shows it at parPosition, then the circle while the hair wears it down.
    void draw(const Int2& parPosition);
    bool getIsDead() const { return isDead; }
    const Int2& getRelativePosition() const { return relativePosition; }
    const ActiveCircle& getCircle() const { return *circle; }

    static constexpr int CIRCLE_LIFE = 1000000; // microseconds of hair contact
    static constexpr int FALL_TO_Y = 200;       // pixels below the enemy's top where a broken weapon lies

private:
    EnemyWeapon(const EnemyWeapon&) = delete;
    EnemyWeapon& operator=(const EnemyWeapon&) = delete;

    using ElementUnidentified::draw; // the plain drawing at the current place; draw(position) is the one to call
    void lieBroken(long long parPeriod);
    void spin(Scenery& parScenery, long long parPeriod);

    Int2 relativePosition; // the grip, from the enemy's position
    ActiveCircle* circle;
    bool isStillColliding; // it touched the heroine in the previous frame
    bool isDead;
};

#endif
