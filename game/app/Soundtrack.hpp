// Which music plays where, and how loud: the menu's track, each shipped level's act from a table by level number,
// and the two volume options of "config.xml" applied to the sound manager. Static functions over the globals
// `soundManager` and `settings`; both may be null (no sound, tests), and then nothing happens.
#ifndef GAME_APP_SOUNDTRACK_HPP
#define GAME_APP_SOUNDTRACK_HPP

class XML;

class Soundtrack
{
public:
    static const char* const menuTrack;
    static const char* const endingTrack; // under "The End"
    static const char* const winJingle;   // an effect, over the level's music
    static const char* const musicVolumeKey;
    static const char* const effectsVolumeKey;
    static const int defaultMusicPercent = 70;
    static const int defaultEffectsPercent = 100;
    static const int percentStep = 10;

    // Shipped levels 1 to 4 are act I, 5 to 8 act II, 9 to 11 act III, 12 (the sorcerer's) and beyond the boss's
    // track; 0 (a user level, the editor, a level given on the command line) plays act I.
    static const char* trackForLevel(int parLevelNumber);

    static void playMenu();
    static void playLevel(int parLevelNumber);
    static void playEnding();
    // The jingle of a won level, once, at the effects' volume; the level's music goes on under it.
    static void playWinJingle();
    // A replay plays no music: switched off, the music fades out and nothing here asks for any (the jingle
    // included).
    static void setEnabled(bool parIsEnabled);

    // The stored percentage, 0 to 100 in steps of 10; a missing key reads as its default (and is then stored),
    // anything else stored is brought to the nearest allowed value.
    static int readPercent(XML& parSettings, const char* parKey);
    // Loudness from a percentage: squared, so each step of the option sounds like a similar change.
    static float gainOfPercent(int parPercent);
    // Both options from the settings to the sound manager, at once.
    static void applyVolumes();
};

#endif
