#include "editor/EditorRecovery.hpp"

#include "app/GameFolders.hpp"
#include "app/SafeLoad.hpp"
#include "FileManager.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"

#include <sys/stat.h>

#include <cstdio>

namespace
{
    // The copy's name file holds one path: a long path fits many times over.
    const std::size_t maxNameBytes = 65536;

    // Nanosecond modification time; -1 when the file is missing or not a plain file (a pipe or a device never
    // holds a copy the editor wrote).
    long long modificationTime(const std::string& parPath)
    {
        struct stat info;
        if (stat(parPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return -1;
        return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    }

    // The name of the copy's level: empty when there is none the game can read.
    std::string readLevelName()
    {
        std::string name, problem;
        if (FileManager::readPlainFile(EditorRecovery::getRecoveryNamePath().c_str(), maxNameBytes, name, problem) !=
            FileManager::READ_OK)
            return std::string();
        return name;
    }
}

std::string EditorRecovery::getRecoveryFilePath()
{
    // In the player's folder, beside their levels; a plain name until start-up has chosen that folder (tests).
    return GameFolders::userFile("editor_recovery.lvl");
}

std::string EditorRecovery::getRecoveryNamePath()
{
    return getRecoveryFilePath() + ".name";
}

bool EditorRecovery::write(const std::string& parLevelBytes, const std::string& parLevelFileName)
{
    // The name first: a copy is only offered once its level bytes are complete.
    return FileManager::writeFileAtomically(getRecoveryNamePath().c_str(), parLevelFileName) &&
           FileManager::writeFileAtomically(getRecoveryFilePath().c_str(), parLevelBytes);
}

bool EditorRecovery::isOffered()
{
    const long long copyTime = modificationTime(getRecoveryFilePath());
    if (copyTime < 0)
        return false;
    const std::string levelName = readLevelName();
    if (levelName.empty())
        return true;
    const long long levelTime = modificationTime(levelName);
    return levelTime < 0 || copyTime > levelTime;
}

bool EditorRecovery::read(std::string& outLevelBytes, std::string& outLevelFileName, std::string& outProblem)
{
    outLevelFileName.clear();
    // Through the one reader of the player's files: a pipe or a device never blocks the editor, a huge file is
    // refused from its size.
    const std::string path = getRecoveryFilePath();
    const FileManager::ReadResult result =
        FileManager::readPlainFile(path.c_str(), LevelLimits::maxFileBytes, outLevelBytes, outProblem);
    if (result == FileManager::READ_MISSING)
        return false;
    if (result == FileManager::READ_OK && SafeLoad::checkLevelBytes(outLevelBytes, outProblem))
    {
        outLevelFileName = readLevelName();
        return true;
    }
    outLevelBytes.clear();
    // The next autosave would write over it: what cannot be opened now is kept for the player to look at.
    std::string keptAs;
    if (SafeLoad::keepAside(path.c_str(), keptAs))
        outProblem += "; kept as " + keptAs;
    return false;
}

void EditorRecovery::remove()
{
    std::remove(getRecoveryFilePath().c_str());
    std::remove(getRecoveryNamePath().c_str());
}

const char* EditorRecovery::getOfferText(bool parIsLanguageFrench)
{
    return parIsLanguageFrench ? "Restaurer le niveau que tu modifiais ? [Entrée] oui, [Retour arrière] non"
                               : "Restore the level you were editing? [Enter] yes, [Backspace] no";
}
