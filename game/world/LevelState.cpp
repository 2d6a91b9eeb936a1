#include "world/LevelState.hpp"

#include <algorithm>
#include <cstddef>

LevelState* LevelState::currentLevel = nullptr;

namespace
{
    // The levels alive: a level given back by Use must still exist.
    std::vector<const LevelState*>& liveLevels()
    {
        static std::vector<const LevelState*> levels;
        return levels;
    }

    // Elements made outside any level (tools, tests that build elements alone) share this one.
    LevelState& looseElementsLevel()
    {
        static LevelState level;
        return level;
    }
}

LevelState::LevelState()
{
    liveLevels().push_back(this);
}

LevelState::~LevelState()
{
    std::vector<const LevelState*>& levels = liveLevels();
    levels.erase(std::remove(levels.begin(), levels.end(), this), levels.end());
    // A level that goes away stops being current.
    if (currentLevel == this)
        currentLevel = nullptr;
}

int LevelState::getSetPieceStarsToCome() const
{
    // Only a complete puzzle can be solved: one with a piece missing would hold the win out of reach.
    bool isStaircaseComplete = true;
    for (unsigned int mark = 0; mark < Staircase::lastMark + 1; mark++)
        isStaircaseComplete = isStaircaseComplete && staircase.pieces[mark] != nullptr;
    bool isWallComplete = true;
    for (unsigned int slot = 0; slot < Wall::nbSlots; slot++)
        isWallComplete = isWallComplete && wall.pieces[slot] != nullptr;
    int toCome = bossStarsToCome;
    if (isStaircaseComplete && staircase.starMade == nullptr && !staircase.isStarGiven)
        toCome++;
    if (isWallComplete && !wall.isResolved)
        toCome++;
    return toCome;
}

LevelState& LevelState::current()
{
    if (currentLevel != nullptr)
        return *currentLevel;
    // Outside any Use: the level made last of those alive (the world's, as a rule), else the loose elements' one.
    LevelState& loose = looseElementsLevel();
    const std::vector<const LevelState*>& levels = liveLevels();
    for (std::size_t i = levels.size(); i > 0; i--)
        if (levels[i - 1] != &loose)
            return *const_cast<LevelState*>(levels[i - 1]);
    return loose;
}

LevelState::Use::Use(LevelState& parLevel) : previous(currentLevel), mine(&parLevel)
{
    currentLevel = mine;
}

LevelState::Use::~Use()
{
    // Only if still ours (a level deleted meanwhile has already stepped down), and only to a level still alive.
    if (currentLevel != mine)
        return;
    const std::vector<const LevelState*>& levels = liveLevels();
    const bool isPreviousAlive = std::find(levels.begin(), levels.end(), previous) != levels.end();
    currentLevel = isPreviousAlive ? previous : nullptr;
}
