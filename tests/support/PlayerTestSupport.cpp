/*
 * Prepares a scenery for the heroine's tests and drives it by hand. Pictures go to disk first,
 * blocks and heroine are then created through the scenery itself, and inputs enter through the
 * GLManager handlers, to be followed by frame() calls. Input state is global and outlives a
 * scenery, so it has to be released between tests. The mouse button and release helpers need the
 * global device manager to exist.
 */
#include "support/PlayerTestSupport.hpp"

#include "actors/Player.hpp"
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Sprite.hpp"
#include "support/TestPictures.hpp"
#include "Utils.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"

#include <GL/freeglut.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
    struct Picture
    {
        const char* name;
        int width, height;
    };

    // Same-sized frames, as an animated sprite needs; the head's frames share the size of
    // "player_head_front.png" that the world tests already write (64 x 64).
    const Picture heroinePictures[] = {
        {"player_collision.png", 64, 128}, {"player_legs_front.png", 64, 64}, {"player_legs_transition.png", 64, 64},
        {"player_legs_right1.png", 64, 64}, {"player_legs_right2.png", 64, 64}, {"player_legs_right3.png", 64, 64},
        {"player_legs_right4.png", 64, 64}, {"player_legs_right5.png", 64, 64}, {"player_legs_right6.png", 64, 64},
        {"player_legs_right7.png", 64, 64}, {"player_legs_right8.png", 64, 64}, {"player_legs_hit.png", 64, 64},
        {"player_legs_front_jump.png", 64, 64}, {"player_legs_transition_jump.png", 64, 64},
        {"player_head_front.png", 64, 64}, {"player_head_transition.png", 64, 64},
        {"player_head_right.png", 64, 64}, {"player_head_hit.png", 64, 64},
        {"player_head_collision.png", 64, 64}, {"mouse.png", 32, 32}, {"mouse2.png", 32, 32},
        {"selected_object.png", 64, 64}, {"selected_object2.png", 64, 64}, {"water_balloon.png", 32, 32},
        {"heart.png", 64, 32}, {"breath.png", 16, 16}, {"splash.png", 64, 64}, {"grass.png", 64, 64},
        {"grass_top.png", 64, 64}, {"grass_top2.png", 64, 64}};

    const int blockSide = 64;
}

void playertest::writeHeroinePictures(const std::string& parFolder)
{
    // A picture another suite has already written keeps its size: suites share the folder.
    for (const Picture& picture : heroinePictures)
    {
        // Existence is the whole test here: neither the size nor the content of a file already
        // there is compared with the table.
        const std::string path = parFolder + "/" + picture.name;
        if (access(path.c_str(), F_OK) == 0)
            continue;
        // Nothing is returned to the caller, so a picture that cannot be created ends the whole
        // test program here instead of showing up later as a puzzling failure.
        if (!testpictures::writePlainPng(path, picture.width, picture.height))
            std::abort();
    }
}

void playertest::addFloor(Scenery& parScenery, int parLeftX, int parRightX, int parTopY)
{
    // Blocks are never cut, so the floor can reach past parRightX: from 0 to 100 it gets blocks at
    // 0 and 64 and ends at 128. If parRightX is not greater than parLeftX, no block is added.
    for (int x = parLeftX; x < parRightX; x += blockSide)
        addBlock(parScenery, x, parTopY);
}

// Turns the top left corner into the centre that the scenery expects: a block asked for at (0,
// 500) is created at (32, 532).
Element* playertest::addBlock(Scenery& parScenery, int parLeftX, int parTopY)
{
    // A block's position is its centre.
    return parScenery.createAndAddElement(typeNumber(ElementType::decor), 0, true,
                                          Int2(parLeftX + blockSide / 2, parTopY + blockSide / 2), 0.f);
}

Player* playertest::addHeroine(Scenery& parScenery, const Int2& parPosition)
{
    parScenery.createAndAddElement(typeNumber(ElementType::heroine), 0, true, parPosition, 0.f);
    Player* heroine = parScenery.getPlayer();
    // Merging would otherwise wait for the next frame; doing it now lets a test look at her before
    // any time has passed.
    parScenery.getSceneryBasic().initNewElements();
    return heroine;
}

void playertest::frame(Scenery& parScenery)
{
    // The clock has to move before manage(), so that the scenery sees one more frame period. This
    // needs the manual clock that the fixture turns on.
    Utils::advanceManualTimeByOneFrame();
    parScenery.manage();
    parScenery.draw(NULL);
    GLManager::endFrameInput(); // as the game's frame loop does
}

void playertest::frames(Scenery& parScenery, int parNbFrames)
{
    for (int i = 0; i < parNbFrames; i++)
        frame(parScenery);
}

void playertest::pressSpecialKey(int parGlutKey, bool parIsDown)
{
    if (parIsDown)
        GLManager::onSpecialKeyDown(parGlutKey, 0, 0);
    else
        GLManager::onSpecialKeyUp(parGlutKey, 0, 0);
}

void playertest::pressKey(unsigned char parKey, bool parIsDown)
{
    if (parIsDown)
        GLManager::onKeyDown(parKey, 0, 0);
    else
        GLManager::onKeyUp(parKey, 0, 0);
}

void playertest::pressMouseButton(int parButton, bool parIsDown)
{
    // A button event carries a position, so the current one is passed back and the click does not
    // also move the mouse.
    const Int2 position = deviceManager->getMousePosition();
    GLManager::onMouseButton(parButton, parIsDown ? GLUT_DOWN : GLUT_UP, position.x(), position.y());
}

void playertest::moveMouse(const Int2& parPosition)
{
    GLManager::onMousePassiveMotion(parPosition.x(), parPosition.y());
}

void playertest::releaseAllInputs()
{
    // Clears the device manager's keys, then sends release events for the four arrows and for
    // buttons 0 to 2 (left, middle, right), pressed or not. Other special keys get no release
    // event here, so a test using one should send its own.
    deviceManager->initKeysAsNotPressed();
    const int specialKeys[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_UP, GLUT_KEY_DOWN};
    for (int key : specialKeys)
        GLManager::onSpecialKeyUp(key, 0, 0);
    for (int button = 0; button < 3; button++)
        pressMouseButton(button, false);
}

int playertest::getBottom(const Player& parHeroine)
{
    // The position is halfway up the body: at y = 500 with a sprite 128 high, the bottom is at
    // 564.
    return parHeroine.getPosition().y() + parHeroine.getSprite()->getHeight() / 2;
}
