#include "app/SafeLoad.hpp"

#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "world/LevelCodec.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelLimits.hpp"
#include "world/LevelPieces.hpp"
#include "XML.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <iostream>
#include <memory>

namespace
{
    // Thrown by the report hook so that a refused file ends one load, not the program.
    struct Refused
    {
        std::string report;
    };

    void throwReport(const std::string& parReport)
    {
        throw Refused{parReport};
    }

    // The report hook is process-wide: it throws only while one of these is alive.
    class RefusalCatcher
    {
    public:
        RefusalCatcher() { Errors::setQuitHook(throwReport); }
        ~RefusalCatcher() { Errors::setQuitHook(NULL); }
        RefusalCatcher(const RefusalCatcher&) = delete;
        RefusalCatcher& operator=(const RefusalCatcher&) = delete;
    };

    std::string freeNameBeside(const std::string& parFileName)
    {
        const std::string base = parFileName + ".damaged";
        if (!FileManager::fileExists(base.c_str()))
            return base;
        for (int i = 1;; i++)
        {
            const std::string name = base + "." + std::to_string(i);
            if (!FileManager::fileExists(name.c_str()))
                return name;
        }
    }
}

std::string SafeLoad::messageOfReport(const std::string& parReport)
{
    const std::string marker = "Message: ";
    std::size_t begin = parReport.find(marker);
    if (begin == std::string::npos)
        return parReport;
    begin += marker.size();
    const std::size_t end = parReport.find('\n', begin);
    return parReport.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

bool SafeLoad::loadSettings(XML& parSettings, const char* parFileName, std::string& outKeptAs)
{
    std::string reason;
    // The store ignores a file it cannot read whole (too large, a pipe, a device) and keeps its defaults; the
    // menu's next save would then replace it. Such a file is damaged like a malformed one, and kept.
    std::string content;
    const FileManager::ReadResult result =
        FileManager::readPlainFile(parFileName, XML::settingsMaxBytes, content, reason);
    if (result == FileManager::READ_MISSING)
    {
        parSettings = XML();
        return true;
    }
    if (result == FileManager::READ_OK)
    {
        try
        {
            const RefusalCatcher catcher;
            parSettings.loadFile(parFileName, false);
            return true;
        }
        catch (const Refused& refused)
        {
            reason = messageOfReport(refused.report);
        }
    }
    // Half-read settings are worse than none: start from the defaults.
    parSettings = XML();
    const bool isKept = keepAside(parFileName, outKeptAs);
    std::cerr << "\"" << FileManager::nameForMessage(parFileName) << "\" is damaged (" << reason
              << "): starting with the default settings; "
              << (isKept ? "the damaged file is kept as \"" + FileManager::nameForMessage(outKeptAs) + "\""
                         : "the damaged file could not be renamed and stays as it is")
              << std::endl;
    if (!isKept)
        outKeptAs = parFileName;
    return false;
}

bool SafeLoad::keepAside(const char* parFileName, std::string& outKeptAs)
{
    outKeptAs = freeNameBeside(parFileName);
    return std::rename(parFileName, outKeptAs.c_str()) == 0;
}

bool SafeLoad::readLevelFile(const char* parFileName, std::string& outBytes, LevelContent& outLevel,
                             std::string& outReason)
{
    // Read as the level reader reads it: only a plain file, within the level limit, so that a named pipe or a huge
    // file in "user_levels" never blocks the menu or eats its memory.
    std::string problem;
    const FileManager::ReadResult result = LevelCodec::readFile(parFileName, outBytes, problem);
    if (result != FileManager::READ_OK)
    {
        outReason = result == FileManager::READ_MISSING ? "the file cannot be opened" : problem;
        return false;
    }
    const LevelDecoding decoding = LevelCodec::decode(outBytes, outLevel);
    if (!decoding.isRead)
    {
        outReason = "Level file: " + decoding.error;
        return false;
    }
    LevelFile::sayIgnoredBytes(decoding, parFileName);
    return true;
}

bool SafeLoad::checkLevelFile(const char* parFileName, std::string& outReason, LevelPieces* outPiecesCanBeNull)
{
    std::string bytes;
    LevelContent level;
    if (!readLevelFile(parFileName, bytes, level, outReason))
        return false;
    if (outPiecesCanBeNull != NULL)
        *outPiecesCanBeNull = LevelPieces::of(level);
    return true;
}

bool SafeLoad::checkLevelBytes(const std::string& parBytes, std::string& outReason)
{
    LevelContent level;
    const LevelDecoding decoding = LevelCodec::decode(parBytes, level);
    if (!decoding.isRead)
        outReason = "Level file: " + decoding.error;
    return decoding.isRead;
}
