// Where the game's files live: the shipped data it only reads, and the player's own folder for settings, best times,
// user levels and recovery files. A static service set up once by start-up; nothing owns an instance.
#ifndef GAME_APP_GAMEFOLDERS_HPP
#define GAME_APP_GAMEFOLDERS_HPP

#include <string>
#include <vector>

class GameFolders
{
public:
    // A path inside the player's folder ("config.xml" gives ".../kelva/config.xml"). Until start-up chooses the
    // folder it is the current one and names come back unchanged, which is what headless tests and tools rely on.
    static std::string userFile(const std::string& parName);
    static std::string getUserFolder(); // "." until chosen
    static void setUserFolder(const std::string& parFolder); // an absolute path, or "."

    // $XDG_DATA_HOME/kelva, or ~/.local/share/kelva when it is unset, empty or relative; empty when even the home
    // folder is unknown.
    static std::string defaultUserFolder();

    // The folders searched for the shipped data, in order: the program's own folder, the data folder of an install
    // found from it (so an install under any prefix works), then the folder compiled in.
    static std::vector<std::string> dataFolderCandidates();
    // The first candidate holding "datapack.bin", "books.xml" and "levels/"; empty when none does.
    static std::string findDataFolder(const std::vector<std::string>& parCandidates);
    static bool isDataFolder(const std::string& parFolder);

    // Creates the player's folder and its "user_levels" when missing. On the first creation the player's old files
    // found in parOldFolder ("config.xml", "saves.bin", "user_levels/*") are copied in; nothing there is ever
    // overwritten. False with parError set when the folder cannot be made.
    static bool prepareUserFolder(const std::string& parFolder, const std::string& parOldFolder, std::string& parError);

    // The running program and its folder, from /proc/self/exe; empty when unknown.
    static std::string programPath();
    static std::string programFolder();
    // parPath made absolute against the current folder (kept as given when already absolute or empty).
    static std::string absolutePath(const std::string& parPath);
    // A relative parPath meant against parFolder, usable from the current folder: unchanged when both folders are
    // the same place (so it reads as the player typed it), else made absolute.
    static std::string rebase(const std::string& parPath, const std::string& parFolder);

private:
    static std::string chosenUserFolder;
};

#endif
