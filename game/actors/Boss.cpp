/*
 * Runs a fight in two stages, for both the boss and the parchments that protect him. Each
 * parchment enters itself in the level's shared list at construction and leaves it at destruction,
 * and that list decides the stage: while it holds any, the boss fires sparks, which can burn
 * parchments; once it is empty, he stops firing and the heroine's touch kills him. After a delay
 * he is replaced by a star. The level counts that star as still to come from the boss's
 * construction until it appears or he is destroyed.
 */
#include "actors/Boss.hpp"

#include "actors/Contact.hpp"
#include "actors/FlightLimits.hpp"
#include "actors/Player.hpp"
#include "actors/ProjectileBoss.hpp"
#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/LevelState.hpp"
#include "world/Scenery.hpp"

#include <algorithm>
#include <cmath>

namespace
{
    // Frames of the boss's sprite: facing left, right, then unhappy left, right.
    const unsigned int facingLeft = 0, facingRight = 1, unhappyLeft = 2, unhappyRight = 3;
    const long long countdownUnit = 1024; // microseconds
    const unsigned int burningParchmentImpact = 7;
    const unsigned int bossDeathImpact = 8;

    // The order must match the frame constants above, which index these pictures.
    std::vector<const char*> getImagesBoss(unsigned int parIdSubType)
    {
        if (parIdSubType == Boss::PARCHMENT)
            return {"parchment.png"};
        return {"boss_left.png", "boss_right.png", "boss_unhappy_left.png", "boss_unhappy_right.png"};
    }
}

Boss::Boss(unsigned int idSubType)
    : Element(getImagesBoss(idSubType)), timeSameDirection(0), timeAutodestroy(-1), level(LevelState::current()),
      isStarToCome(idSubType != PARCHMENT)
{
    if (isStarToCome)
        level.bossStarsToCome += 1;
    sprite->setHotSpotOnCenter();
    sprite->setAnimationRun(false);
    // The type numbers are set after construction: the subtype asked for is what decides.
    if (idSubType == PARCHMENT)
        level.parchments.push_back(this);
}

Boss::~Boss()
{
    // Still true only if the boss goes without having left his star, as when he is deleted alive;
    // otherwise manage has already taken it off the count.
    if (isStarToCome)
        level.bossStarsToCome -= 1;
    for (ProjectileBoss* spark : projectiles)
        delete spark;
    projectiles.clear();
    std::vector<Boss*>& parchments = level.parchments;
    const std::vector<Boss*>::iterator found = std::find(parchments.begin(), parchments.end(), this);
    if (found != parchments.end())
        parchments.erase(found);
    else
        ASSERT(getIdSubType() != PARCHMENT, "a parchment missing from the list of parchments");
}

const std::vector<Boss*>& Boss::getParchments()
{
    return LevelState::current().parchments;
}

const char* Boss::getImageFileNameForEditor(unsigned int idSubType)
{
    return idSubType == PARCHMENT ? "parchment.png" : "boss_left.png";
}

void Boss::manage(Scenery& parScenery)
{
    if (getIdSubType() != BOSS)
        return;
    if (timeAutodestroy != -1)
    {
        if (Utils::getTime() > timeAutodestroy)
        {
            // The star is created before bossStarsToCome drops, so it is counted in the level
            // before the boss's own count goes.
            parScenery.createAndAddElement(typeNumber(ElementType::star), 0, true, sprite->getPosition(), 0.f);
            // His star now lies in the level and is counted there.
            if (isStarToCome)
                level.bossStarsToCome -= 1;
            isStarToCome = false;
            autoDestroy();
        }
        return;
    }
    const long long period = deviceManager->getLastFramePeriod();
    // Order matters: a spark fired now is also managed in this frame, and dieAtHerTouch sees the
    // list after this frame's burning.
    shoot(parScenery, period);
    manageProjectiles(parScenery, period);
    dieAtHerTouch(parScenery);
}

void Boss::shoot(Scenery& parScenery, long long parPeriod)
{
    // Whole units only: a 16667 microsecond frame takes off 16, so from 2000 the count first falls
    // below zero on the 126th such frame, about 2.1 seconds later. It starts at 0, so the first
    // such frame already brings a shot due.
    timeSameDirection -= static_cast<int>(parPeriod / countdownUnit);
    if (timeSameDirection >= 0)
        return;
    // Restarted before the checks below, so a turn without a heroine or a direction still waits a
    // full period.
    timeSameDirection = SHOT_PERIOD;
    const Player* heroine = parScenery.getPlayer();
    if (heroine == NULL)
        return;
    const Int2 toHer = heroine->getPosition() - sprite->getPosition();
    const bool isSheToTheRight = toHer.x() > 0;
    if (level.parchments.empty())
    {
        sprite->setAnimationFrame(isSheToTheRight ? unhappyRight : unhappyLeft);
        return;
    }
    sprite->setAnimationFrame(isSheToTheRight ? facingRight : facingLeft);
    const float length = std::sqrt(static_cast<float>(toHer.x()) * static_cast<float>(toHer.x()) +
                                   static_cast<float>(toHer.y()) * static_cast<float>(toHer.y()));
    // Right on her there is no direction to fire in; a spark that would stand still is not fired.
    if (length <= 0.f)
        return;
    // A unit vector: an offset of (300, 400) has length 500 and gives (0.6, 0.8).
    const Float2 towardHer(static_cast<float>(toHer.x()) / length, static_cast<float>(toHer.y()) / length);
    projectiles.push_back(new ProjectileBoss(sprite->getPosition(), towardHer));
}

void Boss::dieAtHerTouch(Scenery& parScenery)
{
    const Player* heroine = parScenery.getPlayer();
    if (!level.parchments.empty() || heroine == NULL ||
        !Contact::isTouching(heroine->getBoundingBox(), getBoundingBox()))
        return;
    parScenery.createAndAddElement(typeNumber(ElementType::impact), bossDeathImpact, true, sprite->getPosition(), 0.f);
    // From now on manage only waits and draw shows nothing, so the remaining sparks stay frozen
    // and unseen until the destructor deletes them.
    timeAutodestroy = Utils::getTime() + DELAY_BEFORE_STAR;
}

void Boss::manageProjectiles(Scenery& parScenery, long long parPeriod)
{
    ASSERT(getIdSubType() == BOSS, NULL);
    if (projectiles.empty())
        return;
    const FlightLimits limits(parScenery);
    for (ProjectileBoss* spark : projectiles)
    {
        spark->manage(parScenery, parPeriod);
        // Burning a parchment does not end the spark, which may burn another in a later frame.
        if (!spark->getMustBeDeleted())
            burnParchmentsTouched(parScenery, *spark);
        if (!spark->getMustBeDeleted() && limits.isGoneForGood(spark->getAccuratePosition(), spark->getDirection()))
            spark->drop();
    }
    // One pass that keeps the order, instead of erasing one by one from the middle of a long list.
    const PointerVector<ProjectileBoss>::iterator kept =
        std::stable_partition(projectiles.begin(), projectiles.end(),
                              [](const ProjectileBoss* spark) { return !spark->getMustBeDeleted(); });
    // Unlike std::remove_if, stable_partition leaves the rejected pointers intact at the tail, so
    // they can still be deleted here.
    for (PointerVector<ProjectileBoss>::iterator it = kept; it != projectiles.end(); ++it)
        delete *it;
    projectiles.erase(kept, projectiles.end());
}

void Boss::burnParchmentsTouched(Scenery& parScenery, const ProjectileBoss& parSpark)
{
    for (Boss* parchment : level.parchments)
    {
        if (!Contact::isTouching(parchment->getBoundingBox(), parSpark.getBoundingBox()))
            continue;
        // A parchment of another level still loaded (the editor's, say) is not this boss's to burn.
        if (!parScenery.findElementAndReturnFalseIfNotInScenery(parchment))
            continue;
        // The impact comes first because the removal destroys the parchment whose position it
        // needs.
        parScenery.createAndAddElement(typeNumber(ElementType::impact), burningParchmentImpact, true,
                                       parchment->getPosition(), 0.f);
        const bool isRemoved = parScenery.removeElementAndReturnFalseIfNotInScenery(parchment, true);
        ASSERT(isRemoved, NULL);
        // Its destructor took it out of the list: the walk stops here, one parchment per spark and frame.
        return;
    }
}

void Boss::draw()
{
    if (timeAutodestroy != -1)
        return;
    deviceManager->setColor(colorWhite);
    Element::draw();
    for (ProjectileBoss* spark : projectiles)
        spark->draw();
}
