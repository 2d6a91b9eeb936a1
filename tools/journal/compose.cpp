// Composes an input journal from a route: a readable script of what the player does ("right until x >= 900",
// "jump right for 0.4", "grab glide 3100 -500 for 1.2"). The level runs headless while the route is composed,
// exactly as a replay runs it, so conditions are read from the live level and the journal wins (or fails) the same
// way when replayed. Every line's outcome is printed, which is how a route is tuned.
//
// Usage: kelva_compose GAME_FOLDER ROUTE JOURNAL
// GAME_FOLDER holds datapack.bin, books.xml and levels/ (build/game); the route names its level relative to it.
#include "actors/BookDescriptions.hpp"
#include "actors/EndOfLevel.hpp"
#include "actors/Enemy.hpp"
#include "actors/EnemyWeapon.hpp"
#include "actors/Player.hpp"
#include "app/Application.hpp"
#include "app/everywhere.hpp"
#include "app/FrameStep.hpp"
#include "HeadlessGame.hpp"
#include "app/InputJournal.hpp"
#include "app/Replay.hpp"
#include "app/ScreenStatus.hpp"
#include "DataPack.hpp"
#include "DeviceManager.hpp"
#include "Font.hpp"
#include "GLManager.hpp"
#include "Scene3D.hpp"
#include "Sha256.hpp"
#include "Sound.hpp"
#include "Utils.hpp"
#include "world/LevelLimits.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"
#include "world/ElementNames.hpp"
#include "world/LevelFile.hpp"
#include "world/World.hpp"
#include "XML.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    // Longest time an "until" line may run when it has no "max": at the default period, 30 s come
    // to 1800 frames.
    const double defaultLimitSeconds = 30.0;

    // One test of an "until" or "and". The words without a number (ground, air, held, free, won)
    // leave op and value unset, so isMet() must settle those before it reads either. Beyond the
    // names listed below, parseCondition() also takes vy, axes, parchments, flyers, life, mana and
    // free.
    struct Condition
    {
        std::string what; // x y vx ground air stars won held
        std::string op;   // >= <= (for numbers)
        double value;
    };

    // What the player holds during one line of the route.
    struct Held
    {
        bool left = false, right = false, up = false, down = false, pageUp = false, pageDown = false;
        bool buttons[3] = {false, false, false}; // left, middle, right
        // "jump" adds a space here and "key:c" adds c; each is set as a held key in every frame of
        // the line.
        std::string keys;                        // character keys held
        // These go out as events alone: unlike keys, they are not marked as held in the frame's
        // input state.
        std::string presses;                     // key events sent once at the line's start
    };

    // Turns route lines into journal frames while playing them. Header lines fill the journal's
    // settings, the first other line starts the level, and from then on each line goes through
    // playLine(), which records a frame and plays it at once. Conditions and pointer targets are
    // therefore read from the level as the frames so far have left it.
    class Composer
    {
    public:
        Composer(const std::string& parRouteName) : routeName(parRouteName) {}

        int run(std::istream& parRoute, const std::string& parJournalName);

    private:
        // Returns false so that a bool method can report and give up in one statement; run()
        // throws that value away and returns an exit code instead.
        bool fail(const std::string& parMessage)
        {
            std::cerr << routeName << ":" << lineNumber << ": " << parMessage << std::endl;
            return false;
        }
        bool readHeader(const std::vector<std::string>& parWords);
        bool startLevel();
        bool playLine(const std::vector<std::string>& parWords);
        bool parseCondition(const std::vector<std::string>& parWords, std::size_t& parIndex, Condition& parCondition);
        bool isMet(const Condition& parCondition) const;
        void playFrame(const JournalFrame& parFrame);
        // Where the level's origin now lies on the screen. Subtracting it turns a screen position
        // into a level position, adding it does the reverse. It needs a live world.
        Int2 origin() const { return world->getScenery().getOriginPosition(); }
        // NULL once the world is gone, so callers test it before they read her state; a non-null
        // result also tells them that world may be used.
        Player* heroine() const
        {
            return world == NULL ? NULL : world->getScenery().getPlayer();
        }
        std::string describe() const;

        std::string routeName;
        int lineNumber = 0;
        InputJournal journal;
        bool isStarted = false;
        int status = ScreenStatus::notFinished; // the world's status once it has ended
        long wonMilliseconds = 0;
        long long period = 16667; // microseconds, about 60 frames a second
        // What the last played line held, so that a key kept down from one line to the next sends
        // no second key event.
        Held previous;
        // Walkers whose axe still turns, and the screen position of the nearest one's axe (false when none).
        int countAxes() const;
        int countParchments() const;
        int countFlyers() const; // flying machines not yet brought down
        // Stars of the composed level still to earn, as its counter shows them (none once it has gone).
        int starsLeft() const { return world == NULL ? 0 : world->getScenery().getLevelState().getStarsToEarn(); }
        bool findNearestAxe(Int2& parScreenPosition) const;
        // The screen position of the nearest flying machine (false when none is left).
        bool findNearestFlyer(Int2& parScreenPosition) const;

        // The pointer, in level coordinates (it follows the scrolling) or, when not, on the screen, or on the
        // nearest walker's axe wherever it goes.
        bool isPointerOnAxe = false;
        bool isPointerOnFlyer = false; // on the nearest flying machine, with (pointerX, pointerY) added
        bool isPointerFollowing = false; // at the heroine's position plus (pointerX, pointerY)
        // While set, pointerX and pointerY are level coordinates and the scroll origin is added to
        // them anew in each frame.
        bool isPointerInLevel = false;
        // Their meaning hangs on the flags above: a level position, a screen position, or an
        // offset from the heroine or the flying machine. The start is the middle of the 1024 by
        // 768 window.
        double pointerX = 512, pointerY = 384;
    };

    // Drops everything from the first # on. A line without one is kept whole, because find() then
    // gives npos, and a blank or comment-only line gives an empty list, which run() skips.
    std::vector<std::string> splitWords(const std::string& parLine)
    {
        std::vector<std::string> words;
        std::istringstream stream(parLine.substr(0, parLine.find('#')));
        std::string word;
        while (stream >> word)
            words.push_back(word);
        return words;
    }

    // Accepts the text only if all of it is one finite number: "0.4" passes, while "12px", "inf"
    // and the empty text fail. parValue is overwritten even on failure.
    bool toNumber(const std::string& parText, double& parValue)
    {
        char* end = NULL;
        parValue = std::strtod(parText.c_str(), &end);
        return !parText.empty() && end != NULL && *end == '\0' && std::isfinite(parValue);
    }

    // Returns 0 when the level is won, 1 when a move fails or the route ends without a win, and 2
    // when a header, the start of the level or the writing fails. A route that plays through
    // without winning still gets its journal written; one that stops on a failing line does not.
    int Composer::run(std::istream& parRoute, const std::string& parJournalName)
    {
        std::string line;
        while (std::getline(parRoute, line))
        {
            lineNumber++;
            const std::vector<std::string> words = splitWords(line);
            if (words.empty())
                continue;
            const bool isHeader = words[0] == "level" || words[0] == "number" || words[0] == "seed" ||
                                  words[0] == "period";
            if (isHeader)
            {
                // The comma operator prints the message through fail() and then makes 2 the
                // returned value.
                if (isStarted)
                    return fail("\"" + words[0] + "\" belongs before the first move"), 2;
                if (!readHeader(words))
                    return 2;
                continue;
            }
            // Starting is put off until the first line that is not a header, so that the level,
            // number, seed and period are all known by then.
            if (!isStarted && !startLevel())
                return 2;
            // A line left over after the end is an error even if the level was won; this holds for
            // pointer lines too.
            if (status != ScreenStatus::notFinished)
                return fail("the level has already ended (" + describe() + ")"), 1;
            if (!playLine(words))
                return 1;
        }
        if (!isStarted)
            return fail("the route holds no move"), 2;
        if (!journal.writeToFile(parJournalName))
        {
            std::cerr << "cannot write " << parJournalName << std::endl;
            return 2;
        }
        std::cout << "Wrote " << journal.getFrameCount() << " frames to " << parJournalName << std::endl;
        if (status == ScreenStatus::worldWon)
        {
            // Splits milliseconds into seconds and a padded rest: 83056 prints as 83.056.
            std::printf("result: won in %ld.%03ld s\n", wonMilliseconds / 1000, wonMilliseconds % 1000);
            return 0;
        }
        std::cout << "result: not won (" << describe() << ")" << std::endl;
        return 1;
    }

    // Stores one setting for startLevel() to use. A repeated header simply replaces the earlier
    // value, and fractions are cut off, so "number 3.9" gives level 3.
    bool Composer::readHeader(const std::vector<std::string>& parWords)
    {
        if (parWords.size() != 2)
            return fail("\"" + parWords[0] + "\" takes one value");
        if (parWords[0] == "level")
        {
            journal.levelPath = parWords[1];
            return true;
        }
        double value = 0;
        if (!toNumber(parWords[1], value) || value < 0)
            return fail("\"" + parWords[0] + "\" needs a number of zero or more");
        if (parWords[0] == "number")
            journal.levelNumber = static_cast<int>(value);
        else if (parWords[0] == "seed")
            journal.seed = static_cast<unsigned long long>(value);
        else
        {
            // Checked here because the period later divides the seconds of a line to give its
            // frame count, so zero must not get through.
            if (value < 1000 || value > InputJournal::maxFramePeriod)
                return fail("the period is in microseconds, from 1000 to 200000");
            period = static_cast<long long>(value);
        }
        return true;
    }

    // Completes the journal's opening data, then has Replay start the level from that same
    // journal. The order matters: everything the replay reads at its start must be in place before
    // opening is built.
    bool Composer::startLevel()
    {
        if (journal.levelPath.empty())
            return fail("the route must name its level first (level levels/N.lvl)");
        std::string problem;
        // The digest of the level file goes into the journal next to its path. The path is
        // relative, so this works only once main() has entered the game folder.
        if (!Sha256::hexDigestOfFile(journal.levelPath.c_str(), LevelLimits::maxFileBytes, journal.levelSha256, problem))
            return fail("cannot read the level " + journal.levelPath + ": " + problem);
        // A constant rather than the real time, so that composing the same route again does not
        // depend on when it is done.
        journal.clock = 1000000000;
        // Turns on is_hair_rendering and leaves the other options off. The std::string makes this
        // a comparison of text, not of pointers.
        for (int i = 0; i < InputJournal::optionCount; i++)
            journal.options[i] = std::string(InputJournal::optionNames[i]) == "is_hair_rendering";
        // These opening values match what playLine() puts in its frames: the same period and
        // window size, and the pointer at its default place.
        journal.start.period = period;
        journal.start.windowWidth = 1024;
        journal.start.windowHeight = 768;
        journal.start.input.mouseX = 512;
        journal.start.input.mouseY = 384;
        Replay opening(journal); // the same start as a replay's: clock, seed, settings, window, level
        if (!opening.start())
            return fail("the game cannot open " + journal.levelPath);
        isStarted = true;
        std::cout << "start: " << describe() << std::endl;
        return true;
    }

    // Reads one condition from parIndex on and leaves parIndex just past it. With "right until x
    // >= 900", it enters at 2 (x) and leaves at 5, the end of the line.
    bool Composer::parseCondition(const std::vector<std::string>& parWords, std::size_t& parIndex,
                                  Condition& parCondition)
    {
        if (parIndex >= parWords.size())
            return fail("\"until\" needs a condition");
        parCondition.what = parWords[parIndex++];
        if (parCondition.what == "ground" || parCondition.what == "air" || parCondition.what == "won" ||
            parCondition.what == "held" || parCondition.what == "free")
            return true;
        if (parCondition.what != "x" && parCondition.what != "y" && parCondition.what != "stars" &&
            parCondition.what != "vx" && parCondition.what != "vy" && parCondition.what != "axes" && parCondition.what != "parchments" &&
            parCondition.what != "flyers" &&
            parCondition.what != "life" && parCondition.what != "mana")
            return fail("unknown condition \"" + parCondition.what +
                        "\" (x, y, vx, vy, stars with >= or <= and a number; ground, air, held, free, won)");
        // Both the sign and the number must still be on the line, hence the + 1; the two reads
        // below rely on it.
        if (parIndex + 1 >= parWords.size() || (parWords[parIndex] != ">=" && parWords[parIndex] != "<="))
            return fail("\"" + parCondition.what + "\" needs >= or <= and a number");
        parCondition.op = parWords[parIndex++];
        if (!toNumber(parWords[parIndex++], parCondition.value))
            return fail("\"" + parCondition.what + "\" needs a number");
        return true;
    }

    // Tells whether a condition holds now; playLine() asks before each frame. The win and the
    // counts come first because they can be answered without the heroine, while all the others are
    // false once she is gone or the level has ended.
    bool Composer::isMet(const Condition& parCondition) const
    {
        if (parCondition.what == "won")
            return status == ScreenStatus::worldWon;
        if (parCondition.what == "stars" || parCondition.what == "axes" || parCondition.what == "parchments" ||
            parCondition.what == "flyers")
        {
            const double count = parCondition.what == "stars"   ? starsLeft()
                                 : parCondition.what == "axes"  ? countAxes()
                                 : parCondition.what == "flyers" ? countFlyers()
                                                                 : countParchments();
            return parCondition.op == ">=" ? count >= parCondition.value : count <= parCondition.value;
        }
        const Player* player = heroine();
        if (player == NULL || status != ScreenStatus::notFinished)
            return false;
        if (parCondition.what == "ground")
            return player->getIsOnGround();
        if (parCondition.what == "air")
            return !player->getIsOnGround();
        if (parCondition.what == "held")
            return player->getObjectHolded() != NULL;
        if (parCondition.what == "free")
            return player->getObjectHolded() == NULL;
        // x and y are measured from the level's origin, so scrolling does not change them: at 500
        // on the screen with the origin at -400, she is at x 900.
        double value = 0;
        if (parCondition.what == "x")
            value = player->getPosition().x() - origin().x();
        else if (parCondition.what == "y")
            value = player->getPosition().y() - origin().y();
        else if (parCondition.what == "life")
            value = player->getLife();
        else if (parCondition.what == "mana")
            value = player->getMana();
        else if (parCondition.what == "vx")
            value = player->getSpeed().x();
        else
            value = player->getSpeed().y();
        return parCondition.op == ">=" ? value >= parCondition.value : value <= parCondition.value;
    }

    // Plays one route line, or places the pointer. The words of a move come in two runs, first
    // what is held, then how long; after that, frames are recorded and played until the time is
    // up, the conditions hold or the level ends. False means that the route cannot go on.
    bool Composer::playLine(const std::vector<std::string>& parWords)
    {
        // Pointer lines move the pointer at once and play nothing.
        if (parWords[0] == "pointer")
        {
            if (parWords.size() == 2 && parWords[1] == "axe")
            {
                // The other placement flags and the coordinates stay as they were, so the pointer
                // falls back on its earlier placement when no axe is turning.
                isPointerOnAxe = true;
                isPointerOnFlyer = false;
                return true;
            }
            isPointerOnAxe = false;
            // "pointer flyer DX DY": a swing at a flying machine that wanders where chance takes it.
            if (parWords.size() == 4 && parWords[1] == "flyer")
            {
                double x = 0, y = 0;
                if (!toNumber(parWords[2], x) || !toNumber(parWords[3], y))
                    return fail("pointer flyer DX DY: the offset from the nearest flying machine");
                isPointerOnFlyer = true;
                pointerX = x;
                pointerY = y;
                return true;
            }
            isPointerOnFlyer = false;
            isPointerFollowing = parWords.size() == 4 && parWords[1] == "follow";
            double x = 0, y = 0;
            const bool isScreen = parWords.size() == 4 && parWords[1] == "screen";
            // Index of the first coordinate: "pointer 900 200" has it at 1, "pointer screen 512
            // 384" at 2. The size check below then refuses missing or extra words.
            const std::size_t first = isScreen || isPointerFollowing ? 2 : 1;
            if (parWords.size() != first + 2 || !toNumber(parWords[first], x) || !toNumber(parWords[first + 1], y))
                return fail("pointer X Y (level coordinates), pointer screen X Y, pointer follow DX DY, pointer axe or "
                            "pointer flyer DX DY");
            isPointerInLevel = !isScreen && !isPointerFollowing;
            pointerX = x;
            pointerY = y;
            return true;
        }

        // Starts empty for each line, so a key that should stay down must be named again on the
        // next one.
        Held held;
        std::vector<Condition> conditions;
        // A negative value marks a line without "for"; that is why "for" takes zero or more.
        double seconds = -1, limit = defaultLimitSeconds;
        bool isGliding = false;
        double glideX = 0, glideY = 0;
        std::size_t i = 0;
        // Reads words until one is not a thing to hold or press; the index stays on that word for
        // the timing loop below. "wait" adds nothing, it only lets a line pass time with no key
        // down.
        for (; i < parWords.size(); i++)
        {
            const std::string& word = parWords[i];
            if (word == "wait")
                continue;
            else if (word == "left")
                held.left = true;
            else if (word == "right")
                held.right = true;
            else if (word == "jump")
                held.keys += ' ';
            else if (word == "up")
                held.up = true;
            else if (word == "down")
                held.down = true;
            else if (word == "pgup")
                held.pageUp = true;
            else if (word == "pgdn")
                held.pageDown = true;
            else if (word == "grab")
                held.buttons[0] = true;
            else if (word == "turnback")
                held.buttons[1] = true;
            else if (word == "turn")
                held.buttons[2] = true;
            else if (word.compare(0, 4, "key:") == 0 && word.size() == 5)
                held.keys += word[4];
            else if (word == "escape")
                held.presses += '\x1B';
            else if (word.compare(0, 6, "press:") == 0 && word.size() == 7)
                held.presses += word[6];
            else if (word == "glide")
            {
                // The two bounds are tested first so that both coordinates exist; the jump by two
                // then leaves the loop's own step to reach the word after them.
                if (i + 2 >= parWords.size() || !toNumber(parWords[i + 1], glideX) ||
                    !toNumber(parWords[i + 2], glideY))
                    return fail("glide X Y: where the pointer goes in the level during the line");
                isGliding = true;
                i += 2;
            }
            else
                break;
        }
        // Takes the timing words in whatever order they come. A "for" or "max" with a missing or
        // unusable number matches no branch and is reported as an unknown word.
        for (; i < parWords.size(); i++)
        {
            const std::string& word = parWords[i];
            if (word == "for" && i + 1 < parWords.size() && toNumber(parWords[i + 1], seconds) && seconds >= 0)
                i++;
            else if (word == "max" && i + 1 < parWords.size() && toNumber(parWords[i + 1], limit) && limit > 0)
                i++;
            else if (word == "until" || word == "and")
            {
                Condition condition;
                i++;
                if (!parseCondition(parWords, i, condition))
                    return false;
                // parseCondition() already stands on the next word and the loop will step once
                // more, so one step is taken back. In "right until x >= 900 and ground" it stops
                // at 5, goes back to 4, and the loop lands on "and".
                i--;
                conditions.push_back(condition);
            }
            else
                return fail("unknown word \"" + word + "\"");
        }
        // Both may be given: the line then ends at whichever comes first, and running out of time
        // is no failure.
        if (seconds < 0 && conditions.empty())
            return fail("say how long: \"for SECONDS\" or \"until CONDITION\"");
        if (isGliding && !isPointerInLevel)
            return fail("glide moves a pointer placed in the level (pointer X Y first)");

        // Rounded to the nearest whole frame: 0.4 s at 16667 microseconds is 23.9995, so 24
        // frames. "for" takes precedence over the limit of "max".
        const long long frames = seconds >= 0 ? std::llround(seconds * 1000000.0 / period)
                                              : std::llround(limit * 1000000.0 / period);
        const double fromX = pointerX, fromY = pointerY;
        long long played = 0;
        bool isDone = false;
        // The end of the level also ends the line, and without an error, whatever its conditions
        // say. A line "until won" thus stops on a loss too, and run() reports the outcome.
        while (!isDone && status == ScreenStatus::notFinished)
        {
            // Tested before a frame is made, so a line whose conditions already hold plays
            // nothing. All of them must hold at the same moment, not one after the other.
            if (!conditions.empty())
            {
                bool isAll = true;
                for (const Condition& condition : conditions)
                    isAll = isAll && isMet(condition);
                if (isAll)
                    break;
            }
            if (played >= frames)
            {
                // Time up is the normal end of a "for" line; for a line with conditions alone, it
                // means that they never came true together, and the route fails.
                if (seconds >= 0)
                    break;
                std::ostringstream limitText;
                limitText << limit;
                return fail("the condition was not met within " + limitText.str() + " s (" + describe() + ")");
            }
            if (isGliding)
            {
                // Counts the frame about to be played, so over 24 frames t runs from 1/24 to
                // exactly 1 and the last one is on the target. With "until" alone, frames comes
                // from the limit, so the glide is spread over that whole time and may be cut
                // short. The next line starts from where the pointer was left.
                const double t = frames > 0 ? double(played + 1) / double(frames) : 1.0;
                pointerX = fromX + (glideX - fromX) * t;
                pointerY = fromY + (glideY - fromY) * t;
            }

            JournalFrame frame;
            frame.period = period;
            frame.windowWidth = 1024;
            frame.windowHeight = 768;
            InputState& input = frame.input;
            input.keyLeft = held.left;
            input.keyRight = held.right;
            input.keyUp = held.up;
            input.keyDown = held.down;
            input.keyPageUp = held.pageUp;
            input.keyPageDown = held.pageDown;
            for (int b = 0; b < 3; b++)
                input.mouseButtons[b] = held.buttons[b];
            // The cast keeps a character above 127 from becoming a negative index where char is
            // signed.
            for (char key : held.keys)
                input.keys[static_cast<unsigned char>(key)] = true;
            // Read again for each frame, since the level scrolls between frames: level x 3100 with
            // the origin at -2600 puts the pointer at 500 on the screen.
            const Int2 screenOrigin = isPointerInLevel && world != NULL ? origin() : Int2(0, 0);
            input.mouseX = static_cast<int>(std::lround(pointerX)) + screenOrigin.x();
            input.mouseY = static_cast<int>(std::lround(pointerY)) + screenOrigin.y();
            // From here on, each placement that applies overwrites the one before: the heroine,
            // then the axe, then the flying machine. If the target is missing, the position worked
            // out so far stands.
            if (isPointerFollowing && heroine() != NULL)
            {
                input.mouseX = heroine()->getPosition().x() + static_cast<int>(std::lround(pointerX));
                input.mouseY = heroine()->getPosition().y() + static_cast<int>(std::lround(pointerY));
            }
            Int2 axe;
            if (isPointerOnAxe && findNearestAxe(axe))
            {
                input.mouseX = axe.x();
                input.mouseY = axe.y();
            }
            Int2 flyer;
            if (isPointerOnFlyer && findNearestFlyer(flyer))
            {
                input.mouseX = flyer.x() + static_cast<int>(std::lround(pointerX));
                input.mouseY = flyer.y() + static_cast<int>(std::lround(pointerY));
            }
            // A key pressed now reaches the game as an event too, as the window system sends it.
            if (played == 0)
            {
                // Events belong to the first frame only; held keys, in contrast, are set in each
                // frame. The single presses go first, then arrows and page keys, then characters.
                frame.keyEvents = held.presses;
                const struct { bool now, before; unsigned char code; } arrows[] = {
                    {held.left, previous.left, 28}, {held.right, previous.right, 29}, {held.up, previous.up, 30},
                    {held.down, previous.down, 31}, {held.pageUp, previous.pageUp, 33},
                    {held.pageDown, previous.pageDown, 34}};
                // Only a change from up to down sends an event: after "right until x >= 900", the
                // line "right jump for 0.4" sends the space but not the right arrow again.
                for (const auto& arrow : arrows)
                    if (arrow.now && !arrow.before)
                        frame.keyEvents += static_cast<char>(arrow.code);
                for (char key : held.keys)
                    if (previous.keys.find(key) == std::string::npos)
                        frame.keyEvents += key;
            }
            // Recorded before it is played, so a frame the journal refuses never reaches the level
            // and the two stay in step.
            if (!journal.addFrame(frame))
                return fail("the journal is full");
            playFrame(frame);
            played++;
            isDone = false;
        }
        // Kept for the next move line; pointer lines return earlier and so do not disturb it.
        previous = held;
        std::cout << "line " << lineNumber << ": " << describe() << std::endl;
        return true;
    }

    // The static_cast is not checked at run time: it relies on the walker type number tested just
    // before it, so that order must stay.
    int Composer::countAxes() const
    {
        Int2 ignored;
        int count = 0;
        if (world == NULL)
            return 0;
        for (const Element* element : world->getScenery().getSceneryBasic().getElements())
            if (element != NULL && element->getIdType() == typeNumber(ElementType::walker) &&
                !static_cast<const Enemy*>(element)->getWeapon().getIsDead())
                count++;
        return count;
    }

    // A machine marked for deletion can still be in the list, so it is left out here, as in
    // findNearestFlyer().
    int Composer::countFlyers() const
    {
        int count = 0;
        if (world != NULL)
            for (const Element* element : world->getScenery().getSceneryBasic().getElements())
                if (element != NULL && element->getIdType() == typeNumber(ElementType::flyer) &&
                    !element->getMustBeDeleted())
                    count++;
        return count;
    }

    // Counts the elements of the boss type whose subtype is 1; other subtypes are passed over.
    int Composer::countParchments() const
    {
        int count = 0;
        if (world != NULL)
            for (const Element* element : world->getScenery().getSceneryBasic().getElements())
                if (element != NULL && element->getIdType() == typeNumber(ElementType::boss) && element->getIdSubType() == 1)
                    count++;
        return count;
    }

    // Looks through the walkers for the living axe closest to the heroine. parScreenPosition is
    // written only when one is found, so callers must look at the result first. A heroine implies
    // a world, which is why world is not tested again.
    bool Composer::findNearestAxe(Int2& parScreenPosition) const
    {
        const Player* player = heroine();
        if (player == NULL)
            return false;
        long best = -1;
        for (const Element* element : world->getScenery().getSceneryBasic().getElements())
        {
            if (element == NULL || element->getIdType() != typeNumber(ElementType::walker))
                continue;
            const EnemyWeapon& weapon = static_cast<const Enemy*>(element)->getWeapon();
            if (weapon.getIsDead())
                continue;
            const Int2 d = weapon.getPosition() - player->getPosition();
            // Squared distances order the same way as real ones, so no root is needed; an offset
            // of 30 and -40 gives 2500. The operands are widened to long before they are
            // multiplied.
            const long distance = long(d.x()) * d.x() + long(d.y()) * d.y();
            // -1 stands for nothing found yet, as a squared distance is zero or more. On a tie,
            // the earlier element in the list stays.
            if (best < 0 || distance < best)
            {
                best = distance;
                parScreenPosition = weapon.getPosition();
            }
        }
        return best >= 0;
    }

    // Works like findNearestAxe(), but measures to the element itself and skips those marked for
    // deletion.
    bool Composer::findNearestFlyer(Int2& parScreenPosition) const
    {
        const Player* player = heroine();
        if (player == NULL)
            return false;
        long best = -1;
        for (const Element* element : world->getScenery().getSceneryBasic().getElements())
        {
            if (element == NULL || element->getIdType() != typeNumber(ElementType::flyer) ||
                element->getMustBeDeleted())
                continue;
            const Int2 d = element->getPosition() - player->getPosition();
            const long distance = long(d.x()) * d.x() + long(d.y()) * d.y();
            if (best < 0 || distance < best)
            {
                best = distance;
                parScreenPosition = element->getPosition();
            }
        }
        return best >= 0;
    }

    // Exactly as a replay plays a recorded frame.
    void Composer::playFrame(const JournalFrame& parFrame)
    {
        // AfterLevel::nothing is passed because the composer handles the end of the level itself,
        // through status.
        const int worldStatus = FrameStep::play(parFrame, AfterLevel::nothing).worldStatus;
        if (worldStatus != ScreenStatus::notFinished)
        {
            status = worldStatus;
            // Taken right after the winning frame, from the same time source as the level's start.
            if (status == ScreenStatus::worldWon)
                wonMilliseconds = Utils::getTime() - timeBeginningLevel;
        }
    }

    // Sums up the present state for the printed lines and the error messages. The early returns
    // keep the later part from reading a heroine who is no longer there. Her position is given in
    // level coordinates, as a route uses them, and on the screen; axes and flyers are given as
    // offsets from her.
    std::string Composer::describe() const
    {
        std::ostringstream text;
        // Game time comes from the frame count, not from a clock: 600 frames at the default period
        // are 10.0002 s.
        text << "frame " << journal.getFrameCount() << ", " << (journal.getFrameCount() * period) / 1000000.0 << " s";
        if (status == ScreenStatus::worldWon)
            return text.str() + ", won";
        if (status != ScreenStatus::notFinished)
            return text.str() + ", level ended with status " + std::to_string(status);
        const Player* player = heroine();
        if (player == NULL)
            return text.str() + ", the heroine is gone";
        const Int2 position = player->getPosition() - origin();
        text << ", x " << position.x() << " y " << position.y() << " (on screen " << player->getPosition().x() << " "
             << player->getPosition().y() << "), speed " << player->getSpeed().x() << " "
             << player->getSpeed().y() << (player->getIsOnGround() ? ", on ground" : ", in the air") << ", life "
             << player->getLife() << ", mana " << player->getMana() << ", breath " << player->getBreath()
             << ", stars left " << starsLeft() << ", axes " << countAxes() << ", flyers " << countFlyers()
             << ", parchments " << countParchments()
             << (player->getObjectHolded() != NULL ? ", holding" : "");
        Int2 axe;
        if (findNearestAxe(axe))
            text << ", nearest axe at " << (axe - player->getPosition()).x() << " " << (axe - player->getPosition()).y()
                 << " from her";
        Int2 flyer;
        if (findNearestFlyer(flyer))
            text << ", nearest flyer at " << (flyer - player->getPosition()).x() << " "
                 << (flyer - player->getPosition()).y() << " from her";
        return text.str();
    }
}

// Exits with 2 for bad arguments, files or folders, otherwise with what run() returns.
int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: " << argv[0] << " GAME_FOLDER ROUTE JOURNAL" << std::endl;
        return 2;
    }
    // Opened before the change of folder below, so that a relative route name still refers to the
    // folder the tool was called from.
    std::ifstream route(argv[2]);
    if (!route)
    {
        std::cerr << "cannot read the route " << argv[2] << std::endl;
        return 2;
    }
    std::string journalName = argv[3];
    // The journal is written after the change of folder, so a relative name is first tied to the
    // present one: "out.jnl" called from /tmp becomes "/tmp/out.jnl".
    if (journalName[0] != '/')
    {
        char folder[4096];
        if (getcwd(folder, sizeof(folder)) == NULL)
            return 2;
        journalName = std::string(folder) + "/" + journalName;
    }
    if (chdir(argv[1]) != 0)
    {
        std::cerr << "cannot enter the game folder " << argv[1] << std::endl;
        return 2;
    }
    // Must follow chdir(), because the data pack and the book texts are opened by names relative
    // to the game folder.
    headlessgame::start(argv[0]);

    Composer composer(argv[2]);
    const int status = composer.run(route, journalName);
    // Called whether or not the route succeeded, and only after run(), which needs the world and
    // the services up to its last line.
    freeAll();
    return status;
}
