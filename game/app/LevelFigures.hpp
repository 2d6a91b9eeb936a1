// The figures a level designer weighs a level by, gathered frame by frame while a journal replays
// ("kelva --replay FILE --stats"): the lowest mana and breath, the hearts lost, the heroine's vertical span and how
// much of the level's open air her body went through. Mana is given as a share of the full bar (255 points, one
// pixel each) and of what she started with.
//
// Open air: the level's bounding box of decor is cut into 64-pixel cells from its top left corner; a cell is open
// when no decor piece's rectangle overlaps it. Coverage is the fraction of open cells that her body's box ever
// overlapped. Her vertical span is the highest minus the lowest y of her centre, in pixels. The secrets found are
// also printed by the replay's own "secrets: N of M" line, which sees the win's frame too.
#ifndef GAME_APP_LEVEL_FIGURES_HPP
#define GAME_APP_LEVEL_FIGURES_HPP

#include "Boxes.hpp"

#include <string>
#include <vector>

class Player;
class Scenery;
struct LevelContent;

class LevelFigures
{
public:
    static const int cellSide = 64;

    // The open air of the level read from its file; false (and why) when it cannot be read.
    bool setLevel(const std::string& parLevelBytes, std::string& outError);
    void setLevel(const LevelContent& parContent);
    // A frame played: her state, if she is there.
    void sample(const Scenery& parScenery, const Player* parHeroineCanBeNull);

    int getOpenCells() const { return openCells; }
    int getVisitedOpenCells() const { return visitedOpenCells; }
    // "stat NAME VALUE" lines; parWonMilliseconds < 0 when the level was not won.
    std::vector<std::string> getLines(long parWonMilliseconds) const;

private:
    int columns = 0, rows = 0;
    Int2 cornerLeftTop = Int2(0, 0);        // of the cell grid, level coordinates
    std::vector<char> cells;                // 0 decor, 1 open, 2 open and visited
    int openCells = 0, visitedOpenCells = 0;
    bool hasSample = false;
    bool isManaUnlimited = false;
    int lowestMana = 0, startMana = 0, lowestBreath = 0, maxBreath = 1;
    int heartsLost = 0, lastLife = 0;
    int highestY = 0, lowestY = 0;
    int secretsInLevel = 0, secretsFound = 0; // as the last frame sampled saw them (the win's frame may not be)
};

#endif
