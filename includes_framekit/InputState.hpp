// A copy of everything the game can poll from the keyboard and the mouse at one moment: what a journal records
// each frame and feeds back on replay. A plain value; GLManager holds the live one.
#ifndef INCLUDES_FRAMEKIT_INPUTSTATE_HPP
#define INCLUDES_FRAMEKIT_INPUTSTATE_HPP

class InputState
{
public:
    InputState();

    bool operator==(const InputState& parOther) const;
    bool operator!=(const InputState& parOther) const { return !(*this == parOther); }

    bool keys[256]; // character keys, indexed by the code the window system reported
    bool keyLeft, keyRight, keyUp, keyDown, keyPageUp, keyPageDown;
    bool mouseButtons[3];   // left, middle, right
    int mouseX, mouseY;     // logical 2D coordinates
};

#endif
