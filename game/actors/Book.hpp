// A book (element type 7) whose text the heroine reads when she touches it. Owned by the scenery.
// Not yet here: opening, closing and the text window.
#ifndef GAME_ACTORS_BOOK_HPP
#define GAME_ACTORS_BOOK_HPP

#include "world/Element.hpp"

class Book : public Element
{
public:
    explicit Book(unsigned int parIdSubType);

    bool isCollidable() const override { return false; }
    bool isCatchable() const override { return true; }

    static unsigned int getNbSubTypes() { return 1; }
    static const char* getImageFileNameForEditor(unsigned int parIdSubType);
};

#endif
