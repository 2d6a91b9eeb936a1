// The editor's undo and redo: whole states of the edited level (its level-file bytes), oldest first, with the
// position of the state shown. Owned by the world while it is edited.
#ifndef GAME_EDITOR_EDIT_HISTORY_HPP
#define GAME_EDITOR_EDIT_HISTORY_HPP

#include <cstddef>
#include <deque>
#include <string>

class EditHistory
{
public:
    // Steps kept behind the current state; older ones are forgotten.
    static constexpr size_t maxSteps = 256;

    EditHistory() : current(0) {}

    // Notes the level's state after a key or a load: a state equal to the current one is no change; a new one
    // forgets what could be redone.
    void record(const std::string& parState);
    // The state to go back to, or NULL when there is nothing to undo (or redo).
    const std::string* undo();
    const std::string* redo();
    // Forget everything, and start from this state.
    void reset(const std::string& parState);

    size_t getNbUndoable() const { return states.empty() ? 0 : current; }
    size_t getNbRedoable() const { return states.empty() ? 0 : states.size() - 1 - current; }

private:
    std::deque<std::string> states;
    size_t current; // index in states of the level as it is now
};

#endif
