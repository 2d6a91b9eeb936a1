/*
 * Runs one frame either on input already delivered or on a journal frame, which feed() first turns
 * into the same global state, so that both go through one run() and one dispatch.
 */
#include "app/FrameStep.hpp"

#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/JournalFrame.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "Scene3D.hpp"
#include "Sound.hpp"
#include "Utils.hpp"

FrameReport FrameStep::run(AfterLevel parAfterLevel)
{
    deviceManager->getScene3D()->updateFromWindowSize();
    deviceManager->set2DMode();
    deviceManager->clearDepthBuffer();
    if (soundManager != NULL)
        soundManager->update();
    return dispatchScreens(parAfterLevel);
}

FrameReport FrameStep::play(const JournalFrame& parFrame, AfterLevel parAfterLevel)
{
    feed(parFrame);
    const FrameReport report = run(parAfterLevel);
    GLManager::endFrameInput();
    return report;
}

void FrameStep::feed(const JournalFrame& parFrame)
{
    // As between two frames of the game: the window's new size, the key events, then the polled state the frame saw.
    const Int2 size(parFrame.windowWidth, parFrame.windowHeight);
    if (deviceManager->getWindowSize() != size)
        deviceManager->setOrtho2DSize(size);
    // Keys are delivered while the manual clock still stands where the previous frame left it;
    // advancing the clock first would show a key handler a time one period later.
    for (unsigned char key : parFrame.keyEvents)
        myKeyEventFunc(key);
    GLManager::setInputState(parFrame.input);
    Utils::setManualFramePeriod(parFrame.period);
    Utils::advanceManualTime(parFrame.period);
}
