// The perspective scene used by the optional 3D look of a level; one belongs to the DeviceManager.
// For now it prepares each frame (projection, buffers cleared) and keeps the light switch; the 3D drawing of
// faces, boxes and cylinders is not built yet, so levels always draw flat.
#ifndef INCLUDES_FRAMEKIT_SCENE3D_HPP
#define INCLUDES_FRAMEKIT_SCENE3D_HPP

class DeviceManager;

class Scene3D
{
public:
    explicit Scene3D(DeviceManager* parDeviceManager);
    ~Scene3D();

    // Called at the start of every frame, before the 2D mode is set.
    void updateFromWindowSize();
    void setLightEnable(bool trueForOnFalseForOff);
    bool getLightEnable() const { return lightEnable; }

private:
    DeviceManager* deviceManager;
    float matrixModelview2DCoord[16];
    float matrixProjection2DCoord[16];
    bool lightEnable;
};

#endif
