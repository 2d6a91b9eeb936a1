/*
 * Turns live play into a journal. Static callbacks pass each event to the one installed recorder:
 * a level start seeds the random numbers and snapshots the starting state, a frame begin moves the
 * manual clock and appends a frame, and a level end writes the file. Key presses wait in a buffer
 * until the next frame begin takes them. The clock has to be switched to manual time before
 * anything reads it, then the hooks installed.
 */
#include "app/JournalRecorder.hpp"

#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "Utils.hpp"
#include "XML.hpp"

#include <cstdlib>
#include <ctime>
#include <iostream>

JournalRecorder* JournalRecorder::installed = NULL;

JournalRecorder::JournalRecorder(const std::string& parFileName)
    : fileName(parFileName), isRecording(false), isFullWarned(false)
{
}

JournalRecorder::~JournalRecorder()
{
    // Leaves no hook leading to a destroyed object; a recorder that is not the installed one
    // changes nothing here.
    uninstall();
}

void JournalRecorder::useRecordedClock()
{
    Utils::useManualTime(clockStart, 0);
}

void JournalRecorder::install()
{
    // The handler is registered once per process however often a recorder is installed. A failed
    // registration leaves the flag false, so the next install tries again.
    static bool isExitHandlerSet = false;
    if (!isExitHandlerSet)
        isExitHandlerSet = std::atexit(onExit) == 0;
    installed = this;
    levelStartingListener = onLevelStarting;
    levelEndedListener = onLevelEnded;
    GLManager::setFrameBeginFunction(onFrameBegin);
    if (deviceManager != NULL)
        deviceManager->setKeyPressedEventFunction(onKeyPressed);
}

void JournalRecorder::uninstall()
{
    if (installed != this)
        return;
    installed = NULL;
    levelStartingListener = NULL;
    levelEndedListener = NULL;
    GLManager::setFrameBeginFunction(NULL);
    // The other hooks are cleared, but the keys go back to the game's own handler, or it would
    // stop receiving them.
    if (deviceManager != NULL)
        deviceManager->setKeyPressedEventFunction(myKeyEventFunc);
}

void JournalRecorder::levelStarting()
{
    // Cleared before the early return below, so that a level that cannot be replayed is not added
    // to the previous journal.
    isRecording = false;
    isFullWarned = false;
    // A journal replays a level played from its file: an empty world or the editor cannot be replayed.
    if (lastLevelLoaded.empty() || lastLevelWasEditor)
        return;
    journal = InputJournal();
    // The very bytes the level was built from: read once at its start, never again.
    journal.levelSha256 = lastLevelSha256;
    journal.levelPath = lastLevelLoaded;
    journal.levelNumber = static_cast<int>(currentLevel);
    journal.seed = makeSeed();
    // The game draws from the very seed the journal stores; a replay sets the same one.
    Utils::setRandomSeed(journal.seed);
    journal.clock = Utils::getMicrosecondTime();
    for (int i = 0; i < InputJournal::optionCount; i++)
        journal.options[i] = settings != NULL && settings->getBoolValue(InputJournal::optionNames[i]);
    // The state just before the first frame, which Replay::start restores before it loads the
    // level.
    journal.start.period = deviceManager->getLastFramePeriod();
    journal.start.input = GLManager::getInputState();
    journal.start.windowWidth = deviceManager->getWindowWidth();
    journal.start.windowHeight = deviceManager->getWindowHeight();
    // Keys pressed before the level belong to what came before it.
    pendingKeyEvents.clear();
    isRecording = true;
}

void JournalRecorder::levelEnded(int)
{
    if (!isRecording)
        return;
    // Cleared before writing, so the exit handler does not write the same level again, even after
    // a failed write.
    isRecording = false;
    if (journal.writeToFile(fileName))
        std::cout << "Journal written: " << fileName << " (" << journal.getFrameCount() << " frames)" << std::endl;
    else
        std::cerr << "ERROR : cannot write the journal " << fileName << std::endl;
}

void JournalRecorder::programEnding()
{
    if (isRecording)
        levelEnded(ScreenStatus::notFinished);
}

void JournalRecorder::frameBegins(long long parRealPeriod)
{
    // The clock moves with or without a recording, because the game runs on it between levels too.
    Utils::setManualFramePeriod(parRealPeriod);
    Utils::advanceManualTime(parRealPeriod);
    if (isRecording)
    {
        JournalFrame frame;
        frame.period = parRealPeriod;
        frame.input = GLManager::getInputState();
        frame.keyEvents = pendingKeyEvents;
        frame.windowWidth = deviceManager->getWindowWidth();
        frame.windowHeight = deviceManager->getWindowHeight();
        // A refused frame leaves isRecording true, so the frames already held are still written at
        // the level's end. The message appears once per level.
        if (!journal.addFrame(frame) && !isFullWarned)
        {
            std::cout << "Journal: the level has gone on for more than " << InputJournal::maxFrames
                      << " frames; the rest is not recorded" << std::endl;
            isFullWarned = true;
        }
    }
    // Emptied even when nothing is recorded: each key goes to one frame at most, and the buffer
    // does not grow between levels.
    pendingKeyEvents.clear();
}

void JournalRecorder::keyPressed(unsigned char parKey)
{
    // The code is kept for the next frame, then handed on to the handler this hook stands in for,
    // so keys still work while recording.
    pendingKeyEvents += static_cast<char>(parKey);
    myKeyEventFunc(parKey);
}

void JournalRecorder::onLevelStarting()
{
    if (installed != NULL)
        installed->levelStarting();
}

void JournalRecorder::onLevelEnded(int parStatus)
{
    if (installed != NULL)
        installed->levelEnded(parStatus);
}

long long JournalRecorder::onFrameBegin(long long parRealPeriod)
{
    if (installed != NULL)
        installed->frameBegins(parRealPeriod);
    return 0; // the usual pacing
}

void JournalRecorder::onKeyPressed(unsigned char parKey)
{
    if (installed != NULL)
        installed->keyPressed(parKey);
}

void JournalRecorder::onExit()
{
    // The failed-check report ends the process without running this: nothing is saved after a failure.
    if (installed != NULL)
        installed->programEnding();
}

unsigned long long JournalRecorder::makeSeed()
{
    // Only has to differ from one level start to the next; the journal keeps it.
    static unsigned long long counter = 0;
    // The multiplier is odd, so the counter's share of the seed differs at each call; unsigned
    // arithmetic simply wraps round.
    counter++;
    return (static_cast<unsigned long long>(std::time(NULL)) << 20) ^
           static_cast<unsigned long long>(Utils::getRealMicrosecondTime()) ^ (counter * 0x9E3779B97F4A7C15ULL);
}
