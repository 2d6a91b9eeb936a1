#include "screens/OptionsPage.hpp"

#include "app/Soundtrack.hpp"
#include "XML.hpp"

#include <algorithm>

const char* const OptionsPage::ghostKey = "is_ghost_shown";

namespace
{
    // One row per on/off line of the page.
    struct BoolOption
    {
        const char* key;
        const char* englishOn;
        const char* frenchOn;
        const char* englishOff;
        const char* frenchOff;
    };

    // In page order after the field of view (item 2); the window mode comes first and is the menu's to act on.
    const BoolOption boolOptions[] = {
        {"is_fullscreen", "Mode: Fullscreen", "Mode : plein écran", "Mode: Windowed", "Mode : fenêtré"},
        {"is_help_for_drop", "Help for dropping objects: on", "Aide pour lâcher les objets : activée",
         "Help for dropping objects: off", "Aide pour lâcher les objets : désactivée"},
        {"is_hair_rendering", "Hair rendering: on", "Rendu des cheveux : activé", "Hair rendering: off",
         "Rendu des cheveux : désactivé"},
        {"is_3d", "3D rendering: on", "Rendu 3D : activé", "3D rendering: off", "Rendu 3D : désactivé"},
        {"is_showing_selection", "Small ring for selection: on", "Petit rond de sélection : activé",
         "Small ring for selection: off", "Petit rond de sélection : désactivé"},
        {"is_light", "3D Light calculation: on", "Calcul de la lumière 3D : activé", "3D Light calculation: off",
         "Calcul de la lumière 3D : désactivé"},
        {"is_enemy_collision", "Flying enemy collision detection: on", "Collision des ennemis volants : activée",
         "Flying enemy collision detection: off", "Collision des ennemis volants : désactivée"},
        {"is_inertia", "Objects inertia: on (experimental!)", "Inertie des objets : activée (expérimental !)",
         "Objects inertia: off", "Inertie des objets : désactivée"},
        {"is_selecting_all_screen", "Selecting moving objects: full screen (warning: game can become easy)",
         "Sélection des objets : tout l'écran (attention : le jeu peut devenir facile)",
         "Selecting moving objects: restricted square zone", "Sélection des objets : zone carrée"},
    };
    const int nbBoolOptions = sizeof(boolOptions) / sizeof(boolOptions[0]);
    const int firstBoolOptionItem = OptionsPage::itemFullscreen;

    // The volume lines follow the on/off ones; each shows its percentage.
    struct VolumeOption
    {
        const char* key;
        const char* english;
        const char* french;
    };

    const VolumeOption volumeOptions[] = {
        {Soundtrack::musicVolumeKey, "Music volume: ", "Volume de la musique : "},
        {Soundtrack::effectsVolumeKey, "Sound effects volume: ", "Volume des effets sonores : "},
    };
    const int nbVolumeOptions = sizeof(volumeOptions) / sizeof(volumeOptions[0]);
    const int firstVolumeOptionItem = firstBoolOptionItem + nbBoolOptions;

    // Lines added since, after the volumes so that the older lines keep their numbers.
    const BoolOption lateOptions[] = {
        {OptionsPage::ghostKey, "Ghost of your best run: on", "Fantôme de ta meilleure course : activé",
         "Ghost of your best run: off", "Fantôme de ta meilleure course : désactivé"},
    };
    const int nbLateOptions = sizeof(lateOptions) / sizeof(lateOptions[0]);
    const int firstLateOptionItem = firstVolumeOptionItem + nbVolumeOptions;

    struct Resolution
    {
        int width, height; // logical pixels; 0 follows the window
        const char* english;
        const char* french;
    };

    const Resolution resolutions[OptionsPage::nbResolutions] = {
        {0, 0, "Field of view: adapted to the window size",
         "Champ de vision : adapté à la taille de la fenêtre"},
        {800, 600, "Field of view: 800x600   (whatever the window size)",
         "Champ de vision : 800x600   (quelle que soit la taille de la fenêtre)"},
        {1024, 768, "Field of view: 1024x768  (whatever the window size)",
         "Champ de vision : 1024x768  (quelle que soit la taille de la fenêtre)"},
        {1280, 800, "Field of view: 1280x800  (whatever the window size)",
         "Champ de vision : 1280x800  (quelle que soit la taille de la fenêtre)"},
        {1280, 960, "Field of view: 1280x960  (whatever the window size)",
         "Champ de vision : 1280x960  (quelle que soit la taille de la fenêtre)"},
        {1280, 1024, "Field of view: 1280x1024 (whatever the window size)",
         "Champ de vision : 1280x1024 (quelle que soit la taille de la fenêtre)"},
        {1680, 1050, "Field of view: 1680x1050 (whatever the window size)",
         "Champ de vision : 1680x1050 (quelle que soit la taille de la fenêtre)"},
        {1600, 1200, "Field of view: 1600x1200 (whatever the window size)",
         "Champ de vision : 1600x1200 (quelle que soit la taille de la fenêtre)"},
    };

    // A missing key reads as off (and is added, as every getter of the store does).
    bool readBool(XML* parSettings, const char* parKey)
    {
        return parSettings != NULL && parSettings->getBoolValue(parKey);
    }

    std::string boolLine(const BoolOption& parOption, bool parIsOn, bool parIsFrench)
    {
        if (parIsFrench)
            return parIsOn ? parOption.frenchOn : parOption.frenchOff;
        return parIsOn ? parOption.englishOn : parOption.englishOff;
    }

    const BoolOption* findToggle(int parItem)
    {
        // The window mode (the first on/off line) is no plain toggle: the menu acts on it.
        if (parItem > firstBoolOptionItem && parItem < firstVolumeOptionItem)
            return &boolOptions[parItem - firstBoolOptionItem];
        if (parItem >= firstLateOptionItem && parItem < firstLateOptionItem + nbLateOptions)
            return &lateOptions[parItem - firstLateOptionItem];
        return NULL;
    }
}

std::vector<std::string> OptionsPage::buildItems(XML* parSettings, bool parIsFrench)
{
    std::vector<std::string> items;
    items.push_back(parIsFrench ? "Retour" : "Back");
    items.push_back(parIsFrench ? "Langue : français" : "Language: English");
    const int resolution =
        parSettings != NULL ? parSettings->getIntValue("stretch_resolution") : 0;
    if (resolution >= 0 && resolution < nbResolutions)
        items.push_back(parIsFrench ? resolutions[resolution].french : resolutions[resolution].english);
    else
        items.push_back(parIsFrench ? "Champ de vision : ?" : "Field of view: ?"); // keeps the items after it
    for (const BoolOption& option : boolOptions)
        items.push_back(boolLine(option, readBool(parSettings, option.key), parIsFrench));
    for (const VolumeOption& option : volumeOptions)
    {
        const std::string percent =
            parSettings != NULL ? std::to_string(Soundtrack::readPercent(*parSettings, option.key))
                                : "?";
        items.push_back(parIsFrench ? option.french + percent + " %" : option.english + percent + "%");
    }
    for (const BoolOption& option : lateOptions)
        items.push_back(boolLine(option, readBool(parSettings, option.key), parIsFrench));
    return items;
}

int OptionsPage::getItemCount()
{
    return firstLateOptionItem + nbLateOptions;
}

bool OptionsPage::toggleOption(XML& parSettings, int parItem, std::string& outKey)
{
    const BoolOption* option = findToggle(parItem);
    if (option == NULL)
        return false;
    parSettings.setBoolValue(option->key, !parSettings.getBoolValue(option->key));
    outKey = option->key;
    return true;
}

bool OptionsPage::isVolumeItem(int parItem)
{
    return parItem >= firstVolumeOptionItem && parItem < firstVolumeOptionItem + nbVolumeOptions;
}

bool OptionsPage::changeVolume(XML& parSettings, int parItem, int parSteps, bool parIsWrapping)
{
    if (!isVolumeItem(parItem))
        return false;
    const char* key = volumeOptions[parItem - firstVolumeOptionItem].key;
    const int step = Soundtrack::percentStep;
    int percent = Soundtrack::readPercent(parSettings, key) + parSteps * step;
    if (parIsWrapping)
        percent = (percent % (100 + step) + 100 + step) % (100 + step);
    parSettings.setIntValue(key, std::max(0, std::min(100, percent)));
    Soundtrack::applyVolumes();
    return true;
}

Int2 OptionsPage::getResolutionSize(int parStretchResolution)
{
    if (parStretchResolution < 1 || parStretchResolution >= nbResolutions)
        return Int2(0, 0);
    return Int2(resolutions[parStretchResolution].width, resolutions[parStretchResolution].height);
}
