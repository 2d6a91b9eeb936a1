#include "actors/Player.hpp"

#include "ErrorsManager.hpp"
#include "Sprite.hpp"

Player::Player(unsigned int idSubType)
    : Element("player_collision.png"), hasWon(false), isManaUnlimited(false), mana(100)
{
    ASSERT(idSubType == 0, NULL);
    sprite->setScale(Float2(1.0f, 0.95f));
    sprite->setHotSpotRelativePosition(Int2(0, sprite->getSize().height() / 2));
}

void Player::draw()
{
    // Her collision body is never drawn; her pictures come with her movement.
}

const char* Player::getImageFileNameForEditor(unsigned int idSubType)
{
    ASSERT(idSubType == 0, NULL);
    return "player_legs_front.png";
}

void Player::fixMana(bool bUnlimitedMana, int newMana)
{
    ASSERT(newMana >= 0 && newMana <= MAX_MANA, NULL);
    isManaUnlimited = bUnlimitedMana;
    mana = newMana;
}
