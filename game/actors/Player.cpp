#include "actors/Player.hpp"

#include "Boxes.hpp"
#include "ErrorsManager.hpp"
#include "Sprite.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"

Player::Player(unsigned int idSubType)
    : Element("player_collision.png"), hasWon(false), isManaUnlimited(false), mana(100), life(3),
      hitAnimationTimeCounter(0), objectHolded(NULL), objectHoldedCalculatedSpeed(0.0f)
{
    ASSERT(idSubType == 0, NULL);
    sprite->setScale(Float2(1.0f, 0.95f));
    sprite->setHotSpotRelativePosition(Int2(0, sprite->getSize().height() / 2));
}

Player::~Player()
{
    delete objectHolded;
}

void Player::draw()
{
    // Her collision body is never drawn; her pictures come with her movement.
}

void Player::manage(Scenery& parScenery)
{
    (void)parScenery;
    if (life <= 0)
        autoDestroy();
}

const char* Player::getImageFileNameForEditor(unsigned int idSubType)
{
    ASSERT(idSubType == 0, NULL);
    return "player_legs_front.png";
}

void Player::modifyLife(int lifeModifier) { life += lifeModifier; }

int Player::getLife() const { return life; }

void Player::modifyMana(int manaModifier)
{
    if (isManaUnlimited)
        return;
    const int newMana = mana + manaModifier;
    mana = newMana < 0 ? 0 : (newMana > MAX_MANA ? MAX_MANA : newMana);
}

void Player::fixMana(bool bUnlimitedMana, int newMana)
{
    ASSERT(newMana >= 0 && newMana <= MAX_MANA, NULL);
    isManaUnlimited = bUnlimitedMana;
    mana = newMana;
}

int Player::getMana() const { return mana; }

bool Player::getIsManaUnlimited() const { return isManaUnlimited; }

void Player::setHitAnimation() { hitAnimationTimeCounter = static_cast<int>(Utils::getTime()) + 600; }

bool Player::isObjectHoldedPrettyFast() const { return objectHolded != NULL && objectHoldedCalculatedSpeed > 0.3f; }

bool Player::getStateMouseActiveOrNot() const { return false; }

AdvancedBox Player::getBoundingBoxMouse() const { return getBoundingBox(); }
