// The pause of a played level, owned by its world: the panel Escape opens (continue, play again, menu) and the
// game's clock held still for as long as it is open, so nothing of the level moves and its time leaves the pause out.
#ifndef GAME_WORLD_LEVEL_PAUSE_HPP
#define GAME_WORLD_LEVEL_PAUSE_HPP

class Font;
class PausePanel;

class LevelPause
{
public:
    LevelPause() = default;
    ~LevelPause(); // closes it: the clock runs again
    LevelPause(const LevelPause&) = delete;
    LevelPause& operator=(const LevelPause&) = delete;

    void open(Font* parFont, bool parIsFrench); // nothing when already open
    void close();                               // nothing when closed
    bool isOpen() const { return panel != nullptr; }
    PausePanel* getPanel() { return panel; } // null when closed

private:
    PausePanel* panel = nullptr; // owned
};

#endif
