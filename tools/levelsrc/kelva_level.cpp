// The level compiler and decompiler:
//   kelva_level compile PICTURE_FOLDER SOURCE.level OUTPUT.lvl
//   kelva_level decompile PICTURE_FOLDER INPUT.lvl OUTPUT.level
//   kelva_level names PICTURE_FOLDER      (the table of names and sizes, in Markdown, for the sources' README)
// A source becomes a level file through the game's own scenery and level writer, so the bytes are what the editor
// would save; a level file becomes a source that compiles back to the same bytes. The picture folder (the
// generated assets) is needed because elements, decor pieces on a map among them, are sized from their pictures.
// Exit status: 0 done, 1 refused (the message says why and where), 2 wrong usage.
#include "app/everywhere.hpp"
#include "DeviceManager.hpp"
#include "FileManager.hpp"
#include "GLManager.hpp"
#include "world/ElementNames.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/LevelSource.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace
{
    int usage(const char* parProgram)
    {
        std::cerr << "usage: " << parProgram << " compile PICTURE_FOLDER SOURCE.level OUTPUT.lvl\n"
                  << "       " << parProgram << " decompile PICTURE_FOLDER INPUT.lvl OUTPUT.level\n"
                  << "       " << parProgram << " names PICTURE_FOLDER" << std::endl;
        return 2;
    }

    // Paths are taken before the program moves into the picture folder.
    bool makeAbsolute(const std::string& parPath, std::string& outPath)
    {
        if (!parPath.empty() && parPath[0] == '/')
        {
            outPath = parPath;
            return true;
        }
        char workingFolder[PATH_MAX];
        if (getcwd(workingFolder, sizeof(workingFolder)) == NULL)
        {
            std::cerr << "cannot tell the working folder: " << std::strerror(errno) << std::endl;
            return false;
        }
        outPath = std::string(workingFolder) + "/" + parPath;
        return true;
    }

    bool enterPictures(const char* parFolder)
    {
        if (chdir(parFolder) != 0)
        {
            std::cerr << "cannot enter the picture folder " << parFolder << ": " << std::strerror(errno) << std::endl;
            return false;
        }
        GLManager::useNullBackend(true);
        static char name[] = "kelva_level";
        static char* fakeArgv[] = {name, NULL};
        deviceManager = new DeviceManager(1, fakeArgv, NULL, "Kelva's world", 1024, 768, false);
        return true;
    }

    bool writeOutput(const std::string& parPath, const std::string& parContent)
    {
        if (FileManager::writeFileAtomically(parPath.c_str(), parContent))
            return true;
        std::cerr << "cannot write " << parPath << ": " << std::strerror(errno) << std::endl;
        return false;
    }

    std::string baseName(const std::string& parPath)
    {
        const size_t slash = parPath.find_last_of('/');
        return slash == std::string::npos ? parPath : parPath.substr(slash + 1);
    }

    int compile(const char* parPictures, const char* parSource, const char* parOutput)
    {
        std::string text, problem, output;
        if (FileManager::readPlainFile(parSource, LevelSource::maxSourceBytes, text, problem) != FileManager::READ_OK)
        {
            std::cerr << parSource << ": " << problem << std::endl;
            return 1;
        }
        if (!makeAbsolute(parOutput, output) || !enterPictures(parPictures))
            return 1;
        const SourcePieces pieces = SourcePieces::fromRegistry();
        LevelContent content;
        std::string error;
        if (!LevelSource::parse(text, parSource, pieces, content, error))
        {
            std::cerr << error << std::endl;
            return 1;
        }
        const std::string bytes = LevelSource::compileToBytes(content);
        // The file must read back as what the source says; anything else is a fault of this program.
        LevelContent back;
        std::string note;
        if (!LevelSource::readLevelBytes(bytes, pieces, back, error, note) ||
            back.entries != LevelSource::inFileOrder(content.entries, pieces))
        {
            std::cerr << parSource << ": the written level does not read back as its source says (" << error << ")"
                      << std::endl;
            return 1;
        }
        if (!writeOutput(output, bytes))
            return 1;
        std::cout << "Compiled " << parSource << ": " << content.entries.size() << " elements" << std::endl;
        return 0;
    }

    int decompile(const char* parPictures, const char* parLevel, const char* parOutput)
    {
        std::string bytes, problem, output;
        if (FileManager::readPlainFile(parLevel, LevelLimits::maxFileBytes, bytes, problem) != FileManager::READ_OK)
        {
            std::cerr << parLevel << ": " << problem << std::endl;
            return 1;
        }
        if (!makeAbsolute(parOutput, output) || !enterPictures(parPictures))
            return 1;
        const SourcePieces pieces = SourcePieces::fromRegistry();
        LevelContent content;
        std::string error, note;
        if (!LevelSource::readLevelBytes(bytes, pieces, content, error, note))
        {
            std::cerr << parLevel << ": not a level the game reads: " << error << std::endl;
            return 1;
        }
        if (!note.empty())
            std::cerr << parLevel << ": " << note << std::endl;
        const std::string text = LevelSource::write(content, pieces, "Decompiled from " + baseName(parLevel));

        // The source must compile back to the file; a file the game's writer would not have written (another
        // order, bytes after the trailer) comes back as the game would save it.
        LevelContent compiled;
        if (!LevelSource::parse(text, parOutput, pieces, compiled, error, false))
        {
            std::cerr << parLevel << ": the source written does not parse (" << error << ")" << std::endl;
            return 1;
        }
        const std::string again = LevelSource::compileToBytes(compiled);
        if (again != bytes)
        {
            if (again != LevelSource::compileToBytes(content))
            {
                std::cerr << parLevel << ": the source written does not compile back to the level" << std::endl;
                return 1;
            }
            std::cerr << parLevel << ": not in the form the game writes; the source gives the level as the game "
                      << "would save it" << std::endl;
        }
        if (!LevelSource::parse(text, parOutput, pieces, compiled, error))
            std::cerr << "warning: the compiler refuses this level as it stands: " << error << std::endl;
        if (!writeOutput(output, text))
            return 1;
        std::cout << "Decompiled " << parLevel << ": " << content.entries.size() << " elements" << std::endl;
        return 0;
    }


    int printNames(const char* parPictures)
    {
        if (!enterPictures(parPictures))
            return 1;
        const SourcePieces pieces = SourcePieces::fromRegistry();
        std::cout << "| Name | Type | Subtype | Picture (pixels) | Parameters (defaults) | Player's name |\n"
                  << "|---|---|---|---|---|---|\n";
        for (const LevelPiece& piece : pieces.getAll())
        {
            std::cout << "| `" << piece.sourceName << "` | " << piece.type << " | " << piece.subType << " | "
                      << piece.width << "x" << piece.height << " | ";
            for (size_t i = 0; i < piece.defaultParameters.size(); i++)
                std::cout << (i == 0 ? "" : " ") << piece.defaultParameters[i];
            std::cout << " | " << ElementNames::getDisplayName(piece.type, piece.subType, false) << " |\n";
        }
        return 0;
    }
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "names")
    {
        const int status = printNames(argv[2]);
        delete deviceManager;
        return status;
    }
    if (argc != 5)
        return usage(argv[0]);
    const std::string command = argv[1];
    int status;
    if (command == "compile")
        status = compile(argv[2], argv[3], argv[4]);
    else if (command == "decompile")
        status = decompile(argv[2], argv[3], argv[4]);
    else
        return usage(argv[0]);
    delete deviceManager;
    deviceManager = NULL;
    return status;
}
