/*
 * Describes the lines of the options pages through constant tables and works on the settings
 * handed in, keeping no state of its own. A page is an ordered list of line identifiers; the
 * caller turns an item number into a line with lineAt, then asks for its text or changes its
 * value. Each operation looks the line up in the on/off or the volume table, and what is found
 * there decides which settings key is used. addMissingDefaults has to run before any on/off value
 * is read, because reading a missing key already stores it as off.
 */
#include "screens/OptionsPage.hpp"

#include "app/Soundtrack.hpp"
#include "XML.hpp"

#include <algorithm>

// These strings are the names under which the choices are saved: changing one makes an existing
// choice count as missing.
const char* const OptionsPage::ghostKey = "is_ghost_shown";
const char* const OptionsPage::hairKey = "is_hair_rendering";

namespace
{
    // One row per on/off line.
    struct BoolOption
    {
        OptionsPage::Line line;
        const char* key;
        // Used by addMissingDefaults alone; lineText and toggleOption take a missing key as off
        // whatever stands here.
        bool isOnByDefault;
        // Whole sentences for both states rather than a shared "on" or "off", since the French
        // ending changes with the noun: "activé" but "activée".
        const char* englishOn;
        const char* frenchOn;
        const char* englishOff;
        const char* frenchOff;
    };

    // The row order has no effect, as rows are found by their line. A new on/off option needs a
    // row here and a place in one of the pages; without the row its text would be "?".
    const BoolOption boolOptions[] = {
        {OptionsPage::lineDisplay, "is_fullscreen", false, "Display: full screen", "Affichage : plein écran",
         "Display: window", "Affichage : fenêtre"},
        {OptionsPage::lineGhost, OptionsPage::ghostKey, false, "Ghost of your best run: on",
         "Fantôme de ta meilleure course : activé", "Ghost of your best run: off",
         "Fantôme de ta meilleure course : désactivé"},
        {OptionsPage::lineHair, OptionsPage::hairKey, true, "Hair rendering: on", "Rendu des cheveux : activé",
         "Hair rendering: off", "Rendu des cheveux : désactivé"},
        {OptionsPage::lineHelpForDrop, "is_help_for_drop", false, "Help for dropping objects: on",
         "Aide pour lâcher les objets : activée", "Help for dropping objects: off",
         "Aide pour lâcher les objets : désactivée"},
        {OptionsPage::line3D, "is_3d", false, "3D rendering: on", "Rendu 3D : activé", "3D rendering: off",
         "Rendu 3D : désactivé"},
        {OptionsPage::lineLight, "is_light", false, "3D lighting: on", "Éclairage 3D : activé", "3D lighting: off",
         "Éclairage 3D : désactivé"},
        {OptionsPage::lineEnemyCollision, "is_enemy_collision", false, "Flying enemy collision detection: on",
         "Collision des ennemis volants : activée", "Flying enemy collision detection: off",
         "Collision des ennemis volants : désactivée"},
        {OptionsPage::lineInertia, "is_inertia", false, "Object inertia: on (experimental)",
         "Inertie des objets : activée (expérimentale)", "Object inertia: off", "Inertie des objets : désactivée"},
        {OptionsPage::lineSelectionRing, "is_showing_selection", false, "Selection ring: on",
         "Anneau de sélection : activé", "Selection ring: off", "Anneau de sélection : désactivé"},
        {OptionsPage::lineSelectionZone, "is_selecting_all_screen", false, "Selection: whole screen (easier)",
         "Sélection : tout l’écran (plus facile)", "Selection: square around Kelva",
         "Sélection : carré autour de Kelva"},
    };

    struct VolumeOption
    {
        OptionsPage::Line line;
        const char* key;
        // Both texts end with a space, as lineText puts the number straight after them.
        const char* english;
        const char* french;
    };

    const VolumeOption volumeOptions[] = {
        {OptionsPage::lineMusicVolume, Soundtrack::musicVolumeKey, "Music volume: ", "Volume de la musique : "},
        {OptionsPage::lineEffectsVolume, Soundtrack::effectsVolumeKey, "Sound effects volume: ",
         "Volume des effets sonores : "},
    };

    // The row index is the saved "stretch_resolution" value, so moving or inserting rows would
    // change what existing settings mean.
    struct Resolution
    {
        int width, height; // logical pixels; 0 follows the window
        const char* english;
        const char* french;
    };

    // Short enough for one line at 800 pixels wide: the field of view is most needed on small windows.
    const Resolution resolutions[OptionsPage::nbResolutions] = {
        {0, 0, "Field of view: follows the window size", "Champ de vision : suit la taille de la fenêtre"},
        {800, 600, "Field of view: 800x600 in any window", "Champ de vision : 800x600 en toute fenêtre"},
        {1024, 768, "Field of view: 1024x768 in any window", "Champ de vision : 1024x768 en toute fenêtre"},
        {1280, 800, "Field of view: 1280x800 in any window", "Champ de vision : 1280x800 en toute fenêtre"},
        {1280, 960, "Field of view: 1280x960 in any window", "Champ de vision : 1280x960 en toute fenêtre"},
        {1280, 1024, "Field of view: 1280x1024 in any window", "Champ de vision : 1280x1024 en toute fenêtre"},
        {1680, 1050, "Field of view: 1680x1050 in any window", "Champ de vision : 1680x1050 en toute fenêtre"},
        {1600, 1200, "Field of view: 1600x1200 in any window", "Champ de vision : 1600x1200 en toute fenêtre"},
    };

    // Gives a pointer into the constant table, valid for the whole run and not to be freed, or
    // NULL when the line is no on/off option. Callers use that NULL to tell the kinds of line
    // apart.
    const BoolOption* findBool(OptionsPage::Line parLine)
    {
        for (const BoolOption& option : boolOptions)
            if (option.line == parLine)
                return &option;
        return NULL;
    }

    const VolumeOption* findVolume(OptionsPage::Line parLine)
    {
        for (const VolumeOption& option : volumeOptions)
            if (option.line == parLine)
                return &option;
        return NULL;
    }

    // A missing key reads as off (and is added, as every getter of the store does).
    bool readBool(XML* parSettings, const char* parKey)
    {
        return parSettings != NULL && parSettings->getBoolValue(parKey);
    }
}

// The order is both what the player sees and the item number: item 2 is lineDisplay. The list is
// built on the first call, and the reference stays valid afterwards.
const std::vector<OptionsPage::Line>& OptionsPage::getPlayerPage()
{
    static const std::vector<Line> page = {lineBack,  lineLanguage, lineDisplay, lineMusicVolume, lineEffectsVolume,
                                           lineGhost, lineHair,     lineAdvanced};
    return page;
}

const std::vector<OptionsPage::Line>& OptionsPage::getAdvancedPage()
{
    // lineBack opens both pages, so the line alone does not tell which page is being left; the
    // caller has to know that.
    static const std::vector<Line> page = {lineBack,    lineFieldOfView,    lineHelpForDrop,
                                           line3D,      lineLight,          lineEnemyCollision,
                                           lineInertia, lineSelectionRing, lineSelectionZone};
    return page;
}

// An item outside the page counts as lineBack, so a stale selection leads back instead of reading
// past the list. For a page of 8 lines, items -1 and 8 both do; for an empty page, every item
// does.
OptionsPage::Line OptionsPage::lineAt(const std::vector<Line>& parPage, int parItem)
{
    if (parItem < 0 || parItem >= static_cast<int>(parPage.size()))
        return lineBack;
    return parPage[static_cast<std::size_t>(parItem)];
}

// Tries the two tables first and keeps the switch for lines with a text of their own. The settings
// are not const because reading a missing key adds it.
std::string OptionsPage::lineText(Line parLine, XML* parSettings, bool parIsFrench)
{
    if (const BoolOption* option = findBool(parLine))
    {
        const bool isOn = readBool(parSettings, option->key);
        if (parIsFrench)
            return isOn ? option->frenchOn : option->frenchOff;
        return isOn ? option->englishOn : option->englishOff;
    }
    if (const VolumeOption* option = findVolume(parLine))
    {
        // Without settings the volume is unknown and shown as "?". The result is a std::string,
        // which is what makes the + with the table's plain texts below valid.
        const std::string percent =
            parSettings != NULL ? std::to_string(Soundtrack::readPercent(*parSettings, option->key)) : "?";
        // French puts a space before the percent sign: "50 %" against "50%".
        return parIsFrench ? option->french + percent + " %" : option->english + percent + "%";
    }
    switch (parLine)
    {
        case lineBack: return parIsFrench ? "Retour" : "Back";
        case lineLanguage: return parIsFrench ? "Langue : français" : "Language: English";
        case lineAdvanced: return parIsFrench ? "Avancé" : "Advanced";
        case lineFieldOfView:
        {
            const int resolution = parSettings != NULL ? parSettings->getIntValue("stretch_resolution") : 0;
            // The stored number is checked before it is used as an index: a 9 from an edited file
            // shows "?" instead of reading past the table.
            if (resolution >= 0 && resolution < nbResolutions)
                return parIsFrench ? resolutions[resolution].french : resolutions[resolution].english;
            return parIsFrench ? "Champ de vision : ?" : "Field of view: ?";
        }
        default: return "?";
    }
}

// One text per line in page order, so an index in the result can be given to lineAt with the same
// page.
std::vector<std::string> OptionsPage::buildItems(const std::vector<Line>& parPage, XML* parSettings, bool parIsFrench)
{
    std::vector<std::string> items;
    for (Line line : parPage)
        items.push_back(lineText(line, parSettings, parIsFrench));
    return items;
}

// Flips the stored value and reports its key, so the caller can update anything it keeps from that
// setting. When it returns false, neither the settings nor outKey has been touched.
bool OptionsPage::toggleOption(XML& parSettings, Line parLine, std::string& outKey)
{
    // The window mode is no plain toggle: the menu acts on it.
    const BoolOption* option = findBool(parLine);
    if (option == NULL || parLine == lineDisplay)
        return false;
    parSettings.setBoolValue(option->key, !parSettings.getBoolValue(option->key));
    outKey = option->key;
    return true;
}

bool OptionsPage::isVolumeLine(Line parLine)
{
    return findVolume(parLine) != NULL;
}

int OptionsPage::getVolumePercent(XML& parSettings, Line parLine)
{
    const VolumeOption* option = findVolume(parLine);
    // -1 cannot be mistaken for a volume that is turned down to 0.
    return option != NULL ? Soundtrack::readPercent(parSettings, option->key) : -1;
}

// Returns true for a volume line even when the value was already at its limit, so the result says
// what kind of line it is, not whether the volume moved.
bool OptionsPage::changeVolume(XML& parSettings, Line parLine, int parSteps, bool parIsWrapping)
{
    const VolumeOption* option = findVolume(parLine);
    if (option == NULL)
        return false;
    const int step = Soundtrack::percentStep;
    int percent = Soundtrack::readPercent(parSettings, option->key) + parSteps * step;
    // Going round uses a cycle one step longer than 100, so that 100 itself can be reached. With a
    // step of 10 the cycle is 110: 100 + 10 gives 0, and 0 - 10 gives 100. Adding the cycle before
    // the second % keeps a small negative value from staying negative.
    if (parIsWrapping)
        percent = (percent % (100 + step) + 100 + step) % (100 + step);
    // The limits also catch values off the steps: 95 plus 10 is 105, inside the cycle of 110, and
    // is stored as 100. The value is stored before applyVolumes, which is not given it as an
    // argument.
    parSettings.setIntValue(option->key, std::max(0, std::min(100, percent)));
    Soundtrack::applyVolumes();
    return true;
}

// Tests whether the key is there, not what it holds, so a choice of "off" made by the player is
// kept. A first start thus gets the hair on and the other options off.
void OptionsPage::addMissingDefaults(XML& parSettings)
{
    const std::map<std::string, bool>& present = parSettings.getItemsBool();
    for (const BoolOption& option : boolOptions)
        if (present.find(option.key) == present.end())
            parSettings.setBoolValue(option.key, option.isOnByDefault);
}

Int2 OptionsPage::getResolutionSize(int parStretchResolution)
{
    // 0 is refused with the invalid values, as following the window has no fixed size; 1 gives
    // (800, 600).
    if (parStretchResolution < 1 || parStretchResolution >= nbResolutions)
        return Int2(0, 0);
    return Int2(resolutions[parStretchResolution].width, resolutions[parStretchResolution].height);
}
