// Static file and directory helpers, plus the safe write that keeps the previous content until the new is complete.
#ifndef INCLUDES_FRAMEKIT_FILEMANAGER_HPP
#define INCLUDES_FRAMEKIT_FILEMANAGER_HPP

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

    // Writes parContent to "parFilename.tmp", flushes it to disk, then renames it over parFilename, so a crash or
    // a full disk mid-write leaves the previous file whole. Returns false (old file untouched) on any failure.
    static bool writeFileAtomically(const char* parFilename, const std::string& parContent);
};

#endif
