#include "Thread.hpp"

#include "ErrorsManager.hpp"

#include <chrono>
#include <pthread.h>
#include <thread>

namespace
{
    // The thread's entry: pthread hands over the routine it was given, which the new thread now owns.
    void* runRoutine(void* parRoutine)
    {
        std::function<void()>* routine = static_cast<std::function<void()>*>(parRoutine);
        (*routine)();
        delete routine;
        return NULL;
    }
}

void Thread::createThread(const std::function<void()>& parRoutine)
{
    ASSERT(static_cast<bool>(parRoutine), "createThread: no routine given.");
    // The pthread calls report failure by a non-zero error number, never by -1; the checks keep their
    // historical "!= -1" wording in the report but catch every failure.
    pthread_attr_t attributes;
    const int ret1 = pthread_attr_init(&attributes) == 0 ? 0 : -1;
    ASSERT(ret1 != -1, "error during arguments initialisation (pthread_attr).");
    std::function<void()>* routine = new std::function<void()>(parRoutine);
    pthread_t thread;
    const int ret2 = pthread_create(&thread, &attributes, runRoutine, routine) == 0 ? 0 : -1;
    pthread_attr_destroy(&attributes);
    if (ret2 == -1)
        delete routine;
    ASSERT(ret2 != -1, "error during the creation of the new thread.");
    // Nobody keeps the handle to join it: detached, its stack is given back when the routine returns.
    pthread_detach(thread);
}

void Thread::uSleep(int msTime)
{
    if (msTime <= 0)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(msTime));
}
