// The intro screen (held by the global cinematic): the logo fading to black, then the illuminated initial beside
// the back story typed letter by letter, then a fade to black; Enter or Escape ends it at any time, as a small line
// at the bottom right says.
#ifndef GAME_AMBIENCE_CINEMATIC_HPP
#define GAME_AMBIENCE_CINEMATIC_HPP

#include "Autodestroyable.hpp"
#include "Core.hpp"

class Sprite;

class Cinematic : public Autodestroyable
{
public:
    // Milliseconds after creation.
    static constexpr unsigned int logoFadeDelay = 2000;
    static constexpr unsigned int storyBeginDelay = 2512;
    static constexpr unsigned int letterPeriod = 30; // milliseconds per typed letter
    // Once the whole story shows, it stays this long to be read before its fade.
    static constexpr unsigned int readingDelay = 6000;
    static constexpr unsigned int fadeDuration = 512; // the curtain's alpha reaches 255 in it
    // The story's fade and the intro's end follow its length (letters) in the chosen language.
    static constexpr unsigned int storyFadeDelay(int parStoryLength)
    {
        return storyBeginDelay + static_cast<unsigned int>(parStoryLength) * letterPeriod + readingDelay;
    }
    static constexpr unsigned int storyEndDelay(int parStoryLength)
    {
        return storyFadeDelay(parStoryLength) + fadeDuration;
    }
    // The widest the story's lines may be, pixels; narrower on a small window so that they stay on it.
    static constexpr int storyLineWidth = 600;

    // The stories lack their first letter: the illuminated picture shows it. UTF-8; lengths count letters.
    static const char* const storyEnglish;
    static const char* const storyFrench;

    Cinematic();
    ~Cinematic() override;
    Cinematic(const Cinematic&) = delete;
    Cinematic& operator=(const Cinematic&) = delete;

    void draw();
    void injectKeyEvent(unsigned char parKey);

    // Alpha of the black curtain at parTime for a fade that starts at parFadeStart: 0 until then, then one step
    // every 2 ms (255 at the end of the phase's last 512 ms).
    static unsigned char fadeAlpha(unsigned int parTime, unsigned int parFadeStart);

    const Color& getColorFade() const { return colorFade; }
    const char* getStory() const { return story; }
    int getStoryLength() const { return storyLength; }
    int getNbLettersShown() const { return nbLettersShown; }
    // The line telling how to skip the intro, in the chosen language.
    const char* getSkipHint() const;
    bool getIsFrench() const { return isFrench; }

private:
    void drawLogo(unsigned int parTime);
    void drawStory(unsigned int parTime);
    void drawSkipHint();

    Color colorFade; // black, its alpha fading in over the end of each phase
    Sprite* logo;
    unsigned int timeLogoFade;   // milliseconds
    unsigned int timeBeginStory; // milliseconds
    unsigned int timeEndStory;   // milliseconds
    unsigned int timeStoryFade;  // milliseconds
    Sprite* character_illumination;
    const char* story;
    int storyLength; // letters (a UTF-8 sequence each)
    bool isFrench;
    int nbLettersShown; // letters of the story drawn by the last frame
};

#endif
