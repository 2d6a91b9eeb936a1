/*
 * Picks a track from the level number and a gain from the stored percentages, and hands both to
 * the global sound manager. Tracks go through playTrack, which drops the request while music is
 * switched off or no sound manager exists. A dropped request is not remembered, so switching music
 * on again starts nothing by itself.
 */
#include "app/Soundtrack.hpp"

#include "app/everywhere.hpp"
#include "MusicStream.hpp"
#include "Sound.hpp"
#include "XML.hpp"

#include <algorithm>
#include <cstring>

namespace
{
    bool isEnabled = true;

    struct Act
    {
        int firstLevel; // the act runs up to the next row's first level
        const char* track;
    };

    // Rows must stay in ascending firstLevel order, because trackForLevel keeps the last row that
    // matches.
    const Act acts[] = {
        {1, "music_act1.wav"},
        {5, "music_act2.wav"},
        {9, "music_act3.wav"},
        {12, "music_boss.wav"}, // Droskan's own level
    };

    void playTrack(const char* parTrack)
    {
        if (isEnabled && soundManager != NULL)
            soundManager->getMusic()->play(parTrack);
    }
}

const char* const Soundtrack::menuTrack = "music_menu.wav";
const char* const Soundtrack::endingTrack = "music_ending.wav";
const char* const Soundtrack::winJingle = "jingle_win.wav";
const char* const Soundtrack::musicVolumeKey = "music_volume";
const char* const Soundtrack::effectsVolumeKey = "effects_volume";

const char* Soundtrack::trackForLevel(int parLevelNumber)
{
    // Numbers below the first row keep this track; level 10 matches rows 1, 5 and 9 and ends on
    // the third.
    const char* track = acts[0].track;
    for (const Act& act : acts)
        if (parLevelNumber >= act.firstLevel)
            track = act.track;
    return track;
}

void Soundtrack::playMenu()
{
    playTrack(menuTrack);
}

void Soundtrack::playLevel(int parLevelNumber)
{
    playTrack(trackForLevel(parLevelNumber));
}

void Soundtrack::playEnding()
{
    playTrack(endingTrack);
}

void Soundtrack::playWinJingle()
{
    if (isEnabled && soundManager != NULL)
        soundManager->getSound(winJingle)->play(false);
}

void Soundtrack::setEnabled(bool parIsEnabled)
{
    isEnabled = parIsEnabled;
    // Calls the music directly, since playTrack already refuses requests once isEnabled is false.
    if (!isEnabled && soundManager != NULL)
        soundManager->getMusic()->play("");
}

int Soundtrack::readPercent(XML& parSettings, const char* parKey)
{
    const bool isStored = parSettings.getItemsInt().count(parKey) != 0;
    if (!isStored)
    {
        const bool isMusic = std::strcmp(parKey, musicVolumeKey) == 0;
        parSettings.setIntValue(parKey, isMusic ? defaultMusicPercent : defaultEffectsPercent);
    }
    const int stored = parSettings.getIntValue(parKey);
    // Integer division rounds to the nearest step before the clamp: 74 gives 79 / 10 * 10 = 70, 75
    // gives 80, and 130 is cut to 100.
    const int percent = std::max(0, std::min(100, (stored + percentStep / 2) / percentStep * percentStep));
    if (percent != stored)
        parSettings.setIntValue(parKey, percent);
    return percent;
}

float Soundtrack::gainOfPercent(int parPercent)
{
    const float fraction = static_cast<float>(std::max(0, std::min(100, parPercent))) / 100.0f;
    // 70 percent gives a gain of about 0.49.
    return fraction * fraction;
}

void Soundtrack::applyVolumes()
{
    if (soundManager == NULL || settings == NULL)
        return;
    soundManager->getMusic()->setVolume(gainOfPercent(readPercent(*settings, musicVolumeKey)));
    soundManager->setEffectsVolume(gainOfPercent(readPercent(*settings, effectsVolumeKey)));
}
