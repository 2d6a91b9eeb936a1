#include "actors/BookDescriptions.hpp"

int BookDescriptions::currentDescription = 1;

void BookDescriptions::loadFromFile(const char*)
{
    setCurrentDescription(1);
}

void BookDescriptions::setCurrentDescription(int parDescription)
{
    currentDescription = parDescription;
}
