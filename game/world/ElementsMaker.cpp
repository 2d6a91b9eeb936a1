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
    template <typename T>
    Element* make(unsigned int parSubType)
    {
        return new T(parSubType);
    }

    template <typename T>
    ElementsMaker::TypeRow rowOf(const char* parClassName, bool parIsNearlyStatic)
    {
        return {parClassName, &make<T>, &T::getNbSubTypes, &T::getImageFileNameForEditor, parIsNearlyStatic};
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

Element* ElementsMaker::genericGet(unsigned int elementType, unsigned int elementSubType, int need,
                                   unsigned int& nbSubTypes, std::string& outFileName)
{
    const TypeRow& row = getTypeRow(elementType);
    switch (need)
    {
        case 0: outFileName = row.getEditorPicture(elementSubType); return NULL;
        case 1: nbSubTypes = row.getNbSubTypes(); return NULL;
        case 2:
        {
            // unique_ptr frees a half-made object if setting it up were ever to fail.
            std::unique_ptr<Element> instance(row.make(elementSubType));
            ASSERT(instance != NULL, NULL);
            instance->idType = elementType;
            instance->idSubType = elementSubType;
            instance->resizeParameters();
            return instance.release();
        }
        default: ASSERT(false, NULL);
    }
}

std::string ElementsMaker::getFileNameFromElementType(unsigned int elementType, unsigned int elementSubType)
{
    unsigned int unused = 0;
    std::string fileName;
    genericGet(elementType, elementSubType, 0, unused, fileName);
    return fileName;
}

unsigned int ElementsMaker::getNbSubTypesFromElementType(unsigned int elementType)
{
    unsigned int nbSubTypes = 0;
    std::string unused;
    genericGet(elementType, 0, 1, nbSubTypes, unused);
    return nbSubTypes;
}

Element* ElementsMaker::createElementInstance(unsigned int elementType, unsigned int elementSubType)
{
    unsigned int unused = 0;
    std::string unusedName;
    return genericGet(elementType, elementSubType, 2, unused, unusedName);
}
