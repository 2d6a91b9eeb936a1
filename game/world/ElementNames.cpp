/*
 * Holds one constant table of names and three ways to search it: by type and subtype, by the short
 * name of the level sources, and by type, subtype and language for the text shown to the player.
 * The searches walk the rows from the first and stop at the first match, and getDisplayName builds
 * on find. The table is never changed once built, so the rows and texts handed out stay valid as
 * long as the program runs. It is built during static initialisation, so lookups belong after the
 * start of main, not in another file's static initialisers.
 */
#include "world/ElementNames.hpp"

namespace
{
    // Shortens the rows below. Each row fills ElementName in the order of its members, so the two
    // translated texts must stay in the order English, French: both are plain strings and the
    // compiler would accept them swapped.
    typedef ElementType T;

    // Type then subtype order; the test holds it to the registry's counts.
    const std::vector<ElementName> names = {
        {T::potion, 0, "mana-potion", "Mana potion", "Potion de mana"},
        {T::potion, 1, "life-potion", "Life potion", "Potion de vie"},

        {T::decor, 0, "grass", "Grass", "Herbe"},
        {T::decor, 1, "brick", "Brick", "Brique"},
        {T::decor, 2, "small-brick", "Small brick", "Petite brique"},
        {T::decor, 3, "grass-end-left", "Grass edge, left", "Bord d'herbe, à gauche"},
        {T::decor, 4, "grass-end-right", "Grass edge, right", "Bord d'herbe, à droite"},
        {T::decor, 5, "sandstone", "Sandstone block", "Bloc de grès"},
        {T::decor, 6, "wall", "Wall (cannot be carried)", "Mur (ne se porte pas)"},
        {T::decor, 7, "lintel", "Sandstone lintel", "Linteau de grès"},
        {T::decor, 8, "small-sandstone", "Small sandstone block", "Petit bloc de grès"},
        {T::decor, 9, "column", "Column", "Colonne"},
        {T::decor, 10, "snow", "Snow", "Neige"},
        {T::decor, 11, "small-snow", "Small snow block", "Petit bloc de neige"},
        {T::decor, 12, "snow-brick", "Snow brick", "Brique enneigée"},
        {T::decor, 13, "red-grass", "Red grass", "Herbe rouge"},
        {T::decor, 14, "red-brick", "Red brick", "Brique rouge"},
        {T::decor, 15, "red-column", "Red column", "Colonne rouge"},
        {T::decor, 16, "red-sandstone", "Red sandstone block", "Bloc de grès rouge"},
        {T::decor, 17, "house-window", "House window", "Fenêtre de maison"},
        {T::decor, 18, "house-window-flowers", "Window with flowers", "Fenêtre fleurie"},
        {T::decor, 19, "house-wall", "House wall", "Mur de maison"},
        {T::decor, 20, "house-timber", "Half-timbered wall", "Mur à colombages"},
        {T::decor, 21, "roof-left", "Roof, left slope", "Toit, pente gauche"},
        {T::decor, 22, "roof-right", "Roof, right slope", "Toit, pente droite"},
        {T::decor, 23, "roof-middle", "Roof, middle", "Toit, faîte"},
        {T::decor, 24, "castle-tower", "Castle tower", "Tour de château"},
        {T::decor, 25, "castle-battlement", "Castle battlement", "Créneau de château"},
        {T::decor, 26, "final-door", "Final door", "Porte finale"},
        {T::decor, 27, "small-wall", "Small wall (cannot be carried)", "Petit mur (ne se porte pas)"},

        {T::walker, 0, "walker", "Walking machine", "Automate marcheur"},
        {T::heroine, 0, "heroine", "Kelva (where she starts)", "Kelva (son départ)"},
        {T::flyer, 0, "flyer", "Flying machine", "Machine volante"},

        {T::impact, 0, "empty-flask", "Effect: empty flask", "Effet : flacon vide"},
        {T::impact, 1, "stone-burst", "Effect: bursting stone", "Effet : pierre qui éclate"},
        {T::impact, 2, "fallen-legs", "Effect: Kelva's fall (legs)", "Effet : chute de Kelva (jambes)"},
        {T::impact, 3, "fallen-head", "Effect: Kelva's fall (head)", "Effet : chute de Kelva (tête)"},
        {T::impact, 4, "fading-star", "Effect: fading star", "Effet : étoile qui s'efface"},
        {T::impact, 5, "splash", "Effect: splash", "Effet : éclaboussure"},
        {T::impact, 6, "sparks", "Effect: sparks", "Effet : étincelles"},
        {T::impact, 7, "burning-parchment", "Effect: burning parchment", "Effet : parchemin en feu"},
        {T::impact, 8, "sorcerer-defeat", "Effect: the sorcerer's defeat", "Effet : défaite du sorcier"},
        {T::impact, 9, "flyer-wreck", "Effect: wrecked flying machine", "Effet : machine volante brisée"},

        {T::star, 0, "star", "Star", "Étoile"},
        {T::book, 0, "book", "Book", "Livre"},

        {T::staircasePuzzle, 0, "staircase-first-mark", "Staircase puzzle: first mark",
         "Énigme de l'escalier : première marque"},
        {T::staircasePuzzle, 1, "staircase-red", "Staircase puzzle: red piece", "Énigme de l'escalier : pièce rouge"},
        {T::staircasePuzzle, 2, "staircase-green", "Staircase puzzle: green piece",
         "Énigme de l'escalier : pièce verte"},
        {T::staircasePuzzle, 3, "staircase-yellow", "Staircase puzzle: yellow piece",
         "Énigme de l'escalier : pièce jaune"},
        {T::staircasePuzzle, 4, "staircase-blue", "Staircase puzzle: blue piece", "Énigme de l'escalier : pièce bleue"},
        {T::staircasePuzzle, 5, "staircase-last-mark", "Staircase puzzle: last mark",
         "Énigme de l'escalier : dernière marque"},
        {T::staircasePuzzle, 6, "staircase-notice", "Staircase puzzle: notice", "Énigme de l'escalier : mode d'emploi"},

        {T::wallPuzzle, 0, "puzzle-wall", "Wall puzzle: the wall", "Énigme du mur : le mur"},
        {T::wallPuzzle, 1, "puzzle-stone-1", "Wall puzzle: stone 1", "Énigme du mur : pierre 1"},
        {T::wallPuzzle, 2, "puzzle-stone-2", "Wall puzzle: stone 2", "Énigme du mur : pierre 2"},
        {T::wallPuzzle, 3, "puzzle-stone-3", "Wall puzzle: stone 3", "Énigme du mur : pierre 3"},
        {T::wallPuzzle, 4, "puzzle-stone-4", "Wall puzzle: stone 4", "Énigme du mur : pierre 4"},

        {T::boss, 0, "sorcerer", "Droskan the sorcerer", "Le sorcier Droskan"},
        {T::boss, 1, "parchment", "Sorcerer's parchment", "Parchemin du sorcier"},

        {T::secret, 0, "secret", "Secret gem (not needed to win)", "Gemme secrète (pas nécessaire pour gagner)"},
    };
}

// Gives the table itself, not a copy; callers may keep references to its rows.
const std::vector<ElementName>& ElementNames::getAll()
{
    return names;
}

// Takes the stored numbers rather than the enum, so numbers that match no type can be asked about
// without a check beforehand. find(8, 2) meets staircasePuzzle, whose number is 8, and returns the
// "staircase-green" row; find(0, 2) passes both potions and every other row, then returns NULL.
const ElementName* ElementNames::find(unsigned int parType, unsigned int parSubType)
{
    // Rows are matched by their content, not by their place, so a row out of order would still be
    // found. Of two rows with the same type and subtype, only the first could be reached.
    for (const ElementName& name : names)
        if (typeNumber(name.type) == parType && name.subType == parSubType)
            return &name;
    return NULL;
}

// The whole name must match, case included: "grass" finds its row, "Grass" does not. Source names
// must be unique across all types, since a second row with the same name would never be returned.
const ElementName* ElementNames::findBySourceName(const std::string& parSourceName)
{
    for (const ElementName& name : names)
        if (parSourceName == name.sourceName)
            return &name;
    return NULL;
}

// For instance (1, 3, true) gives "Bord d'herbe, à gauche" and (1, 28, true) gives "?", the last
// decor row being 27.
const char* ElementNames::getDisplayName(unsigned int parType, unsigned int parSubType, bool parIsFrench)
{
    const ElementName* name = find(parType, parSubType);
    // Tested before the row is used, so callers get a text they can show and need no NULL check.
    if (name == NULL)
        return "?";
    // The texts are string literals: the caller must not free them.
    return parIsFrench ? name->french : name->english;
}
