// The closing screen after the last shipped level is won (held by the global gameEnding): the end of Kelva's story
// under the stars, the total of the player's best times, and Enter or Escape back to the main menu.
#ifndef GAME_SCREENS_GAME_ENDING_HPP
#define GAME_SCREENS_GAME_ENDING_HPP

#include "Autodestroyable.hpp"

#include <string>
#include <vector>

class Sound_Abstract;
class Sprite;

class GameEnding : public Autodestroyable
{
public:
    // Keys pressed this soon after the story shows up (a second Enter meant for the card) do not skip it.
    static constexpr long keyDelayMs = 1000;

    static const char* const storyEnglish;
    static const char* const storyFrench;

    // parBestTimes: the stored best times, level 1 first; parLastLevel: the number of the last shipped level.
    GameEnding(const std::vector<int>& parBestTimes, int parLastLevel, bool parIsFrench);
    ~GameEnding() override;
    GameEnding(const GameEnding&) = delete;
    GameEnding& operator=(const GameEnding&) = delete;

    void manage() {}
    void draw();
    void injectKeyEvent(unsigned char parKey);

    long long getTotalMs() const { return totalMs; }
    int getNbLevelsTimed() const { return nbLevelsTimed; }
    int getLastLevel() const { return lastLevel; }
    // The texts of the screen in its language.
    const std::string& getTitle() const { return title; }
    const char* getStory() const { return story; }
    const std::vector<std::string>& getTotalLines() const { return totalLines; }
    const std::string& getKeyLine() const { return keyLine; }

    // The last shipped level: the highest number n whose file "n.lvl" (n from 1, no leading zero) is among the
    // names of the levels folder; 0 when there is none.
    static int findLastShippedLevel(const std::vector<std::string>& parLevelFiles);
    // The same, from the folder "levels/" as the game sees it.
    static int findLastShippedLevel();
    // Sum of the best times of levels 1 to parLastLevel that have one, and how many have one.
    static long long sumBestTimes(const std::vector<int>& parBestTimes, int parLastLevel, int& outNbLevelsTimed);
    // A total that may pass the minute: 83456 ms gives 1'23''45, 9050 ms gives 9''05.
    static std::string formatTotalTime(long long parMilliseconds);

private:
    int lastLevel;
    long timeShown; // Utils::getTime() when the screen was made
    long long totalMs;
    int nbLevelsTimed;
    std::string title;
    const char* story;
    std::vector<std::string> totalLines;
    std::string keyLine;
    Sprite* mouse;
    Sound_Abstract* soundKey;
};

#endif
