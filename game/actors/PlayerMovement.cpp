#include "actors/PlayerMovement.hpp"

#include "ErrorsManager.hpp"
#include "Sprite.hpp"

#include <cmath>

namespace
{
    // The single-precision value nearest to -85/6: a jump rises about 334 pixels in about 0.47 s.
    const float jumpSpeed = -14.1666667f;
    const float maxWalkSpeed = 20.0f;     // units; the last step may overshoot it
    const float walkAcceleration = 7.0f;  // units per second
    const float brakeDeceleration = 30.0f; // units per second
    const float gravity = 30.0f;           // units per second
    const float maxFallSpeed = 9.0f;       // gravity stops adding once the speed has reached it
    const float waterSlowing = 0.5f;       // every move under water, not the speeds
    const float pixelsPerUnit = 100.0f;

    // The sprite's own arithmetic, so that the body ends where moving its sprite would have put it.
    void moveX(PlayerBodyPosition& parPosition, float parDistance)
    {
        parPosition.remainder.x() += parDistance;
        Sprite::normaliseRemainder(parPosition.whole.x(), parPosition.remainder.x());
    }

    void moveY(PlayerBodyPosition& parPosition, float parDistance)
    {
        parPosition.remainder.y() += parDistance;
        Sprite::normaliseRemainder(parPosition.whole.y(), parPosition.remainder.y());
    }

    Float2 getAccurate(const PlayerBodyPosition& parPosition)
    {
        return Float2(parPosition.whole.x() + parPosition.remainder.x(),
                      parPosition.whole.y() + parPosition.remainder.y());
    }

    // As Sprite::setPosition(float, float): the whole part toward zero, the rest to the remainder.
    void setAccurate(PlayerBodyPosition& parPosition, const Float2& parAccurate)
    {
        parPosition.whole = Int2(static_cast<int>(parAccurate.x()), static_cast<int>(parAccurate.y()));
        parPosition.remainder = Float2(parAccurate.x() - parPosition.whole.x(), parAccurate.y() - parPosition.whole.y());
    }

    bool areFeetUnderWater(const PlayerBodyPosition& parPosition, const PlayerMovementInput& parInput)
    {
        return parPosition.whole.y() + parInput.legsHeight > parInput.waterSurface;
    }

    void splash(PlayerMovementState& parState, const PlayerMovementInput& parInput, PlayerMovementEvents& parEvents)
    {
        const bool areFeetUnder = areFeetUnderWater(parState.position, parInput);
        if (!parState.wereFeetUnderWater && areFeetUnder)
        {
            parEvents.isSplash = true;
            // Centred on her body, standing on the water line.
            parEvents.splashPosition =
                Int2(parState.position.whole.x() + parInput.bodyWidth / 2, parInput.waterSurface);
        }
        parState.wereFeetUnderWater = areFeetUnder;
    }

    void applyKeys(PlayerMovementState& parState, const PlayerMovementInput& parInput, PlayerMovementEvents& parEvents)
    {
        // Left wins when both are held, as long as she is not already at full speed to the left.
        const float push = walkAcceleration * parInput.period;
        if (parInput.isMovingLeft && parState.speed.x() > -maxWalkSpeed)
            parState.speed.x() -= push;
        else if (parInput.isMovingRight && parState.speed.x() < maxWalkSpeed)
            parState.speed.x() += push;
        if (parInput.isJumping && parState.isOnGround)
        {
            parState.isOnGround = false;
            parState.speed.y() = jumpSpeed;
            parEvents.isJump = true;
            parState.isLandingSoundDue = true;
        }
    }

    void applyBrakingAndGravity(PlayerMovementState& parState, const PlayerMovementInput& parInput)
    {
        const float brake = brakeDeceleration * parInput.period;
        const bool isPushing = (parInput.isMovingLeft && parState.speed.x() < 0.0f) ||
                               (parInput.isMovingRight && parState.speed.x() > 0.0f);
        if (!isPushing)
        {
            if (parState.speed.x() > -brake && parState.speed.x() < brake)
                parState.speed.x() = 0.0f;
            else if (parState.speed.x() > 0.0f)
                parState.speed.x() -= brake;
            else
                parState.speed.x() += brake;
        }
        if (parState.speed.y() < maxFallSpeed)
            parState.speed.y() += gravity * parInput.period;
    }

    void moveAndCollide(PlayerMovementState& parState, const PlayerMovementInput& parInput, float parModifier,
                        PlayerMovementWorld& parWorld, PlayerMovementEvents& parEvents)
    {
        const float pixelsThisFrame = pixelsPerUnit * parInput.period;
        const float xMovement = pixelsThisFrame * parState.speed.x() * parModifier;
        const float yMovement = pixelsThisFrame * parState.speed.y() * parModifier;
        PlayerBodyPosition& position = parState.position;

        parState.isOnGround = false;
        Float2 before = getAccurate(position);
        moveX(position, xMovement);
        if (parWorld.isBodyColliding(position.whole))
        {
            // Try the same move one step higher: a low step is climbed, a wall stops her.
            const float absx = std::fabs(xMovement);
            ASSERT(absx >= 0, NULL);
            moveY(position, -1.0f - absx);
            if (parWorld.isBodyColliding(position.whole))
            {
                setAccurate(position, before);
                parState.speed.x() = 0.0f;
                parEvents.isWallHit = true;
            }
        }

        before = getAccurate(position);
        moveY(position, yMovement);
        if (parWorld.isBodyColliding(position.whole))
        {
            if (yMovement > 0.0f)
            {
                parState.isOnGround = true;
                parEvents.isLanding = parState.isLandingSoundDue;
                parState.isLandingSoundDue = false;
            }
            else if (yMovement < 0.0f)
                parEvents.isCeilingHit = true;
            // Something above stops a jump without giving ground.
            setAccurate(position, before);
            parState.speed.y() = 0.0f;
        }
    }
}

PlayerMovementResult PlayerMovement::step(const PlayerMovementState& parState, const PlayerMovementInput& parInput,
                                          PlayerMovementWorld& parWorld)
{
    PlayerMovementResult result;
    result.state = parState;
    PlayerMovementState& state = result.state;
    PlayerMovementEvents& events = result.events;

    events.startPosition = state.position.whole;
    // The middle of her body decides, for the whole frame.
    events.wasUnderWater = state.position.whole.y() > parInput.waterSurface;
    splash(state, parInput, events);
    applyKeys(state, parInput, events);
    applyBrakingAndGravity(state, parInput);
    moveAndCollide(state, parInput, events.wasUnderWater ? waterSlowing : 1.0f, parWorld, events);
    return result;
}
