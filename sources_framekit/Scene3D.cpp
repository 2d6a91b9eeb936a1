/*
 * Puts shapes given in window coordinates into a 3D view and sends them to the device manager as
 * draw commands. Both matrices are the identity until updateFromWindowSize() has seen a real
 * window size, so it has to run before drawing; set3DMode() then hands over the projection, while
 * each shape carries a pointer to the modelview. The light switch goes to the device at once and
 * is also copied into boxes and cylinders; faces ignore it.
 */
#include "Scene3D.hpp"

#include "DeviceManager.hpp"
#include "GLBackend.hpp"

#include <cmath>

namespace
{
    void loadIdentity(float* outMatrix)
    {
        for (int i = 0; i < 16; i++)
            outMatrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }

    Vertex3D vertexAt(const Int2& corner, float z, float u, float v)
    {
        return Vertex3D{static_cast<float>(corner.x()), static_cast<float>(corner.y()), z, u, v};
    }

    // The normal of a side face of a box, (e, 2d) x w, e being the face's edge on screen.
    void sideNormal(const Int2& from, const Int2& to, float doubleDepth, const float* w, float* outNormal)
    {
        // For an edge (10, 0) and depth 3, u is (10, 0, 6). With w = (0, 0, 6) the result is (0,
        // -60, 0), up on screen; with w = (10, 0, 0) it is (0, 60, 0), down. The choice of w
        // decides which way the normal points.
        const float u[3] = {static_cast<float>(to.x() - from.x()), static_cast<float>(to.y() - from.y()), doubleDepth};
        Scene3D::calculateAndSetNormals(u, w, outNormal);
    }
}

Scene3D::Scene3D(DeviceManager* parDeviceManager) : deviceManager(parDeviceManager), lightEnable(true)
{
    loadIdentity(matrixModelview2DCoord);
    loadIdentity(matrixProjection2DCoord);
    positionFromLook[0] = positionFromLook[1] = positionFromLook[2] = 0.0f;
    setLightEnable(true);
}

Scene3D::~Scene3D()
{
}

// The matrix is stored column by column, as OpenGL takes it, and neither W nor H may be 0. At 800
// x 600, f is 1, so entry 0 is 0.75 and entry 5 is 1. The -1 in entry 11 puts the distance into w
// for the perspective division.
void Scene3D::computeProjection(float W, float H, float* outMatrix)
{
    // 90 degrees of vertical view, near 0.1, far 100.
    const float nearPlane = 0.1f;
    const float farPlane = 100.0f;
    const float f = 1.0f / std::tan(45.0f * 3.14159265f / 180.0f);
    for (int i = 0; i < 16; i++)
        outMatrix[i] = 0.0f;
    outMatrix[0] = f / (W / H);
    outMatrix[5] = f;
    outMatrix[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    outMatrix[11] = -1.0f;
    outMatrix[14] = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
}

// At 1024 x 768 the scales are 0.1 and -0.1: the top left pixel lands at (-51.2, 38.4, -36) and
// the window's centre at (0, 0, -36). A larger z comes nearer: z = 100 gives -32.4.
void Scene3D::computeModelview(float W, float H, float* outMatrix)
{
    // The camera looks down -z from the origin with y up, so its view is the identity. The window plane lies 36
    // units in front and spans 102.4 x 76.8 units: a little wider than the 96 x 72 that the view shows there, so
    // the 3D picture is about 6.7 % larger than the flat one. y is turned over so it grows downward as in 2D.
    const float sx = 102.4f / W;
    const float sy = -76.8f / H;
    const float sz = 0.036f;
    loadIdentity(outMatrix);
    outMatrix[0] = sx;
    outMatrix[5] = sy;
    outMatrix[10] = sz;
    outMatrix[12] = sx * (-W / 2.0f);
    outMatrix[13] = sy * (-H / 2.0f);
    outMatrix[14] = sz * -1000.0f;
}

// Takes w as 1 and leaves out the last row, which computeModelview() keeps at 0, 0, 0, 1.
void Scene3D::mapWindowPoint(const float* modelview, float x, float y, float z, float* outEye)
{
    for (int row = 0; row < 3; row++)
        outEye[row] = modelview[row] * x + modelview[4 + row] * y + modelview[8 + row] * z + modelview[12 + row];
}

void Scene3D::updateFromWindowSize()
{
    const Int2& size = deviceManager->getWindowSize();
    // A window without area keeps the last matrices; going on would divide by zero.
    if (size.x() <= 0 || size.y() <= 0)
        return;
    // The window computes the same matrices and places the light with them; ours are the ones used for drawing,
    // so a run without a window draws through the same geometry.
    float ignoredProjection[16];
    float ignoredModelview[16];
    deviceManager->set3DPerspective(ignoredProjection, ignoredModelview);
    computeProjection(static_cast<float>(size.x()), static_cast<float>(size.y()), matrixProjection2DCoord);
    computeModelview(static_cast<float>(size.x()), static_cast<float>(size.y()), matrixModelview2DCoord);
}

void Scene3D::set3DMode()
{
    deviceManager->set3DMode(matrixProjection2DCoord, lightEnable);
}

void Scene3D::setLightEnable(bool trueForOnFalseForOff)
{
    lightEnable = trueForOnFalseForOff;
    deviceManager->setLighting(lightEnable);
}

// The cross product u x v, left at its own length. outNormal must not overlap the inputs, which
// are still read after its first entry is written.
void Scene3D::calculateAndSetNormals(const float* tmp_u, const float* tmp_v, float* outNormal)
{
    outNormal[0] = tmp_u[1] * tmp_v[2] - tmp_u[2] * tmp_v[1];
    outNormal[1] = tmp_u[2] * tmp_v[0] - tmp_u[0] * tmp_v[2];
    outNormal[2] = tmp_u[0] * tmp_v[1] - tmp_u[1] * tmp_v[0];
}

// Mirroring changes the texture coordinates, not the corners. Without mirrorX, u is 0 at box[1]
// and box[2] and 1 at box[0] and box[3]; mirrorX swaps the two, and mirrorY does the same for v.
// No normal is set, as faces are drawn unlit.
Quad3D Scene3D::makeFace(unsigned int textureId, const AdvancedBox& box, bool mirrorX, bool mirrorY)
{
    const float mx = mirrorX ? 1.0f : 0.0f;
    const float my = mirrorY ? 1.0f : 0.0f;
    Quad3D face;
    face.textureId = static_cast<int>(textureId);
    face.vertices[0] = vertexAt(box[1], 0.0f, mx, 1.0f - my);
    face.vertices[1] = vertexAt(box[0], 0.0f, 1.0f - mx, 1.0f - my);
    face.vertices[2] = vertexAt(box[3], 0.0f, 1.0f - mx, my);
    face.vertices[3] = vertexAt(box[2], 0.0f, mx, my);
    return face;
}

// The box reaches from -depth to +depth, so it is twice depth thick, and it has no back face.
// outFaces needs room for five quads.
void Scene3D::makeCube5Faces(unsigned int textureSidesId, unsigned int textureTopId, unsigned int textureBottomId,
                             const AdvancedBox& box, int depth, Quad3D* outFaces)
{
    const float d = static_cast<float>(depth);
    const float alongDepth[3] = {0.0f, 0.0f, 2.0f * d};
    float edge[3];

    Quad3D& top = outFaces[0];
    top.textureId = static_cast<int>(textureTopId);
    top.vertices[0] = vertexAt(box[2], -d, 0, 1);
    top.vertices[1] = vertexAt(box[2], d, 0, 0);
    top.vertices[2] = vertexAt(box[3], d, 1, 0);
    top.vertices[3] = vertexAt(box[3], -d, 1, 1);
    sideNormal(box[2], box[3], 2.0f * d, alongDepth, top.normal);

    Quad3D& bottom = outFaces[1];
    bottom.textureId = static_cast<int>(textureBottomId);
    bottom.vertices[0] = vertexAt(box[1], -d, 1, 1);
    bottom.vertices[1] = vertexAt(box[0], -d, 0, 1);
    bottom.vertices[2] = vertexAt(box[0], d, 0, 0);
    bottom.vertices[3] = vertexAt(box[1], d, 1, 0);
    edge[0] = static_cast<float>(box[0].x() - box[1].x());
    edge[1] = static_cast<float>(box[0].y() - box[1].y());
    edge[2] = 0.0f;
    // This edge runs the same way as the top's, so w is the edge here instead of the depth: that
    // turns the normal round to point down.
    sideNormal(box[1], box[0], 2.0f * d, edge, bottom.normal);

    Quad3D& front = outFaces[2];
    front.textureId = static_cast<int>(textureSidesId);
    front.vertices[0] = vertexAt(box[1], d, 0, 1);
    front.vertices[1] = vertexAt(box[0], d, 1, 1);
    front.vertices[2] = vertexAt(box[3], d, 1, 0);
    front.vertices[3] = vertexAt(box[2], d, 0, 0);
    front.normal[0] = 0.0f;
    front.normal[1] = 0.0f;
    front.normal[2] = 1.0f;

    Quad3D& right = outFaces[3];
    right.textureId = static_cast<int>(textureSidesId);
    right.vertices[0] = vertexAt(box[0], -d, 1, 1);
    right.vertices[1] = vertexAt(box[3], -d, 1, 0);
    right.vertices[2] = vertexAt(box[3], d, 0, 0);
    right.vertices[3] = vertexAt(box[0], d, 0, 1);
    // Only x and y are set: edge[2] is still the 0 written for the bottom face, so that face must
    // be built first.
    edge[0] = static_cast<float>(box[3].x() - box[0].x());
    edge[1] = static_cast<float>(box[3].y() - box[0].y());
    sideNormal(box[0], box[3], 2.0f * d, edge, right.normal);

    Quad3D& left = outFaces[4];
    left.textureId = static_cast<int>(textureSidesId);
    left.vertices[0] = vertexAt(box[1], -d, 0, 1);
    left.vertices[1] = vertexAt(box[1], d, 1, 1);
    left.vertices[2] = vertexAt(box[2], d, 1, 0);
    left.vertices[3] = vertexAt(box[2], -d, 0, 0);
    sideNormal(box[1], box[2], 2.0f * d, alongDepth, left.normal);
}

void Scene3D::draw2DFaceIn3DEnvironment(unsigned int textureId, const AdvancedBox& box, bool mirrorX, bool mirrorY)
{
    const Quad3D face = makeFace(textureId, box, mirrorX, mirrorY);
    Draw3DCommand command;
    command.shape = Shape3D::face;
    command.modelview = matrixModelview2DCoord;
    command.isLit = false; // faces are always drawn unlit
    // Points at a local quad, good only until this method returns; a backend that keeps the face
    // has to copy it.
    command.quads = &face;
    command.nbQuads = 1;
    deviceManager->draw3D(command);
}

void Scene3D::draw3DCubeIn3DEnvironment(unsigned int textureSidesId, unsigned int textureTopId,
                                        unsigned int textureBottomId, const AdvancedBox& box, int depth)
{
    Quad3D faces[5];
    makeCube5Faces(textureSidesId, textureTopId, textureBottomId, box, depth, faces);
    Draw3DCommand command;
    command.shape = Shape3D::box;
    command.modelview = matrixModelview2DCoord;
    command.isLit = lightEnable;
    for (int i = 0; i < 4; i++)
        command.lightPosition[i] = GLBackend::lightPosition[i];
    command.quads = faces;
    command.nbQuads = 5;
    deviceManager->draw3D(command);
}

// No quads are sent, only measures from which the shape has to be built. The radius is twice the
// width given: 10 makes 20.
void Scene3D::draw3DCylinderIn3DEnvironment(unsigned int textureId, const Int2& position, float rotationAngle,
                                            float width, float height, int subDiv1, int subDiv2)
{
    Draw3DCommand command;
    command.shape = Shape3D::cylinder;
    command.modelview = matrixModelview2DCoord;
    command.isLit = lightEnable;
    // The cylinder's light comes from the opposite side, so its rounded face is lit from the upper left.
    command.lightPosition[0] = -0.70710677f;
    command.lightPosition[1] = 0.70710677f;
    command.textureId = static_cast<int>(textureId);
    command.position = position;
    command.rotationAngle = rotationAngle;
    command.radius = 2.0f * width;
    command.height = height;
    command.slices = subDiv1;
    command.stacks = subDiv2;
    deviceManager->draw3D(command);
}
