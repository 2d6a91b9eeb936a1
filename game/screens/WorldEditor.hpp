// Stand-in for the level editor that an editing world owns. It lacks the palette (Tab and the mouse), deleting,
// turning, parameter editing and the other editor keys: the arrows move the cursor (500 pixels per second),
// space places a decor brick under it, and the world's level-wide keys work around it.
#ifndef GAME_SCREENS_WORLD_EDITOR_HPP
#define GAME_SCREENS_WORLD_EDITOR_HPP

#include "Core.hpp"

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
    Int2 getCursorPosition() const;
    bool isEditingText() const { return false; }

private:
    WorldEditor(const WorldEditor&);
    WorldEditor& operator=(const WorldEditor&);

    Sprite* cursor;
};

#endif
