#include "ambience/Cinematic.hpp"

void Cinematic::draw()
{
    if (!isAutodestroyed())
        autoDestroy(0);
}

void Cinematic::injectKeyEvent(unsigned char)
{
    if (!isAutodestroyed())
        autoDestroy(0);
}
