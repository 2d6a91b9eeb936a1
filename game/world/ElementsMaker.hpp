// The element type registry: turns a type number (0 to 10) and a subtype into a new element of the right class,
// and answers the editor's questions (pictures, subtype counts). Static only; new elements belong to the caller.
#ifndef GAME_WORLD_ELEMENTS_MAKER_HPP
#define GAME_WORLD_ELEMENTS_MAKER_HPP

#include <string>

class Element;

class ElementsMaker
{
public:
    static const unsigned int nbElementTypes = 11;

    static std::string getFileNameFromElementType(unsigned int elementType, unsigned int elementSubType);
    static unsigned int getNbSubTypesFromElementType(unsigned int elementType);
    static Element* createElementInstance(unsigned int elementType, unsigned int elementSubType);

    // One switch for the three questions above: need 0 picture name, 1 subtype count (out), 2 new element.
    static Element* genericGet(unsigned int elementType, unsigned int elementSubType, int need,
                               unsigned int& nbSubTypes, std::string& outFileName);
};

#endif
