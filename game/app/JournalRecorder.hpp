// Records the journal of each level played ("kelva --record FILE"): while installed, the game runs on a clock
// that advances by each frame's real period, and every frame's period and input go to the journal of the level in
// progress, written (replacing the file) when the level ends. One per process; main owns it.
#ifndef GAME_APP_JOURNALRECORDER_HPP
#define GAME_APP_JOURNALRECORDER_HPP

#include "app/InputJournal.hpp"

#include <string>

class JournalRecorder
{
public:
    // Where the game's recorded clock starts (microseconds): whole seconds, far from zero and from overflow.
    static constexpr long long clockStart = 1000000000LL;

    explicit JournalRecorder(const std::string& parFileName);
    ~JournalRecorder();
    JournalRecorder(const JournalRecorder&) = delete;
    JournalRecorder& operator=(const JournalRecorder&) = delete;

    // Puts the game on the recorded clock. Call before anything reads the time.
    static void useRecordedClock();
    // Hooks into the frame loop, the key events and the level start and end. After the key handler is set.
    void install();
    void uninstall();

    // What the hooks call (public so tests can drive a recording without a window).
    void levelStarting();
    void levelEnded(int parStatus);
    // The program ending in the middle of a level (its window closed): what was recorded so far is written.
    void programEnding();
    void frameBegins(long long parRealPeriod); // microseconds
    void keyPressed(unsigned char parKey);

    bool getIsRecording() const { return isRecording; }
    const InputJournal& getJournal() const { return journal; }

private:
    static void onLevelStarting();
    static void onLevelEnded(int parStatus);
    static long long onFrameBegin(long long parRealPeriod);
    static void onKeyPressed(unsigned char parKey);
    static void onExit();
    static unsigned long long makeSeed();

    static JournalRecorder* installed;

    std::string fileName;
    InputJournal journal;
    bool isRecording;
    bool isFullWarned;
    std::string pendingKeyEvents; // key codes since the last frame began
};

#endif
