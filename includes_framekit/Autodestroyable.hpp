// Base of the screen objects (intro, main menu, world): a screen raises its own deletion flag with a status code,
// and its owner deletes it and decides what comes next. The owner's global pointer owns the object.
#ifndef INCLUDES_FRAMEKIT_AUTODESTROYABLE_HPP
#define INCLUDES_FRAMEKIT_AUTODESTROYABLE_HPP

#include "ErrorsManager.hpp"

#include <cstddef>

class Autodestroyable
{
public:
    Autodestroyable() : isDestroyed(false), autoDestroyableStatus(-1) {}
    virtual ~Autodestroyable() {}

    bool isAutodestroyed() const { return isDestroyed; }

protected:
    // The object keeps working until its owner deletes it, at the latest in the same frame's dispatch.
    void autoDestroy(int status)
    {
        isDestroyed = true;
        autoDestroyableStatus = status;
    }

public:
    // The owner's side: the status of *ptr (-1 while it has not finished); a finished object is deleted through
    // its virtual destructor and *ptr becomes null. Typed on the owner's pointer so nothing is cast away.
    template <typename T>
    static int checkAndGetStatus(T** parPointerToScreen)
    {
        T* ptr = *parPointerToScreen;
        ASSERT(ptr != NULL, NULL);
        const Autodestroyable* screen = ptr;
        const int status = screen->autoDestroyableStatus;
        if (screen->isDestroyed)
        {
            delete ptr;
            *parPointerToScreen = NULL;
        }
        return status;
    }

private:
    bool isDestroyed;
    int autoDestroyableStatus;
};

#endif
