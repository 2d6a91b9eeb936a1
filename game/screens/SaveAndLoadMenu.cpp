/*
 * Keeps whether the chooser is open: activateDisplay sets the flag and Escape clears it.
 */
#include "screens/SaveAndLoadMenu.hpp"

#include <cstddef>

SaveAndLoadMenu::SaveAndLoadMenu(DeviceManager*, Font*) : isActivated(false)
{
}

void SaveAndLoadMenu::setFileExtensionAutoAdded(const char* parExtension)
{
    extension = parExtension;
}

void SaveAndLoadMenu::setOrUpdateFileListFromFolder(const char* parFolder)
{
    // Copied into a string, because the editor passes the characters of a temporary that is gone
    // after the call.
    folder = parFolder;
}

void SaveAndLoadMenu::setLineForNewFileSelectionCanBeNull(const char*) {}

void SaveAndLoadMenu::activateDisplay(bool parIsActivated)
{
    isActivated = parIsActivated;
}

const char* SaveAndLoadMenu::manageAndGetFileOrNull()
{
    return NULL;
}

void SaveAndLoadMenu::setValidateMessage(const char*, const Int2&, int) {}

void SaveAndLoadMenu::setScope(const Int2&, const Int2&) {}

void SaveAndLoadMenu::injectKeyEvent(unsigned char parKey)
{
    // 27 is Escape; other keys, or a closed chooser, change nothing.
    if (isActivated && parKey == 27)
        isActivated = false;
}

void SaveAndLoadMenu::draw() {}
