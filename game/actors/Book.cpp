/*
 * Shows a level text while the heroine overlaps the book. The overlap is only recorded by manage;
 * draw turns it into the frame animation, the window's creation or deletion, and the claim in the
 * level's bookShown. Called after the books are drawn, drawShownWindow paints the claimed window
 * and clears the claim, so a book must claim again at each draw.
 */
#include "actors/Book.hpp"

#include "actors/BookDescriptions.hpp"
#include "actors/Player.hpp"
#include "Font.hpp"
#include "screens/WindowBox.hpp"
#include "Sprite.hpp"
#include "world/LevelState.hpp"
#include "world/Scenery.hpp"

Book::Book(unsigned int)
    : Element(std::vector<const char*>{"book1.png", "book2.png", "book3.png", "book4.png"}),
      isCollidingPlayer(false), windowBox(NULL), level(LevelState::current())
{
    sprite->setHotSpotOnCenter();
    sprite->setAnimationRun(false);
}

Book::~Book()
{
    // Without this, drawShownWindow could follow a pointer to a deleted book.
    if (level.bookShown == this)
        level.bookShown = NULL;
    delete windowBox;
}

void Book::manage(Scenery& parScenery)
{
    const Player* heroine = parScenery.getPlayer();
    isCollidingPlayer = heroine != NULL && isRoughlyCollidingOther(*heroine);
}

void Book::draw()
{
    Element::draw();
    if (isCollidingPlayer)
    {
        sprite->setAnimationRun(sprite->getAnimationCurrentImage() != openFrame);
        // Without a font (tools, headless runs) there is nothing to write the text with.
        Font* font = Font::getDefaultFont();
        if (windowBox == NULL && font != NULL)
            windowBox = new WindowBox(font, windowTop);
        if (windowBox != NULL)
            level.bookShown = this;
    }
    else
    {
        // The claim goes before the window does, so bookShown never names a book whose windowBox
        // is null.
        if (level.bookShown == this)
            level.bookShown = NULL;
        delete windowBox;
        windowBox = NULL;
        sprite->setAnimationRun(sprite->getAnimationCurrentImage() != closedFrame);
    }
}

void Book::drawShownWindow(LevelState& parLevel)
{
    if (parLevel.bookShown == NULL)
        return;
    parLevel.bookShown->windowBox->draw("", BookDescriptions::getTextCurrentDescription());
    parLevel.bookShown = NULL;
}

void Book::drawShownWindow()
{
    drawShownWindow(LevelState::current());
}

const char* Book::getImageFileNameForEditor(unsigned int)
{
    return "book1.png";
}
