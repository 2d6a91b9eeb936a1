/*
 * Finds out whether a level has its heroine and at least one star, and words what is missing for
 * the player. The two `of` overloads answer the same question, one from a live scenery and one
 * from a list of entries, so a new way to earn a star has to be added to both. The text functions
 * read the result alone and return an empty string exactly when isComplete() is true.
 */
#include "world/LevelPieces.hpp"

#include "actors/Boss.hpp"
#include "world/ElementNames.hpp"
#include "world/LevelCodec.hpp"
#include "world/LevelState.hpp"
#include "world/Scenery.hpp"
#include "world/SceneryBasic.hpp"

#include <set>

LevelPieces LevelPieces::of(const Scenery& parScenery)
{
    LevelPieces pieces;
    pieces.hasHeroine = parScenery.getPlayer() != NULL;
    // Stars are dynamic elements: they live in the list, never in the spatial table.
    pieces.nbStars = parScenery.getSceneryBasic().countElementsOfType(typeNumber(ElementType::star));
    // A complete puzzle or Droskan will give one: a level may rest on them alone.
    pieces.nbStars += static_cast<unsigned int>(parScenery.getLevelState().getSetPieceStarsToCome());
    return pieces;
}

LevelPieces LevelPieces::of(const LevelContent& parLevel)
{
    // As the scenery built from the level would answer: a complete puzzle and each Droskan (not his parchments)
    // have a star to come in a level just opened.
    std::set<unsigned int> staircaseMarks, wallSlots;
    LevelPieces pieces;
    for (const LevelEntry& entry : parLevel.entries)
    {
        // A boss entry adds a star per Droskan, so two of them count twice, whereas puzzle pieces
        // are merely collected here: one piece gives nothing until its whole puzzle is there.
        if (entry.type == typeNumber(ElementType::heroine))
            pieces.hasHeroine = true;
        else if (entry.type == typeNumber(ElementType::star))
            pieces.nbStars++;
        else if (entry.type == typeNumber(ElementType::boss) && entry.subType != Boss::PARCHMENT)
            pieces.nbStars++;
        else if (entry.type == typeNumber(ElementType::staircasePuzzle))
            staircaseMarks.insert(entry.subType);
        else if (entry.type == typeNumber(ElementType::wallPuzzle))
            wallSlots.insert(entry.subType);
    }
    // The sets drop duplicates, so a repeated mark cannot stand in for an absent one. The marks
    // run up to and including lastMark, while the slots below stop before nbSlots.
    bool isStaircaseComplete = true;
    for (unsigned int mark = 0; mark <= LevelState::Staircase::lastMark; mark++)
        isStaircaseComplete = isStaircaseComplete && staircaseMarks.count(mark) != 0;
    bool isWallComplete = true;
    for (unsigned int slot = 0; slot < LevelState::Wall::nbSlots; slot++)
        isWallComplete = isWallComplete && wallSlots.count(slot) != 0;
    // Each complete puzzle is worth one star: two placed stars, a full staircase and a wall
    // lacking one slot give 2 + 1 + 0 = 3.
    pieces.nbStars += (isStaircaseComplete ? 1 : 0) + (isWallComplete ? 1 : 0);
    return pieces;
}

std::string LevelPieces::getMissingText(const LevelPieces& parPieces, bool parIsFrench)
{
    const bool noHeroine = !parPieces.hasHeroine;
    const bool noStar = parPieces.nbStars == 0;
    // The case where both are missing is tested first, or the tests below would name the heroine
    // alone.
    if (noHeroine && noStar)
        return parIsFrench ? "Attention : ni Kelva ni étoile. Place Kelva (son départ) et au moins une étoile pour "
                             "que le niveau se joue."
                           : "Warning: no Kelva and no star. Place Kelva (where she starts) and at least one star "
                             "so that the level can be played.";
    if (noHeroine)
        return parIsFrench ? "Attention : pas de Kelva. Place son départ, sinon le niveau est perdu dès qu'il s'ouvre."
                           : "Warning: no Kelva. Place where she starts, or the level is lost as soon as it opens.";
    if (noStar)
        return parIsFrench ? "Attention : pas d'étoile. Places-en au moins une, sinon le niveau ne peut pas être gagné."
                           : "Warning: no star. Place at least one, or the level can never be won.";
    return "";
}

std::string LevelPieces::getListMark(const LevelPieces& parPieces, bool parIsFrench)
{
    const bool noHeroine = !parPieces.hasHeroine;
    const bool noStar = parPieces.nbStars == 0;
    if (noHeroine && noStar)
        return parIsFrench ? " - sans Kelva ni étoile" : " - no Kelva, no star";
    if (noHeroine)
        return parIsFrench ? " - sans Kelva" : " - no Kelva";
    if (noStar)
        return parIsFrench ? " - sans étoile" : " - no star";
    return "";
}
