/*
 * Picks the tips that suit a level and pages through them in a window. The constructor fills a
 * list of pointers into the constant catalogue, and the index idString tells where the player is:
 * 0 is the welcome, then come the numbered tips, and the list's size means hidden. injectKeyEvent
 * moves the index, and the next draw turns it into a title and a text for the window box. Language
 * and list are fixed at construction, so a change of either needs a new Tutorial.
 */
#include "ambience/Tutorial.hpp"

#include "screens/WindowBox.hpp"

#include <cstdio>

namespace
{
const unsigned char keyTab = 9;
const unsigned char keyBackspace = 8;
const int tutorialWindowTop = Tutorial::defaultTop;
// getTipsOfLevel adds the numbered level-0 tip after this level's own; other levels with tips of
// their own take nothing from level 0.
const int closingLevel = 1; // the level whose tips end with how to hide them

// UTF-8. French typography: a no-break space (U+00A0) before a colon, a narrow one (U+202F) before ! ? ; so that
// no sign starts a line on its own. Each tip speaks only of what its level shows: a player meets an idea in the
// tips of the level where it first matters.
const std::vector<Tutorial::Tip> catalogue = {
    {0, true,
     "Welcome! These tips explain how to play. Press Tab to read the next tip and Backspace to go back to the "
     "previous one.",
     "Bienvenue\u202F! Ces astuces expliquent comment jouer. Appuie sur Tab pour lire l’astuce suivante et sur "
     "Retour arrière pour revenir à la précédente."},
    {0, false,
     "That is all! Press Tab once more to hide these tips. Escape takes you back to the menu and P starts the "
     "level again. Good luck!",
     "C’est tout\u202F! Appuie encore sur Tab pour cacher les astuces. Échap te ramène au menu et P recommence le "
     "niveau. Bonne chance\u202F!"},

    {1, true,
     "Droskan the sorcerer has torn the stars from the sky of Velmora, and they fell all over the land. Kelva sets "
     "out to bring every one of them home. Press Tab to read the next tip and Backspace to go back.",
     "Le sorcier Droskan a arraché les étoiles du ciel de Velmora, et elles sont tombées sur tout le pays. Kelva "
     "part les ramener chez elles, toutes. Appuie sur Tab pour lire l’astuce suivante et sur Retour arrière pour "
     "revenir en arrière."},
    {1, false,
     "Use the left and right arrow keys to walk and the space bar to jump. The keys S, F and E, or the up arrow, "
     "work as well. The faster Kelva runs, the further she jumps.",
     "Les flèches gauche et droite font marcher Kelva et la barre d’espace la fait sauter. Les touches S, F et E, "
     "ou la flèche du haut, marchent aussi. Plus Kelva court vite, plus elle saute loin."},
    {1, false,
     "To finish a level, take all its stars: the small stars at the top right count those still to find. Stand "
     "on a book to read it.",
     "Pour finir un niveau, ramasse toutes ses étoiles\u00A0: les petites étoiles en haut à droite comptent celles "
     "qui restent. Arrête-toi sur un livre pour le lire."},
    {1, false,
     "The hearts at the top left are Kelva's lives. A gap with no bottom takes them all at once: look before you "
     "jump. At each new level, Kelva gets all her lives back.",
     "Les cœurs en haut à gauche sont les vies de Kelva. Un gouffre sans fond les prend toutes d’un coup\u00A0: "
     "regarde avant de sauter. À chaque nouveau niveau, Kelva retrouve toutes ses vies."},

    {2, true,
     "Kelva's hair is magic. The tips of this level show how to use it. Tab: next tip, Backspace: the previous "
     "one.",
     "Les cheveux de Kelva sont magiques. Les astuces de ce niveau montrent comment t’en servir. Tab\u00A0: astuce "
     "suivante, Retour arrière\u00A0: la précédente."},
    {2, false,
     "The mouse steers Kelva's magic hair. Inside the white square, hold the left button down on a star, a potion "
     "or a block (not a wall) and drag it where you like. What the hair carries passes through walls.",
     "La souris guide la chevelure magique de Kelva. Dans le carré blanc, garde le bouton gauche appuyé sur une "
     "étoile, une potion ou un bloc (pas un mur) et déplace-le où tu veux. Ce que porte la chevelure traverse les "
     "murs."},
    {2, false,
     "Carrying costs mana: the bar under the hearts shows what is left. A blue potion fills it up again, and one "
     "out of reach can be brought to Kelva with her hair. A red potion gives her one more heart.",
     "Porter coûte du mana\u00A0: la barre sous les cœurs montre ce qu’il en reste. Une potion bleue la remplit, et "
     "une potion hors de portée peut être amenée à Kelva avec ses cheveux. Une potion rouge lui donne un cœur de "
     "plus."},

    {3, true,
     "Blocks to carry, and a sandstone lintel. Tab: next tip, Backspace: the previous one.",
     "Des blocs à porter, et un linteau de grès. Tab\u00A0: astuce suivante, Retour arrière\u00A0: la précédente."},
    {3, false,
     "A block that Kelva lets go stays where it is, even in the air, and she can stand on it. Two blocks, taken "
     "in turn, make a stair as high as the mana lasts.",
     "Un bloc que Kelva lâche reste où il est, même en l’air, et elle peut monter dessus. Deux blocs, pris chacun "
     "à son tour, font un escalier aussi haut que le mana le permet."},
    {3, false,
     "While holding the left button, hold the right one (or R) to turn what Kelva carries; the middle one (or Z, "
     "W) turns it the other way. A lintel standing up can lie down and become a bridge.",
     "Bouton gauche tenu, garde le bouton droit (ou R) appuyé pour faire tourner ce que porte Kelva\u202F; le bouton "
     "du milieu (ou Z, W) le tourne dans l’autre sens. Un linteau debout peut se coucher et devenir un pont."},

    {4, true,
     "Into the water. Tab: next tip, Backspace: the previous one.",
     "À l’eau. Tab\u00A0: astuce suivante, Retour arrière\u00A0: la précédente."},
    {4, false,
     "Under water Kelva moves and jumps at half speed, and holds her breath: a bar of breath appears under the "
     "others and empties; when it is empty she drowns. It fills again, twice as fast, above the surface.",
     "Sous l’eau, Kelva avance et saute deux fois moins vite, et retient son souffle\u00A0: une barre de souffle "
     "apparaît sous les autres et se vide\u202F; quand elle est vide, Kelva se noie. Elle se remplit, deux fois plus "
     "vite, au-dessus de la surface."},
    {4, false,
     "Deep water is deadly: far below the surface its pressure is too strong. When a level has a time limit, the "
     "time left is shown at the top right.",
     "L’eau profonde est mortelle\u00A0: loin sous la surface, sa pression est trop forte. Quand un niveau a une "
     "limite de temps, le temps qui reste s’affiche en haut à droite."},

    {5, true,
     "Droskan's walking machines. Tab: next tip, Backspace: the previous one.",
     "Les automates de Droskan. Tab\u00A0: astuce suivante, Retour arrière\u00A0: la précédente."},
    {5, false,
     "A walking machine cannot be hurt, but its spinning axe can: hold the left button on the axe until it breaks. "
     "Each blow of an axe costs Kelva a heart.",
     "Un automate ne peut pas être blessé, mais sa hache tournoyante, si\u00A0: garde le bouton gauche appuyé sur la "
     "hache jusqu’à ce qu’elle se brise. Chaque coup de hache coûte un cœur à Kelva."},

    {6, true,
     "Droskan's flying machines. Tab: next tip, Backspace: the previous one.",
     "Les machines volantes de Droskan. Tab\u00A0: astuce suivante, Retour arrière\u00A0: la précédente."},
    {6, false,
     "Flying machines throw stones, and each stone that hits Kelva costs a heart. A block she holds before her "
     "stops them; swing a block hard into a machine and it falls. An arrow points to a machine off the screen.",
     "Les machines volantes lancent des pierres, et chaque pierre qui touche Kelva lui coûte un cœur. Un bloc tenu "
     "devant elle les arrête\u202F; lance vite un bloc contre une machine et elle tombe. Une flèche montre une "
     "machine hors de l’écran."},

    {7, true,
     "A puzzle of the old builders. Tab: next tip, Backspace: the previous one.",
     "Une énigme des anciens bâtisseurs. Tab\u00A0: astuce suivante, Retour arrière\u00A0: la précédente."},
    {7, false,
     "Some stars appear only when a puzzle is solved. Lay the coloured pieces between the two crosses, each one "
     "lower and further right than the one before; the picture nearby shows how.",
     "Certaines étoiles n’apparaissent qu’une fois l’énigme résolue. Pose les pièces de couleur entre les deux "
     "croix, chacune plus bas et plus à droite que la précédente\u202F; l’image toute proche montre comment."},

    {8, true,
     "Another puzzle. Tab: next tip, Backspace: the previous one.",
     "Une autre énigme. Tab\u00A0: astuce suivante, Retour arrière\u00A0: la précédente."},
    {8, false,
     "The wall puzzle wants a red stone on each of its four sides, one stone's width away. When all four are in "
     "place, the wall gives up its star.",
     "L’énigme du mur veut une pierre rouge de chacun de ses quatre côtés, à une largeur de pierre. Quand les quatre "
     "sont en place, le mur livre son étoile."},
};

// Appends the matching tips in catalogue order, which is therefore the order the player reads them
// in. The pointers stay valid because the catalogue is constant and lives until the program ends.
// No match adds nothing.
void addTips(std::vector<const Tutorial::Tip*>& parTips, int parLevel, bool parIsWelcome)
{
    for (const Tutorial::Tip& tip : catalogue)
        if (tip.level == parLevel && tip.isWelcome == parIsWelcome)
            parTips.push_back(&tip);
}
} // namespace

const char* Tutorial::getWordTrick(bool isLanguageFrench)
{
    return isLanguageFrench ? "Astuce" : "Trick";
}

const std::vector<Tutorial::Tip>& Tutorial::getCatalogue()
{
    return catalogue;
}

// Level 0 and negative numbers answer false although the catalogue has entries for level 0: those
// are shared tips, and the answer makes getTipsOfLevel build the complete list.
bool Tutorial::hasTipsOfItsOwn(int parLevelNumber)
{
    if (parLevelNumber <= 0)
        return false;
    for (const Tip& tip : catalogue)
        if (tip.level == parLevelNumber)
            return true;
    return false;
}

std::vector<const Tutorial::Tip*> Tutorial::getTipsOfLevel(int parLevelNumber)
{
    std::vector<const Tip*> result;
    // Levels 1 to 8 take this branch. Level 1 gets its welcome, three numbered tips and the
    // closing one, five in all; level 2 gets its welcome and two numbered tips.
    if (hasTipsOfItsOwn(parLevelNumber))
    {
        // The welcome goes in first because index 0 is drawn without a number. The two passes
        // ensure this wherever the welcome stands in the catalogue.
        addTips(result, parLevelNumber, true);
        addTips(result, parLevelNumber, false);
        if (parLevelNumber == closingLevel)
            addTips(result, 0, false);
        return result;
    }
    // A level without entries of its own, such as 0 or 9, gets the general welcome, the 13
    // numbered tips of levels 1 to 8 and the closing tip: 15 in all.
    addTips(result, 0, true);
    int lastLevel = 0;
    // The highest level is searched for, so tips added for a further level join the complete list
    // with no change here.
    for (const Tip& tip : catalogue)
        lastLevel = tip.level > lastLevel ? tip.level : lastLevel;
    // Going level by level keeps level order even if the catalogue is not sorted. The welcomes of
    // these levels are left out, so only the general one opens the list.
    for (int level = 1; level <= lastLevel; level++)
        addTips(result, level, false);
    // This comes last because its text says that the next Tab hides the tips.
    addTips(result, 0, false);
    return result;
}

// The index starts at 0, so the first draw shows the welcome. The window box created here is
// deleted by the destructor, and copying is disabled so that two objects cannot delete the same
// one.
Tutorial::Tutorial(Font* parFont, bool isLanguageFrench, int parLevelNumber)
    : tips(getTipsOfLevel(parLevelNumber)), isFrench(isLanguageFrench), windowBox(nullptr), idString(0), title()
{
    windowBox = new WindowBox(parFont, tutorialWindowTop);
}

Tutorial::~Tutorial()
{
    delete windowBox;
}

// An index outside 0 to getNbTips() - 1 gives an empty text, and that includes the hidden index.
// The result points to a string literal, so the caller must not free it.
const char* Tutorial::getTipText(int parIndex) const
{
    if (parIndex < 0 || parIndex >= getNbTips())
        return "";
    return isFrench ? tips[parIndex]->french : tips[parIndex]->english;
}

void Tutorial::draw()
{
    // The hidden index equals the list's size: with five tips, index 5 draws nothing. title then
    // keeps what the last visible draw left in it.
    if (idString < 0 || idString >= getIdHidden())
        return;
    // The welcome is not counted, so with five tips the titles run from 1/4 to 4/4. After
    // construction title changes only here, so getTitle follows a key press only after the next
    // draw. snprintf would cut a title too long for the buffer and still end it with a zero.
    if (idString == 0)
        title[0] = '\0';
    else
        std::snprintf(title, sizeof(title), "%s %d/%d:", getWordTrick(isFrench), idString, getNbTips() - 1);
    windowBox->draw(title, getTipText(idString));
}

// Tab stops at the hidden index and Backspace at 0, so idString stays between 0 and getNbTips()
// and nothing wraps round. Backspace on hidden tips brings the last one back. Other keys change
// nothing, so the caller can pass on every key it gets.
void Tutorial::injectKeyEvent(unsigned char key)
{
    if (key == keyTab && idString < getIdHidden())
        idString++;
    else if (key == keyBackspace && idString > 0)
        idString--;
}

// The window is moved only when its top differs, so a caller may ask for the same place on every
// frame.
void Tutorial::setTop(int parTop)
{
    if (windowBox->getLeftTop().y() != parTop)
        windowBox->setPositionY(parTop);
}
