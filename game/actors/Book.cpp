#include "actors/Book.hpp"

#include "Sprite.hpp"

Book::Book(unsigned int)
    : Element(std::vector<const char*>{"book1.png", "book2.png", "book3.png", "book4.png"})
{
    sprite->setHotSpotOnCenter();
    sprite->setAnimationRun(false);
}

const char* Book::getImageFileNameForEditor(unsigned int)
{
    return "book1.png";
}
