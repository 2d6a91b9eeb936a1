// Stand-in for the tutorial's help window (owned by the world when the level asks for it). It lacks the tips and
// their sequence: it writes one line saying that the tutorial is on, and ignores keys.
#ifndef GAME_AMBIENCE_TUTORIAL_HPP
#define GAME_AMBIENCE_TUTORIAL_HPP

class Font;

class Tutorial
{
public:
    Tutorial(Font* parFont, bool parIsLanguageFrench);
    virtual ~Tutorial() {}

    void draw();
    void injectKeyEvent(unsigned char parKey);

private:
    Font* font;
    bool isLanguageFrench;
};

#endif
