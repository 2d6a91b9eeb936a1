#include "editor/EditorRecovery.hpp"

#include "app/GameFolders.hpp"
#include "FileManager.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
    bool readWhole(const std::string& parPath, std::string& outContent)
    {
        std::ifstream stream(parPath.c_str(), std::ios::binary);
        if (!stream.is_open())
            return false;
        std::ostringstream content;
        content << stream.rdbuf();
        outContent = content.str();
        return true;
    }

    // Nanosecond modification time; -1 when the file is missing.
    long long modificationTime(const std::string& parPath)
    {
        struct stat info;
        if (stat(parPath.c_str(), &info) != 0)
            return -1;
        return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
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
    std::string levelName;
    if (!readWhole(getRecoveryNamePath(), levelName) || levelName.empty())
        return true;
    const long long levelTime = modificationTime(levelName);
    return levelTime < 0 || copyTime > levelTime;
}

bool EditorRecovery::read(std::string& outLevelBytes, std::string& outLevelFileName)
{
    if (!readWhole(getRecoveryFilePath(), outLevelBytes))
        return false;
    if (!readWhole(getRecoveryNamePath(), outLevelFileName))
        outLevelFileName.clear();
    return true;
}

void EditorRecovery::remove()
{
    std::remove(getRecoveryFilePath().c_str());
    std::remove(getRecoveryNamePath().c_str());
}

const char* EditorRecovery::getOfferText(bool parIsLanguageFrench)
{
    return parIsLanguageFrench ? "Restaurer le niveau que tu éditais ? [Entrée] oui, [Retour arrière] non"
                               : "Restore the level you were editing? [Enter] yes, [Backspace] no";
}
