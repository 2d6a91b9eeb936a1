// The level editor that an editing world owns: the cursor (arrows, 500 pixels per second), space to place a decor
// brick under it, the level-wide keys (theme, time limit, initial mana, tutorial, load and save) acting through
// EditedLevel, and the help text. Not yet here: the palette (Tab and the mouse) and the mouse pointer, the keys b,
// c, v, n, e and Delete, turning with Page Up and Page Down, parameter editing, the editor's line at the top.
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
