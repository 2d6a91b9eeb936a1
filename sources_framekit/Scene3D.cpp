#include "Scene3D.hpp"

#include "DeviceManager.hpp"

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
    deviceManager->set3DPerspective(matrixProjection2DCoord, matrixModelview2DCoord);
}

void Scene3D::setLightEnable(bool trueForOnFalseForOff)
{
    lightEnable = trueForOnFalseForOff;
    deviceManager->setLighting(lightEnable);
}
