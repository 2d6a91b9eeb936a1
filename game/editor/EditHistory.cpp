/*
 * Moves an index over stored level states for undo and redo; record drops the states after it
 * before appending.
 */
#include "editor/EditHistory.hpp"

void EditHistory::record(const std::string& parState)
{
    if (!states.empty() && states[current] == parState)
        return;
    if (!states.empty())
        states.erase(states.begin() + static_cast<std::ptrdiff_t>(current) + 1, states.end());
    states.push_back(parState);
    // The extra entry is the current state: 257 entries leave 256 undo steps.
    if (states.size() > maxSteps + 1)
        states.pop_front();
    current = states.size() - 1;
}

const std::string* EditHistory::undo()
{
    if (states.empty() || current == 0)
        return NULL;
    current--;
    // Points into the deque, so a later record or reset may invalidate it.
    return &states[current];
}

const std::string* EditHistory::redo()
{
    if (states.empty() || current + 1 >= states.size())
        return NULL;
    current++;
    return &states[current];
}

void EditHistory::reset(const std::string& parState)
{
    states.clear();
    states.push_back(parState);
    current = 0;
}
