// Shared set-up of the heroine's tests and benchmark: her pictures in the current picture folder, a floor of
// decor blocks made in code, and one frame of a scenery as the world runs it (manage, then draw to merge).
#ifndef TESTS_SUPPORT_PLAYER_TEST_SUPPORT_HPP
#define TESTS_SUPPORT_PLAYER_TEST_SUPPORT_HPP

#include "Core.hpp"

#include <string>

class Element;
class Player;
class Scenery;

namespace playertest
{
// Writes every picture the heroine loads (legs, head, cursor, selection mark, bubble, heart, splash) into
// parFolder (64 x 64 but the body, 64 x 128, and the small cursor and bubble), unless already there.
void writeHeroinePictures(const std::string& parFolder);

// Grass blocks (decor subtype 0, 64 x 64, solid) side by side with their top edge at parTopY, covering
// parLeftX to parRightX.
void addFloor(Scenery& parScenery, int parLeftX, int parRightX, int parTopY);
// One solid block (decor subtype 0) whose top edge is at parTopY and left edge at parLeftX.
Element* addBlock(Scenery& parScenery, int parLeftX, int parTopY);

// The heroine at parPosition (the middle of her body's left side), merged into the list.
Player* addHeroine(Scenery& parScenery, const Int2& parPosition);

// One frame: the clock moves by one frame period, the scenery manages (merging the new elements) then draws.
void frame(Scenery& parScenery);
void frames(Scenery& parScenery, int parNbFrames);

// Inputs as the window system delivers them.
void pressSpecialKey(int parGlutKey, bool parIsDown);
void pressKey(unsigned char parKey, bool parIsDown);
void pressMouseButton(int parButton, bool parIsDown);
void moveMouse(const Int2& parPosition);
void releaseAllInputs();

// Her body's bottom edge in pixels (position y + half the scaled height, as the fall-out test reads it).
int getBottom(const Player& parHeroine);
}

#endif
