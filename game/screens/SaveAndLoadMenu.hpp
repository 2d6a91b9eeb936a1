// Stand-in for the editor's file chooser (owned by an editing world). It lacks the list window, the mouse and the
// new-file name input: it can be opened and shows its title, Escape closes it, and it never returns a file.
// The real chooser belongs to the shared library; this one goes away when it lands there.
#ifndef GAME_SCREENS_SAVE_AND_LOAD_MENU_HPP
#define GAME_SCREENS_SAVE_AND_LOAD_MENU_HPP

#include "Core.hpp"

#include <string>

class DeviceManager;
class Font;

class SaveAndLoadMenu
{
public:
    SaveAndLoadMenu(DeviceManager* parDeviceManager, Font* parFont);
    virtual ~SaveAndLoadMenu() {}

    void setFileExtensionAutoAdded(const char* parExtension);
    void setOrUpdateFileListFromFolder(const char* parFolder);
    void setLineForNewFileSelectionCanBeNull(const char* parLine);
    void activateDisplay(bool parIsActivated);
    bool isActivatedDisplay() const { return isActivated; }
    bool isCurrentlyEditingNewFileName() const { return false; }
    // The chosen path (folder, "/", name), or NULL while nothing was chosen.
    const char* manageAndGetFileOrNull();
    void setValidateMessage(const char* parMessage, const Int2& parPosition, int parDurationMs);
    void setScope(const Int2& parMin, const Int2& parMax);
    void injectKeyEvent(unsigned char parKey);
    void draw();

private:
    bool isActivated;
    std::string extension;
    std::string folder;
};

#endif
