// The demo level the tests play through (the first shipped level began as it), built element by element in a
// scenery: a grass field above the sea, a pool to swim through, a high ledge reached with a carried block (or by
// fetching its star with the hair), three stars.
// Used by the level writer and by the test that plays the level through.
#ifndef TOOLS_LEVELGEN_DEMO_LEVEL_HPP
#define TOOLS_LEVELGEN_DEMO_LEVEL_HPP

#include "Core.hpp"

class Scenery;

namespace demolevel
{
// Every height is relative to the level origin, whose horizontal line is the water surface: negative is above it.
const int groundTop = -192;    // top of the grass, on both sides of the pool
const int poolLeft = 1536;     // the pool's walls, x
const int poolRight = 2304;
const int poolFloorTop = 128;  // under water: she walks along the bottom
const int stepLeft = 2176;     // a step inside the pool, against its right wall, to climb out
const int stepTop = 0;
const int ledgeLeft = 3008;    // the high ledge, out of a jump's reach from the ground
const int ledgeRight = 3392;
const int ledgeTop = -560;
const int levelLeft = -512;    // walls close the level on both sides
const int levelRight = 4096;

const Int2 heroineStart(-200, groundTop - 66); // the middle of her body's left side
const Int2 manaPotion(400, groundTop - 40);
const Int2 lifePotion(stepLeft + 64, stepTop - 40);
const Int2 blockToCarry(2700, groundTop - 64);  // a brick (128 x 128) standing on the ground
const Int2 finalDoor(3900, groundTop - 128);
const Int2 stars[] = {Int2(900, groundTop - 40), Int2(1900, poolFloorTop - 40), Int2(3200, ledgeTop - 40)};

// Adds every element of the level to the scenery, positions relative to its origin.
void build(Scenery& parScenery);
}

#endif
