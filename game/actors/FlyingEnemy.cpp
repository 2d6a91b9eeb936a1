/*
 * Moves a wandering enemy, lets it throw stones at the heroine, and points to it when it leaves
 * the window. Each frame, manage flies one step, counts down to the next turn and the next throw,
 * tests whether a held object kills it, then moves the stones. The heading is kept twice, as a
 * number from 0 to 7 and as the step that goes with it, and setDirection changes both together.
 * Both countdowns start at 0, so the first frame of 1024 microseconds or more already ends them.
 */
#include "actors/FlyingEnemy.hpp"

#include "actors/Contact.hpp"
#include "actors/FlightLimits.hpp"
#include "actors/Player.hpp"
#include "actors/ProjectileFlyingEnemy.hpp"
#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "XML.hpp"

#include <algorithm>
#include <cmath>

namespace
{
    // 100 pixels per second along an axis; a diagonal step moves on both axes, so it covers about
    // 141.
    const float flyingSpeed = 0.0001f; // pixels per microsecond on each axis
    const float freeingFactor = 10.f;  // flies this many times faster to leave a wall it is stuck in
    const long long countdownUnit = 1024; // microseconds
    const unsigned int flyerDeathImpact = 9;
    const int nbDirections = 8;
    const float pi = 3.14159265358979f;

    // Neighbours in this table are 45 degrees apart, which turn relies on when it adds or
    // subtracts 1.
    const Int2 directionSteps[nbDirections] = {Int2(0, -1), Int2(1, -1), Int2(1, 0),  Int2(1, 1),
                                               Int2(0, 1),  Int2(-1, 1), Int2(-1, 0), Int2(-1, -1)};
}

// The collision setting is read once here, so a later change of it reaches only enemies made
// afterwards.
FlyingEnemy::FlyingEnemy(unsigned int)
    : Element(std::vector<const char*>{"flying_enemy1.png", "flying_enemy2.png", "flying_enemy3.png",
                                       "flying_enemy4.png"}),
      direction(Utils::random(nbDirections)), posMov(0, 0), timeSameDirection(0), timeSameProjectile(0),
      arrow(NULL),
      // Tools and headless runs may have no settings store or sound manager.
      isTestCollision(settings != NULL && settings->getBoolValue("is_enemy_collision")),
      soundBoom(soundManager != NULL ? soundManager->getSound("boom.wav") : NULL), isArrowShown(false)
{
    posMov = getStepOfDirection(direction);
    arrow = deviceManager->getSpriteManager()->createSprite("arrow.png", 1, false);
}

FlyingEnemy::~FlyingEnemy()
{
    // Stones still in flight go with the enemy that threw them.
    for (ProjectileFlyingEnemy* stone : projectiles)
        delete stone;
    projectiles.clear();
    deviceManager->getSpriteManager()->removeSprite(arrow);
}

const char* FlyingEnemy::getImageFileNameForEditor(unsigned int)
{
    return "flying_enemy1.png";
}

Int2 FlyingEnemy::getStepOfDirection(int parDirection)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 stays -1,
    // then becomes 7; 8 gives 0.
    return directionSteps[((parDirection % nbDirections) + nbDirections) % nbDirections];
}

void FlyingEnemy::setDirection(int parDirection)
{
    direction = ((parDirection % nbDirections) + nbDirections) % nbDirections;
    posMov = getStepOfDirection(direction);
}

void FlyingEnemy::manage(Scenery& parScenery)
{
    const long long period = deviceManager->getLastFramePeriod();
    posMov = getStepOfDirection(direction);
    // fly comes before turn: when a wall stops the enemy, fly leaves the countdown at -1 so that
    // turn starts a full period in the same frame.
    fly(parScenery, period);
    turn(period);
    throwStone(parScenery, period);
    if (isKilled(parScenery))
    {
        parScenery.createAndAddElement(typeNumber(ElementType::impact), flyerDeathImpact, true,
                                       sprite->getPosition(), 0.f);
        if (soundBoom != NULL)
            soundBoom->play(false);
        autoDestroy();
    }
    // The stones are moved even in the frame the enemy dies.
    manageProjectiles(parScenery, period);
}

void FlyingEnemy::fly(Scenery& parScenery, long long parPeriod)
{
    const Float2 step(static_cast<float>(posMov.x()) * flyingSpeed * static_cast<float>(parPeriod),
                      static_cast<float>(posMov.y()) * flyingSpeed * static_cast<float>(parPeriod));
    if (!isTestCollision)
    {
        move(step);
        return;
    }
    // It was inside a wall before moving, so refusing the step would hold it there. It goes on in
    // its heading, faster and untested, until a frame starts clear of the decor.
    if (parScenery.isRoughlyCollidingScenery(getBoundingBox()))
    {
        move(Float2(step.x() * freeingFactor, step.y() * freeingFactor));
        return;
    }
    move(step);
    if (parScenery.isRoughlyCollidingScenery(getBoundingBox()))
    {
        // Taking back the step returns it to where the first test found it free.
        move(Float2(-step.x(), -step.y()));
        timeSameDirection = -1;
        setDirection(Utils::random(nbDirections));
    }
}

void FlyingEnemy::turn(long long parPeriod)
{
    // Whole units only: a frame of 16667 microseconds counts as 16, so a period of 1000 drops
    // below 0 at the 63rd frame.
    timeSameDirection -= static_cast<int>(parPeriod / countdownUnit);
    if (timeSameDirection >= 0)
        return;
    timeSameDirection = TURN_PERIOD;
    setDirection(Utils::random(2) == 0 ? direction - 1 : direction + 1);
}

void FlyingEnemy::throwStone(Scenery& parScenery, long long parPeriod)
{
    timeSameProjectile -= static_cast<int>(parPeriod / countdownUnit);
    if (timeSameProjectile >= 0)
        return;
    // Restarted before the tests below, so a throw that cannot be made waits a whole period
    // instead of being tried again every frame.
    timeSameProjectile = THROW_PERIOD;
    const Player* heroine = parScenery.getPlayer();
    if (heroine == NULL)
        return;
    const Int2 toHer = heroine->getPosition() - sprite->getPosition();
    // Squared as floats, since the square of a large int distance could overflow.
    const float length = std::sqrt(static_cast<float>(toHer.x()) * static_cast<float>(toHer.x()) +
                                   static_cast<float>(toHer.y()) * static_cast<float>(toHer.y()));
    // Right on her there is no direction to throw in; a stone that would stand still is not thrown.
    if (length <= 0.f)
        return;
    // Scaled to length 1 so that a stone's speed does not depend on how far she is: (300, 400) has
    // length 500 and gives (0.6, 0.8).
    const Float2 towardHer(static_cast<float>(toHer.x()) / length, static_cast<float>(toHer.y()) / length);
    projectiles.push_back(new ProjectileFlyingEnemy(sprite->getPosition(), towardHer));
}

bool FlyingEnemy::isKilled(Scenery& parScenery)
{
    const Player* heroine = parScenery.getPlayer();
    // Holding an object is not enough: it must be moving fast and touch the enemy in the same
    // frame.
    if (heroine == NULL || heroine->getObjectHolded() == NULL || !heroine->isObjectHoldedPrettyFast())
        return false;
    return Contact::isTouching(getBoundingBox(), heroine->getObjectHolded()->getBoundingBox());
}

void FlyingEnemy::manageProjectiles(Scenery& parScenery, long long parPeriod)
{
    if (projectiles.empty())
        return;
    Player* const heroine = parScenery.getPlayer();
    const Element* held = heroine != NULL ? heroine->getObjectHolded() : NULL;
    const FlightLimits limits(parScenery);
    const float distance = static_cast<float>(parPeriod) * ProjectileFlyingEnemy::SPEED;
    for (ProjectileFlyingEnemy* stone : projectiles)
    {
        const Float2 direction = stone->getDirection();
        stone->move(Float2(direction.x() * distance, direction.y() * distance));
        const AdvancedBox box = stone->getBoundingBox();
        // The first test that holds decides what becomes of the stone. The held object comes
        // before the heroine, so it shields her: a stone touching both explodes without a hit on
        // her.
        if (parScenery.isCollidingScenery(box))
            stone->explode(parScenery);
        else if (held != NULL && Contact::isTouching(held->getBoundingBox(), box))
            stone->explode(parScenery);
        else if (heroine != NULL && Contact::isTouching(heroine->getBoundingBox(), box))
        {
            heroine->takeHit();
            stone->hitHeroine(parScenery);
        }
        else if (limits.isGoneForGood(stone->getAccuratePosition(), direction))
            stone->drop();
    }
    // One pass that keeps the order, instead of erasing one by one from the middle of a long list.
    const PointerVector<ProjectileFlyingEnemy>::iterator kept =
        std::stable_partition(projectiles.begin(), projectiles.end(),
                              [](const ProjectileFlyingEnemy* stone) { return !stone->getMustBeDeleted(); });
    // The partition moves pointers about without losing one, so the tail holds exactly the stones
    // to delete; std::remove_if would leave unspecified pointers there.
    for (PointerVector<ProjectileFlyingEnemy>::iterator it = kept; it != projectiles.end(); ++it)
        delete *it;
    projectiles.erase(kept, projectiles.end());
}

void FlyingEnemy::draw()
{
    deviceManager->setColor(colorWhite);
    drawArrow();
    Element::draw();
    for (ProjectileFlyingEnemy* stone : projectiles)
        stone->draw();
}

void FlyingEnemy::drawArrow()
{
    const Int2 position = sprite->getPosition();
    const Int2 window = deviceManager->getWindowSize();
    // Judged by the enemy's position alone, with the window's borders counted as inside.
    isArrowShown = position.x() < 0 || position.x() > window.x() || position.y() < 0 || position.y() > window.y();
    if (!isArrowShown)
        return;
    const Int2 centre(window.x() / 2, window.y() / 2);
    const Int2 fromCentre = position - centre;
    // With y growing downward, an enemy straight above the centre gives -90 degrees and an arrow
    // 200 pixels above the centre; one straight to the right gives 0.
    const float angle = std::atan2(static_cast<float>(fromCentre.y()), static_cast<float>(fromCentre.x()));
    arrow->setRotationAngle(angle * 180.f / pi);
    arrow->setPosition(centre + Int2(static_cast<int>(std::cos(angle) * ARROW_DISTANCE),
                                     static_cast<int>(std::sin(angle) * ARROW_DISTANCE)));
    arrow->draw();
}
