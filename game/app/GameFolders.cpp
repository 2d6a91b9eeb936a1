/*
 * Works out folder paths from the environment, the password database and the running program's
 * location, and prepares the player's folder on disk. The chosen folder is the state kept between
 * calls: setUserFolder() writes it and userFile() reads it through getUserFolder(), so a path
 * asked for earlier points at the current folder. prepareUserFolder() creates and checks the
 * folder it is given but does not choose it. For the shipped data, programFolder() feeds
 * dataFolderCandidates(), whose list findDataFolder() tests in order.
 */
#include "app/GameFolders.hpp"

#include "FileManager.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef KELVA_INSTALLED_DATA_DIR
#define KELVA_INSTALLED_DATA_DIR "/usr/local/share/kelva"
#endif
#ifndef KELVA_RELATIVE_DATA_DIR
// Joined to the program's own folder, not to the current one.
#define KELVA_RELATIVE_DATA_DIR "../share/kelva"
#endif

// Empty means not chosen yet, which getUserFolder() reports as ".".
std::string GameFolders::chosenUserFolder;

namespace
{
    const char* const programFolderName = "kelva";
    // What the player owns: taken over from the game folder of an older run, never shipped.
    const char* const oldPlayerFiles[] = {"config.xml", "saves.bin"};
    const char* const userLevelsFolder = "user_levels";

    bool isFolder(const std::string& parPath)
    {
        struct stat status;
        return stat(parPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }

    bool isRegularFile(const std::string& parPath)
    {
        struct stat status;
        return stat(parPath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    }

    // mkdir -p: every missing parent too, so a fresh account without ~/.local/share still starts.
    bool makeFolders(const std::string& parPath, std::string& parError)
    {
        // The search starts at 1 to skip the root slash: "/a/b" gives "/a", then, with no slash
        // left, the whole "/a/b" before the loop ends.
        for (std::size_t slash = parPath.find('/', 1); ; slash = parPath.find('/', slash + 1))
        {
            const std::string part = parPath.substr(0, slash);
            // EEXIST is let through because something else may have made the folder since the
            // isFolder() test. A plain file of that name passes here too, which is why the whole
            // path is tested again after the loop.
            if (!part.empty() && !isFolder(part) && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            {
                parError = "cannot create the folder " + part + ": " + std::strerror(errno);
                return false;
            }
            if (slash == std::string::npos)
                break;
        }
        if (!isFolder(parPath))
        {
            parError = parPath + " is not a folder";
            return false;
        }
        return true;
    }

    // Copies one file unless the destination exists; a file that cannot be read is left behind with a word.
    void takeOver(const std::string& parFrom, const std::string& parTo)
    {
        // Anything but a regular file is passed over without a word, so a missing old file is no
        // error and a folder inside the old levels is not descended into.
        if (!isRegularFile(parFrom) || FileManager::fileExists(parTo.c_str()))
            return;
        // Through the plain-file reader, within the largest limit of the player's files (a level's).
        std::string bytes, problem;
        if (FileManager::readPlainFile(parFrom.c_str(), LevelLimits::maxFileBytes, bytes, problem) !=
                FileManager::READ_OK ||
            !FileManager::writeFileAtomically(parTo.c_str(), bytes))
        {
            std::cerr << "kelva: could not take over " << parFrom << " into " << parTo << std::endl;
            return;
        }
        std::cout << "Took over " << parFrom << " into " << parTo << std::endl;
    }

    void takeOverOldFiles(const std::string& parOldFolder, const std::string& parFolder)
    {
        for (const char* name : oldPlayerFiles)
            takeOver(parOldFolder + "/" + name, parFolder + "/" + name);
        const std::string oldLevels = parOldFolder + "/" + userLevelsFolder;
        DIR* folder = opendir(oldLevels.c_str());
        // An older run without user levels is normal, so there is nothing to report.
        if (folder == NULL)
            return;
        while (dirent* entry = readdir(folder))
        {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                takeOver(oldLevels + "/" + name, parFolder + "/" + userLevelsFolder + "/" + name);
        }
        closedir(folder);
    }
}

std::string GameFolders::userFile(const std::string& parName)
{
    const std::string folder = getUserFolder();
    return folder == "." ? parName : folder + "/" + parName;
}

std::string GameFolders::getUserFolder()
{
    return chosenUserFolder.empty() ? "." : chosenUserFolder;
}

void GameFolders::setUserFolder(const std::string& parFolder)
{
    chosenUserFolder = parFolder;
    // Trailing slashes go so that userFile() joins with one: "/home/x/kelva//" becomes
    // "/home/x/kelva". The size test keeps "/" itself and protects back() from an empty string.
    while (chosenUserFolder.size() > 1 && chosenUserFolder.back() == '/')
        chosenUserFolder.pop_back();
}

std::string GameFolders::defaultUserFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory convention asks.
    if (dataHome != NULL && dataHome[0] == '/')
        return std::string(dataHome) + "/" + programFolderName;
    const char* home = std::getenv("HOME");
    // The password database is asked only when HOME gives no absolute path, and its answer must
    // pass the same test below before it is used.
    if (home == NULL || home[0] != '/')
    {
        const passwd* entry = getpwuid(getuid());
        home = entry != NULL ? entry->pw_dir : NULL;
    }
    if (home == NULL || home[0] != '/')
        return "";
    return std::string(home) + "/.local/share/" + programFolderName;
}

std::vector<std::string> GameFolders::dataFolderCandidates()
{
    std::vector<std::string> candidates;
    const std::string own = programFolder();
    if (!own.empty())
    {
        // With the default relative folder, a program in "/opt/k/bin" gives "/opt/k/bin" and then
        // "/opt/k/bin/../share/kelva". When the program's folder is unknown, only the compiled-in
        // one is tried.
        candidates.push_back(own);
        candidates.push_back(own + "/" + KELVA_RELATIVE_DATA_DIR);
    }
    candidates.push_back(KELVA_INSTALLED_DATA_DIR);
    return candidates;
}

bool GameFolders::isDataFolder(const std::string& parFolder)
{
    // All three must be there, so a folder holding only part of the data is passed over and the
    // search goes on.
    return isRegularFile(parFolder + "/datapack.bin") && isRegularFile(parFolder + "/books.xml") &&
           isFolder(parFolder + "/levels");
}

std::string GameFolders::findDataFolder(const std::vector<std::string>& parCandidates)
{
    for (const std::string& candidate : parCandidates)
        if (isDataFolder(candidate))
            return candidate;
    return "";
}

bool GameFolders::prepareUserFolder(const std::string& parFolder, const std::string& parOldFolder,
                                    std::string& parError)
{
    // A relative folder would change its meaning with the current folder.
    if (parFolder.empty() || parFolder[0] != '/')
    {
        parError = "the player's folder must be an absolute path, not \"" + parFolder + "\"";
        return false;
    }
    // Must be read before makeFolders(), after which the folder exists and a first start could no
    // longer be told from a later one.
    const bool isNew = !isFolder(parFolder);
    if (!makeFolders(parFolder, parError) || !makeFolders(parFolder + "/" + userLevelsFolder, parError))
        return false;
    // makeFolders() also succeeds on folders that already exist, whatever their permissions, so
    // writing is checked separately.
    if (access(parFolder.c_str(), W_OK) != 0)
    {
        parError = "cannot write in the folder " + parFolder;
        return false;
    }
    // Only at the folder's birth: later starts must not bring back what the player deleted on purpose.
    if (isNew && !parOldFolder.empty() && parOldFolder != parFolder)
        takeOverOldFiles(parOldFolder, parFolder);
    return true;
}

std::string GameFolders::programPath()
{
    char buffer[PATH_MAX];
    // readlink() adds no terminating zero, so the string is built from the returned length; a
    // failure gives -1 and hence an empty path.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    return length <= 0 ? "" : std::string(buffer, static_cast<std::size_t>(length));
}

std::string GameFolders::programFolder()
{
    const std::string path = programPath();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "";
    // For "/kelva" the slash is at 0 and the cut would be empty, which callers take as unknown, so
    // the root is returned by name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string GameFolders::absolutePath(const std::string& parPath)
{
    if (parPath.empty() || parPath[0] == '/')
        return parPath;
    char buffer[PATH_MAX];
    // If the current folder cannot be read, the path comes back still relative.
    if (getcwd(buffer, sizeof(buffer)) == NULL)
        return parPath;
    return std::string(buffer) + "/" + parPath;
}

std::string GameFolders::rebase(const std::string& parPath, const std::string& parFolder)
{
    if (parPath.empty() || parPath[0] == '/')
        return parPath;
    char here[PATH_MAX];
    char there[PATH_MAX];
    // realpath() resolves links and dots, so two spellings of one folder compare equal. If either
    // cannot be resolved, they count as different and the path is joined.
    if (realpath(".", here) != NULL && realpath(parFolder.c_str(), there) != NULL && std::strcmp(here, there) == 0)
        return parPath;
    return parFolder + "/" + parPath;
}
