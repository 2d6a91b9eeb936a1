#include "actors/BookDescriptions.hpp"

#include "app/everywhere.hpp"
#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "XML.hpp"

#include <cstdio>
#include <iostream>

std::map<std::string, std::string> BookDescriptions::itemsString;
std::string BookDescriptions::currentDescriptionItemName;

void BookDescriptions::loadFromFile(const char* filename)
{
    // The store's own report for a missing file does not say which file; the player has to know it is this one.
    if (!FileManager::fileExists(filename)) // never waits on a named pipe
        ERROR_AND_QUIT((std::string("Book texts: cannot open \"") + filename + "\"").c_str());

    XML store;
    store.loadFile(filename, true, XML::textsMaxBytes); // texts run to dozens of kilobytes, past the settings limit
    itemsString = store.getItemsString();
    setCurrentDescription(1);
}

std::string BookDescriptions::getItemName(int parLevel, bool parIsFrench)
{
    std::string key = "description";
    if (parIsFrench)
        key += "_french";
    return key + std::to_string(parLevel);
}

void BookDescriptions::setCurrentDescription(int parDescription)
{
    // Tools and tests may run without settings: their books are in English.
    const bool isFrench = settings != NULL && settings->getBoolValue("is_french");
    currentDescriptionItemName = getItemName(parDescription > 0 ? parDescription : playersLevelDescription, isFrench);
}

const char* BookDescriptions::getTextCurrentDescription()
{
    std::map<std::string, std::string>::const_iterator found = itemsString.find(currentDescriptionItemName);
    if (found != itemsString.end())
        return found->second.c_str();
    std::cout << "Warning: missing book description" << std::endl;
    return "";
}
