/*
 * Runs the device set-up first, then builds the sprite manager and the 3D scene, which both
 * receive this object, and lends itself to every EditText through a shared pointer that the
 * destructor resets to null.
 */
#include "DeviceManager.hpp"

#include "EditText.hpp"

#include "Scene3D.hpp"
#include "SpriteManager.hpp"

DeviceManager::DeviceManager(int argc, char** argv, void (*displayFunction_)(), const char* windowTitle,
                             int windowWidth, int windowHeight, bool isFullScreenMode)
    : spriteManager(NULL), scene3D(NULL)
{
    init(argc, argv, displayFunction_, windowTitle, windowWidth, windowHeight, isFullScreenMode);
    spriteManager = new SpriteManager(this);
    scene3D = new Scene3D(this);
    EditText::injectDeviceManager(this);
}

DeviceManager::~DeviceManager()
{
    delete spriteManager;
    delete scene3D;
    EditText::injectDeviceManager(NULL);
}
