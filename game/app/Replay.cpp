/*
 * Runs a recorded level again from its journal. checkLevel compares the level file's digest with
 * the recorded one, start restores the recorded conditions and loads the level, and each playFrame
 * hands one frame to FrameStep. The replay ends when the journal runs out or a frame reports that
 * the level is over; finish then settles the outcome, and further playFrame calls do nothing. The
 * journal is held by reference, so it must outlive the replay.
 */
#include "app/Replay.hpp"

#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/FrameStep.hpp"
#include "app/InputJournal.hpp"
#include "app/ScreenStatus.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "Sha256.hpp"
#include "Utils.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <cstdio>

namespace
{
    // Lines of the journal that name the level and its digest, for the messages.
    const int levelLine = 2;
    const int digestLine = 3;
}

Replay::Replay(const InputJournal& parJournal)
    : journal(parJournal), runIndex(0), playedInRun(0), framesPlayed(0), isOver(false), outcome(outcomeUnfinished),
      wonMilliseconds(0)
{
}

bool Replay::checkLevel(const InputJournal& parJournal, const std::string& parJournalFileName, std::string& parError)
{
    // Read as the level loader reads it: a pipe or a device named by a journal never blocks nor runs for ever.
    std::string content, problem;
    const std::string journalName = FileManager::nameForMessage(parJournalFileName);
    const std::string levelName = FileManager::nameForMessage(parJournal.levelPath);
    const FileManager::ReadResult result =
        FileManager::readPlainFile(parJournal.levelPath.c_str(), LevelLimits::maxFileBytes, content, problem);
    if (result != FileManager::READ_OK)
    {
        const std::string what =
            result == FileManager::READ_MISSING ? "is missing or unreadable" : "cannot be opened (" + problem + ")";
        parError = journalName + ":" + std::to_string(levelLine) + ": the level file \"" + levelName + "\" " + what;
        return false;
    }
    // The digest covers the whole content, so even a change of one byte is refused: the recorded
    // input would no longer fit the level.
    const std::string digest = Sha256::hexDigestOf(content);
    if (digest != parJournal.levelSha256)
    {
        parError = journalName + ":" + std::to_string(digestLine) + ": the level file \"" + levelName +
                   "\" has changed since the journal was recorded (SHA-256 " + digest + ", recorded " +
                   parJournal.levelSha256 + ")";
        return false;
    }
    return true;
}

bool Replay::start()
{
    // Clock, seed, options, window size and input are all put in place before loadNewWorld, so
    // that loading already runs under the recorded conditions.
    Utils::useManualTime(journal.clock, journal.start.period);
    Utils::setRandomSeed(journal.seed);
    if (settings != NULL)
        for (int i = 0; i < InputJournal::optionCount; i++)
            settings->setBoolValue(InputJournal::optionNames[i], journal.options[i]);
    // Fixed from now on, whatever the real window does, as the recorded level saw it.
    deviceManager->setOrtho2DSize(Int2(journal.start.windowWidth, journal.start.windowHeight));
    GLManager::setInputState(journal.start.input);
    loadNewWorld(journal.levelPath.c_str(), false, journal.levelNumber);
    // A failed load leaves no world. Marking the replay as over makes playFrame refuse, and the
    // outcome stays unfinished.
    isOver = world == NULL;
    return !isOver;
}

bool Replay::playFrame()
{
    if (isOver)
        return false;
    if (runIndex >= journal.getRunCount())
    {
        // The journal ended before the level did, so whether the heroine is still there decides
        // between unfinished and lost.
        finish(ScreenStatus::notFinished, hasHeroine());
        return false;
    }
    // A run is unpacked once, when its first frame is played.
    if (playedInRun == 0)
        currentRun = journal.getRun(runIndex);
    const JournalFrame frame = currentRun.frame;
    // Equal frames in a row share one run. A run of 3 is played three times, with playedInRun
    // going 1, 2 and back to 0 as runIndex moves to the next run.
    if (++playedInRun >= currentRun.count)
    {
        runIndex++;
        playedInRun = 0;
    }
    framesPlayed++;

    const FrameReport report = FrameStep::play(frame, AfterLevel::nothing);
    // A report with no secrets does not wipe the counts kept from an earlier frame.
    if (report.secretsInLevel > 0)
    {
        secretsInLevel = report.secretsInLevel;
        secretsFound = report.secretsFound;
    }
    // The frame that ends the level is counted as played but returns false; any frames left in the
    // journal are not played.
    if (report.worldStatus != ScreenStatus::notFinished)
    {
        finish(report.worldStatus, report.isHeroineThere);
        return false;
    }
    return true;
}

long long Replay::getNextFramePeriod() const
{
    if (isOver || runIndex >= journal.getRunCount())
        return 0;
    // While playedInRun is 0, currentRun still holds the previous run, or nothing yet, so the
    // period must come from the journal.
    return playedInRun > 0 ? currentRun.frame.period : journal.getRun(runIndex).frame.period;
}

std::string Replay::getResultLine() const
{
    switch (outcome)
    {
        case outcomeWon:
        {
            char seconds[32];
            // The zero padding matters: 5007 milliseconds must read 5.007, not 5.7.
            std::snprintf(seconds, sizeof(seconds), "%ld.%03ld", wonMilliseconds / 1000, wonMilliseconds % 1000);
            return std::string("result: won in ") + seconds + " s";
        }
        case outcomeLost: return "result: lost";
        default: return "result: unfinished";
    }
}

std::string Replay::getSecretsLine() const
{
    if (secretsInLevel <= 0)
        return std::string();
    return "secrets: " + std::to_string(secretsFound) + " of " + std::to_string(secretsInLevel);
}

void Replay::finish(int parStatus, bool parHasHeroine)
{
    isOver = true;
    // The status is tested first, so a won level counts as won whether or not the heroine is still
    // there.
    if (parStatus == ScreenStatus::worldWon)
    {
        outcome = outcomeWon;
        // The same measure as the best times: from the level's load to the end of its closing curtain.
        wonMilliseconds = Utils::getTime() - timeBeginningLevel;
    }
    else
        outcome = parHasHeroine ? outcomeUnfinished : outcomeLost;
}

bool Replay::hasHeroine()
{
    // The world is checked first because there may be none, and that counts as having no heroine.
    return world != NULL && world->getScenery().getPlayer() != NULL;
}
