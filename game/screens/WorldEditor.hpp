// The level editor that an editing world owns: the cursor, the keys that place elements, the level-wide keys (theme,
// time limit, initial mana, tutorial, load and save) acting through EditedLevel, and the help text.
// Not yet here: the palette (Tab and the mouse), deleting, turning, snapping, parameter editing, the background key
// and the next-element key: the arrows move the cursor (500 pixels per second), space places a decor brick.
#ifndef GAME_SCREENS_WORLD_EDITOR_HPP
#define GAME_SCREENS_WORLD_EDITOR_HPP

#include "Core.hpp"

class EditedLevel;
class Font;
class Scenery;
class Sprite;

class WorldEditor
{
public:
    WorldEditor(Font* parFont, bool parIsLanguageFrench);
    virtual ~WorldEditor();

    void manage(Scenery& parScenery);
    void draw();
    void injectKeyEvent(unsigned char key, Scenery& parScenery);
    // The level-wide keys t, j, k, m, u, l and s, given after injectKeyEvent; they act even while a parameter is
    // being typed.
    void injectLevelKeyEvent(unsigned char key, EditedLevel& parLevel);
    Int2 getCursorPosition() const;
    bool isEditingText() const { return false; }

    // The lines shown while h is held, each ending with a line feed.
    static const char* getHelpText(bool parIsLanguageFrench);

private:
    WorldEditor(const WorldEditor&);
    WorldEditor& operator=(const WorldEditor&);

    Sprite* cursor;
    bool isLanguageFrench;
};

#endif
