// A flying enemy (element type 4): it wanders in eight directions, throws a stone at the heroine every two seconds,
// dies when she swings a held object into it fast, and an arrow points to it while it is off screen.
// Owned by the scenery; it owns its stones and its arrow sprite.
#ifndef GAME_ACTORS_FLYING_ENEMY_HPP
#define GAME_ACTORS_FLYING_ENEMY_HPP

#include "PointerVector.hpp"
#include "world/Element.hpp"

class ProjectileFlyingEnemy;
class Sound_Abstract;
class Sprite;

class FlyingEnemy : public Element
{
public:
    explicit FlyingEnemy(unsigned int idSubType);
    ~FlyingEnemy() override;

    void draw() override;
    void manage(Scenery& parScenery) override;
    bool isCollidable() const override { return false; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int idSubType);

    int getDirection() const { return direction; }
    void setDirection(int parDirection); // 0 (up) to 7, clockwise
    const Int2& getPosMov() const { return posMov; }
    bool getIsTestCollision() const { return isTestCollision; }
    const PointerVector<ProjectileFlyingEnemy>& getProjectiles() const { return projectiles; }
    const Sprite& getArrow() const { return *arrow; }
    // The arrow was placed and drawn in the last draw (the enemy was off the window).
    bool getIsArrowShown() const { return isArrowShown; }

    static Int2 getStepOfDirection(int parDirection);

    static constexpr int TURN_PERIOD = 1000;    // units of 1024 microseconds
    static constexpr int THROW_PERIOD = 2000;   // units of 1024 microseconds
    static constexpr int ARROW_DISTANCE = 200;  // pixels from the window's centre

private:
    FlyingEnemy(const FlyingEnemy&) = delete;
    FlyingEnemy& operator=(const FlyingEnemy&) = delete;

    void fly(Scenery& parScenery, long long parPeriod);
    void turn(long long parPeriod);
    void throwStone(Scenery& parScenery, long long parPeriod);
    bool isKilled(Scenery& parScenery);
    void manageProjectiles(Scenery& parScenery, long long parPeriod);
    void drawArrow();

    int direction;
    Int2 posMov;
    int timeSameDirection;  // units of 1024 microseconds
    int timeSameProjectile; // units of 1024 microseconds
    PointerVector<ProjectileFlyingEnemy> projectiles;
    Sprite* arrow; // made and removed through the sprite manager
    bool isTestCollision;
    Sound_Abstract* soundBoom; // owned by the sound manager; null without sound
    bool isArrowShown;
};

#endif
