#include "ambience/Tutorial.hpp"

#include "screens/WindowBox.hpp"

#include <cstdio>

namespace
{
const unsigned char keyTab = 9;
const unsigned char keyBackspace = 8;
const int tutorialWindowTop = Tutorial::defaultTop;

// Plain ASCII: the bitmap fonts hold no accented letters.
const char* const tipsEnglish[Tutorial::nbTips] = {
    "Welcome! This first level teaches you how to play. Press Tab to read the next tip and Backspace to go back "
    "to the previous one.",
    "Use the left and right arrow keys to walk and the space bar to jump. The keys S, F and E, or the up arrow, "
    "work as well.",
    "The mouse steers Kelva's magic hair. Inside the white square, hold the left button on an object of the decor "
    "(not a wall, not Kelva herself) and drag it where you like.",
    "While holding the left button, click the right one to turn the object. Moving things is tiring: keep an eye "
    "on the mana gauge.",
    "The blue bar is the mana gauge. A blue potion fills it up again. Potions out of reach can be brought to Kelva "
    "with her hair.",
    "The hearts at the top left are Kelva's lives. A red potion gives her one more. Enemies take lives away, so "
    "keep clear of them.",
    "Kelva can swim, but not for long: when the black gauge runs out, she drowns. Deep water is deadly at once, "
    "its pressure is too strong.",
    "To finish a level, collect its star, or all its stars, before the time runs out when the level has a time "
    "limit. Lives are reset at each new level.",
    "That is all! Press Tab once more to hide these tips. Escape leaves the game and P starts the level again. "
    "Good luck!"};

const char* const tipsFrench[Tutorial::nbTips] = {
    "Bienvenue ! Ce premier niveau t'apprend a jouer. Appuie sur Tab pour lire l'astuce suivante et sur Retour "
    "arriere pour revenir a la precedente.",
    "Les fleches gauche et droite font marcher Kelva et la barre d'espace la fait sauter. Les touches S, F et E, "
    "ou la fleche du haut, marchent aussi.",
    "La souris guide la chevelure magique de Kelva. Dans le carre blanc, garde le bouton gauche appuye sur un "
    "objet du decor (ni un mur, ni Kelva) et deplace-le.",
    "Bouton gauche tenu, clique du bouton droit pour faire tourner l'objet. Deplacer les choses fatigue : "
    "surveille la jauge de mana.",
    "La barre bleue est la jauge de mana. Une potion bleue la remplit. Une potion hors de portee peut etre "
    "amenee a Kelva avec ses cheveux.",
    "Les coeurs en haut a gauche sont les vies de Kelva. Une potion rouge lui en donne une de plus. Les ennemis "
    "en prennent : evite-les.",
    "Kelva sait nager, mais pas longtemps : quand la jauge noire est vide, elle se noie. L'eau profonde tue "
    "aussitot, sa pression est trop forte.",
    "Pour finir un niveau, ramasse son etoile, ou toutes ses etoiles, avant la fin du temps s'il est limite. Les "
    "vies repartent a zero a chaque niveau.",
    "C'est tout ! Appuie encore sur Tab pour cacher les astuces. Echap quitte le jeu et P recommence le niveau. "
    "Bonne chance !"};
} // namespace

const char* Tutorial::tabStrings[Tutorial::nbTips] = {};
const char* Tutorial::wordTrick = "Trick";

void Tutorial::fillTabStringsFrench()
{
    for (int i = 0; i < nbTips; i++)
        tabStrings[i] = tipsFrench[i];
    wordTrick = "Astuce";
}

void Tutorial::fillTabStringsEnglish()
{
    for (int i = 0; i < nbTips; i++)
        tabStrings[i] = tipsEnglish[i];
    wordTrick = "Trick";
}

Tutorial::Tutorial(Font* parFont, bool isLanguageFrench)
    : windowBox(nullptr), idString(0), title()
{
    if (isLanguageFrench)
        fillTabStringsFrench();
    else
        fillTabStringsEnglish();
    windowBox = new WindowBox(parFont, tutorialWindowTop);
}

Tutorial::~Tutorial()
{
    delete windowBox;
}

void Tutorial::draw()
{
    if (idString < 0 || idString >= idHidden)
        return;
    if (idString == 0)
        title[0] = '\0';
    else
        std::snprintf(title, sizeof(title), "%s %d/%d:", wordTrick, idString, nbTips - 1);
    windowBox->draw(title, tabStrings[idString]);
}

void Tutorial::injectKeyEvent(unsigned char key)
{
    if (key == keyTab && idString <= nbTips - 1)
        idString++;
    else if (key == keyBackspace && idString > 0)
        idString--;
}

void Tutorial::setTop(int parTop)
{
    if (windowBox->getLeftTop().y() != parTop)
        windowBox->setPositionY(parTop);
}
