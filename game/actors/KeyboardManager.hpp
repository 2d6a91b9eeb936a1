// The heroine's bindings: which keys and mouse buttons move her and drive her hair. Static functions over the
// device manager's polled state only, so a replayed input journal steers her exactly as the keyboard does.
#ifndef GAME_ACTORS_KEYBOARDMANAGER_HPP
#define GAME_ACTORS_KEYBOARDMANAGER_HPP

class KeyboardManager
{
public:
    static bool getKeyMoveLeft();              // left arrow, s or S
    static bool getKeyMoveRight();             // right arrow, f or F
    static bool getKeyJump();                  // space, up arrow, e or E
    static bool getCommandSelectObject();      // left mouse button
    static bool getCommandRotateClockwise();   // right mouse button, r or R
    static bool getCommandRotateUnclockwise(); // middle mouse button, z, Z, w or W

private:
    KeyboardManager() = delete;
};

#endif
