// The editor's safety copy: the edited level written beside the game every 30 seconds and when test play starts,
// with the name of the level it belongs to, so that a crash or a killed game loses at most the last 30 seconds.
// Static only; the editing world calls it.
#ifndef GAME_EDITOR_EDITOR_RECOVERY_HPP
#define GAME_EDITOR_EDITOR_RECOVERY_HPP

#include <string>

class EditorRecovery
{
public:
    static const long autosavePeriodMs = 30000;

    // Where the copy lives. The one place to change when the player's own folder is known.
    static std::string getRecoveryFilePath();
    // Beside the copy: the file name of the level it was taken from (empty for a level never saved).
    static std::string getRecoveryNamePath();

    // Writes the copy (temporary file, then rename); false when it could not be written.
    static bool write(const std::string& parLevelBytes, const std::string& parLevelFileName);
    // A copy exists and is newer than its level (or its level was never saved or is gone).
    static bool isOffered();
    // The copy's level bytes and the name of its level; false when there is none to read, or with what is wrong in
    // outProblem when the copy cannot be opened (not a plain file, too large, a level the game refuses): such a
    // copy is then renamed beside itself (".damaged") so that the next autosave does not destroy it.
    static bool read(std::string& outLevelBytes, std::string& outLevelFileName, std::string& outProblem);
    static void remove();

    // The question put when a copy is offered, in the chosen language.
    static const char* getOfferText(bool parIsLanguageFrench);
};

#endif
