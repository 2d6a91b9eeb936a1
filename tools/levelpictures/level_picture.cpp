// Paints every shipped level whole, scaled down, through the game's own drawing code with no window, and lays the
// pictures out on one contact sheet.
// Usage: kelva_level_picture [--scale S] [--after FILE]... PICTURE_FOLDER LEVEL_FOLDER OUTPUT_FOLDER
// Each LEVEL_FOLDER/N.lvl becomes OUTPUT_FOLDER/N.png, the sheet OUTPUT_FOLDER/levels.png, and OUTPUT_FOLDER/levels.txt
// lists the levels shown ("N width height", full-size pixels). Nothing is painted again while every picture is newer
// than its level, than this program and than each FILE given with --after, and the levels are those of the list.
#include "LevelPicture.hpp"
#include "SoftwareBackend.hpp"

#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "GLManager.hpp"
#include "Utils.hpp"

#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    struct Arguments
    {
        double scale = 0.25;
        std::vector<std::string> after;
        std::string pictureFolder, levelFolder, outputFolder;
    };

    bool readArguments(int argc, char** argv, Arguments& outArguments)
    {
        std::vector<std::string> plain;
        for (int i = 1; i < argc; i++)
        {
            const std::string argument = argv[i];
            if ((argument == "--scale" || argument == "--after") && i + 1 < argc)
            {
                if (argument == "--after")
                    outArguments.after.push_back(argv[++i]);
                else
                {
                    char* end = NULL;
                    outArguments.scale = std::strtod(argv[++i], &end);
                    if (end == argv[i] || *end != '\0' || !(outArguments.scale > 0.0 && outArguments.scale <= 1.0))
                    {
                        std::cerr << "the scale must be a number in ]0, 1], not \"" << argv[i] << "\"" << std::endl;
                        return false;
                    }
                }
            }
            else
                plain.push_back(argument);
        }
        if (plain.size() != 3)
            return false;
        outArguments.pictureFolder = plain[0];
        outArguments.levelFolder = plain[1];
        outArguments.outputFolder = plain[2];
        return true;
    }

    std::string absolute(const std::string& parPath, const std::string& parWorkingFolder)
    {
        return !parPath.empty() && parPath[0] == '/' ? parPath : parWorkingFolder + "/" + parPath;
    }

    // Modification time in nanoseconds, -1 when the file cannot be looked at.
    long long modifiedAt(const std::string& parPath)
    {
        struct stat status;
        if (stat(parPath.c_str(), &status) != 0)
            return -1;
        return static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    }

    std::string readWholeFile(const std::string& parPath)
    {
        std::ifstream stream(parPath.c_str(), std::ios::binary);
        std::ostringstream content;
        content << stream.rdbuf();
        return content.str();
    }

    // The numbers of the levels the list names, in its order.
    std::vector<int> listedLevels(const std::string& parList)
    {
        std::vector<int> numbers;
        std::istringstream lines(parList);
        std::string line;
        while (std::getline(lines, line))
        {
            int number = 0;
            if (std::sscanf(line.c_str(), "%d", &number) == 1)
                numbers.push_back(number);
        }
        return numbers;
    }

    bool isUpToDate(const Arguments& parArguments, const std::vector<int>& parLevels)
    {
        const std::string& out = parArguments.outputFolder;
        if (listedLevels(readWholeFile(out + "/levels.txt")) != parLevels)
            return false;
        long long newestInput = modifiedAt("/proc/self/exe");
        for (const std::string& file : parArguments.after)
            newestInput = std::max(newestInput, modifiedAt(file));
        std::vector<std::string> outputs(1, out + "/levels.png");
        for (int number : parLevels)
        {
            const std::string name = std::to_string(number);
            newestInput = std::max(newestInput, modifiedAt(parArguments.levelFolder + "/" + name + ".lvl"));
            outputs.push_back(out + "/" + name + ".png");
        }
        for (const std::string& output : outputs)
        {
            const long long time = modifiedAt(output);
            if (time < 0 || time < newestInput)
                return false;
        }
        return true;
    }

    // Pictures of levels that are gone would mislead whoever looks in the folder.
    void removeFormerPictures(const std::string& parOutputFolder, const std::vector<int>& parLevels)
    {
        for (int number : listedLevels(readWholeFile(parOutputFolder + "/levels.txt")))
            if (std::find(parLevels.begin(), parLevels.end(), number) == parLevels.end())
                std::remove((parOutputFolder + "/" + std::to_string(number) + ".png").c_str());
    }
}

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!readArguments(argc, argv, arguments))
    {
        std::cerr << "usage: " << argv[0]
                  << " [--scale S] [--after FILE]... PICTURE_FOLDER LEVEL_FOLDER OUTPUT_FOLDER" << std::endl;
        return 2;
    }
    char workingFolder[PATH_MAX];
    if (getcwd(workingFolder, sizeof(workingFolder)) == NULL)
    {
        std::cerr << "cannot tell the working folder: " << std::strerror(errno) << std::endl;
        return 1;
    }
    arguments.levelFolder = absolute(arguments.levelFolder, workingFolder);
    arguments.outputFolder = absolute(arguments.outputFolder, workingFolder);
    for (std::string& file : arguments.after)
        file = absolute(file, workingFolder);

    const std::vector<int> levels = levelpicture::listLevels(arguments.levelFolder);
    if (levels.empty())
    {
        std::cerr << "no level file N.lvl in " << arguments.levelFolder << std::endl;
        return 1;
    }
    if (mkdir(arguments.outputFolder.c_str(), 0755) != 0 && errno != EEXIST)
    {
        std::cerr << "cannot make " << arguments.outputFolder << ": " << std::strerror(errno) << std::endl;
        return 1;
    }
    if (isUpToDate(arguments, levels))
    {
        std::cout << "Level pictures up to date in " << arguments.outputFolder << std::endl;
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    // Elements are sized from their pictures, read as loose files from the generated folder.
    if (chdir(arguments.pictureFolder.c_str()) != 0)
    {
        std::cerr << "cannot enter " << arguments.pictureFolder << ": " << std::strerror(errno) << std::endl;
        return 1;
    }
    // The same picture on every build: a fixed clock (animations, the sun's rays) and clouds that depend on the
    // level's number only.
    Utils::useManualTime(1000000000000LL, 10000);
    SoftwareBackend backend;
    GLManager::useBackend(&backend);
    static char name[] = "kelva_level_picture";
    static char* fakeArgv[] = {name, NULL};
    deviceManager = new DeviceManager(1, fakeArgv, NULL, "Kelva's world", 1024, 768, false);

    int status = 0;
    std::vector<levelpicture::SheetEntry> entries;
    std::ostringstream list;
    for (int number : levels)
    {
        const std::string file = arguments.levelFolder + "/" + std::to_string(number) + ".lvl";
        levelpicture::Framing framing;
        std::string problem;
        Utils::setRandomSeed(static_cast<unsigned long long>(number));
        cairo_surface_t* picture = levelpicture::render(backend, file, arguments.scale, framing, problem);
        const std::string output = arguments.outputFolder + "/" + std::to_string(number) + ".png";
        if (picture == NULL || !levelpicture::writePng(picture, output, problem))
        {
            std::cerr << "level " << file << ": " << problem << std::endl;
            status = 1;
            if (picture != NULL)
                cairo_surface_destroy(picture);
            continue;
        }
        const Int2 size = framing.getSize();
        entries.push_back(levelpicture::SheetEntry{number, size, picture});
        list << number << ' ' << size.x() << ' ' << size.y() << '\n';
    }
    delete deviceManager;
    deviceManager = NULL;
    GLManager::useBackend(NULL);

    if (status == 0)
    {
        cairo_surface_t* sheet = levelpicture::makeSheet(entries);
        std::string problem;
        if (!levelpicture::writePng(sheet, arguments.outputFolder + "/levels.png", problem))
        {
            std::cerr << problem << std::endl;
            status = 1;
        }
        cairo_surface_destroy(sheet);
    }
    for (const levelpicture::SheetEntry& entry : entries)
        cairo_surface_destroy(entry.picture);
    // Written last: a run that failed leaves a list that does not match, so the next build paints again.
    removeFormerPictures(arguments.outputFolder, levels);
    const std::string listFile = arguments.outputFolder + "/levels.txt";
    if (status != 0 || !FileManager::writeFileAtomically(listFile.c_str(), list.str()))
    {
        std::remove(listFile.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "Painted " << entries.size() << " level pictures and their sheet in " << arguments.outputFolder
              << " (" << seconds << " s)" << std::endl;
    return 0;
}
