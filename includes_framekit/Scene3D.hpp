// The perspective scene of a level's optional 3D look: maps window pixels onto a plane in front of a camera and
// draws sprites there as faces, boxes and cylinders. One belongs to the DeviceManager.
#ifndef INCLUDES_FRAMEKIT_SCENE3D_HPP
#define INCLUDES_FRAMEKIT_SCENE3D_HPP

#include "Boxes.hpp"
#include "DrawBackend.hpp"

class DeviceManager;

class Scene3D
{
public:
    explicit Scene3D(DeviceManager* parDeviceManager);
    ~Scene3D();

    // Called at the start of every frame, before the 2D mode is set.
    void updateFromWindowSize();
    // Called by an element before it draws itself in 3D; GLManager::set2DMode leaves it.
    void set3DMode();
    void setLightEnable(bool trueForOnFalseForOff);
    bool getLightEnable() const { return lightEnable; }

    void draw2DFaceIn3DEnvironment(unsigned int textureId, const AdvancedBox& box, bool mirrorX, bool mirrorY);
    void draw3DCubeIn3DEnvironment(unsigned int textureSidesId, unsigned int textureTopId,
                                   unsigned int textureBottomId, const AdvancedBox& box, int depth);
    void draw3DCylinderIn3DEnvironment(unsigned int textureId, const Int2& position, float rotationAngle,
                                       float width, float height, int subDiv1, int subDiv2);

    const float* getModelview() const { return matrixModelview2DCoord; }
    const float* getProjection() const { return matrixProjection2DCoord; }

    // The geometry, without a window. Matrices are 4x4, column-major, for a window of W x H pixels.
    static void computeProjection(float W, float H, float* outMatrix);
    static void computeModelview(float W, float H, float* outMatrix);
    // Where window point (x, y) at window depth z lands in eye space through a model-view matrix.
    static void mapWindowPoint(const float* modelview, float x, float y, float z, float* outEye);
    // The flat face over the box's corners at depth 0, in the vertex order 1, 0, 3, 2.
    static Quad3D makeFace(unsigned int textureId, const AdvancedBox& box, bool mirrorX, bool mirrorY);
    // The five faces of a box from z = -depth to +depth: top, bottom, front, right, left (no back face).
    static void makeCube5Faces(unsigned int textureSidesId, unsigned int textureTopId, unsigned int textureBottomId,
                               const AdvancedBox& box, int depth, Quad3D* outFaces);
    // Sets outNormal to u x v, not normalised.
    static void calculateAndSetNormals(const float* tmp_u, const float* tmp_v, float* outNormal);

private:
    DeviceManager* deviceManager;
    float matrixModelview2DCoord[16];
    float matrixProjection2DCoord[16];
    float positionFromLook[3];
    bool lightEnable;
};

#endif
