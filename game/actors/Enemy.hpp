// A ground enemy (element type 2): it falls until it lands, walks toward the heroine when she is near, and is
// beaten only by wearing its spinning weapon down with the hair. Owned by the scenery; it owns its weapon.
#ifndef GAME_ACTORS_ENEMY_HPP
#define GAME_ACTORS_ENEMY_HPP

#include "world/Element.hpp"

class EnemyWeapon;

class Enemy : public Element
{
public:
    explicit Enemy(unsigned int idSubType);
    ~Enemy() override;

    void draw() override;
    void manage(Scenery& parScenery) override;
    bool isCollidable() const override { return false; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int idSubType);

    bool getIsDead() const { return isDead; }
    bool getIsToTheLeft() const { return isToTheLeft != 0; }
    const EnemyWeapon& getWeapon() const { return *weapon; }

    // The two parameters a level file stores for a walker, as a new one has them (the second sets its speed).
    static std::vector<int> getDefaultParametersOfType();

    static constexpr int WALKING_ZONE_HALF_WIDTH = 500;  // pixels either side, exclusive
    static constexpr int WALKING_ZONE_HALF_HEIGHT = 700; // pixels above and below, exclusive
    // Pixels below the scenery's origin past which a falling enemy has left the world (where the heroine dies).
    static constexpr int FALL_OUT_DEPTH = 1000;

private:
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    bool isBlocked(Scenery& parScenery);
    void unstick(Scenery& parScenery, float parMilliseconds);
    // True when it fell out of the world (it then leaves the scenery).
    bool fall(Scenery& parScenery, float parMilliseconds);
    void face(const Element& parHeroine);
    void walk(Scenery& parScenery, const Element& parHeroine);
    void showStanding();
    Int2 getWeaponPosition() const;

    EnemyWeapon* weapon;
    bool isDead;
    int isToTheLeft; // 1 while the heroine is to the left of the enemy, else 0
};

#endif
