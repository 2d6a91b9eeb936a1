// The level editor that an editing world owns: the cursor (arrows, Page Up and Page Down), the palette of every
// element type and subtype (Tab and the mouse), placing, deleting, the grid and angle locks, parameter editing, and
// the level-wide keys (theme, time limit, initial mana, tutorial, load and save) acting through EditedLevel.
#ifndef GAME_EDITOR_WORLD_EDITOR_HPP
#define GAME_EDITOR_WORLD_EDITOR_HPP

#include "Core.hpp"

#include <string>
#include <vector>

class EditedLevel;
class EditText;
class Element;
class Font;
class Scenery;
class Sprite;

class WorldEditor
{
public:
    // One palette entry.
    struct ElementSubType
    {
        std::string fileName;
        unsigned int idSubType;
        unsigned int idType;
        Sprite* exampleElementForCursor; // owned through the sprite manager
    };

    static const int paletteCellSize = 128;   // pixels between entries, both axes
    static const int paletteEntrySize = 64;   // an entry's picture fits in this square
    static const int editTextMaxChars = 6;
    static const int parameterLineStep = 60;  // pixels between two parameters' fields
    static const int parameterFieldOffsetX = 50; // pixels right of the element, at least

    WorldEditor(Font* parFont, bool parIsLanguageFrench);
    virtual ~WorldEditor();

    void manage(Scenery& parScenery);
    // Both parts below, one after the other.
    void draw();
    // The cursor, among the level's elements (the world draws its sun and water after it).
    void drawCursor();
    // The editor's texts, the parameter field, the palette and the mouse pointer: drawn by the world over
    // everything else, so that no sun, water or counter covers them.
    void drawOnTop();
    void injectKeyEvent(unsigned char key, Scenery& parScenery);
    // The level-wide keys t, j, k, m, u, l and s, given after injectKeyEvent; they act even while a parameter is
    // being typed.
    void injectLevelKeyEvent(unsigned char key, EditedLevel& parLevel);
    Int2 getCursorPosition() const;
    bool isEditingText() const { return elementToModifyParameters != NULL; }

    // Read access for the world and tests.
    const std::vector<ElementSubType>& getPalette() const { return elementTypes; }
    size_t getCurrentEntryIndex() const { return currentElementType; }
    const Sprite& getCursor() const { return *cursor; }
    void setCursorPosition(const Int2& parPosition);
    void setCursorAngle(float parAngle);
    int getVerticalScroll() const { return verticalScroll; }
    int getVerticalOvertaking() const { return verticalOvertaking; }
    const EditText& getEditText() const { return *editText; }
    const Element* getElementBeingEdited() const { return elementToModifyParameters; }
    // Forgets the element whose parameters are typed (it is about to be deleted or the level replaced).
    void stopEditingParameters();
    // The last refusal said to the player (a placement out of the level's limits), empty if none.
    const std::string& getMessage() const { return message; }
    // Shown under the editor's first line on a pale band for a few seconds (3 unless parDurationMs says more):
    // where a save went, why it failed, what the level lacks. Lines wrap to the window.
    void showMessage(const std::string& parMessage, long parDurationMs = 0);
    // The message alone, while it lasts (drawOnTop draws it too; a try shows it over the played level).
    void drawMessage();
    int getMessageTop() const;
    // Where the message goes: its top, and the right edge its lines wrap before (the owner keeps it clear of the
    // other labels). By default under the first two lines, across the window.
    void setMessagePlace(int parTop, int parRight);
    // The player's name of a palette entry, as the level sources and the palette's label give it.
    static const char* getEntryName(const ElementSubType& parEntry, bool parIsFrench);

    // The palette layout, shared by the drawing and the mouse: entries per row at this window width, and the
    // 1-based entry number under a point (0 when the point is above the first row).
    static int getPaletteColumns(int parWindowWidth);
    static int getPaletteEntryNumberAt(const Int2& parPoint, int parWindowWidth, int parVerticalScroll);
    // Where the field for parameter parIndex of parElement goes: on the line where the scenery writes that
    // parameter's value, right of the value with two blanks between them, and never nearer than
    // parameterFieldOffsetX.
    Int2 getParameterFieldPosition(const Element& parElement, unsigned int parIndex) const;
    // Whether an element placed at parPosition (screen) would be stored within the limits a level file may hold.
    static bool isPlaceableAt(const Int2& parPosition, const Int2& parOrigin);

    // The lines shown while h is held, each ending with a line feed.
    static const char* getHelpText(bool parIsLanguageFrench);

private:
    WorldEditor(const WorldEditor&);
    WorldEditor& operator=(const WorldEditor&);

    void addElementType(unsigned int idType);
    void updateCurrentElementType();
    Element* getElementOnCursor(Scenery* parScenery);
    int getSelectedElementIdWithMouse() const;
    void drawFirstLine(const char* parText);
    void drawEntryName(const ElementSubType& parEntry);
    void placeElement(Scenery& parScenery, bool parIsOnForeground);
    void startEditingParameters(Element* parElement);
    void injectParameterKey(unsigned char key);

    Element* elementToModifyParameters;
    unsigned int indiceParameterToModify;
    Sprite* cursor;
    EditText* editText;
    std::vector<ElementSubType> elementTypes;
    size_t currentElementType;
    bool waitUntilMouseButtonNotPressed;
    Font* font;
    Sprite* mouse;
    int verticalOvertaking;
    int verticalScroll;
    bool isLanguageFrench;
    std::string message;
    long messageEndMs; // when the message stops being shown
    int messageTop;    // -1: under the first two lines
    int messageRight;  // -1: the window's width
};

#endif
