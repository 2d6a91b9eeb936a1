/*
 * Gives a frame its empty starting state and compares two frames field by field, key events
 * included.
 */
#include "app/JournalFrame.hpp"

JournalFrame::JournalFrame() : period(0), windowWidth(1024), windowHeight(768)
{
}

bool JournalFrame::operator==(const JournalFrame& parOther) const
{
    return period == parOther.period && input == parOther.input && keyEvents == parOther.keyEvents &&
           windowWidth == parOther.windowWidth && windowHeight == parOther.windowHeight;
}
