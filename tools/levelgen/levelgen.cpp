// Writes the demo level that the tests play through, with the game's own scenery and level writer, so the level
// is byte for byte what the editor would save. Usage: kelva_levelgen PICTURE_FOLDER OUTPUT_FILE
// The picture folder (the generated assets) is needed because elements are sized from their pictures.
#include "DemoLevel.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "GLManager.hpp"
#include "world/Scenery.hpp"
#include "world/LevelFile.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " PICTURE_FOLDER OUTPUT_FILE" << std::endl;
        return 2;
    }
    char workingFolder[PATH_MAX];
    if (argv[2][0] != '/' && getcwd(workingFolder, sizeof(workingFolder)) == NULL)
    {
        std::cerr << "cannot tell the working folder: " << std::strerror(errno) << std::endl;
        return 1;
    }
    const std::string output = argv[2][0] == '/' ? std::string(argv[2]) : std::string(workingFolder) + "/" + argv[2];
    if (chdir(argv[1]) != 0)
    {
        std::cerr << "cannot enter " << argv[1] << std::endl;
        return 1;
    }
    GLManager::useNullBackend(true);
    static char name[] = "kelva_levelgen";
    static char* fakeArgv[] = {name, NULL};
    deviceManager = new DeviceManager(1, fakeArgv, NULL, "Kelva's world", 1024, 768, false);
    Scenery* scenery = new Scenery();
    demolevel::build(*scenery);
    LevelTrailer trailer = LevelTrailer::standard(); // sun and clouds, no limit, some mana
    trailer.isTutorial = true;
    std::ostringstream content;
    const unsigned int nbElements = LevelFile::writeLevel(content, *scenery, trailer, false);
    delete scenery;
    delete deviceManager;
    if (!FileManager::writeFileAtomically(output.c_str(), content.str()))
    {
        std::cerr << "cannot write " << output << ": " << std::strerror(errno) << std::endl;
        return 1;
    }
    std::cout << "Wrote " << nbElements << " elements to " << output << std::endl;
    return 0;
}
