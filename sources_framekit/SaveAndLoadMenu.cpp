/*
 * Lets the user click a file of a folder, or type the name of a new one, and hands the path to the
 * caller. The caller sets the folder, turns the display on, then polls manageAndGetFileOrNull()
 * and calls draw(), while keys come in through injectKeyEvent(). A click on the line after the
 * files opens the input box; Enter leaves the typed name in newFileFromEditText, where the next
 * poll finds it. A chosen path is returned once and closes the menu.
 */
#include "SaveAndLoadMenu.hpp"

#include "DeviceManager.hpp"
#include "EditText.hpp"
#include "FileManager.hpp"
#include "Font.hpp"
#include "Utils.hpp"

#include <memory>

namespace
{
    const int maxNewNameLength = 255;
    const long invalidNameMessageMs = 2000;
    const Color messageBand(255, 255, 255, 235);
    const Color inputBox(255, 255, 255, 255);
    const Color pointedLine(255, 220, 120, 255);
    const int boxMargin = 4;
}

SaveAndLoadMenu::SaveAndLoadMenu(DeviceManager* parDeviceManager, Font* parFont)
    : deviceManager(parDeviceManager), font(parFont), posMin(0, 0), posMax(0, 0),
      waitUntilMouseButtonNotPressed(false), lineForNewFileSelection(NULL),
      editText(new EditText(false, maxNewNameLength, Int2(-300, -300), parFont, false, false)),
      isSaveUnderNewFileMenu(false), validateMessagePosition(0, 0), messageDurationInMiliseconds(0),
      endMessageTime(-1), isDisplayed(false),
      invalidNameMessage("A plain file name, please: no '/', no '..'")
{
}

SaveAndLoadMenu::~SaveAndLoadMenu()
{
    delete editText;
}

void SaveAndLoadMenu::setScope(const Int2& parPosMin, const Int2& parPosMax)
{
    posMin = parPosMin;
    posMax = parPosMax;
}

// A null path leaves path empty, which stops both the polling and the drawing of the list. A
// folder that gives no list keeps its path, so a new file can still be named there.
void SaveAndLoadMenu::setOrUpdateFileListFromFolder(const char* parPath)
{
    path = parPath != NULL ? parPath : "";
    fileList.clear();
    if (parPath == NULL)
        return;
    std::unique_ptr<std::vector<std::string>> names(FileManager::getDirectoryFiles(parPath));
    if (!names)
        return;
    // A save at work or one cut short leaves a hidden temporary beside its file: never a file to open or save into.
    for (const std::string& name : *names)
        if (!FileManager::isTemporaryName(name))
            fileList.push_back(name);
}

// Keeps the pointer, not a copy: the text must live as long as the menu may draw it. Null takes
// the line away.
void SaveAndLoadMenu::setLineForNewFileSelectionCanBeNull(const char* parLine)
{
    lineForNewFileSelection = parLine;
}

void SaveAndLoadMenu::setFileExtensionAutoAdded(const char* parExtension)
{
    fileExtension = parExtension != NULL ? parExtension : "";
}

void SaveAndLoadMenu::setValidateMessage(const char* parMessage, const Int2& parPosition, int parDurationMs)
{
    validateMessage = parMessage != NULL ? parMessage : "";
    validateMessagePosition = parPosition;
    messageDurationInMiliseconds = parDurationMs;
}

void SaveAndLoadMenu::activateDisplay(bool parIsActivated)
{
    isDisplayed = parIsActivated;
    if (parIsActivated)
        isSaveUnderNewFileMenu = false;
}

int SaveAndLoadMenu::getLineHeight() const
{
    return font != NULL ? font->getHeight() : 13;
}

int SaveAndLoadMenu::getSelectedFileWithMouse() const
{
    // Line i is drawn from posMin.y + i * H down to the next one: above the first line is no line at all.
    const int offset = deviceManager->getMousePosition().y() - posMin.y();
    if (offset < 0)
        return -1;
    return offset / getLineHeight();
}

// Two dots are refused anywhere, so a..b fails as well. An empty name is refused too, which lets
// an empty newFileFromEditText mean that no name is waiting.
bool SaveAndLoadMenu::isPlainFileName(const std::string& parName)
{
    return !parName.empty() && parName.find('/') == std::string::npos && parName.find('\\') == std::string::npos &&
           parName.find("..") == std::string::npos;
}

std::string SaveAndLoadMenu::makeNewFilePath(const std::string& parPath, const std::string& parName,
                                             const std::string& parExtension)
{
    // With .map as the extension, a becomes a.map and a.map stays as it is; .map alone is not
    // longer than the extension and becomes .map.map. Case matters in the comparison. An empty
    // extension counts as present and adds nothing.
    const bool hasExtension = parName.size() > parExtension.size() &&
                              parName.compare(parName.size() - parExtension.size(), parExtension.size(),
                                              parExtension) == 0;
    return parPath + "/" + parName + (hasExtension ? "" : parExtension);
}

void SaveAndLoadMenu::showMessage(const std::string& parMessage, long parDurationMs)
{
    validateMessage = parMessage;
    // The input box ends 2 below the first line: with lines of 13 it reaches down to 15, and the
    // message starts clear of it at 26.
    validateMessagePosition = posMin + Int2(0, 2 * getLineHeight()); // under the name being typed
    endMessageTime = Utils::getTime() + parDurationMs;
}

// The pointer returned leads into returnedFile, so it holds until the next choice; a caller that
// needs the path longer must copy it.
const char* SaveAndLoadMenu::manageAndGetFileOrNull()
{
    if (path.empty() || !isDisplayed)
        return NULL;
    if (isSaveUnderNewFileMenu)
    {
        if (newFileFromEditText.empty())
            return NULL;
        const std::string name = newFileFromEditText;
        // Emptied so that the next visit to the input box does not return the old name at once.
        newFileFromEditText.clear();
        isSaveUnderNewFileMenu = false;
        returnedFile = makeNewFilePath(path, name, fileExtension);
        endMessageTime = Utils::getTime() + messageDurationInMiliseconds;
        isDisplayed = false;
        return returnedFile.c_str();
    }
    if (!deviceManager->getMouseButtonIsPressed(0))
    {
        waitUntilMouseButtonNotPressed = false;
        return NULL;
    }
    // One press makes one choice. The flag is set by the first poll that sees the button down and
    // cleared by a poll of the list that sees it up, so a held button does not choose again.
    if (waitUntilMouseButtonNotPressed)
        return NULL;
    waitUntilMouseButtonNotPressed = true;
    const int line = getSelectedFileWithMouse();
    const int nbFiles = static_cast<int>(fileList.size());
    if (line >= 0 && line < nbFiles)
    {
        endMessageTime = Utils::getTime() + messageDurationInMiliseconds;
        returnedFile = path + "/" + fileList[static_cast<std::size_t>(line)];
        isDisplayed = false;
        return returnedFile.c_str();
    }
    if (line == nbFiles && lineForNewFileSelection != NULL)
    {
        isSaveUnderNewFileMenu = true;
        editText->eraseText();
        editText->setFocus(true);
    }
    return NULL;
}

void SaveAndLoadMenu::injectKeyEvent(unsigned char parKey)
{
    if (!isDisplayed)
        return;
    // Escape (27) closes the whole menu, also from the input box. Enter is 13 below.
    if (parKey == 27)
    {
        isDisplayed = false;
        isSaveUnderNewFileMenu = false;
        return;
    }
    if (!isSaveUnderNewFileMenu)
        return;
    if (parKey != 13)
    {
        editText->injectKeyEvent(parKey);
        return;
    }
    const std::string name = editText->getText();
    // Saving must stay inside the listed folder: a path typed as a name is refused and can be corrected.
    if (isPlainFileName(name))
        newFileFromEditText = name;
    else
        showMessage(invalidNameMessage, invalidNameMessageMs);
}

void SaveAndLoadMenu::draw() const
{
    // Dark letters: messages and the input box have their own pale ground, so they read over anything behind.
    const Color textColor = colorBlack;
    // Drawn before the display check because choosing a file closes the menu, and the message has
    // to be seen after that.
    if (font != NULL && Utils::getTime() < endMessageTime && !validateMessage.empty())
    {
        const Int2 at = validateMessagePosition;
        deviceManager->setColor(messageBand);
        deviceManager->drawRectangle(at - Int2(boxMargin, 0),
                                     at + Int2(font->getWidth(validateMessage.c_str()) + boxMargin, getLineHeight()),
                                     true);
        deviceManager->setColor(textColor);
        font->drawText(at.x(), at.y(), validateMessage.c_str(), 1.0f);
    }
    if (path.empty() || !isDisplayed)
        return;
    if (isSaveUnderNewFileMenu)
    {
        // An input box: white, outlined, across the list's width, the name typed inside it.
        const Int2 boxTopLeft = posMin - Int2(boxMargin, boxMargin / 2);
        const Int2 boxBottomRight(posMax.x(), posMin.y() + getLineHeight() + boxMargin / 2);
        deviceManager->setColor(inputBox);
        deviceManager->drawRectangle(boxTopLeft, boxBottomRight, true);
        deviceManager->setColor(textColor);
        deviceManager->drawRectangle(boxTopLeft, boxBottomRight, false);
        editText->setPosition(posMin);
        editText->draw(1.0f);
        return;
    }
    if (font == NULL)
        return;
    const int lineHeight = getLineHeight();
    // May be -1 or past the end; it then matches no line and no band is drawn.
    const int lineUnderMouse = getSelectedFileWithMouse();
    const int nbLines = static_cast<int>(fileList.size()) + (lineForNewFileSelection != NULL ? 1 : 0);
    for (int i = 0; i < nbLines; i++)
    {
        const char* text = i < static_cast<int>(fileList.size()) ? fileList[static_cast<std::size_t>(i)].c_str()
                                                                 : lineForNewFileSelection;
        const int top = posMin.y() + i * lineHeight;
        if (i == lineUnderMouse)
        {
            // A band over exactly the line that a click would choose; a bigger font would spill onto the next.
            deviceManager->setColor(pointedLine);
            deviceManager->drawRectangle(Int2(posMin.x() - boxMargin, top), Int2(posMax.x(), top + lineHeight), true);
            deviceManager->setColor(textColor);
        }
        font->drawText(posMin.x(), top, text, 1.0f);
    }
}
