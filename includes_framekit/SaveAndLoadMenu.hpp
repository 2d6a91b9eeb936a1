// A file chooser: the entries of one folder, one per line, picked with the mouse, with an optional last line that
// opens a text input for a new file name. Owned by the screen that loads and saves (the level editor's world).
#ifndef INCLUDES_FRAMEKIT_SAVEANDLOADMENU_HPP
#define INCLUDES_FRAMEKIT_SAVEANDLOADMENU_HPP

#include "Core.hpp"

#include <string>
#include <vector>

class DeviceManager;
class EditText;
class Font;

class SaveAndLoadMenu
{
public:
    // A null font draws nothing and lets nothing be typed; the chooser still works with the mouse.
    SaveAndLoadMenu(DeviceManager* parDeviceManager, Font* parFont);
    virtual ~SaveAndLoadMenu();

    void setScope(const Int2& parPosMin, const Int2& parPosMax);
    // Lists the folder's entries in system order (none when it cannot be read); null lists nothing.
    void setOrUpdateFileListFromFolder(const char* parPath);
    void setLineForNewFileSelectionCanBeNull(const char* parLine);
    void setFileExtensionAutoAdded(const char* parExtension);
    void setValidateMessage(const char* parMessage, const Int2& parPosition, int parDurationMs);
    // Shown at the message's place when Enter is pressed on a name that is not a plain file name.
    void setInvalidNameMessage(const char* parMessage) { invalidNameMessage = parMessage != NULL ? parMessage : ""; }

    void activateDisplay(bool parIsActivated);
    bool isActivatedDisplay() const { return isDisplayed; }
    bool isCurrentlyEditingNewFileName() const { return isSaveUnderNewFileMenu; }

    // Once per frame: the chosen path (folder, "/", name) in the frame a choice is made, else null.
    const char* manageAndGetFileOrNull();
    void draw() const;
    void injectKeyEvent(unsigned char parKey);

    const std::vector<std::string>& getFileList() const { return fileList; }
    // The line drawn under the mouse: (mouse y - posMin.y) / line height, or -1 above the first line.
    int getSelectedFileWithMouse() const;
    // A name that stays inside the folder: not empty, no '/' or '\\', no "..".
    static bool isPlainFileName(const std::string& parName);
    // parPath + "/" + parName, plus the extension unless the name is longer than it and already ends with it.
    static std::string makeNewFilePath(const std::string& parPath, const std::string& parName,
                                       const std::string& parExtension);

private:
    SaveAndLoadMenu(const SaveAndLoadMenu&) = delete;
    SaveAndLoadMenu& operator=(const SaveAndLoadMenu&) = delete;

    int getLineHeight() const;
    void showMessage(const std::string& parMessage, long parDurationMs);

    DeviceManager* deviceManager;
    Font* font;
    Int2 posMin, posMax;
    std::vector<std::string> fileList;
    bool waitUntilMouseButtonNotPressed;
    const char* lineForNewFileSelection; // null: no such line
    EditText* editText;                  // owned
    bool isSaveUnderNewFileMenu;
    std::string newFileFromEditText; // confirmed with Enter, waiting to be returned
    std::string fileExtension;
    std::string validateMessage;
    Int2 validateMessagePosition;
    long messageDurationInMiliseconds;
    long endMessageTime; // milliseconds; -1 before any message
    std::string returnedFile;
    std::string path;
    bool isDisplayed;
    std::string invalidNameMessage;
};

#endif
