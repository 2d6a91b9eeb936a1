// Writes the demo level "levels/1.lvl" through the game's own scenery and level writer, so the shipped level is
// byte for byte what the editor would save. Usage: kelva_levelgen PICTURE_FOLDER OUTPUT_FILE
// The picture folder (the generated assets) is needed because elements are sized from their pictures.
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "GLManager.hpp"
#include "world/Element.hpp"
#include "world/Scenery.hpp"
#include "world/LevelFile.hpp"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{
    const unsigned int typeBonus = 0, typeDecor = 1, typeEnemy = 2, typePlayer = 3, typeStar = 6, typeBook = 7;
    const unsigned int decorGrass = 0, decorBrick = 1, decorFinal = 26;
    const unsigned int manaPotion = 0, lifePotion = 1;

    // Positions are given relative to the level origin, as the file stores them.
    Element* place(Scenery& parScenery, unsigned int parType, unsigned int parSubType, int parX, int parY)
    {
        return parScenery.createAndAddElement(parType, parSubType, true, parScenery.getOriginPosition() + Int2(parX, parY),
                                              0.f);
    }

    // A ground of grass from x0 to x1 whose top lies at y = parTop; returns the block size.
    Int2 layGround(Scenery& parScenery, int parX0, int parX1, int parTop)
    {
        Element* first = place(parScenery, typeDecor, decorGrass, parX0, parTop);
        const Int2 size = first->getSpriteSize();
        first->setPosition(parScenery.getOriginPosition() + Int2(parX0, parTop + size.y() / 2));
        for (int x = parX0 + size.x(); x <= parX1; x += size.x())
            place(parScenery, typeDecor, decorGrass, x, parTop + size.y() / 2);
        return size;
    }

    void buildDemoLevel(Scenery& parScenery)
    {
        const Int2 block = layGround(parScenery, -512, 4096, 0);
        // A few brick steps and a platform to jump on.
        for (int step = 0; step < 3; step++)
            for (int height = 0; height <= step; height++)
                place(parScenery, typeDecor, decorBrick, 1200 + step * block.x(), -block.y() / 2 - height * block.y());
        for (int x = 2000; x < 2000 + 6 * block.x(); x += block.x())
            place(parScenery, typeDecor, decorBrick, x, -300);

        place(parScenery, typePlayer, 0, 0, -200);
        place(parScenery, typeBonus, manaPotion, 600, -60);
        place(parScenery, typeBonus, lifePotion, 2200, -380);
        place(parScenery, typeBook, 0, 350, -60);
        place(parScenery, typeEnemy, 0, 2900, -400);
        place(parScenery, typeStar, 0, 900, -80);
        place(parScenery, typeStar, 0, 2150, -400);
        place(parScenery, typeStar, 0, 3600, -80);
        place(parScenery, typeDecor, decorFinal, 3900, -block.y());
    }
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: " << argv[0] << " PICTURE_FOLDER OUTPUT_FILE" << std::endl;
        return 2;
    }
    char outputPath[PATH_MAX];
    const std::string output = argv[2][0] == '/' ? std::string(argv[2])
                                                 : std::string(getcwd(outputPath, sizeof(outputPath))) + "/" + argv[2];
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
    buildDemoLevel(*scenery);
    LevelTrailer trailer = {0, -1, true, 100, true}; // sun and clouds, no limit, tutorial, some mana
    std::ofstream file(output.c_str(), std::ios::binary | std::ios::trunc);
    const unsigned int nbElements = LevelFile::writeLevel(file, *scenery, trailer, false);
    file.close();
    delete scenery;
    delete deviceManager;
    if (!file)
    {
        std::cerr << "cannot write " << output << std::endl;
        return 1;
    }
    std::cout << "Wrote " << nbElements << " elements to " << output << std::endl;
    return 0;
}
