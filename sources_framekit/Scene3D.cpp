#include "Scene3D.hpp"

#include "DeviceManager.hpp"

#include <GL/gl.h>
#include <GL/glu.h>

Scene3D::Scene3D(DeviceManager* parDeviceManager) : deviceManager(parDeviceManager), lightEnable(true)
{
    for (int i = 0; i < 16; i++)
    {
        matrixModelview2DCoord[i] = (i % 5 == 0) ? 1.0f : 0.0f;
        matrixProjection2DCoord[i] = matrixModelview2DCoord[i];
    }
}

Scene3D::~Scene3D()
{
}

void Scene3D::updateFromWindowSize()
{
    if (GLManager::isNullBackend())
        return;
    const float width = static_cast<float>(deviceManager->getWindowWidth());
    const float height = static_cast<float>(deviceManager->getWindowHeight());
    if (width <= 0 || height <= 0)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, width / height, 0.1, 100.0);
    glGetFloatv(GL_PROJECTION_MATRIX, matrixProjection2DCoord);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Window pixels land on a plane 36 units in front of the camera, y downwards as in 2D.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 0, 0, 0, -1, 0, 1, 0);
    glScalef(102.4f / width, -76.8f / height, 0.036f);
    glTranslatef(-width / 2, -height / 2, -1000.0f);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrixModelview2DCoord);
}

void Scene3D::setLightEnable(bool trueForOnFalseForOff)
{
    lightEnable = trueForOnFalseForOff;
    if (GLManager::isNullBackend())
        return;
    if (lightEnable)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}
