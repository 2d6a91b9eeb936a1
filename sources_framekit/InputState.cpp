/*
 * Starts an input snapshot with everything released and the mouse at 0, 0, and compares two
 * snapshots field by field.
 */
#include "InputState.hpp"

InputState::InputState()
    : keyLeft(false), keyRight(false), keyUp(false), keyDown(false), keyPageUp(false), keyPageDown(false), mouseX(0),
      mouseY(0)
{
    for (int i = 0; i < 256; i++)
        keys[i] = false;
    for (int i = 0; i < 3; i++)
        mouseButtons[i] = false;
}

// A field added to the class must be added here too, or two snapshots differing only in it would
// compare equal.
bool InputState::operator==(const InputState& parOther) const
{
    for (int i = 0; i < 256; i++)
        if (keys[i] != parOther.keys[i])
            return false;
    for (int i = 0; i < 3; i++)
        if (mouseButtons[i] != parOther.mouseButtons[i])
            return false;
    return keyLeft == parOther.keyLeft && keyRight == parOther.keyRight && keyUp == parOther.keyUp &&
           keyDown == parOther.keyDown && keyPageUp == parOther.keyPageUp && keyPageDown == parOther.keyPageDown &&
           mouseX == parOther.mouseX && mouseY == parOther.mouseY;
}
