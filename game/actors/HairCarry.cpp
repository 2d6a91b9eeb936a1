#include "actors/HairCarry.hpp"

#include "actors/LifeAndManaCounter.hpp"
#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"

namespace
{
    const long long manaPeriod = 100000; // microseconds of carrying per point of mana
    const float rotationDegreesPerMicrosecond = 1.0f / 4096.0f;
    const float fastObject = 0.3f;
    const int slideHalvingPeriod = 100; // milliseconds
    const float slideEndWithInertia = 0.1f;
    // Without inertia the factor, 1 at release, is already below this: the slide ends where it began.
    const float slideEndWithoutInertia = 100.0f;
    const int helpForDropStep = 10; // pixels
    // Help for drop gives up after this many steps, so that a heroine stuck in something else cannot keep the frame
    // from ending.
    const int maxHelpForDropSteps = 1000;
}

HairCarry::HairCarry(const Options& parOptions)
    : options(parOptions), spriteSelectedObject(NULL), isObjectSelected(false), objectHolded(NULL),
      relativePositionObjectHolded(0, 0), objectHoldedPreviousPos(0.0f, 0.0f), objectHoldedVeryPreviousPos(0, 0),
      timeCumuledObjectHolded(0.0f), objectHoldedCalculatedSpeed(0.0f), timeRemoveOneMana(0),
      objectPreviouslyHoldedSlowing(NULL), mvtObjectSlowing(0, 0), coeffMvtObjectSlowing(1.0f), timeDiv2(-1)
{
    spriteSelectedObject = deviceManager->getSpriteManager()->createAnimatedSprite(
        {"selected_object.png", "selected_object2.png"}, 2, false);
}

HairCarry::~HairCarry()
{
    // Outside the scenery while carried or sliding: nobody else would free them.
    delete objectHolded;
    delete objectPreviouslyHoldedSlowing;
    deviceManager->getSpriteManager()->removeSprite(spriteSelectedObject);
}

bool HairCarry::isObjectHoldedPrettyFast() const { return objectHoldedCalculatedSpeed > fastObject; }

void HairCarry::manage(Scenery& parScenery, Element& parHeroine, ManaCounter& parMana, const Frame& parFrame)
{
    Element* selected = select(parScenery, parHeroine, parFrame.cursor);

    bool isObjectHoldedCollidingPlayer = false;
    if (objectHolded != NULL)
    {
        ASSERT(objectHolded != &parHeroine, NULL);
        isObjectHoldedCollidingPlayer =
            parHeroine.getBoundingBox().isThereIntersectionSlow(objectHolded->getBoundingBox());
        objectHoldedPreviousPos = objectHolded->getAccuratePosition();
        // It passes through anything while carried.
        objectHolded->setPosition(parFrame.cursor + relativePositionObjectHolded);
        timeCumuledObjectHolded += parFrame.period;
    }

    const bool isSelecting = parFrame.commands.isSelecting;
    if (!isSelecting && objectHolded != NULL && !objectHolded->isCollidable())
        initSlowingObject(); // nothing solid to push out of her way
    else if (isSelecting && parMana.getMana() > 0 && parFrame.isCursorInZone)
    {
        if (objectHolded == NULL && objectPreviouslyHoldedSlowing == NULL)
            take(parScenery, parHeroine,
                 isObjectSelected ? selected : parScenery.getElementCollidingPoint(parFrame.cursor, false),
                 parFrame.cursor);
        if (objectHolded != NULL)
            carry(parScenery, parMana, parFrame);
    }
    else if (objectHolded != NULL)
    {
        if (isObjectHoldedCollidingPlayer && options.isHelpForDrop)
            dropWithHelp(parScenery, parHeroine);
        else
            initSlowingObject();
    }

    slide(parScenery, parFrame.period, parFrame.now);
}

Element* HairCarry::select(Scenery& parScenery, const Element& parHeroine, const Int2& parCursor)
{
    isObjectSelected = false;
    if (!options.isShowingSelection || objectHolded != NULL)
        return NULL;
    Element* selected = parScenery.getElementCollidingPoint(parCursor, false);
    if (selected == &parHeroine)
        return NULL;
    if (selected != NULL && selected->isCatchable())
    {
        isObjectSelected = true;
        spriteSelectedObject->setPosition(selected->getPosition());
    }
    return selected;
}

void HairCarry::take(Scenery& parScenery, const Element& parHeroine, Element* parCandidate, const Int2& parCursor)
{
    if (parCandidate == NULL || !parCandidate->isCatchable() || parCandidate == &parHeroine)
        return;
    objectHolded = parCandidate;
    relativePositionObjectHolded = objectHolded->getPosition() - parCursor;
    const bool res = parScenery.removeElementAndReturnFalseIfNotInScenery(objectHolded, false);
    ASSERT(res, NULL);
    objectHoldedVeryPreviousPos = objectHolded->getPosition();
    // Its speed in the frame of taking is measured from where it was taken, not from the previous carry.
    objectHoldedPreviousPos = objectHolded->getAccuratePosition();
    timeCumuledObjectHolded = 0.0f;
}

void HairCarry::carry(Scenery& parScenery, ManaCounter& parMana, const Frame& parFrame)
{
    objectHoldedCalculatedSpeed =
        objectHolded->getAccuratePosition().distanceTo(objectHoldedPreviousPos) * parFrame.period;
    // A carried potion is drunk, a carried star taken, when it touches her.
    objectHolded->manage(parScenery);

    timeRemoveOneMana += parFrame.periodMicroseconds;
    if (timeRemoveOneMana > manaPeriod)
    {
        parMana.setMana(parMana.getMana() - 1);
        timeRemoveOneMana -= manaPeriod;
    }

    const float turn = static_cast<float>(parFrame.periodMicroseconds) * rotationDegreesPerMicrosecond;
    if (parFrame.commands.isTurningClockwise)
        objectHolded->setRotationAngle(objectHolded->getRotationAngle() + turn);
    else if (parFrame.commands.isTurningUnclockwise)
        objectHolded->setRotationAngle(objectHolded->getRotationAngle() - turn);

    if (objectHolded->getMustBeDeleted())
    {
        delete objectHolded;
        objectHolded = NULL;
    }
}

void HairCarry::dropWithHelp(Scenery& parScenery, Element& parHeroine)
{
    const Sprite* body = parHeroine.getSprite();
    objectHolded->setPosition(Int2(objectHolded->getPosition().x(), body->getPositionY() + body->getHeight() + 1));
    int steps = 0;
    while (parHeroine.isCollidingOther(*objectHolded) && steps < maxHelpForDropSteps)
    {
        objectHolded->move(Float2(0.0f, static_cast<float>(helpForDropStep)));
        steps++;
    }
    parScenery.addExistingElement(objectHolded, true);
    // Pushed down only while it is the dropped object that she touches: if she is stuck in something else,
    // pushing the object further would never free her.
    while (steps < maxHelpForDropSteps && parScenery.isCollidingScenery(parHeroine) &&
           objectHolded->getBoundingBox().isThereIntersectionFast(parHeroine.getBoundingBox()))
    {
        const bool res = parScenery.removeElementAndReturnFalseIfNotInScenery(objectHolded, false);
        ASSERT(res, NULL);
        objectHolded->move(Float2(0.0f, static_cast<float>(helpForDropStep)));
        parScenery.addExistingElement(objectHolded, true);
        steps++;
    }
    const bool res = parScenery.removeElementAndReturnFalseIfNotInScenery(objectHolded, false);
    ASSERT(res, NULL);
    initSlowingObject();
}

void HairCarry::initSlowingObject()
{
    objectPreviouslyHoldedSlowing = objectHolded;
    coeffMvtObjectSlowing = 1.0f;
    mvtObjectSlowing = objectHolded->getPosition() - objectHoldedVeryPreviousPos;
    objectHolded = NULL;
}

void HairCarry::slide(Scenery& parScenery, float parPeriod, long parNow)
{
    if (objectPreviouslyHoldedSlowing == NULL)
        return;
    if ((options.isInertia && coeffMvtObjectSlowing < slideEndWithInertia) ||
        (!options.isInertia && coeffMvtObjectSlowing < slideEndWithoutInertia))
    {
        parScenery.addExistingElement(objectPreviouslyHoldedSlowing, true);
        objectPreviouslyHoldedSlowing = NULL;
        return;
    }
    // A clock that went back (a level replayed from its recorded start) must not hold the factor for the time
    // it went back: a halving is never due more than one period ahead.
    if (parNow > timeDiv2 || timeDiv2 > parNow + slideHalvingPeriod)
    {
        timeDiv2 = static_cast<int>(parNow) + slideHalvingPeriod;
        coeffMvtObjectSlowing /= 2.0f;
    }
    // At the carry's average velocity, scaled down by the factor. A release in the frame of taking has carried
    // for no time: it does not slide.
    if (timeCumuledObjectHolded > 0.0f)
    {
        const float factor = coeffMvtObjectSlowing * parPeriod / timeCumuledObjectHolded;
        objectPreviouslyHoldedSlowing->getSprite()->moveX(static_cast<float>(mvtObjectSlowing.x()) * factor);
        objectPreviouslyHoldedSlowing->getSprite()->moveY(static_cast<float>(mvtObjectSlowing.y()) * factor);
    }
}

void HairCarry::putBackInto(Scenery& parScenery)
{
    if (objectHolded != NULL)
    {
        parScenery.addExistingElement(objectHolded, true);
        objectHolded = NULL;
    }
    if (objectPreviouslyHoldedSlowing != NULL)
    {
        parScenery.addExistingElement(objectPreviouslyHoldedSlowing, true);
        objectPreviouslyHoldedSlowing = NULL;
    }
}

void HairCarry::draw()
{
    if (objectHolded != NULL)
    {
        deviceManager->setColor(colorSemiTransparent);
        objectHolded->draw();
        deviceManager->setColor(colorWhite);
    }
    if (isObjectSelected)
        spriteSelectedObject->draw();
    if (objectPreviouslyHoldedSlowing != NULL)
    {
        deviceManager->setColor(colorWhite);
        objectPreviouslyHoldedSlowing->draw();
    }
}
