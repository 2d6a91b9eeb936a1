// Static file and directory helpers, plus the safe write that keeps the previous content until the new is complete.
#ifndef INCLUDES_FRAMEKIT_FILEMANAGER_HPP
#define INCLUDES_FRAMEKIT_FILEMANAGER_HPP

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class FileManager
{
public:
    static bool fileExists(const char* filename);
    // A path as a message may show it: control characters become '?', and a path longer than
    // maxShownNameBytes keeps its beginning and its end around "...", so a message stays one readable line.
    static std::string nameForMessage(const std::string& parPath);
    static const std::size_t maxShownNameBytes = 160;
    static int getFileSize(const char* parFilename); // 0 when the file cannot be opened
    // Entry names without "." and "..", in system order; NULL when the directory cannot be opened.
    static std::vector<std::string>* getDirectoryFiles(const char* directory);
    static std::vector<std::string>* getDirectoryFiles(const char* directory, int nbCharsRead);

    // Writes parContent to a temporary file of its own in the same folder, flushes it to disk, then renames it over
    // parFilename, so a crash, a full disk or another save of the same file at the same moment leaves a whole file.
    // When parFilename is a symbolic link to a plain file (or to nothing yet), the link stays and its target is
    // written. Temporaries of the same file that an interrupted save left behind are removed first. Returns false
    // (old file untouched) on any failure.
    static bool writeFileAtomically(const char* parFilename, const std::string& parContent);
    // A temporary is named "." + the file's name + temporaryMarker + 6 letters or digits chosen by mkstemp: hidden,
    // and a name no player makes by chance. Only the game's own temporaries are ever removed.
    static const char* const temporaryMarker;
    static bool isTemporaryName(const std::string& parName); // a name without its folder
    // Removes the temporaries of parFilename whose save is no longer running (the writer holds a lock on its
    // temporary while it works; a killed one holds none): plain files only, named exactly so. Returns how many.
    static int removeLeftoverTemporaries(const char* parFilename);
    // parPath with every symbolic link of its last part followed (at most 40), even to a file not there yet.
    static std::string followLinks(const std::string& parPath);

    // A plain file opened for reading ("rb") without ever blocking on a pipe or a device, or NULL with outProblem
    // "missing", "not a plain file" or the system's reason.
    static FILE* openPlainFile(const char* parFilename, std::string& outProblem);

    enum ReadResult
    {
        READ_OK,
        READ_MISSING,   // no such file
        READ_NOT_PLAIN, // a folder, a named pipe, a device...
        READ_TOO_LARGE, // more than the caller's limit
        READ_FAILED     // no permission, read error
    };
    // The whole content of a plain file of at most parMaxBytes bytes. Never blocks on a pipe or a device and never
    // reads more than the limit; on any result but READ_OK, outProblem says what was wrong, naming the file.
    static ReadResult readPlainFile(const char* parFilename, size_t parMaxBytes, std::string& outContent,
                                    std::string& outProblem);
};

#endif
