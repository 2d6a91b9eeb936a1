#include "app/GhostRace.hpp"

#include "actors/Ghost.hpp"
#include "actors/GhostTrack.hpp"
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/GameFolders.hpp"
#include "FileManager.hpp"
#include "screens/BestRun.hpp"
#include "screens/OptionsPage.hpp"
#include "Utils.hpp"
#include "world/Scenery.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <iostream>

namespace
{
    Ghost* ghost = NULL;      // owned
    GhostTrack recording;
    bool isRecording = false; // false also once the track is full: such a run is not kept
    std::string levelSha256;
    std::string runPath;

    bool readSetting(const char* parKey)
    {
        return settings != NULL && settings->getBoolValue(parKey);
    }

    void forgetGhost()
    {
        if (world != NULL)
            world->setGhost(NULL);
        delete ghost;
        ghost = NULL;
    }
}

void GhostRace::levelStarted(World& parWorld, int parLevelNumber, const std::string& parLevelFile,
                             const std::string& parLevelSha256, bool parIsEditor, bool parIsTestRun)
{
    forgetGhost();
    recording.clear();
    isRecording = false;
    levelSha256.clear();
    runPath.clear();
    // Only a level whose best time is kept has a best run: played from its file, not in the editor, nor a test
    // run from the command line.
    if (parIsEditor || parIsTestRun || parLevelFile.empty())
        return;
    levelSha256 = parLevelSha256;
    runPath = GameFolders::userFile(BestRun::fileNameFor(parLevelNumber, parLevelFile));
    isRecording = true;
    if (!readSetting(OptionsPage::ghostKey))
        return;
    GhostTrack kept;
    int keptTime = 0;
    std::string error;
    if (!BestRun::load(runPath, levelSha256, kept, keptTime, error))
    {
        // A level never won has no run: nothing to say. Any other reason is.
        if (FileManager::fileExists(runPath.c_str()))
            std::cout << "No ghost for this level: its kept run " << FileManager::nameForMessage(runPath)
                      << " cannot be used: " << error << std::endl;
        return;
    }
    showTrack(parWorld, kept, readSetting("is_hair_rendering"));
}

void GhostRace::frameManaged(World& parWorld)
{
    if (!isRecording)
        return;
    const Player* heroine = parWorld.getScenery().getPlayer();
    if (heroine == NULL)
        return;
    const int levelTime = static_cast<int>(Utils::getTime() - timeBeginningLevel);
    if (!recording.add(GhostTrack::sample(*heroine, parWorld.getScenery().getOriginPosition(), levelTime)))
        isRecording = false; // too long a run: none is kept rather than a cut one
}

bool GhostRace::levelWon(bool parIsNewBest, int parTimeMs)
{
    const bool isKept = isRecording && parIsNewBest && !recording.isEmpty();
    isRecording = false;
    if (!isKept)
        return true;
    std::string error;
    if (!BestRun::save(runPath, BestRun::encode(recording, levelSha256, parTimeMs), error))
    {
        std::cerr << "The best run of this level could not be kept in " << FileManager::nameForMessage(runPath)
                  << ": " << error << std::endl;
        return false;
    }
    return true;
}

void GhostRace::showTrack(World& parWorld, const GhostTrack& parTrack, bool parIsHairRendering)
{
    forgetGhost();
    if (parTrack.isEmpty())
        return;
    ghost = new Ghost(parTrack, parIsHairRendering, timeBeginningLevel);
    parWorld.setGhost(ghost);
}

void GhostRace::clear()
{
    forgetGhost();
    recording.clear();
    isRecording = false;
}

const Ghost* GhostRace::getGhost()
{
    return ghost;
}

const GhostTrack& GhostRace::getRecording()
{
    return recording;
}

bool GhostRace::getIsRecording()
{
    return isRecording;
}

const std::string& GhostRace::getRunPath()
{
    return runPath;
}
