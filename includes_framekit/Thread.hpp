// Starts background threads (only the networking code uses them) and suspends the calling one.
// A started thread owns itself: nobody joins it, it ends when its routine returns.
#ifndef INCLUDES_FRAMEKIT_THREAD_HPP
#define INCLUDES_FRAMEKIT_THREAD_HPP

class Thread
{
public:
    // Runs startRoutine(startRoutineArg) on a new detached thread; stops the program with the report if it cannot.
    static void createThread(void* (*startRoutine)(void*), void* startRoutineArg);
    static void uSleep(int msTime); // milliseconds despite the name; zero or less returns at once
};

#endif
