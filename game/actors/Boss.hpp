// The boss (element type 10, subtype 0), which fires sparks at the heroine while magic parchments (subtype 1)
// remain, and once they are burnt dies at her touch and leaves a star. Owned by the scenery; the boss owns its
// sparks. The live parchments are listed, without owning them, in their level's LevelState for its bosses to see.
#ifndef GAME_ACTORS_BOSS_HPP
#define GAME_ACTORS_BOSS_HPP

#include "PointerVector.hpp"
#include "world/Element.hpp"

class LevelState;
class ProjectileBoss;

class Boss : public Element
{
public:
    explicit Boss(unsigned int idSubType);
    ~Boss() override;

    void draw() override;
    void manage(Scenery& parScenery) override;
    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return getIdSubType() == BOSS; }
    bool isOptimizedForNearlyStaticObjects() const override { return false; }

    static unsigned int getNbSubTypes() { return 2; }
    static const char* getImageFileNameForEditor(unsigned int idSubType);

    // The parchments of the current level (LevelState::current) alive now, oldest first.
    static const std::vector<Boss*>& getParchments();

    bool getIsDying() const { return timeAutodestroy != -1; }
    const PointerVector<ProjectileBoss>& getProjectiles() const { return projectiles; }

    static constexpr unsigned int BOSS = 0, PARCHMENT = 1;
    static constexpr int SHOT_PERIOD = 2000;       // units of 1024 microseconds
    static constexpr int DELAY_BEFORE_STAR = 2000; // milliseconds

private:
    Boss(const Boss&) = delete;
    Boss& operator=(const Boss&) = delete;

    void shoot(Scenery& parScenery, long long parPeriod);
    void dieAtHerTouch(Scenery& parScenery);
    void manageProjectiles(Scenery& parScenery, long long parPeriod);
    void burnParchmentsTouched(Scenery& parScenery, const ProjectileBoss& parSpark);

    PointerVector<ProjectileBoss> projectiles;
    int timeSameDirection; // units of 1024 microseconds, until the next shot
    long timeAutodestroy;  // game time (milliseconds) at which the dead boss becomes a star; -1 while alive
    LevelState& level;     // whose parchments it sees, or is one of
    bool isStarToCome;     // a boss not yet turned into his star, counted in the level's stars to earn
};

#endif
