/*
 * Maps the type number stored in level files to the class that implements it, through one constant
 * table of function pointers indexed by that number. Every lookup passes through getTypeRow, which
 * checks the number before the table is touched. createElementInstance builds on it: it makes the
 * object, then fills in its numbers and default parameters.
 */
#include "world/ElementsMaker.hpp"

#include "actors/Bonus.hpp"
#include "actors/Book.hpp"
#include "actors/Boss.hpp"
#include "actors/EndOfLevel.hpp"
#include "actors/Enemy.hpp"
#include "actors/FlyingEnemy.hpp"
#include "actors/Impact.hpp"
#include "actors/Player.hpp"
#include "actors/Puzzle1.hpp"
#include "actors/Puzzle2.hpp"
#include "actors/SceneElement.hpp"
#include "actors/Secret.hpp"
#include "ErrorsManager.hpp"

#include <memory>

namespace
{
    // A constructor has no address to store in a table; each instance of this template is an
    // ordinary function that has one.
    template <typename T>
    Element* make(unsigned int parSubType)
    {
        return new T(parSubType);
    }

    // A class must offer a constructor from a subtype and the static functions named here; without
    // its own getDefaultParametersOfType it gets Element's empty list.
    template <typename T>
    ElementsMaker::TypeRow rowOf(const char* parClassName, bool parIsNearlyStatic)
    {
        return {parClassName, &make<T>, &T::getNbSubTypes, &T::getImageFileNameForEditor, parIsNearlyStatic,
                &T::getDefaultParametersOfType};
    }

    // Indexed by the type number that level files store, in the order of ElementType: it must never change.
    const ElementsMaker::TypeRow typeRows[ElementsMaker::nbElementTypes] = {
        rowOf<Bonus>("Bonus", true),
        rowOf<SceneElement>("SceneElement", true),
        rowOf<Enemy>("Enemy", false),
        rowOf<Player>("Player", false),
        rowOf<FlyingEnemy>("FlyingEnemy", false),
        rowOf<Impact>("Impact", false),
        rowOf<EndOfLevel>("EndOfLevel", false),
        rowOf<Book>("Book", false),
        rowOf<Puzzle1>("Puzzle1", true),
        rowOf<Puzzle2>("Puzzle2", false),
        rowOf<Boss>("Boss", false),
        rowOf<Secret>("Secret", true),
    };
}

const ElementsMaker::TypeRow& ElementsMaker::getTypeRow(unsigned int elementType)
{
    if (elementType >= nbElementTypes)
        ASSERT(false, "elementType unknown");
    return typeRows[elementType];
}

std::string ElementsMaker::getFileNameFromElementType(unsigned int elementType, unsigned int elementSubType)
{
    return getTypeRow(elementType).getEditorPicture(elementSubType);
}

unsigned int ElementsMaker::getNbSubTypesFromElementType(unsigned int elementType)
{
    return getTypeRow(elementType).getNbSubTypes();
}

const std::vector<int>& ElementsMaker::getDefaultParameters(unsigned int elementType)
{
    // Built once, at the first call, so the references returned stay valid.
    static const std::vector<std::vector<int>> defaults = [] {
        std::vector<std::vector<int>> all;
        for (const TypeRow& row : typeRows)
            all.push_back(row.getDefaultParameters());
        return all;
    }();
    getTypeRow(elementType); // stops the program for an unknown type
    return defaults[elementType];
}

Element* ElementsMaker::createElementInstance(unsigned int elementType, unsigned int elementSubType)
{
    // unique_ptr frees a half-made object if setting it up were ever to fail.
    std::unique_ptr<Element> instance(getTypeRow(elementType).make(elementSubType));
    ASSERT(instance != NULL, NULL);
    // Set after the constructor has run: a constructor cannot rely on these numbers, and
    // parameters it filled in are replaced.
    instance->idType = elementType;
    instance->idSubType = elementSubType;
    instance->parameters = getDefaultParameters(elementType);
    // From here the caller owns the element.
    return instance.release();
}
