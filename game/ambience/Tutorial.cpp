#include "ambience/Tutorial.hpp"

#include "screens/WindowBox.hpp"

#include <cstdio>

namespace
{
const unsigned char keyTab = 9;
const unsigned char keyBackspace = 8;
const int tutorialWindowTop = Tutorial::defaultTop;

// UTF-8. French typography: a no-break space (U+00A0) before a colon, a narrow one (U+202F) before ! ? ; so that
// no sign starts a line on its own.
const char* const tipsEnglish[Tutorial::nbTips] = {
    "Welcome! This first level teaches you how to play. Press Tab to read the next tip and Backspace to go back "
    "to the previous one.",
    "Use the left and right arrow keys to walk and the space bar to jump. The keys S, F and E, or the up arrow, "
    "work as well.",
    "The mouse steers Kelva's magic hair. Inside the white square, hold the left button down on an object of the "
    "scenery (not a wall, not Kelva herself) and drag it where you like.",
    "While holding the left button, hold the right one (or R) to turn the object; the middle one (or Z, W) turns "
    "it the other way. Moving things is tiring: keep an eye on the mana gauge.",
    "The blue bar is the mana gauge. A blue potion fills it up again. Potions out of reach can be brought to Kelva "
    "with her hair.",
    "The hearts at the top left are Kelva's lives. A red potion gives her one more. Enemies take lives away, so "
    "keep clear of them.",
    "Kelva can swim, but not for long: when the black gauge runs out, she drowns. Deep water is deadly at once, "
    "its pressure is too strong.",
    "To finish a level, collect its star, or all its stars, before the time runs out when the level has a time "
    "limit. At each new level, Kelva gets all her lives back.",
    "That is all! Press Tab once more to hide these tips. Escape takes you back to the menu and P starts the level "
    "again. Good luck!"};

const char* const tipsFrench[Tutorial::nbTips] = {
    "Bienvenue\u202F! Ce premier niveau t’apprend à jouer. Appuie sur Tab pour lire l’astuce suivante et sur "
    "Retour arrière pour revenir à la précédente.",
    "Les flèches gauche et droite font marcher Kelva et la barre d’espace la fait sauter. Les touches S, F et E, "
    "ou la flèche du haut, marchent aussi.",
    "La souris guide la chevelure magique de Kelva. Dans le carré blanc, garde le bouton gauche appuyé sur un "
    "objet du décor (ni un mur, ni Kelva elle-même) et déplace-le où tu veux.",
    "Bouton gauche tenu, garde le bouton droit (ou R) appuyé pour faire tourner l’objet\u202F; le bouton du milieu "
    "(ou Z, W) le tourne dans l’autre sens. Déplacer les choses fatigue\u00A0: surveille la jauge de mana.",
    "La barre bleue est la jauge de mana. Une potion bleue la remplit. Une potion hors de portée peut être "
    "amenée à Kelva avec ses cheveux.",
    "Les cœurs en haut à gauche sont les vies de Kelva. Une potion rouge lui en donne une de plus. Les ennemis "
    "lui en prennent\u00A0: évite-les.",
    "Kelva sait nager, mais pas longtemps\u00A0: quand la jauge noire est vide, elle se noie. L’eau profonde tue "
    "aussitôt, sa pression est trop forte.",
    "Pour finir un niveau, ramasse son étoile, ou toutes ses étoiles, avant la fin du temps s’il est limité. À "
    "chaque nouveau niveau, Kelva retrouve toutes ses vies.",
    "C’est tout\u202F! Appuie encore sur Tab pour cacher les astuces. Échap te ramène au menu et P recommence le "
    "niveau. Bonne chance\u202F!"};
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
