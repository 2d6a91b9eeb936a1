/*
 * Moves a translucent brick with the arrow keys, places one like it in the scenery on space, and
 * turns the level-wide keys into changes of an EditedLevel. manage moves the cursor by the time
 * the last frame took, and injectKeyEvent takes the position and angle of the new element from
 * that same cursor. injectLevelKeyEvent keeps no state of its own: it reads the level's current
 * value and writes back the next one. The keys l and s only open the level's file chooser and tell
 * the level which of the two was asked; no file is read or written here.
 */
#include "screens/WorldEditor.hpp"

#include "app/everywhere.hpp"
#include "app/GameFolders.hpp"
#include "DeviceManager.hpp"
#include "Sprite.hpp"
#include "SpriteManager.hpp"
#include "SaveAndLoadMenu.hpp"
#include "world/EditedLevel.hpp"
#include "world/ElementsMaker.hpp"
#include "world/Scenery.hpp"

#include <cctype>

namespace
{
    const unsigned int placedType = 1;    // decor
    const unsigned int placedSubType = 1; // brick
    const float cursorSpeed = 500.f;      // pixels per second
    const int timeLimitStep = 10;         // seconds per press of j or k
    const int highestLimitRaisedByK = 999; // seconds: k stops raising above this
    const int someMana = 100;

    // Neighbouring literals join into one string, so each line needs its own line feed or it would
    // run into the next. A key described here has its counterpart in the French text, and the two
    // have to be changed together.
    const char* const helpEnglish =
        "[Escape] Quit without saving\n"
        "[Tabulation (+click on element)] select an element for the cursor (add - or + keys for vertical scroll)\n"
        "[l (and click on a file)] load a file\n"
        "[s (and click on a file)] save on a file\n"
        "[direction keys] move the cursor (i.e. your selected element) into the world\n"
        "[space] add current selected element to the world\n"
        "[b] add current selected element to the world on background if possible\n"
        "[i] test game (press [i] again to go back to the editor)\n"
        "[c] lock the cursor position on grid (with 32x32 pixels squares)\n"
        "[page up/page down] rotate the cursor\n"
        "[v] lock the cursor rotation angle on an angle which is multiple of 45 degree\n"
        "[n] select the next element for the cursor\n"
        "[del] delete the element which is below the cursor\n"
        "[e] edit parameters of the element which is below the cursor (if possible)\n"
        "[p] Clear all without saving\n"
        "[t] Switch to next background theme\n"
        "[j,k] Change the level timelimit\n"
        "[m] Change the initial mana\n";
    const char* const helpFrench =
        "[Echap] Quitte sans sauvegarder\n"
        "[Tabulation (+click sur un element)] selectionne un element pour le curseur (ajouter les touches - ou + "
        "keys pour le scroll vertical)\n"
        "[l (puis click sur un fichier)] charge un fichier\n"
        "[s (puis click sur un fichier)] sauvegarde dans un fichier\n"
        "[touches de direction] deplace le curseur (c.a.d. l'element selectionne) a l'interieur du monde\n"
        "[espace] ajoute dans le monde l'element selectionne courant\n"
        "[b] ajoute dans le monde l'element selectionne courant, derriere les autres si possible\n"
        "[i] teste le jeu (appuyez de nouveau sur [i] pour revenir a l'editeur)\n"
        "[c] cale la position du curseur sur une grille invisible (de carres de 32x32 pixels)\n"
        "[page precedente/page suivant] effectue une rotation du curseur\n"
        "[v] cale l'angle de rotation du curseur sur un angle multiple de 45 degres\n"
        "[n] selectionne l'element suivant pour le curseur\n"
        "[del] supprime l'element dans le monde qui est derriere le curseur\n"
        "[e] edite les parametres de l'element derriere le curseur (si possible)\n"
        "[p] Supprime tout sans sauvegarder\n"
        "[t] Passe au decor de fond suivant\n"
        "[j,k] Change la limite de temps du niveau\n"
        "[m] Change le mana initial\n";

    // 0 -> 100 -> unlimited -> 0; a mana read from a file outside the cycle goes back to none.
    int nextInitialMana(int parMana)
    {
        if (parMana == 0)
            return someMana;
        if (parMana == someMana)
            return -1;
        // Reached from -1, which closes the cycle, and from any other value such as 37.
        return 0;
    }

    // Shared by l and s, which differ only in the flag given to the level and in the line for a
    // new file.
    void openFileChooser(EditedLevel& parLevel, bool parIsLoading, bool parIsFrench)
    {
        SaveAndLoadMenu& chooser = parLevel.getFileChooser();
        // The path is a temporary string that lives until the end of this statement, so the
        // chooser has to copy it, not keep the pointer.
        chooser.setOrUpdateFileListFromFolder(GameFolders::userFile("user_levels").c_str());
        chooser.activateDisplay(true);
        parLevel.setIsLoadingAndNotSaving(parIsLoading);
        const char* newFileLine = parIsFrench ? "[nouveau fichier]" : "[new file]";
        // A new file can only be a target for saving, so loading passes NULL and offers no such
        // line.
        chooser.setLineForNewFileSelectionCanBeNull(parIsLoading ? NULL : newFileLine);
    }
}

WorldEditor::WorldEditor(Font*, bool parIsLanguageFrench) : cursor(NULL), isLanguageFrench(parIsLanguageFrench)
{
    // The picture is looked up from the same type and subtype that space places, so the cursor
    // shows what will be added.
    const std::string picture = ElementsMaker::getFileNameFromElementType(placedType, placedSubType);
    cursor = deviceManager->getSpriteManager()->createSprite(picture.c_str(), 1, false);
    // With the hot spot on the centre, the position handed to a new element is the middle of the
    // picture.
    cursor->setHotSpotOnCenter();
    cursor->setPosition(deviceManager->getWindowWidth() / 2, deviceManager->getWindowHeight() / 2);
}

WorldEditor::~WorldEditor()
{
    // The sprite was created through the manager, so it is given back to it and not deleted here.
    deviceManager->getSpriteManager()->removeSprite(cursor);
}

void WorldEditor::manage(Scenery&)
{
    // The period is in microseconds: 20000 gives 0.02 s, hence 10 pixels. Scaling by it keeps the
    // speed the same at any frame rate, and the float divisor keeps the fraction an integer
    // division would drop.
    const float distance = deviceManager->getLastFramePeriod() / 1000000.f * cursorSpeed;
    // Left wins when both left and right are held, as up does over down. The two axes are handled
    // apart, so a diagonal moves the full distance on each.
    if (deviceManager->getKeyLeft())
        cursor->moveX(-distance);
    else if (deviceManager->getKeyRight())
        cursor->moveX(distance);
    if (deviceManager->getKeyUp())
        cursor->moveY(-distance);
    else if (deviceManager->getKeyDown())
        cursor->moveY(distance);
}

void WorldEditor::draw()
{
    deviceManager->setColor(colorSemiTransparent);
    cursor->draw();
    // Back to white, so that what is drawn next does not take on the cursor's transparency.
    deviceManager->setColor(colorWhite);
}

void WorldEditor::injectKeyEvent(unsigned char key, Scenery& parScenery)
{
    if (key == ' ')
        parScenery.createAndAddElement(placedType, placedSubType, true, cursor->getPosition(),
                                       cursor->getRotationAngle());
}

Int2 WorldEditor::getCursorPosition() const
{
    return cursor->getPosition();
}

void WorldEditor::injectLevelKeyEvent(unsigned char key, EditedLevel& parLevel)
{
    // Capitals act like small letters, so Caps Lock or Shift does not matter. The key is an
    // unsigned char, which keeps it in the range tolower accepts.
    switch (std::tolower(key))
    {
        // The themes go round: 0, 1, 2, then 0 again.
        case 't': parLevel.setTheme((parLevel.getTheme() + 1) % 3); break;
        case 'l': openFileChooser(parLevel, true, isLanguageFrench); break;
        case 's': openFileChooser(parLevel, false, isLanguageFrench); break;
        case 'u': parLevel.setTutorial(!parLevel.hasTutorial()); break;
        case 'k':
            // The limit is tested before the step, so 999 still becomes 1009 and k does nothing
            // from 1000 on. There is no lower bound: k brings -5 back to 5.
            if (parLevel.getTimeLimitsInSeconds() <= highestLimitRaisedByK)
                parLevel.setTimeLimitsAndStartCounter(parLevel.getTimeLimitsInSeconds() + timeLimitStep);
            break;
        case 'j':
            // Only a limit of at least 0 goes down: 5 becomes -5, which runs out at once (kept as the game does).
            if (parLevel.getTimeLimitsInSeconds() >= 0)
                parLevel.setTimeLimitsAndStartCounter(parLevel.getTimeLimitsInSeconds() - timeLimitStep);
            break;
        case 'm': parLevel.setInitialManaForEditor(nextInitialMana(parLevel.getInitialManaForEditor())); break;
        default: break;
    }
}

const char* WorldEditor::getHelpText(bool parIsLanguageFrench)
{
    // Both texts are constants that last as long as the program, so the caller may keep the
    // pointer and must not free it.
    return parIsLanguageFrench ? helpFrench : helpEnglish;
}
