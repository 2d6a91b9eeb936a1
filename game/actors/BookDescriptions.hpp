// Stand-in for the book texts of each level (static, program-wide). It lacks "books.xml": loading reads nothing
// and every book shows an empty text; only the level selection is kept.
#ifndef GAME_ACTORS_BOOK_DESCRIPTIONS_HPP
#define GAME_ACTORS_BOOK_DESCRIPTIONS_HPP

class BookDescriptions
{
public:
    static void loadFromFile(const char* filename);
    static void setCurrentDescription(int parDescription);
    static int getCurrentDescription() { return currentDescription; }
    static const char* getTextCurrentDescription() { return ""; }

private:
    static int currentDescription; // level number
};

#endif
