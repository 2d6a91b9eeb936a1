// What the elements of one level share besides the scenery's lists: the stars not yet taken, the two puzzles'
// pieces and whether each is solved, the magic parchments alive and the book whose window is shown. Each Scenery
// owns one, so two levels in one process (a test's, a second world) never see each other's. An element joins the
// level that is current when it is made and keeps it for its life (carried by the heroine too).
#ifndef GAME_WORLD_LEVEL_STATE_HPP
#define GAME_WORLD_LEVEL_STATE_HPP

#include <set>
#include <utility>
#include <vector>

class Book;
class Boss;
class Element;
class Puzzle1;
class Puzzle2;

class LevelState
{
public:
    LevelState();
    ~LevelState();
    LevelState(const LevelState&) = delete;
    LevelState& operator=(const LevelState&) = delete;

    // The staircase puzzle: one registered piece per subtype (the last one made).
    struct Staircase
    {
        static constexpr unsigned int nbSlots = 7;
        static constexpr unsigned int lastMark = 5; // marks 0 to lastMark make the staircase; the others are spares
        int nbPieces = 0; // pieces alive, registered or not
        Puzzle1* pieces[nbSlots] = {};
        bool isResolved = false;
        // The star it made: owned by the scenery, the heroine or nobody once taken. The pointer alone cannot say
        // whether it still names that star, since a later element may get the same address; the creation number
        // (unique in the process) can.
        Element* starMade = nullptr;
        unsigned long long starMadeCreationNumber = 0;
        bool isStarGiven = false; // its star was taken, or kept by her when it broke: it gives no other
    };

    // The wall puzzle: one registered piece per subtype (the first one made).
    struct Wall
    {
        static constexpr unsigned int nbSlots = 5;
        int nbPieces = 0; // pieces alive, registered or not
        Puzzle2* pieces[nbSlots] = {};
        bool isResolved = false; // once solved, solved for the rest of the level
        Element* starMade = nullptr; // never taken back, so never used after it is made
    };

    int totalEndOfLevels = 0;       // stars that exist and have not been taken
    int bossStarsToCome = 0;        // bosses alive that have not yet become a star
    // Where the last star was taken, in pixels from the scenery's origin: the win's burst of stars starts there.
    bool hasLastStarPlace = false;
    int lastStarX = 0, lastStarY = 0;
    Staircase staircase;
    Wall wall;
    std::vector<Boss*> parchments;  // alive, oldest first; not owned
    // The level's secrets: those still lying in it, and the stored places (level coordinates) of those found.
    int nbSecretsLying = 0;
    std::set<std::pair<int, int>> secretsFound;
    Book* bookShown = nullptr;      // the open book whose window is drawn next; not owned

    // The stars a set piece will give and has not given yet: a complete staircase or wall not solved, a boss not
    // beaten. They are counted from the level's start so that a level whose only star is a set piece's shows it
    // still to earn, and the win waits for them; once made, the star is one of totalEndOfLevels.
    int getSetPieceStarsToCome() const;
    // The star counter's figure: the stars lying in the level and those still to come from its set pieces.
    int getStarsToEarn() const { return totalEndOfLevels + getSetPieceStarsToCome(); }
    // Every secret the level holds, found or not.
    int getSecretsInLevel() const { return nbSecretsLying + static_cast<int>(secretsFound.size()); }

    // The level elements made now join and the elements' static accessors read: the one a Use has made current
    // (a scenery or a world while it manages, draws or adds elements), otherwise the one made last of those alive,
    // otherwise one shared by elements made outside any level.
    static LevelState& current();

    // Makes a level current for as long as it lives, then gives back the one current before.
    class Use
    {
    public:
        explicit Use(LevelState& parLevel);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        LevelState* previous; // null: none was
        LevelState* mine;
    };

private:
    static LevelState* currentLevel; // made current by a Use; null outside any
};

#endif
