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
#include "ErrorsManager.hpp"

#include <memory>

namespace
{
    // The registry's engine for one class: need 0 names the editor picture, 1 gives the subtype count, 2 builds.
    template <typename T>
    Element* answerFor(unsigned int parSubType, int parNeed, unsigned int parNbSubTypes, unsigned int& outNbSubTypes,
                       std::string& outFileName)
    {
        switch (parNeed)
        {
            case 0:
                outFileName = T::getImageFileNameForEditor(parSubType);
                return NULL;
            case 1:
                outNbSubTypes = parNbSubTypes;
                return NULL;
            case 2:
            {
                // unique_ptr frees a half-made object if the type numbering below were ever to fail.
                std::unique_ptr<T> instance(new T(parSubType));
                ASSERT(instance != NULL, NULL);
                return instance.release();
            }
            default:
                ASSERT(false, NULL);
        }
    }
}

Element* ElementsMaker::genericGet(unsigned int elementType, unsigned int elementSubType, int need,
                                   unsigned int& nbSubTypes, std::string& outFileName)
{
    Element* instance = NULL;
    switch (elementType)
    {
        case 0: instance = answerFor<Bonus>(elementSubType, need, Bonus::getNbSubTypes(), nbSubTypes, outFileName); break;
        case 1:
            instance = answerFor<SceneElement>(elementSubType, need, SceneElement::getNbSubTypes(), nbSubTypes,
                                               outFileName);
            break;
        case 2: instance = answerFor<Enemy>(elementSubType, need, Enemy::getNbSubTypes(), nbSubTypes, outFileName); break;
        case 3: instance = answerFor<Player>(elementSubType, need, Player::getNbSubTypes(), nbSubTypes, outFileName); break;
        case 4:
            instance = answerFor<FlyingEnemy>(elementSubType, need, FlyingEnemy::getNbSubTypes(), nbSubTypes,
                                              outFileName);
            break;
        case 5: instance = answerFor<Impact>(elementSubType, need, Impact::getNbSubTypes(), nbSubTypes, outFileName); break;
        case 6:
            instance = answerFor<EndOfLevel>(elementSubType, need, EndOfLevel::getNbSubTypes(), nbSubTypes,
                                             outFileName);
            break;
        case 7: instance = answerFor<Book>(elementSubType, need, Book::getNbSubTypes(), nbSubTypes, outFileName); break;
        case 8:
            instance = answerFor<Puzzle1>(elementSubType, need, Puzzle1::getNbSubTypes(), nbSubTypes, outFileName);
            break;
        case 9:
            instance = answerFor<Puzzle2>(elementSubType, need, Puzzle2::getNbSubTypes(), nbSubTypes, outFileName);
            break;
        case 10: instance = answerFor<Boss>(elementSubType, need, Boss::getNbSubTypes(), nbSubTypes, outFileName); break;
        default: ASSERT(false, "elementType unknown");
    }
    if (instance != NULL)
    {
        instance->idType = elementType;
        instance->idSubType = elementSubType;
        instance->resizeParameters();
    }
    return instance;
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
