// The book texts of every level in both languages, read once from "books.xml" at start-up, and the one that books
// show now (chosen at each level start). Static, program-wide; main thread only.
#ifndef GAME_ACTORS_BOOK_DESCRIPTIONS_HPP
#define GAME_ACTORS_BOOK_DESCRIPTIONS_HPP

#include <map>
#include <string>

class BookDescriptions
{
public:
    // Replaces every text by the string entries of the file, then selects level 1. A missing, unreadable or
    // malformed file stops the program with a report naming the file.
    static void loadFromFile(const char* filename);
    // A player's level (number 0) has no text of its own: its books show Grandmother's page of level 2, which
    // speaks of the potions and the hair and fits any level, rather than an empty window.
    static constexpr int playersLevelDescription = 2;

    // Selects the text of level parDescription in the language the settings hold now ("is_french"); 0 or less
    // (a player's level) selects playersLevelDescription.
    static void setCurrentDescription(int parDescription);
    // The selected text, or an empty text with a warning line on standard output when the file has none.
    static const char* getTextCurrentDescription();

    static const std::string& getCurrentDescriptionItemName() { return currentDescriptionItemName; }
    static const std::map<std::string, std::string>& getItemsString() { return itemsString; }

    // The key of a level's text: "description1", "description_french1", ...
    static std::string getItemName(int parLevel, bool parIsFrench);

private:
    static std::map<std::string, std::string> itemsString;
    static std::string currentDescriptionItemName;
};

#endif
