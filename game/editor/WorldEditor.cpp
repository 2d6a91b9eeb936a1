#include "editor/WorldEditor.hpp"

#include "actors/Impact.hpp"
#include "app/everywhere.hpp"
#include "app/GameFolders.hpp"
#include "DeviceManager.hpp"
#include "EditText.hpp"
#include "ErrorsManager.hpp"
#include "Font.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "SaveAndLoadMenu.hpp"
#include "Utils.hpp"
#include "world/EditedLevel.hpp"
#include "world/LevelFile.hpp"
#include "world/Element.hpp"
#include "world/ElementNames.hpp"
#include "world/ElementsMaker.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    const float cursorSpeed = 500.f;      // pixels per second
    const float turnDegreesPerMicrosecond = 0.0001f; // 100 degrees per second
    const unsigned char keyTab = 9;
    const unsigned char keyEnter = 13;
    const unsigned char keyDelete = 127;
    const Int2 editTextHiddenPosition(-300, -300);
    const long messageDurationMs = 3000;
    const Color paletteVeil(0, 0, 0, 235);
    const Color firstLineBand(0, 0, 0, 200); // dark enough for white letters over a white cloud
    const Color messageBand(255, 255, 255, 220);
    const Color nameBand(0, 0, 0, 230);
    const int messageLeft = 20;
    const int bandMargin = 4;
    const int timeLimitStep = 10;         // seconds per press of j or k
    const int highestLimitRaisedByK = 999; // seconds: k stops raising above this
    const int someMana = 100;

    const char* const helpEnglish =
        "[Escape] quit without saving\n"
        "[Tab (held), then a click on an element] choose the cursor's element (scroll the palette with - and +)\n"
        "[l, then a click on a file] load a level\n"
        "[s, then a click on a file] save the level\n"
        "[arrow keys] move the cursor (the element to place) through the level\n"
        "[space] place the cursor's element in the level\n"
        "[b] place the cursor's element behind the others where possible\n"
        "[i] try the level on a copy (press [i] again to go back to the editor)\n"
        "[c] lock the cursor's position on a grid of 32 x 32 pixel squares\n"
        "[Page Up/Page Down] turn the cursor\n"
        "[v] lock the cursor's angle on multiples of 45 degrees\n"
        "[n] choose the next element for the cursor\n"
        "[Delete] remove the element under the cursor\n"
        "[e] edit the parameters of the element under the cursor (if it has any)\n"
        "[Ctrl+Z/Ctrl+Y] undo/redo the last change\n"
        "[p] clear everything without saving\n"
        "[t] switch to the next sky\n"
        "[j/k] time limit down/up by 10 s (down from 10 s: no limit)\n"
        "[m] change the initial mana\n"
        "[u] tips on/off\n";
    const char* const helpFrench =
        "[Échap] quitte sans sauvegarder\n"
        "[Tab (maintenue), puis un clic sur un élément] choisis l'élément du curseur (fais défiler la palette "
        "avec - et +)\n"
        "[l, puis un clic sur un fichier] charge un niveau\n"
        "[s, puis un clic sur un fichier] sauvegarde le niveau\n"
        "[flèches] déplace le curseur (l'élément à placer) dans le niveau\n"
        "[espace] place l'élément du curseur dans le niveau\n"
        "[b] place l'élément du curseur derrière les autres si possible\n"
        "[i] essaie le niveau sur une copie (appuie de nouveau sur [i] pour revenir à l'éditeur)\n"
        "[c] cale le curseur sur une grille de carrés de 32 x 32 pixels\n"
        "[Page préc./Page suiv.] fais tourner le curseur\n"
        "[v] cale l'angle du curseur sur un multiple de 45 degrés\n"
        "[n] choisis l'élément suivant pour le curseur\n"
        "[Suppr] enlève l'élément sous le curseur\n"
        "[e] modifie les paramètres de l'élément sous le curseur (s'il en a)\n"
        "[Ctrl+Z/Ctrl+Y] annule/rétablis la dernière modification\n"
        "[p] efface tout sans sauvegarder\n"
        "[t] passe au ciel suivant\n"
        "[j/k] baisse/monte la limite de temps de 10 s (sous 10 s : aucune limite)\n"
        "[m] change le mana initial\n"
        "[u] active/désactive les astuces\n";

    // 0 -> 100 -> unlimited -> 0; a mana read from a file outside the cycle goes back to none.
    int nextInitialMana(int parMana)
    {
        if (parMana == 0)
            return someMana;
        if (parMana == someMana)
            return -1;
        return 0;
    }

    // The registry gives every impact the same plain white square as its editor picture: on the sky's pale lower
    // half ten of them read as empty boxes, and none says which effect it places. The palette and the cursor show
    // each effect's own first frame instead.
    std::string getPalettePicture(unsigned int parType, unsigned int parSubType)
    {
        if (parType == typeNumber(ElementType::impact))
            return getImagesImpact(parSubType).front();
        return ElementsMaker::getFileNameFromElementType(parType, parSubType);
    }

    void openFileChooser(EditedLevel& parLevel, bool parIsLoading, bool parIsFrench)
    {
        SaveAndLoadMenu& chooser = parLevel.getFileChooser();
        chooser.setOrUpdateFileListFromFolder(GameFolders::userFile("user_levels").c_str());
        chooser.activateDisplay(true);
        parLevel.setIsLoadingAndNotSaving(parIsLoading);
        const char* newFileLine = parIsFrench ? "[nouveau fichier]" : "[new file]";
        chooser.setLineForNewFileSelectionCanBeNull(parIsLoading ? NULL : newFileLine);
    }
}


WorldEditor::WorldEditor(Font* parFont, bool parIsLanguageFrench)
    : elementToModifyParameters(NULL), indiceParameterToModify(0), cursor(NULL), editText(NULL),
      currentElementType(0), waitUntilMouseButtonNotPressed(false), font(parFont), mouse(NULL),
      verticalOvertaking(0), verticalScroll(0), isLanguageFrench(parIsLanguageFrench), messageEndMs(0),
      messageTop(-1), messageRight(-1)
{
    // The effects come last: they are rarely placed by hand, and among the level's pieces they were in the way.
    const unsigned int effects = typeNumber(ElementType::impact);
    for (unsigned int idType = 0; idType < ElementsMaker::nbElementTypes; idType++)
        if (idType != effects)
            addElementType(idType);
    addElementType(effects);
    ASSERT(!elementTypes.empty(), "elementsTypes is size 0");
    currentElementType = 0;
    cursor = elementTypes[0].exampleElementForCursor;
    cursor->setPosition(deviceManager->getWindowWidth() / 2, deviceManager->getWindowHeight() / 2);
    editText = new EditText(false, editTextMaxChars, editTextHiddenPosition, font, false, true);
    mouse = deviceManager->getSpriteManager()->createSprite("mouse2.png", 1, false);
    // The arrow's tip is the middle of the picture's top edge: that point is where the mouse is.
    mouse->setHotSpotRelativePosition(Int2(mouse->getWidth() / 2, 0));
}

WorldEditor::~WorldEditor()
{
    SpriteManager* sprites = deviceManager->getSpriteManager();
    for (ElementSubType& entry : elementTypes)
        sprites->removeSprite(entry.exampleElementForCursor);
    sprites->removeSprite(mouse);
    delete editText;
}

void WorldEditor::addElementType(unsigned int idType)
{
    const unsigned int nbSubTypes = ElementsMaker::getNbSubTypesFromElementType(idType);
    for (unsigned int idSubType = 0; idSubType < nbSubTypes; idSubType++)
    {
        ElementSubType entry;
        entry.fileName = getPalettePicture(idType, idSubType);
        entry.idType = idType;
        entry.idSubType = idSubType;
        entry.exampleElementForCursor = deviceManager->getSpriteManager()->createSprite(entry.fileName.c_str(), 1,
                                                                                       false);
        entry.exampleElementForCursor->setHotSpotOnCenter();
        elementTypes.push_back(entry);
    }
}

void WorldEditor::updateCurrentElementType()
{
    const Int2 position = cursor->getPosition();
    cursor = elementTypes[currentElementType].exampleElementForCursor;
    cursor->setPosition(position);
}

void WorldEditor::setCursorPosition(const Int2& parPosition)
{
    cursor->setPosition(parPosition);
}

void WorldEditor::setCursorAngle(float parAngle)
{
    cursor->setRotationAngle(parAngle);
}

Element* WorldEditor::getElementOnCursor(Scenery* parScenery)
{
    return parScenery->getElementCollidingPoint(cursor->getPosition(), false);
}

int WorldEditor::getPaletteColumns(int parWindowWidth)
{
    // As many columns as the drawing puts in a row: entries are centred 64 px into each 128 px cell and a row goes
    // on while the centre stays within the window, so a width with 64 px or more past a whole cell holds one more.
    const int columns = (parWindowWidth + paletteCellSize / 2) / paletteCellSize;
    return columns < 1 ? 1 : columns;
}

int WorldEditor::getPaletteEntryNumberAt(const Int2& parPoint, int parWindowWidth, int parVerticalScroll)
{
    const int relativeY = parPoint.y() - parVerticalScroll;
    if (relativeY < 0 || parPoint.x() < 0)
        return 0; // above the first row, or left of the window: no entry, not the first row's
    const int columns = getPaletteColumns(parWindowWidth);
    int column = parPoint.x() / paletteCellSize;
    if (column >= columns)
        column = columns - 1; // the last cell of a row reaches past the window's right edge
    return columns * (relativeY / paletteCellSize) + column + 1;
}

int WorldEditor::getSelectedElementIdWithMouse() const
{
    return getPaletteEntryNumberAt(deviceManager->getMousePosition(), deviceManager->getWindowWidth(),
                                   verticalScroll);
}

bool WorldEditor::isPlaceableAt(const Int2& parPosition, const Int2& parOrigin)
{
    const long long x = static_cast<long long>(parPosition.x()) - parOrigin.x();
    const long long y = static_cast<long long>(parPosition.y()) - parOrigin.y();
    return x >= -LevelLimits::maxStoredAbsoluteX && x <= LevelLimits::maxStoredAbsoluteX &&
           y >= -LevelLimits::maxStoredAbsoluteY && y <= LevelLimits::maxStoredAbsoluteY;
}

void WorldEditor::manage(Scenery&)
{
    if (!isEditingText())
    {
        const long long period = deviceManager->getLastFramePeriod();
        const float distance = period / 1000000.f * cursorSpeed;
        if (deviceManager->getKeyLeft())
            cursor->moveX(-distance);
        else if (deviceManager->getKeyRight())
            cursor->moveX(distance);
        if (deviceManager->getKeyUp())
            cursor->moveY(-distance);
        else if (deviceManager->getKeyDown())
            cursor->moveY(distance);
        if (deviceManager->getKeyPageUp())
            cursor->setRotationAngle(cursor->getRotationAngle() + period * turnDegreesPerMicrosecond);
        else if (deviceManager->getKeyPageDown())
            cursor->setRotationAngle(cursor->getRotationAngle() - period * turnDegreesPerMicrosecond);

        if (deviceManager->getMouseButtonIsPressed(0) && !waitUntilMouseButtonNotPressed &&
            deviceManager->getKeyIsPressed(keyTab))
        {
            waitUntilMouseButtonNotPressed = true;
            const int id = getSelectedElementIdWithMouse();
            // A click beside the entries keeps the selection rather than jumping to the last entry.
            if (id >= 1 && static_cast<size_t>(id) <= elementTypes.size())
            {
                currentElementType = static_cast<size_t>(id - 1);
                updateCurrentElementType();
            }
        }
    }
    if (!deviceManager->getMouseButtonIsPressed(0))
        waitUntilMouseButtonNotPressed = false;
}

void WorldEditor::draw()
{
    drawCursor();
    drawOnTop();
}

void WorldEditor::drawCursor()
{
    cursor->setScale(1.0f);
    cursor->setHotSpotOnCenter();
    deviceManager->setColor(colorSemiTransparent);
    cursor->draw();
    deviceManager->setColor(colorWhite);
}

void WorldEditor::drawFirstLine(const char* parText)
{
    if (font == NULL)
        return;
    // Light letters over a dark band: over a cloud or the sun they were unreadable.
    deviceManager->setColor(firstLineBand);
    deviceManager->drawRectangle(Int2(0, 0), Int2(font->getWidth(parText) + 4, font->getHeight()), true);
    deviceManager->setColor(colorWhite);
    font->drawText(0, 0, parText, 1.0f);
}

void WorldEditor::drawOnTop()
{
    const Int2 cursorPosition = cursor->getPosition();

    if (isEditingText())
    {
        drawFirstLine(isLanguageFrench ? "Éditeur : Entrée pour le paramètre suivant"
                                       : "Editor: Enter for the next parameter");
        // Dark, unlike the pale parameter values the scenery writes beside it: what is typed stands out.
        deviceManager->setColor(colorBlack);
        editText->draw(1.0f);
        deviceManager->setColor(colorWhite);
    }
    else if (deviceManager->getKeyIsPressed(keyTab))
    {
        // A dark veil over the level: the entries, the scroll hint and the counters' texts behind no longer mix.
        deviceManager->setColor(paletteVeil);
        deviceManager->drawRectangle(Int2(0, 0), deviceManager->getWindowSize(), true);
        deviceManager->setColor(colorWhite);
        const int half = paletteCellSize / 2;
        Int2 p(half, half + verticalScroll);
        verticalOvertaking = p.y() < 0 ? -1 : 0;
        const int selected = getSelectedElementIdWithMouse();
        const int width = deviceManager->getWindowWidth();
        int count = 1;
        for (ElementSubType& entry : elementTypes)
        {
            Sprite* sprite = entry.exampleElementForCursor;
            sprite->setPosition(p);
            // A tall picture (a column, the heroine standing) may use its cell's whole height, not only a square.
            const int size = count == selected ? paletteCellSize : paletteEntrySize;
            sprite->setSizeDelimiters(Int2(size, size + paletteCellSize / 2));
            sprite->setHotSpotOnCenter();
            sprite->draw();
            p.x() += paletteCellSize;
            if (p.x() > width)
            {
                p.x() = half;
                p.y() += paletteCellSize;
            }
            count++;
        }
        if (deviceManager->getWindowHeight() < p.y())
            verticalOvertaking = verticalOvertaking == -1 ? 2 : 1;
        if (selected >= 1 && static_cast<size_t>(selected) <= elementTypes.size())
            drawEntryName(elementTypes[static_cast<size_t>(selected - 1)]);
        // The first line last, on its band: an entry under the pointer, drawn larger, must not cover it.
        const char* firstLine = isLanguageFrench ? "Éditeur : clique sur un élément" : "Editor: click an element";
        drawFirstLine(firstLine);
        if (verticalOvertaking != 0 && font != NULL)
        {
            // After the first line when it fits, else on the window's last line rather than over the first row
            // (at 768 pixels high that line falls between two rows, whatever the scroll): never cut by an edge.
            const char* hint = isLanguageFrench ? " (- et + pour faire défiler)" : " (- and + to scroll)";
            const int textEnd = font->getWidth(firstLine);
            if (textEnd + font->getWidth(hint) <= width)
            {
                deviceManager->setColor(firstLineBand);
                deviceManager->drawRectangle(Int2(textEnd, 0), Int2(textEnd + font->getWidth(hint) + 4,
                                                                    font->getHeight()), true);
                deviceManager->setColor(colorWhite);
                font->drawText(textEnd, 0, hint, 1.0f);
            }
            else
                font->drawText(0, deviceManager->getWindowHeight() - font->getHeight(), hint + 1, 1.0f);
        }
    }
    else
        drawFirstLine(isLanguageFrench ? "Éditeur : garde h enfoncée pour l'aide" : "Editor: hold h for help");

    // The open palette covers the level and its messages: a message would hide its entries.
    if (isEditingText() || !deviceManager->getKeyIsPressed(keyTab))
        drawMessage();

    cursor->setPosition(cursorPosition);
    mouse->setPosition(deviceManager->getMousePosition());
    mouse->draw();
}

void WorldEditor::drawMessage()
{
    if (message.empty() || Utils::getTime() >= messageEndMs || font == NULL)
        return;
    // On a pale band of its own, wrapped to the window: the tutorial's window and the counters' texts share that
    // corner, and a warning is longer than a line.
    const int lineHeight = font->getHeight();
    const int right = messageRight > 0 ? messageRight : deviceManager->getWindowWidth() - messageLeft;
    const std::vector<std::string> lines = font->wrap(message, right - messageLeft - 2 * bandMargin);
    int widest = 0;
    for (const std::string& line : lines)
    {
        // The band hugs the letters: the space or line feed that ends a line shows nothing.
        const std::size_t shown = line.find_last_not_of(" \n") + 1; // npos + 1 is 0
        widest = std::max(widest, font->getWidth(line.c_str(), static_cast<int>(shown)));
    }
    const Int2 at(messageLeft, getMessageTop());
    deviceManager->setColor(messageBand);
    deviceManager->drawRectangle(at - Int2(bandMargin, 0),
                                 at + Int2(widest + bandMargin, static_cast<int>(lines.size()) * lineHeight), true);
    deviceManager->setColor(colorBlack);
    for (size_t i = 0; i < lines.size(); i++)
        font->drawText(at.x(), at.y() + static_cast<int>(i) * lineHeight, lines[i].c_str(), 1.0f);
    deviceManager->setColor(colorWhite);
}

int WorldEditor::getMessageTop() const
{
    if (messageTop >= 0)
        return messageTop;
    return font != NULL ? 2 * font->getHeight() : 0;
}

void WorldEditor::setMessagePlace(int parTop, int parRight)
{
    messageTop = parTop;
    messageRight = parRight;
}

const char* WorldEditor::getEntryName(const ElementSubType& parEntry, bool parIsFrench)
{
    return ElementNames::getDisplayName(parEntry.idType, parEntry.idSubType, parIsFrench);
}

void WorldEditor::drawEntryName(const ElementSubType& parEntry)
{
    if (font == NULL)
        return;
    // Under the pointer's arrow, on a dark band, kept inside the window.
    const char* name = getEntryName(parEntry, isLanguageFrench);
    const Int2 size(font->getWidth(name) + 2 * bandMargin, font->getHeight());
    const Int2 window = deviceManager->getWindowSize();
    Int2 at = deviceManager->getMousePosition() + Int2(0, mouse->getHeight());
    at.x() = std::max(0, std::min(at.x() - size.x() / 2, window.x() - size.x()));
    if (at.y() + size.y() > window.y())
        at.y() = deviceManager->getMousePosition().y() - size.y(); // above the pointer at the bottom edge
    deviceManager->setColor(nameBand);
    deviceManager->drawRectangle(at, at + size, true);
    deviceManager->setColor(colorWhite);
    font->drawText(at.x() + bandMargin, at.y(), name, 1.0f);
}

void WorldEditor::placeElement(Scenery& parScenery, bool parIsOnForeground)
{
    const ElementSubType& entry = elementTypes[currentElementType];
    if (entry.idType == typeNumber(ElementType::heroine) && parScenery.getPlayer() != NULL)
        return; // a level has at most one heroine
    // What the level reader would refuse must not be placed: the saved level would never open again.
    if (!isPlaceableAt(cursor->getPosition(), parScenery.getOriginPosition()))
    {
        std::ostringstream text;
        if (isLanguageFrench)
            text << "Trop loin : un élément doit rester à moins de " << LevelLimits::maxStoredAbsoluteX
                 << " pixels de l'origine en largeur et " << LevelLimits::maxStoredAbsoluteY
                 << " en hauteur";
        else
            text << "Too far: an element must stay within " << LevelLimits::maxStoredAbsoluteX
                 << " px of the origin horizontally and " << LevelLimits::maxStoredAbsoluteY
                 << " vertically.";
        showMessage(text.str());
        return;
    }
    parScenery.createAndAddElement(entry.idType, entry.idSubType, parIsOnForeground, cursor->getPosition(),
                                   cursor->getRotationAngle());
}

void WorldEditor::showMessage(const std::string& parMessage, long parDurationMs)
{
    message = parMessage;
    messageEndMs = Utils::getTime() + (parDurationMs > 0 ? parDurationMs : messageDurationMs);
}

Int2 WorldEditor::getParameterFieldPosition(const Element& parElement, unsigned int parIndex) const
{
    int offset = parameterFieldOffsetX;
    if (font != NULL)
    {
        // A value wider than the offset ran under the field, and a short one touched it ("100100").
        const std::string value = std::to_string(parElement.getParameter(parIndex));
        const int besideValue = font->getWidth(value.c_str()) + font->getWidth("  ");
        if (besideValue > offset)
            offset = besideValue;
    }
    return parElement.getPosition() + Int2(offset, parameterLineStep * static_cast<int>(parIndex));
}

void WorldEditor::startEditingParameters(Element* parElement)
{
    if (parElement == NULL || parElement->getParameters().empty())
        return;
    elementToModifyParameters = parElement;
    indiceParameterToModify = 0;
    editText->setPosition(getParameterFieldPosition(*parElement, 0));
    editText->eraseText();
    editText->insertStringAtEnd(std::to_string(parElement->getParameter(0)).c_str());
}

void WorldEditor::stopEditingParameters()
{
    elementToModifyParameters = NULL;
    indiceParameterToModify = 0;
    editText->setPosition(editTextHiddenPosition);
}

void WorldEditor::injectParameterKey(unsigned char key)
{
    editText->injectKeyEvent(key);
    if (key != keyEnter)
        return;
    // Leading digits; an empty field gives 0. Six digits at most, so the value always fits. Only digits can be
    // typed, but the field starts with the current value, which a level file may make negative: its sign is read
    // too, so that Enter without typing keeps the value rather than turning it into 0.
    const char* text = editText->getText();
    const bool isNegative = text[0] == '-';
    int value = 0;
    for (const char* c = isNegative ? text + 1 : text; *c >= '0' && *c <= '9'; c++)
        value = value * 10 + (*c - '0');
    elementToModifyParameters->setParameter(indiceParameterToModify, isNegative ? -value : value);
    indiceParameterToModify++;
    if (indiceParameterToModify >= elementToModifyParameters->getParameters().size())
    {
        stopEditingParameters();
        return;
    }
    editText->setPosition(getParameterFieldPosition(*elementToModifyParameters, indiceParameterToModify));
    editText->eraseText();
    editText->insertStringAtEnd(
        std::to_string(elementToModifyParameters->getParameter(indiceParameterToModify)).c_str());
}

void WorldEditor::injectKeyEvent(unsigned char key, Scenery& parScenery)
{
    if (isEditingText())
    {
        injectParameterKey(key);
        return;
    }
    const unsigned char k = static_cast<unsigned char>(std::tolower(key));
    switch (k)
    {
        case ' ': placeElement(parScenery, true); break;
        case 'b': placeElement(parScenery, false); break;
        case 'c':
        {
            const Int2 offset = cursor->getPosition() - parScenery.getOriginPosition();
            cursor->setPosition(cursor->getPosition() - Int2(offset.x() % 32, offset.y() % 32));
            break;
        }
        case 'v':
            cursor->setRotationAngle(45.0f * static_cast<float>(static_cast<int>(cursor->getRotationAngle() / 45.0f)));
            break;
        case 'n':
            currentElementType = (currentElementType + 1) % elementTypes.size();
            updateCurrentElementType();
            break;
        case keyDelete:
        {
            Element* element = getElementOnCursor(&parScenery);
            if (element != NULL)
            {
                const bool ret = parScenery.removeElementAndReturnFalseIfNotInScenery(element, true);
                ASSERT(ret, "ret");
            }
            break;
        }
        case 'e': startEditingParameters(getElementOnCursor(&parScenery)); break;
        case '+':
            if (deviceManager->getKeyIsPressed(keyTab) && (verticalOvertaking == 1 || verticalOvertaking == 2))
                verticalScroll -= paletteCellSize;
            break;
        case '-':
            if (deviceManager->getKeyIsPressed(keyTab) && (verticalOvertaking == -1 || verticalOvertaking == 2))
                verticalScroll += paletteCellSize;
            break;
        default: break;
    }
}

Int2 WorldEditor::getCursorPosition() const
{
    return cursor->getPosition();
}

void WorldEditor::injectLevelKeyEvent(unsigned char key, EditedLevel& parLevel)
{
    switch (std::tolower(key))
    {
        case 't': parLevel.setTheme((LevelFile::getPlayedTheme(parLevel.getTheme()) + 1) % 3); break;
        case 'l': openFileChooser(parLevel, true, isLanguageFrench); break;
        case 's': openFileChooser(parLevel, false, isLanguageFrench); break;
        case 'u': parLevel.setTutorial(!parLevel.hasTutorial()); break;
        case 'k':
        {
            // From the limit the countdown shows: a file's absurd limit comes back to a usable one in one press.
            // "No limit" (-1) is the step below 10 s: k from it gives 10 s, not 9.
            const long long limit = LevelFile::getPlayedTimeLimit(parLevel.getTimeLimitsInSeconds());
            if (limit < 0)
                parLevel.setTimeLimitsAndStartCounter(timeLimitStep);
            else if (limit <= highestLimitRaisedByK)
                parLevel.setTimeLimitsAndStartCounter(limit + timeLimitStep);
            break;
        }
        case 'j':
        {
            // Down by 10 s until no limit: a limit of 0 s or less would end every try at once.
            const long long limit = LevelFile::getPlayedTimeLimit(parLevel.getTimeLimitsInSeconds());
            if (limit > timeLimitStep)
                parLevel.setTimeLimitsAndStartCounter(limit - timeLimitStep);
            else if (limit >= 0)
                parLevel.setTimeLimitsAndStartCounter(-1); // no limit
            break;
        }
        case 'm': parLevel.setInitialManaForEditor(nextInitialMana(parLevel.getInitialManaForEditor())); break;
        default: break;
    }
}

const char* WorldEditor::getHelpText(bool parIsLanguageFrench)
{
    return parIsLanguageFrench ? helpFrench : helpEnglish;
}
