/*
 * Runs one heroine through each frame: the movement step turns the keyboard state into a new
 * position, speed and events, and the sounds, bubbles, breath, pose and hair then work from that
 * result. The body sprite holds her position between frames, while speed and flags stay in the
 * movement state, which the pose, the lean and the hair's anchor all read. The death check comes
 * last, so whatever used up her life or air earlier in the frame counts at once. Drawing is
 * separate from managing: it puts the legs and head on the body sprite, and the counters have
 * their own call.
 */
#include "actors/Player.hpp"

#include "actors/HairCarry.hpp"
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
    const int startingLife = 3;
    const int deathDepth = 1000;   // pixels below the water surface
    const int zoneHalfSide = 400;  // pixels around the window centre
    const float standingSpeed = 1.1f; // units: slower than this she stands
    const int hitPoseDuration = 600; // milliseconds
    const int hitFlashDuration = 360; // milliseconds: three red blinks at the start of the hit pose
    const int hitFlashBlink = 60;     // milliseconds red, then as long in her own colours
    const Color hitFlashColor(255, 70, 70, 255);
    const unsigned int bubblePeriod = 2000; // milliseconds
    const float bubbleRiseSpeed = 100.0f; // pixels per second
    // The HUD's top-left band: the hearts' row from (10, 10), 64 pixels high, then the mana bar under it and the
    // breath bar beside the mana bar, its icon between them.
    const Int2 heartsCorner(10, 10);
    const Int2 manaBarCorner(30, 86);
    const Int2 breathBarCorner(326, 86);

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

    // The level as her movement sees it: her body's box tried at a position, against the solid elements.
    class SceneryForMovement : public PlayerMovementWorld
    {
    public:
        // Keeps references only, so it must not outlive the scenery or the body; move() builds a
        // fresh one on the stack for each step.
        SceneryForMovement(Scenery& parScenery, Element& parBody) : scenery(parScenery), body(parBody) {}
        // Trying a position really moves the body's sprite and leaves it there. After a series of
        // tries the sprite stands at the last one tried, so the caller has to set the final
        // position itself, as move() does.
        bool isBodyColliding(const Int2& parWhole) override
        {
            // The box follows the whole pixels only; the step writes the remainder back with the final position.
            body.getSprite()->setPosition(parWhole);
            return scenery.isCollidingScenery(body);
        }

    private:
        Scenery& scenery;
        Element& body;
    };
}

std::vector<const char*> getImagesPlayerLegs()
{
    // The place in this list is the frame number that choosePose() and setHitAnimation() use as
    // plain figures (2 to 9 for walking, 10 for the hit, 11 and 12 for the jump). A picture
    // inserted or moved here means changing those figures too.
    return {"player_legs_front.png",  "player_legs_transition.png", "player_legs_right1.png",
            "player_legs_right2.png", "player_legs_right3.png",     "player_legs_right4.png",
            "player_legs_right5.png", "player_legs_right6.png",     "player_legs_right7.png",
            "player_legs_right8.png", "player_legs_hit.png",        "player_legs_front_jump.png",
            "player_legs_transition_jump.png"};
}

Player::Player(unsigned int idSubType)
    : Element("player_collision.png"), hasWon(false), head(Float2(0.0f, -127.0f)), legs(NULL), mouse(NULL),
      hair(NULL), carry(NULL), lifeCounter(NULL), manaCounter(NULL), breathCounter(NULL), hitAnimationTimeCounter(0),
      newWaterBalloonTime(0), isHairRendering(false), isSelectingAllScreen(false), soundJump1(NULL),
      soundJump2(NULL), soundSplash(NULL), soundAah(NULL), soundLost(NULL), isMouseInZone(true), previousPosition(0, 0),
      hairAnchor(0, 0)
{
    // The options are read once, here: changing a setting later has no effect on a heroine already
    // made.
    HairCarry::Options carryOptions;
    carryOptions.isHelpForDrop = readOption("is_help_for_drop");
    isHairRendering = readOption("is_hair_rendering");
    carryOptions.isShowingSelection = readOption("is_showing_selection");
    carryOptions.isInertia = readOption("is_inertia");
    isSelectingAllScreen = readOption("is_selecting_all_screen");
    carry = new HairCarry(carryOptions);

    soundJump1 = fetchSound("jump1.wav");
    soundJump2 = fetchSound("jump2.wav");
    soundSplash = fetchSound("splash.wav");
    soundAah = fetchSound("aah.wav");
    soundLost = fetchSound("lost.wav");

    // The body box is the middle of the picture's height; its position is the middle of its left side.
    sprite->setScale(Float2(1.0f, 0.95f));
    // With the hot spot at half the height, the feet are at y plus half the height, which
    // manageDeath() relies on, and the hair's anchor is measured upwards from the middle of the
    // body.
    sprite->setHotSpotRelativePosition(Int2(0, sprite->getSize().height() / 2));

    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    legs = spriteManager->createAnimatedSprite(getImagesPlayerLegs(), 1, false);

    lifeCounter = new LifeCounter("heart.png", heartsCorner, startingLife);
    manaCounter = new ManaCounter(manaBarCorner);
    breathCounter = new BreathCounter(breathBarCorner);

    ASSERT(idSubType == 0, NULL);

    // Made where she is before the level places her: the strand reaches her in the first frames.
    hair = new PlayerHair(sprite->getPosition());

    mouse = spriteManager->createAnimatedSprite({"mouse.png", "mouse2.png"}, 1, false);
    // The two cursor pictures are states, not an animation: draw() picks frame 0 inside the
    // selection zone and frame 1 outside it, so the sprite must not advance by itself.
    mouse->setAnimationRun(false);
    mouse->setHotSpotRelativePosition(Int2(mouse->getWidth() / 2, 0));

    head.setAnimationRange(0, 0);
    legs->setAnimationRange(0, 0);
}

Player::~Player()
{
    // Two kinds of ownership meet here: sprites made by the sprite manager go back to it, while
    // the hair, the counters and the carry were made with new and are deleted. The body sprite is
    // not touched, as this class did not make it.
    SpriteManager* spriteManager = deviceManager->getSpriteManager();
    spriteManager->removeSprite(legs);
    delete hair;
    spriteManager->removeSprite(mouse);
    for (Sprite* balloon : waterBalloons)
        spriteManager->removeSprite(balloon);
    waterBalloons.clear();
    delete manaCounter;
    delete lifeCounter;
    delete breathCounter;
    delete carry;
}

const char* Player::getImageFileNameForEditor(unsigned int idSubType)
{
    ASSERT(idSubType == 0, NULL);
    return "editor_heroine.png"; // her whole figure: the body alone read as a headless dress

}

void Player::playSound(Sound_Abstract* parSound)
{
    // A null sound is a normal case, since fetchSound() gives null when there is no sound manager.
    if (parSound != NULL)
        parSound->play(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

void Player::manage(Scenery& parScenery)
{
    const Int2 origin = parScenery.getOriginPosition();
    const long now = Utils::getTime();
    const long long periodMicroseconds = deviceManager->getLastFramePeriod();
    const float period = static_cast<float>(periodMicroseconds) / 1000000.0f;

    // The move comes first because everything after it uses its events or the speed it leaves. The
    // bubbles and the breath share the same under-water flag, so they agree within a frame.
    const PlayerMovementEvents moved = move(parScenery, origin.y(), period);
    if (moved.isSplash)
    {
        playSound(soundSplash);
        parScenery.createAndAddElement(typeNumber(ElementType::impact), 5, true, moved.splashPosition, 0.0f);
    }
    makeBubble(moved.wasUnderWater, moved.startPosition, now);
    const bool isCriticalBreath = breathCounter->manage(moved.wasUnderWater);
    riseBubbles(period, origin);
    if (moved.isJump)
        playSound(soundJump1);
    if (moved.isLanding)
        playSound(soundJump2);

    // The pose is chosen before the lean and the hair, but all three read the speed of this
    // frame's step, so legs, head and strand bend together.
    choosePose(parScenery, now);
    lean();
    manageMouse(parScenery, period, periodMicroseconds, now);
    manageDeath(parScenery, origin, isCriticalBreath);
}

PlayerMovementEvents Player::move(Scenery& parScenery, int parWaterSurface, float parPeriod)
{
    PlayerMovementInput input;
    input.isMovingLeft = KeyboardManager::getKeyMoveLeft();
    input.isMovingRight = KeyboardManager::getKeyMoveRight();
    input.isJumping = KeyboardManager::getKeyJump();
    input.period = parPeriod;
    input.waterSurface = parWaterSurface;
    input.bodyWidth = sprite->getWidth();
    // The legs hang from the body's position (top-left hot spot), so their bottom follows the body even before
    // they are first drawn.
    input.legsHeight = legs->getHeight();

    // The position is taken afresh from the sprite, because the world's scrolling moves the sprite
    // between frames and the copy in the state would be out of date. The remainder carries the
    // fraction of a pixel, without which slow moves would be lost.
    movement.position.whole = sprite->getPosition();
    movement.position.remainder = sprite->getRemainder();
    SceneryForMovement world(parScenery, *this);
    const PlayerMovementResult result = PlayerMovement::step(movement, input, world);
    movement = result.state;
    // The collision tries have left the sprite at some tested place, so this write is needed even
    // when she ends where she began.
    sprite->setPosition(movement.position.whole, movement.position.remainder);
    previousPosition = result.events.startPosition;
    return result.events;
}

void Player::makeBubble(bool parIsUnderWater, const Int2& parBodyPosition, long parNow)
{
    // The time limit is shared by all her dives. A bubble made at 5000 sets the limit to 7000, so
    // the next can appear from 7001 on; leaving the water and coming back before then gives no
    // extra one. The limit starts at 0, so her first dive makes a bubble at once.
    if (!parIsUnderWater || parNow <= static_cast<long>(newWaterBalloonTime))
        return;
    newWaterBalloonTime = static_cast<unsigned int>(parNow + bubblePeriod);
    Sprite* balloon = deviceManager->getSpriteManager()->createSprite("water_balloon.png", 1, false);
    const Int2 headSize = head.getSpriteSize();
    balloon->setPosition(parBodyPosition + Int2(headSize.width() / 2, -headSize.height() / 2));
    const float scale = Utils::random(1.0f) + 0.5f;
    balloon->setScale(Float2(scale, scale));
    waterBalloons.push_back(balloon);
}

void Player::riseBubbles(float parPeriod, const Int2& parOrigin)
{
    for (PointerVector<Sprite>::iterator it = waterBalloons.begin(); it != waterBalloons.end(); ++it)
    {
        (*it)->moveY(-bubbleRiseSpeed * parPeriod);
        // y grows downwards, so a smaller y than the origin's means the bubble has passed the
        // water surface. At 100 pixels per second, a frame of 0.02 s lifts it by 2 pixels.
        if ((*it)->getPositionY() < parOrigin.y())
        {
            // One bubble bursts per frame; the ones behind it wait for the next frame.
            deviceManager->getSpriteManager()->removeSprite(*it);
            // The sprite is removed through the iterator first, then its entry is erased. The loop
            // must stop after that, since the iterator no longer stands for the bubble just
            // handled.
            waterBalloons.erase(it);
            break;
        }
    }
}

void Player::choosePose(Scenery& parScenery, long parNow)
{
    // Being stuck outranks everything, even a hit pose still running. After it comes the hit pose,
    // and only then the poses that follow her speed.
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
    const Float2& speed = movement.speed;
    const bool direction = speed.x() < 0.0f;
    // Undoes the stop made by setHitAnimation(); without it the legs would stay frozen once the
    // hit pose is over.
    legs->setAnimationRun(true);
    const float absSpeedX = std::fabs(speed.x());
    if (absSpeedX < standingSpeed)
    {
        legs->setAnimationSpeed(1000);
        // Read once, before any range changes, so the tests below all judge the frame she came in
        // with. Frame 5, for example, goes to the transition frame 1 now, and only a later call
        // that reads 1 can turn it into the jump's transition.
        const unsigned int f = legs->getAnimationCurrentImage();
        // Frames 2 to 9 are the walk and 10 is the hit, so a hit pose that ends while she stands
        // also passes through the transition.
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
            // A negative vertical speed means she is rising: the jump picture is for the way up,
            // and falling uses the ordinary front pose.
            if (speed.y() < 0.0f)
                legs->setAnimationRange(11, 11);
            else
                legs->setAnimationRange(0, 0);
            head.setAnimationRange(0, 0);
            legs->setMirror(false, false);
            head.setMirrorX(false);
        }
        // She left the ground while still in the transition: frames 11 and 12 play the same change
        // with the jump pictures, starting from 12.
        if (f == 1 && speed.y() < 0.0f)
        {
            legs->setAnimationRange(11, 12);
            legs->setAnimationFrame(12);
        }
    }
    else
    {
        // The faster she goes, the smaller the value: 500 at speed 2, 250 at speed 4. The division
        // cannot meet zero, because this branch starts at standingSpeed.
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
    // Whole units only: a speed of 2.7 gives 2, so the legs get 2 and the head 4 and 2; -2.7 gives
    // -2. Below 1 either way she stands straight. The hair's anchor uses the same doubled value to
    // stay on the leaning head.
    const int s = truncated(movement.speed.x());
    legs->setXDeformation(s, 0);
    head.setSpeedDeformation(2 * s, s);
}

void Player::manageDeath(Scenery& parScenery, const Int2& parOrigin, bool parIsCriticalBreath)
{
    // Compares the bottom of her body with the depth limit, the position being at mid-height.
    if (sprite->getPositionY() + sprite->getHeight() / 2 > parOrigin.y() + deathDepth)
        lifeCounter->setLife(0);
    if (parIsCriticalBreath)
        lifeCounter->setLife(0);
    // Life may also have been used up outside this method, through modifyLife(), so the test looks
    // at the counter and not at the two causes above.
    if (!lifeCounter->isDead())
        return;
    // What the hair carries is outside the scenery's lists meanwhile, so it has to be handed back
    // before she goes, or it would leave the level with her.
    carry->putBackInto(parScenery);
    parScenery.createAndAddElement(typeNumber(ElementType::impact), 2, true, sprite->getPosition(), 0.0f);
    parScenery.createAndAddElement(typeNumber(ElementType::impact), 3, true, sprite->getPosition(), 0.0f);
    playSound(soundLost);
    autoDestroy();
}

// ---------------------------------------------------------------------------------------------------------------
// Magic hair

void Player::manageMouse(Scenery& parScenery, float parPeriod, long long parPeriodMicroseconds, long parNow)
{
    const Int2 mousePosition = deviceManager->getMousePosition();
    const Int2 halfWindow(deviceManager->getWindowSize().x() / 2, deviceManager->getWindowSize().y() / 2);
    // The edges are excluded. In a window of 1600 by 900 the centre is (800, 450), so x must lie
    // from 401 to 1199 and y from 51 to 849. The option for the whole screen skips the test
    // altogether.
    isMouseInZone = isSelectingAllScreen ||
                    (mousePosition.x() > halfWindow.x() - zoneHalfSide &&
                     mousePosition.x() < halfWindow.x() + zoneHalfSide &&
                     mousePosition.y() > halfWindow.y() - zoneHalfSide &&
                     mousePosition.y() < halfWindow.y() + zoneHalfSide);
    mouse->setPosition(mousePosition);

    // The strand leaves the head, shifted with the lean, and ends at the cursor.
    const Int2 bodySize = sprite->getSize();
    // The body's position is its left side at mid-height, so half the width centres the strand and
    // a quarter of the height plus 30 lifts it. For a body of 60 by 120 at speed 2.7, the offset
    // is (30 + 4, -30 - 30), or (34, -60). It is added to the position from before this frame's
    // move.
    hairAnchor = previousPosition + Int2(bodySize.width() / 2 + 2 * truncated(movement.speed.x()),
                                         -(bodySize.height() / 4) - 30);
    if (isHairRendering)
        hair->calculate(hairAnchor, mouse->getPosition());

    // Carrying works whether or not the strand is drawn: the option above skips only the strand's
    // calculation, and the carry gets the cursor and the commands every frame.
    HairCarry::Frame frame;
    frame.commands.isSelecting = KeyboardManager::getCommandSelectObject();
    frame.commands.isTurningClockwise = KeyboardManager::getCommandRotateClockwise();
    frame.commands.isTurningUnclockwise = KeyboardManager::getCommandRotateUnclockwise();
    frame.cursor = mouse->getPosition();
    frame.isCursorInZone = isMouseInZone;
    frame.period = parPeriod;
    frame.periodMicroseconds = parPeriodMicroseconds;
    frame.now = parNow;
    carry->manage(parScenery, *this, *manaCounter, frame);
}

// ---------------------------------------------------------------------------------------------------------------
// What other elements call

void Player::modifyLife(int lifeModifier) { lifeCounter->setLife(lifeCounter->getLife() + lifeModifier); }

int Player::getLife() const { return lifeCounter->getLife(); }

void Player::modifyMana(int manaModifier) { manaCounter->setMana(manaCounter->getMana() + manaModifier); }

void Player::fixMana(bool bUnlimitedMana, int newMana) { manaCounter->fixMana(bUnlimitedMana, newMana); }

int Player::getMana() const { return manaCounter->getMana(); }

bool Player::getIsManaUnlimited() const { return manaCounter->getIsUnlimited(); }

int Player::getBreath() const { return breathCounter->getBreath(); }

void Player::setHitAnimation()
{
    playSound(soundAah);
    // A new hit during the pose starts the 600 ms again and does not add to what was left.
    hitAnimationTimeCounter = static_cast<int>(Utils::getTime()) + hitPoseDuration;
    // The animation is stopped so that frame 10 holds. choosePose() leaves it alone until the time
    // set above, then starts the legs again.
    legs->setAnimationRun(false);
    legs->setAnimationFrame(10);
    head.setAnimationRange(3, 3);
}

void Player::takeHit()
{
    setHitAnimation();
    // The blink is shorter than the pose, so for the last 240 ms she holds the hit pose in her own
    // colours.
    hitFlashEnd = Utils::getTime() + hitFlashDuration;
    modifyLife(-1);
}

bool Player::isFlashing() const
{
    // The time left is cut into slices of 60 ms and the odd ones are red: 359 gives 5, red; 299
    // gives 4, not red; 239 gives 3, red. The last slice, 59 down to 1, gives 0, so the blink ends
    // in her own colours. With no hit yet the end is 0 and nothing is left.
    const long left = hitFlashEnd - Utils::getTime();
    return left > 0 && (left / hitFlashBlink) % 2 == 1;
}

Element* Player::getObjectHolded() const { return carry->getObjectHolded(); }

Element* Player::getObjectSliding() const { return carry->getObjectSliding(); }

bool Player::isObjectHoldedPrettyFast() const { return carry->isObjectHoldedPrettyFast(); }

bool Player::getIsObjectSelected() const { return carry->getIsObjectSelected(); }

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
    // The cursor is drawn where the mouse is now, which may differ from where it was in manage().
    // The earlier position is then put back, so the bounding box and the carry keep the one the
    // frame was worked out with.
    const Int2 cursorPosition = mouse->getPosition();
    mouse->setAnimationFrame(isMouseInZone ? 0 : 1);
    mouse->setPosition(deviceManager->getMousePosition());
    mouse->draw();
    mouse->setPosition(cursorPosition);

    // The legs have no position of their own: they are put on the body just before drawing.
    legs->setPosition(sprite->getPosition());
    // A hit blinks her red, so the player sees what hurt her.
    const Color& bodyColor = isFlashing() ? hitFlashColor : colorWhite;
    deviceManager->setColor(bodyColor);
    if (ElementUnidentified::getIsRendered3D())
    {
        // Only the legs are drawn in 3D mode; 2D mode has to be back before the head, the bubbles
        // and the zone are drawn.
        deviceManager->getScene3D()->set3DMode();
        legs->drawAsFaceIn3DWorld();
        deviceManager->set2DMode();
    }
    else
        legs->draw();
    head.setAccuratePosition(sprite->getAccuratePosition() + Float2(0.0f, 1.0f));
    head.draw();
    // Ends the red of a hit here, so that it colours the legs and head but not the bubbles.
    deviceManager->setColor(colorWhite);

    for (Sprite* balloon : waterBalloons)
        balloon->draw();

    if (!isSelectingAllScreen)
    {
        const Int2 halfWindow(deviceManager->getWindowSize().x() / 2, deviceManager->getWindowSize().y() / 2);
        deviceManager->setColor(colorSemiTransparent);
        // Shows the same square that manageMouse() tests, built from the same constant, so the
        // outline and the real limit cannot drift apart.
        deviceManager->drawRectangle(halfWindow - Int2(zoneHalfSide, zoneHalfSide),
                                     halfWindow + Int2(zoneHalfSide, zoneHalfSide), false);
        deviceManager->setColor(colorWhite);
    }
    carry->draw();
}

void Player::drawCounters()
{
    lifeCounter->draw();
    manaCounter->draw();
    breathCounter->draw();
}
