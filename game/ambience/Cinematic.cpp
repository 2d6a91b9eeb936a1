#include "ambience/Cinematic.hpp"

#include "app/ScreenStatus.hpp"

void Cinematic::draw()
{
    if (!isAutodestroyed())
        autoDestroy(ScreenStatus::introEnded);
}

void Cinematic::injectKeyEvent(unsigned char)
{
    if (!isAutodestroyed())
        autoDestroy(ScreenStatus::introEnded);
}
