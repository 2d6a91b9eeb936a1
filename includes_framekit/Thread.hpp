// Starts background threads (only the networking code uses them) and suspends the calling one.
// A started thread owns itself: nobody joins it, it ends when its routine returns.
#ifndef INCLUDES_FRAMEKIT_THREAD_HPP
#define INCLUDES_FRAMEKIT_THREAD_HPP

#include <functional>

class Thread
{
public:
    // Runs parRoutine (with whatever it captured) on a new detached thread; stops the program with the report if
    // the thread cannot be started. An empty routine stops with the report too.
    static void createThread(const std::function<void()>& parRoutine);
    static void uSleep(int msTime); // milliseconds despite the name; zero or less returns at once
};

#endif
