// The object the application holds for its window: a GLManager that also owns the sprite manager and the 3D scene.
#ifndef INCLUDES_FRAMEKIT_DEVICEMANAGER_HPP
#define INCLUDES_FRAMEKIT_DEVICEMANAGER_HPP

#include "GLManager.hpp"

class SpriteManager;
class Scene3D;

class DeviceManager : public GLManager
{
public:
    DeviceManager(int argc, char** argv, void (*displayFunction_)(), const char* windowTitle, int windowWidth,
                  int windowHeight, bool isFullScreenMode);
    ~DeviceManager() override;

    // Owns what it made (the sprite manager and the 3D scene): a copy would delete them twice.
    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;

    SpriteManager* getSpriteManager() { return spriteManager; }
    Scene3D* getScene3D() { return scene3D; }

private:
    SpriteManager* spriteManager;
    Scene3D* scene3D;
};

#endif
