#include "FileManager.hpp"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Writes the whole buffer, going on after short writes and signals; false on a real error (full disk).
    bool writeAll(int parFd, const char* parData, size_t parSize)
    {
        while (parSize > 0)
        {
            const ssize_t written = ::write(parFd, parData, parSize);
            if (written < 0)
            {
                if (errno == EINTR)
                    continue;
                return false;
            }
            parData += written;
            parSize -= static_cast<size_t>(written);
        }
        return true;
    }

    std::string directoryOf(const std::string& parFilename)
    {
        const std::string::size_type slash = parFilename.rfind('/');
        if (slash == std::string::npos)
            return ".";
        if (slash == 0)
            return "/";
        return parFilename.substr(0, slash);
    }

    // Makes the rename itself survive a power cut. Best effort: the new content is already in place when this runs,
    // so a file system that cannot sync a directory does not turn a finished write into a failure.
    void syncDirectoryOf(const std::string& parFilename)
    {
        const int directoryFd = ::open(directoryOf(parFilename).c_str(), O_RDONLY | O_DIRECTORY);
        if (directoryFd < 0)
            return;
        ::fsync(directoryFd);
        ::close(directoryFd);
    }
}

bool FileManager::fileExists(const char* filename)
{
    FILE* file = std::fopen(filename, "r");
    if (file == NULL)
        return false;
    std::fclose(file);
    return true;
}

int FileManager::getFileSize(const char* parFilename)
{
    FILE* file = std::fopen(parFilename, "rb");
    if (file == NULL)
        return 0;
    // A directory opens too, and seeking to its end gives a huge number on some file systems: callers size
    // buffers with the result, so anything but a plain file has size 0.
    struct stat status;
    if (::fstat(::fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
    {
        std::fclose(file);
        return 0;
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::fclose(file);
    if (size < 0)
        return 0;
    // The result type cannot say more; no asset or settings file comes near 2 GiB.
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

std::vector<std::string>* FileManager::getDirectoryFiles(const char* directory)
{
    DIR* opened = ::opendir(directory);
    if (opened == NULL)
        return NULL;
    std::vector<std::string>* names = new std::vector<std::string>();
    const struct dirent* entry;
    while ((entry = ::readdir(opened)) != NULL)
    {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        names->push_back(entry->d_name);
    }
    ::closedir(opened);
    return names;
}

std::vector<std::string>* FileManager::getDirectoryFiles(const char* directory, int nbCharsRead)
{
    // Never reads past the end of the text, whatever count the caller gives.
    const size_t length = nbCharsRead <= 0 ? 0 : ::strnlen(directory, static_cast<size_t>(nbCharsRead));
    return getDirectoryFiles(std::string(directory, length).c_str());
}

bool FileManager::writeFileAtomically(const char* parFilename, const std::string& parContent)
{
    const std::string temporaryName = std::string(parFilename) + ".tmp";
    // O_NOFOLLOW: a link planted at NAME.tmp must not redirect the write elsewhere.
    const int fd = ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // The new file takes over the old one's permissions (a private settings file stays private).
    struct stat previous;
    if (::stat(parFilename, &previous) == 0 && S_ISREG(previous.st_mode))
        ::fchmod(fd, previous.st_mode & 07777);
    bool isWritten = writeAll(fd, parContent.data(), parContent.size());
    // The content must be on disk before the rename makes it the file: otherwise a power cut could leave an
    // empty NAME where the old one stood.
    isWritten = isWritten && ::fsync(fd) == 0;
    isWritten = (::close(fd) == 0) && isWritten;
    if (!isWritten || std::rename(temporaryName.c_str(), parFilename) != 0)
    {
        ::unlink(temporaryName.c_str());
        return false;
    }
    syncDirectoryOf(parFilename);
    return true;
}
