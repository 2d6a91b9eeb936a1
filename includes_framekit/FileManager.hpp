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
    static int getFileSize(const char* parFilename); // 0 when the file cannot be opened
    // Entry names without "." and "..", in system order; NULL when the directory cannot be opened.
    static std::vector<std::string>* getDirectoryFiles(const char* directory);
    static std::vector<std::string>* getDirectoryFiles(const char* directory, int nbCharsRead);

    // Writes parContent to a temporary file of its own in the same folder ("parFilename.tmp.<unique>"), flushes
    // it to disk, then renames it over parFilename, so a crash, a full disk or another save of the same file at
    // the same moment leaves a whole file. Temporaries older than staleTemporaryAgeSeconds that an interrupted
    // save left behind are removed first. Returns false (old file untouched) on any failure.
    static bool writeFileAtomically(const char* parFilename, const std::string& parContent);
    static const long staleTemporaryAgeSeconds = 60;
    // Removes "parFilename.tmp" and "parFilename.tmp.*" (not folders) last changed at least parMinAgeSeconds ago;
    // returns how many went.
    static int removeStaleTemporaries(const char* parFilename, long parMinAgeSeconds);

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
