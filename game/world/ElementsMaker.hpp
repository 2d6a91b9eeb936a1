// The element type registry: one table row per type number (0 to 10) says which class to make, how many subtypes it
// has, its editor pictures and whether it lives in the spatial table. Static only; new elements belong to the caller.
#ifndef GAME_WORLD_ELEMENTS_MAKER_HPP
#define GAME_WORLD_ELEMENTS_MAKER_HPP

#include "world/ElementType.hpp"

#include <string>
#include <vector>

class Element;

class ElementsMaker
{
public:
    static constexpr unsigned int nbElementTypes = nbElementTypeNumbers;

    // One row of the registry.
    struct TypeRow
    {
        const char* className;
        Element* (*make)(unsigned int parSubType);                  // a new element of the class, numbers unset
        unsigned int (*getNbSubTypes)();
        const char* (*getEditorPicture)(unsigned int parSubType);   // stops the program for a subtype without one
        bool isNearlyStatic; // what every element of the type answers to isOptimizedForNearlyStaticObjects
        std::vector<int> (*getDefaultParameters)(); // also says how many parameters a level file stores
    };

    // The row of a type; a type above 10 stops the program with "elementType unknown".
    static const TypeRow& getTypeRow(unsigned int elementType);

    static std::string getFileNameFromElementType(unsigned int elementType, unsigned int elementSubType);
    static unsigned int getNbSubTypesFromElementType(unsigned int elementType);
    // The parameters of a new element of the type, one per parameter a level file stores for it.
    static const std::vector<int>& getDefaultParameters(unsigned int elementType);
    // Sets the type and subtype numbers and the default parameters of the new element.
    static Element* createElementInstance(unsigned int elementType, unsigned int elementSubType);
};

#endif
