// The heroine's walk, jump, gravity, braking, water and collisions as one step: it is handed her movement state, the
// frame's input and the few answers it needs from the level, and gives back the new state and what happened. It
// reads no global (no device, settings or clock), so a test can drive it with a level made of rectangles.
#ifndef GAME_ACTORS_PLAYER_MOVEMENT_HPP
#define GAME_ACTORS_PLAYER_MOVEMENT_HPP

#include "Core.hpp"

// Where her body is, kept as a sprite keeps it, so that the step moves her exactly as moving her sprite would.
struct PlayerBodyPosition
{
    Int2 whole = Int2(0, 0);             // pixels: the middle of the body's left side
    Float2 remainder = Float2(0.0f, 0.0f); // sub-pixel part, in [0, 1) once moved
};

struct PlayerMovementState
{
    PlayerBodyPosition position;
    Float2 speed = Float2(0.0f, 0.0f); // units of 100 pixels per second, y downwards
    bool isOnGround = false;           // this frame's fall was stopped by something solid: she may jump
    bool isLandingSoundDue = false;    // she jumped and has not landed since
    bool wereFeetUnderWater = false;   // at the previous frame's start
};

struct PlayerMovementInput
{
    bool isMovingLeft = false;
    bool isMovingRight = false;
    bool isJumping = false;
    float period = 0.0f;  // seconds
    int waterSurface = 0; // screen y of the water line; below it is under water
    int bodyWidth = 0;    // pixels
    int legsHeight = 0;   // pixels below the body's position: where her feet are
};

// What the level answers.
class PlayerMovementWorld
{
public:
    virtual ~PlayerMovementWorld() {}
    // Whether her body, placed at parWhole (whole pixels), overlaps anything solid.
    virtual bool isBodyColliding(const Int2& parWhole) = 0;
};

struct PlayerMovementEvents
{
    bool isJump = false;      // play the jump sound
    bool isLanding = false;   // landed after a jump: play the landing sound
    bool isSplash = false;    // her feet went under water: the splash sound and picture at splashPosition
    Int2 splashPosition = Int2(0, 0); // the middle of the splash's bottom edge, on the water line
    bool isWallHit = false;   // a wall stopped her walk (the horizontal speed is 0)
    bool isCeilingHit = false; // something above stopped her rise
    bool wasUnderWater = false; // the middle of her body was under water when the frame began
    Int2 startPosition = Int2(0, 0); // her body's whole position when the frame began
};

struct PlayerMovementResult
{
    PlayerMovementState state;
    PlayerMovementEvents events;
};

class PlayerMovement
{
public:
    // One frame: the splash test where she stands, then the keys, braking and gravity, then the move, horizontal
    // first (a step no higher than the move plus one pixel is climbed), then vertical; moves are halved under water.
    static PlayerMovementResult step(const PlayerMovementState& parState, const PlayerMovementInput& parInput,
                                     PlayerMovementWorld& parWorld);
};

#endif
