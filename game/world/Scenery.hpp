// One level's elements and the only way elements see each other: adding, managing, drawing, collision and point
// queries, removal, scrolling, and the element part of the level file. Owns its elements and what they share as a
// level (LevelState: stars left, puzzles, parchments, the book shown); one per world.
#ifndef GAME_WORLD_SCENERY_HPP
#define GAME_WORLD_SCENERY_HPP

#include "Core.hpp"
#include "world/LevelState.hpp"

#include <iosfwd>
#include <string>
#include <vector>

class AdvancedBox;
class Element;
struct LevelEntry;
class Font;
class Player;
class SceneryBasic;
class SceneryTable;
class Sprite;

class Scenery
{
public:
    Scenery();
    virtual ~Scenery();

    Element* createAndAddElement(unsigned int idType, unsigned int idSubType, bool parOnForeground,
                                 const Int2& parPosition, float parRotation);
    // Nearly static elements go to the spatial table (the foreground flag is then ignored), the others to the list.
    void addExistingElement(Element* element, bool parIsOnForeground);
    // Runs every element's manage, then merges the elements made meanwhile into the list (the frame's drawing
    // then shows them and changes nothing).
    void manage();
    // Elements made since the last merge join the list; for what changes the level outside manage (the editor).
    void mergeNewElements();
    void draw(Font* fontToDrawParametersCanBeNull);
    void clearAll();

    // Solid elements only; the element itself is not excluded (asked for the heroine, who is not solid).
    bool isCollidingScenery(const Element& elementToTest);
    bool isCollidingScenery(const AdvancedBox& parBox);
    bool isRoughlyCollidingScenery(const AdvancedBox& parBox);
    // The list first; the table only when the list has nothing.
    Element* getCollidingSceneryElementOrNull(const AdvancedBox& parBox, bool objectMustBeCollidable);
    Element* getRoughlyCollidingSceneryElementOrNull(const AdvancedBox& parBox, bool objectMustBeCollidable);
    // The element drawn on top: the list from last to first, then the table.
    Element* getElementOnForegroundColliding(const AdvancedBox& boundingBox);
    Element* getElementCollidingPoint(const Int2& point, bool objectMustBeCollidable);

    void scrollAllSprites(int scrollX, int scrollY);
    void scrollAllSprites(const Int2& scroll);
    Int2 getOriginPosition() const;
    // The heroine, null when the level has none or once she is lost.
    Player* getPlayer() const { return player; }

    bool removeElementAndReturnFalseIfNotInScenery(Element* parElementToRemove, bool deleteIt);
    bool findElementAndReturnFalseIfNotInScenery(Element* parElementToFind);

    // What a level file stores of every element, the list's (waiting ones merged first) then the table's.
    std::vector<LevelEntry> captureEntries(bool parIsVerbose = false);
    // Clears, then makes the entries' elements; dynamic ones join the foreground in entry order. The entries are
    // the codec's, so within the level limits.
    void buildFrom(const std::vector<LevelEntry>& parEntries, bool parIsVerbose);
    // The codec's bytes of captureEntries(); returns their number.
    unsigned int saveWorldInFile(std::ostream& stream, bool parIsVerbose);
    // Clears, then decodes nbElementsToLoad entries from the rest of the stream and builds them; bytes the codec
    // refuses end the program with a report naming the entry.
    void loadWorldFromFile(std::istream& stream, unsigned int nbElementsToLoad, bool parIsVerbose);

    static unsigned int getNbSubTypesFromElementType(unsigned int elementType);
    static std::string getFileNameFromElementType(unsigned int elementType, unsigned int elementSubType);

    // What this level's elements share; made current (LevelState::Use) while the scenery adds, manages and draws.
    LevelState& getLevelState() { return levelState; }
    const LevelState& getLevelState() const { return levelState; }

    SceneryTable& getSceneryTable() { return *sceneryTable; }
    SceneryBasic& getSceneryBasic() { return *sceneryBasic; }
    const SceneryBasic& getSceneryBasic() const { return *sceneryBasic; }

    static const int originX = 256; // screen position of the level origin when the scenery is made
    static const int originY = 600;
    static const int sizeOneSquare = 256; // pixels, both axes

private:
    Scenery(const Scenery&);
    Scenery& operator=(const Scenery&);

    LevelState levelState; // first made, last gone: the elements leave it as they are deleted
    Sprite* origin; // never drawn: scrolling moves it with everything else
    Player* player; // also in the dynamic list, which owns her
    SceneryTable* sceneryTable;
    SceneryBasic* sceneryBasic;
};

#endif
