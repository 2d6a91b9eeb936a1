#include "actors/Player.hpp"

#include "actors/KeyboardManager.hpp"
#include "actors/LifeAndManaCounter.hpp"
#include "actors/PlayerHair.hpp"
#include "app/everywhere.hpp"
#include "Boxes.hpp"
#include "DeviceManager.hpp"
#include "ErrorsManager.hpp"
#include "Scene3D.hpp"
#include "Sound.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "XML.hpp"

#include <cmath>

namespace
{
    // The single-precision value nearest to -85/6: a jump rises about 334 pixels in about 0.47 s.
    const float jumpSpeed = -14.1666667f;
    const float maxWalkSpeed = 20.0f;  // units; the last step may overshoot it
    const float walkAcceleration = 7.0f; // units per second
    const float brakeDeceleration = 30.0f;
    const float gravity = 30.0f;
    const float maxFallSpeed = 9.0f; // gravity stops adding once the speed has reached it
    const float standingSpeed = 1.1f;
    const int hitPoseDuration = 600; // milliseconds
    const unsigned int bubblePeriod = 2000; // milliseconds
    const float bubbleRiseSpeed = 100.0f; // pixels per second
    const float rotationDegreesPerMicrosecond = 1.0f / 4096.0f;
    const float fastObject = 0.3f;
    const int slideHalvingPeriod = 100; // milliseconds
    const int helpForDropStep = 10;   // pixels

    bool readOption(const char* parKey)
    {
        // Without a settings store (tests, tools) every option keeps its default, off.
        return settings != NULL && settings->getBoolValue(parKey);
    }

    Sound_Abstract* fetchSound(const char* parFileName)
    {
        // Headless runs have no sound manager: the heroine is then silent.
        return soundManager != NULL ? soundManager->getSound(parFileName) : NULL;
    }

    // Truncated toward zero.
    int truncated(float parValue) { return static_cast<int>(parValue); }
}

int Player::timeDiv2 = -1;

std::vector<const char*> getImagesPlayerLegs()
{
    return {"player_legs_front.png",  "player_legs_transition.png", "player_legs_right1.png",
            "player_legs_right2.png", "player_legs_right3.png",     "player_legs_right4.png",
            "player_legs_right5.png", "player_legs_right6.png",     "player_legs_right7.png",
            "player_legs_right8.png", "player_legs_hit.png",        "player_legs_front_jump.png",
            "player_legs_transition_jump.png"};
}

Player::Player(unsigned int idSubType)
    : Element("player_collision.png"), previousAccuratePosition(0.0f, 0.0f), hasWon(false), speed(0.0f, 0.0f),
      isOnGround(false), head(Float2(0.0f, -127.0f)), legs(NULL), mouse(NULL), hair(NULL), lifeCounter(NULL),
      manaCounter(NULL), breathCounter(NULL), timeRemoveOneMana(0),
      hitAnimationTimeCounter(0), relativePositionObjectHolded(0, 0), objectHolded(NULL),
      objectHoldedPreviousPos(0.0f, 0.0f), objectPreviouslyHoldedSlowing(NULL), objectHoldedCalculatedSpeed(0.0f),
      environmentModifier(1.0f), newWaterBalloonTime(0), isHelpForDrop(readOption("is_help_for_drop")),
      isHairRendering(readOption("is_hair_rendering")), isShowingSelection(readOption("is_showing_selection")),
      isInertia(readOption("is_inertia")), isSelectingAllScreen(readOption("is_selecting_all_screen")),
      soundJump0WasPlayed(false), previousIsUnderWater(false), soundJump1(NULL), soundJump2(NULL),
      soundSplash(NULL), soundAah(NULL), isMouseInZone(true), colorRedNotSelectable(128, 0, 0, 255),
      isObjectSelected(false), spriteSelectedObject(NULL), objectHoldedVeryPreviousPos(0, 0),
      mvtObjectSlowing(0, 0), timeCumuledObjectHolded(0.0f), coeffMvtObjectSlowing(1.0f), previousPosition(0, 0),
      hairAnchor(0, 0)
{
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    spriteSelectedObject = spriteManager->createAnimatedSprite({"selected_object.png", "selected_object2.png"}, 2,
                                                               false);

    soundJump1 = fetchSound("jump1.wav");
    soundJump2 = fetchSound("jump2.wav");
    soundSplash = fetchSound("splash.wav");
    soundAah = fetchSound("aah.wav");

    // The body box is the middle of the picture's height; its position is the middle of its left side.
    sprite->setScale(Float2(1.0f, 0.95f));
    sprite->setHotSpotRelativePosition(Int2(0, sprite->getSize().height() / 2));

    legs = spriteManager->createAnimatedSprite(getImagesPlayerLegs(), 1, false);

    lifeCounter = new LifeCounter("heart.png", Int2(10, 10), STARTING_LIFE);
    manaCounter = new ManaCounter(Int2(30, 100));
    breathCounter = new BreathCounter(Int2(30, 150));

    ASSERT(idSubType == 0, NULL);

    // Made where she is before the level places her: the strand reaches her in the first frames.
    hair = new PlayerHair(sprite->getPosition());

    mouse = spriteManager->createAnimatedSprite({"mouse.png", "mouse2.png"}, 1, false);
    mouse->setAnimationRun(false);
    mouse->setHotSpotRelativePosition(Int2(mouse->getWidth() / 2, 0));

    head.setAnimationRange(0, 0);
    legs->setAnimationRange(0, 0);
}

Player::~Player()
{
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    spriteManager->removeSprite(legs);
    delete hair;
    spriteManager->removeSprite(mouse);
    // Outside the scenery while carried or sliding: nobody else would free them.
    delete objectHolded;
    delete objectPreviouslyHoldedSlowing;
    for (Sprite* balloon : waterBalloons)
        spriteManager->removeSprite(balloon);
    waterBalloons.clear();
    delete manaCounter;
    delete lifeCounter;
    delete breathCounter;
    spriteManager->removeSprite(spriteSelectedObject);
}

const char* Player::getImageFileNameForEditor(unsigned int idSubType)
{
    ASSERT(idSubType == 0, NULL);
    return "player_legs_front.png";
}

void Player::playSound(Sound_Abstract* parSound)
{
    if (parSound != NULL)
        parSound->play(false);
}

bool Player::isLegsBottomUnderWater(const Int2& parOrigin) const
{
    // The legs hang from the body's position (top-left hot spot), so their bottom follows the body even before
    // they are first drawn.
    return sprite->getPositionY() + legs->getHeight() > parOrigin.y();
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

void Player::manage(Scenery& parScenery)
{
    const Int2 origin = parScenery.getOriginPosition();
    const long now = Utils::getTime();

    manageSplashAndBubbles(parScenery, origin, now);
    const bool isCriticalBreath = breathCounter->manage(sprite->getPositionY() > origin.y());

    const long long periodMicroseconds = deviceManager->getLastFramePeriod();
    const float period = static_cast<float>(periodMicroseconds) / 1000000.0f;
    riseBubbles(period, origin);

    manageEvents(period, walkAcceleration * period);
    applyBrakingAndGravity(period);
    environmentModifier = sprite->getPositionY() > origin.y() ? 0.5f : 1.0f;
    moveAndCollide(parScenery, period);
    choosePose(parScenery, now);
    lean();
    manageMouse(parScenery, period, periodMicroseconds, now);
    manageDeath(parScenery, origin, isCriticalBreath);
}

void Player::manageSplashAndBubbles(Scenery& parScenery, const Int2& parOrigin, long parNow)
{
    if (!previousIsUnderWater && isLegsBottomUnderWater(parOrigin))
    {
        playSound(soundSplash);
        // Centred on her body, standing on the water line (its hot spot is the middle of its bottom edge).
        parScenery.createAndAddElement(typeNumber(ElementType::impact), 5, true,
                                       Int2(sprite->getPositionX() + sprite->getWidth() / 2, parOrigin.y()), 0.0f);
    }
    const bool isUnderWater = sprite->getPositionY() > parOrigin.y();
    if (isUnderWater && parNow > static_cast<long>(newWaterBalloonTime))
    {
        newWaterBalloonTime = static_cast<unsigned int>(parNow + bubblePeriod);
        Sprite* balloon = deviceManager->getSpriteManager()->createSprite("water_balloon.png", 1, false);
        const Int2 headSize = head.getSpriteSize();
        balloon->setPosition(sprite->getPosition() + Int2(headSize.width() / 2, -headSize.height() / 2));
        const float scale = Utils::random(1.0f) + 0.5f;
        balloon->setScale(Float2(scale, scale));
        waterBalloons.push_back(balloon);
    }
    previousIsUnderWater = isLegsBottomUnderWater(parOrigin);
}

void Player::riseBubbles(float parPeriod, const Int2& parOrigin)
{
    for (PointerVector<Sprite>::iterator it = waterBalloons.begin(); it != waterBalloons.end(); ++it)
    {
        (*it)->moveY(-bubbleRiseSpeed * parPeriod);
        if ((*it)->getPositionY() < parOrigin.y())
        {
            // One bubble bursts per frame; the ones behind it wait for the next frame.
            deviceManager->getSpriteManager()->removeSprite(*it);
            waterBalloons.erase(it);
            break;
        }
    }
}

void Player::manageEvents(float parPeriod, float speedXPower)
{
    (void)parPeriod;
    if (KeyboardManager::getKeyMoveLeft() && speed.x() > -maxWalkSpeed)
        speed.x() -= speedXPower;
    else if (KeyboardManager::getKeyMoveRight() && speed.x() < maxWalkSpeed)
        speed.x() += speedXPower;
    if (KeyboardManager::getKeyJump() && isOnGround)
    {
        isOnGround = false;
        speed.y() = jumpSpeed;
        playSound(soundJump1);
        soundJump0WasPlayed = true;
    }
}

void Player::applyBrakingAndGravity(float parPeriod)
{
    const float brakeX = brakeDeceleration * parPeriod;
    const bool isPushing = (KeyboardManager::getKeyMoveLeft() && speed.x() < 0.0f) ||
                           (KeyboardManager::getKeyMoveRight() && speed.x() > 0.0f);
    if (!isPushing)
    {
        if (speed.x() > -brakeX && speed.x() < brakeX)
            speed.x() = 0.0f;
        else if (speed.x() > 0.0f)
            speed.x() -= brakeX;
        else
            speed.x() += brakeX;
    }
    if (speed.y() < maxFallSpeed)
        speed.y() += gravity * parPeriod;
}

void Player::moveAndCollide(Scenery& parScenery, float parPeriod)
{
    const float period100 = 100.0f * parPeriod;
    const float xMovement = period100 * speed.x() * environmentModifier;
    const float yMovement = period100 * speed.y() * environmentModifier;

    isOnGround = false;
    previousPosition = sprite->getPosition();
    previousAccuratePosition = sprite->getAccuratePosition();

    sprite->moveX(xMovement);
    if (parScenery.isCollidingScenery(*this))
    {
        // Try the same move one step higher: a low step is climbed, a wall stops her.
        const float absx = std::fabs(xMovement);
        ASSERT(absx >= 0, NULL);
        sprite->moveY(-1.0f - absx);
        if (parScenery.isCollidingScenery(*this))
        {
            sprite->setPosition(previousAccuratePosition.x(), previousAccuratePosition.y());
            speed.x() = 0.0f;
        }
    }

    previousAccuratePosition = sprite->getAccuratePosition();
    sprite->moveY(yMovement);
    if (parScenery.isCollidingScenery(*this))
    {
        if (yMovement > 0.0f)
        {
            isOnGround = true;
            if (soundJump0WasPlayed)
            {
                playSound(soundJump2);
                soundJump0WasPlayed = false;
            }
        }
        // A ceiling stops a jump without giving ground.
        sprite->setPosition(previousAccuratePosition.x(), previousAccuratePosition.y());
        speed.y() = 0.0f;
    }
}

void Player::choosePose(Scenery& parScenery, long parNow)
{
    if (parScenery.isCollidingScenery(*this))
    {
        // Stuck inside something (a block dropped on her, a wall she was pushed into).
        legs->setAnimationRange(0, 0);
        legs->setAnimationFrame(0);
        head.setAnimationRange(4, 4);
        head.setAnimationFrame(4);
        return;
    }
    if (parNow < hitAnimationTimeCounter)
        return; // the hit pose stays
    const bool direction = speed.x() < 0.0f;
    legs->setAnimationRun(true);
    const float absSpeedX = std::fabs(speed.x());
    if (absSpeedX < standingSpeed)
    {
        legs->setAnimationSpeed(1000);
        const unsigned int f = legs->getAnimationCurrentImage();
        if (f > 1 && f != 11 && f != 12)
        {
            // From walking, through the transition pose, which turns into the front pose at the next frame 0.
            legs->setAnimationRange(0, 1);
            legs->setAnimationFrame(1);
            legs->setMirror(direction, false);
            head.setMirrorX(direction);
            head.setAnimationRange(1, 1);
        }
        else if (f == 0 || f == 11)
        {
            if (speed.y() < 0.0f)
                legs->setAnimationRange(11, 11);
            else
                legs->setAnimationRange(0, 0);
            head.setAnimationRange(0, 0);
            legs->setMirror(false, false);
            head.setMirrorX(false);
        }
        if (f == 1 && speed.y() < 0.0f)
        {
            legs->setAnimationRange(11, 12);
            legs->setAnimationFrame(12);
        }
    }
    else
    {
        legs->setAnimationSpeed(static_cast<unsigned int>(1000.0f / absSpeedX));
        legs->setAnimationRange(2, 9);
        head.setAnimationRange(2, 2);
        // The pictures face right.
        legs->setMirror(direction, false);
        head.setMirrorX(direction);
    }
}

void Player::lean()
{
    const int s = truncated(speed.x());
    legs->setXDeformation(s, 0);
    head.setSpeedDeformation(2 * s, s);
}

void Player::manageDeath(Scenery& parScenery, const Int2& parOrigin, bool parIsCriticalBreath)
{
    if (sprite->getPositionY() + sprite->getHeight() / 2 > parOrigin.y() + DEATH_DEPTH)
        lifeCounter->life = 0;
    if (parIsCriticalBreath)
        lifeCounter->life = 0;
    if (!lifeCounter->isDead())
        return;
    // What the hair held stays in the level.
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
    parScenery.createAndAddElement(typeNumber(ElementType::impact), 2, true, sprite->getPosition(), 0.0f);
    parScenery.createAndAddElement(typeNumber(ElementType::impact), 3, true, sprite->getPosition(), 0.0f);
    autoDestroy();
}

// ---------------------------------------------------------------------------------------------------------------
// Magic hair

void Player::manageMouse(Scenery& parScenery, float parPeriod, long long parPeriodMicroseconds, long parNow)
{
    const Int2 mousePosition = deviceManager->getMousePosition();
    const Int2 halfWindow(deviceManager->getWindowSize().x() / 2, deviceManager->getWindowSize().y() / 2);
    isMouseInZone = isSelectingAllScreen ||
                    (mousePosition.x() > halfWindow.x() - ZONE_HALF_SIDE &&
                     mousePosition.x() < halfWindow.x() + ZONE_HALF_SIDE &&
                     mousePosition.y() > halfWindow.y() - ZONE_HALF_SIDE &&
                     mousePosition.y() < halfWindow.y() + ZONE_HALF_SIDE);
    mouse->setPosition(mousePosition);
    const Int2 cursor = mouse->getPosition();

    // The strand leaves the head, shifted with the lean, and ends at the cursor.
    const Int2 bodySize = sprite->getSize();
    hairAnchor = previousPosition + Int2(bodySize.width() / 2 + 2 * truncated(speed.x()),
                                         -(bodySize.height() / 4) - 30);
    if (isHairRendering)
        hair->calculate(hairAnchor, cursor);

    isObjectSelected = false;
    Element* selected = NULL;
    if (isShowingSelection && objectHolded == NULL)
    {
        selected = parScenery.getElementCollidingPoint(cursor, false);
        if (selected == this)
            selected = NULL;
        if (selected != NULL && selected->isCatchable())
        {
            isObjectSelected = true;
            spriteSelectedObject->setPosition(selected->getPosition());
        }
    }

    bool isObjectHoldedCollidingPlayer = false;
    if (objectHolded != NULL)
    {
        ASSERT(objectHolded != this, NULL);
        isObjectHoldedCollidingPlayer = getBoundingBox().isThereIntersectionSlow(objectHolded->getBoundingBox());
        objectHoldedPreviousPos = objectHolded->getAccuratePosition();
        // It passes through anything while carried.
        objectHolded->setPosition(cursor + relativePositionObjectHolded);
        timeCumuledObjectHolded += parPeriod;
    }

    const bool isSelectCommand = KeyboardManager::getCommandSelectObject();
    if (!isSelectCommand && objectHolded != NULL && !objectHolded->isCollidable())
        initSlowingObject(); // nothing solid to push out of her way
    else if (isSelectCommand && getMana() > 0 && isMouseInZone)
    {
        if (objectHolded == NULL && objectPreviouslyHoldedSlowing == NULL)
            takeObject(parScenery, isObjectSelected ? selected : parScenery.getElementCollidingPoint(cursor, false));
        if (objectHolded != NULL)
            carryObject(parScenery, parPeriod, parPeriodMicroseconds);
    }
    else if (objectHolded != NULL)
    {
        if (isObjectHoldedCollidingPlayer && isHelpForDrop)
            dropWithHelp(parScenery);
        else
            initSlowingObject();
    }

    slideObject(parScenery, parPeriod, parNow);
}

void Player::takeObject(Scenery& parScenery, Element* parCandidate)
{
    if (parCandidate == NULL || !parCandidate->isCatchable() || parCandidate == this)
        return;
    objectHolded = parCandidate;
    relativePositionObjectHolded = objectHolded->getPosition() - mouse->getPosition();
    const bool res = parScenery.removeElementAndReturnFalseIfNotInScenery(objectHolded, false);
    ASSERT(res, NULL);
    objectHoldedVeryPreviousPos = objectHolded->getPosition();
    // Its speed in the frame of taking is measured from where it was taken, not from the previous carry.
    objectHoldedPreviousPos = objectHolded->getAccuratePosition();
    timeCumuledObjectHolded = 0.0f;
}

void Player::carryObject(Scenery& parScenery, float parPeriod, long long parPeriodMicroseconds)
{
    objectHoldedCalculatedSpeed = objectHolded->getAccuratePosition().distanceTo(objectHoldedPreviousPos) * parPeriod;
    // A carried potion is drunk, a carried star taken, when it touches her.
    objectHolded->manage(parScenery);

    timeRemoveOneMana += parPeriodMicroseconds;
    if (timeRemoveOneMana > MANA_PERIOD)
    {
        modifyMana(-1);
        timeRemoveOneMana -= MANA_PERIOD;
    }

    const float turn = static_cast<float>(parPeriodMicroseconds) * rotationDegreesPerMicrosecond;
    if (KeyboardManager::getCommandRotateClockwise())
        objectHolded->setRotationAngle(objectHolded->getRotationAngle() + turn);
    else if (KeyboardManager::getCommandRotateUnclockwise())
        objectHolded->setRotationAngle(objectHolded->getRotationAngle() - turn);

    if (objectHolded->getMustBeDeleted())
    {
        delete objectHolded;
        objectHolded = NULL;
    }
}

void Player::dropWithHelp(Scenery& parScenery)
{
    objectHolded->setPosition(Int2(objectHolded->getPosition().x(), sprite->getPositionY() + sprite->getHeight() + 1));
    int steps = 0;
    while (isCollidingOther(*objectHolded) && steps < MAX_HELP_FOR_DROP_STEPS)
    {
        objectHolded->move(Float2(0.0f, static_cast<float>(helpForDropStep)));
        steps++;
    }
    parScenery.addExistingElement(objectHolded, true);
    // Pushed down only while it is the dropped object that she touches: if she is stuck in something else,
    // pushing the object further would never free her.
    while (steps < MAX_HELP_FOR_DROP_STEPS && parScenery.isCollidingScenery(*this) &&
           objectHolded->getBoundingBox().isThereIntersectionFast(getBoundingBox()))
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

void Player::initSlowingObject()
{
    objectPreviouslyHoldedSlowing = objectHolded;
    coeffMvtObjectSlowing = 1.0f;
    mvtObjectSlowing = objectHolded->getPosition() - objectHoldedVeryPreviousPos;
    objectHolded = NULL;
}

void Player::slideObject(Scenery& parScenery, float parPeriod, long parNow)
{
    if (objectPreviouslyHoldedSlowing == NULL)
        return;
    // Without inertia the slide ends in the frame of the release: the object stays where it was let go.
    if ((isInertia && coeffMvtObjectSlowing < 0.1f) || (!isInertia && coeffMvtObjectSlowing < 100.0f))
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

// ---------------------------------------------------------------------------------------------------------------
// What other elements call

void Player::modifyLife(int lifeModifier) { lifeCounter->life += lifeModifier; }

int Player::getLife() const { return lifeCounter->life; }

void Player::modifyMana(int manaModifier) { manaCounter->setMana(manaCounter->getMana() + manaModifier); }

void Player::fixMana(bool bUnlimitedMana, int newMana) { manaCounter->fixMana(bUnlimitedMana, newMana); }

int Player::getMana() const { return manaCounter->getMana(); }

bool Player::getIsManaUnlimited() const { return manaCounter->getIsUnlimited(); }

int Player::getBreath() const { return breathCounter->getBreath(); }

void Player::setHitAnimation()
{
    playSound(soundAah);
    hitAnimationTimeCounter = static_cast<int>(Utils::getTime()) + hitPoseDuration;
    legs->setAnimationRun(false);
    legs->setAnimationFrame(10);
    head.setAnimationRange(3, 3);
}

bool Player::isObjectHoldedPrettyFast() const { return objectHoldedCalculatedSpeed > fastObject; }

bool Player::getStateMouseActiveOrNot() const { return deviceManager->getMouseButtonIsPressed(0); }

AdvancedBox Player::getBoundingBoxMouse() const { return mouse->getAdvancedBox(); }

// ---------------------------------------------------------------------------------------------------------------
// Drawing

void Player::draw()
{
    deviceManager->setColor(colorBlack);
    if (isHairRendering)
        hair->draw();

    deviceManager->setColor(colorWhite);
    const Int2 cursorPosition = mouse->getPosition();
    mouse->setAnimationFrame(isMouseInZone ? 0 : 1);
    mouse->setPosition(deviceManager->getMousePosition());
    mouse->draw();
    mouse->setPosition(cursorPosition);

    legs->setPosition(sprite->getPosition());
    if (ElementUnidentified::getIsRendered3D())
    {
        deviceManager->getScene3D()->set3DMode();
        legs->drawAsFaceIn3DWorld();
        deviceManager->set2DMode();
    }
    else
        legs->draw();
    head.setAccuratePosition(sprite->getAccuratePosition() + Float2(0.0f, 1.0f));
    head.draw();

    lifeCounter->draw();
    manaCounter->draw();
    breathCounter->draw();

    for (Sprite* balloon : waterBalloons)
        balloon->draw();

    if (!isSelectingAllScreen)
    {
        const Int2 halfWindow(deviceManager->getWindowSize().x() / 2, deviceManager->getWindowSize().y() / 2);
        deviceManager->setColor(colorSemiTransparent);
        deviceManager->drawRectangle(halfWindow - Int2(ZONE_HALF_SIDE, ZONE_HALF_SIDE),
                                     halfWindow + Int2(ZONE_HALF_SIDE, ZONE_HALF_SIDE), false);
        deviceManager->setColor(colorWhite);
    }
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
