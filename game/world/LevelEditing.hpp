// What a world opened for editing asks of its editor, which lives apart from the play rules: the world calls these
// at their place in its frame and knows nothing more of the editor. The editor's side makes the object.
#ifndef GAME_WORLD_LEVEL_EDITING_HPP
#define GAME_WORLD_LEVEL_EDITING_HPP

#include "Core.hpp"

class World;

class LevelEditing
{
public:
    virtual ~LevelEditing() {}

    // A frame while the level is edited: the editor acts; returns the point the view centres on (the cursor).
    virtual Int2 manageEditing() = 0;
    // A frame while the level is tried: the try ends once it is over (won, or lost and said so).
    virtual void manageTry() = 0;
    // The cursor, among the level's elements.
    virtual void drawCursor() = 0;
    // What the editor shows over everything else (its texts, palette, chooser, panels), in both modes.
    virtual void drawOver() = 0;
    // A key, before the world's own keys (Escape, p, y): true when the editor took it.
    virtual bool injectKeyEvent(unsigned char key) = 0;
    // Typing a parameter: the world's own keys wait.
    virtual bool isTyping() const = 0;
    // Writes the safety copy now if the level changed since the last one.
    virtual void autosave() = 0;
};

// Made by the editor for a world opened for editing, once the level (parLevelFileCanBeNull) is loaded.
LevelEditing* makeLevelEditing(World& parWorld, const char* parLevelFileCanBeNull);

#endif
