// Stand-in for the intro screen (held by the global cinematic). It lacks the whole cinematic: it ends at its first
// drawn frame, so the program goes straight to the main menu.
#ifndef GAME_AMBIENCE_CINEMATIC_HPP
#define GAME_AMBIENCE_CINEMATIC_HPP

#include "Autodestroyable.hpp"

class Cinematic : public Autodestroyable
{
public:
    Cinematic() {}
    ~Cinematic() override {}

    void draw();
    void injectKeyEvent(unsigned char parKey);
};

#endif
