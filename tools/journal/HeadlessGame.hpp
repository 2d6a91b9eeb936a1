// The game's services as a replay sets them up, without a window or sound: settings, the data pack, the device
// manager on the null backend, the sound manager, the fonts and the book texts. For the journal tools, run from the
// game folder; freeAll() ends it.
#ifndef TOOLS_JOURNAL_HEADLESS_GAME_HPP
#define TOOLS_JOURNAL_HEADLESS_GAME_HPP

namespace headlessgame
{
void start(const char* parProgramName);
}

#endif
