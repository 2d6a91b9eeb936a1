#include "FileManager.hpp"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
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
    // Opened as fopen would, but without waiting: a named pipe must not block the question.
    const int fd = ::open(filename, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    ::close(fd);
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

FileManager::ReadResult FileManager::readPlainFile(const char* parFilename, size_t parMaxBytes,
                                                   std::string& outContent, std::string& outProblem)
{
    outContent.clear();
    outProblem.clear();
    // O_NONBLOCK: opening a named pipe must not wait for a writer that never comes. A plain file ignores it.
    const int fd = ::open(parFilename, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
        {
            outProblem = std::string(parFilename) + " does not exist";
            return READ_MISSING;
        }
        outProblem = std::string(parFilename) + " cannot be opened: " + std::strerror(errno);
        return READ_FAILED;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(fd);
        outProblem = std::string(parFilename) + " is not a plain file";
        return READ_NOT_PLAIN;
    }
    if (static_cast<unsigned long long>(status.st_size) > parMaxBytes)
    {
        ::close(fd);
        outProblem = std::string(parFilename) + " holds " + std::to_string(status.st_size) + " bytes, more than the " +
                     std::to_string(parMaxBytes) + " such a file may hold";
        return READ_TOO_LARGE;
    }
    outContent.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
        {
            outProblem = std::string(parFilename) + " cannot be read: " + std::strerror(errno);
            ::close(fd);
            outContent.clear();
            return READ_FAILED;
        }
        if (count == 0)
            break;
        // The file may grow while it is read: the limit holds for what is read, not only for what fstat said.
        if (outContent.size() + static_cast<size_t>(count) > parMaxBytes)
        {
            ::close(fd);
            outContent.clear();
            outProblem = std::string(parFilename) + " holds more than the " + std::to_string(parMaxBytes) +
                         " bytes such a file may hold";
            return READ_TOO_LARGE;
        }
        outContent.append(buffer, static_cast<size_t>(count));
    }
    ::close(fd);
    return READ_OK;
}

FILE* FileManager::openPlainFile(const char* parFilename, std::string& outProblem)
{
    outProblem.clear();
    const int fd = ::open(parFilename, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
    {
        outProblem = (errno == ENOENT || errno == ENOTDIR) ? "missing" : std::strerror(errno);
        return NULL;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(fd);
        outProblem = "not a plain file";
        return NULL;
    }
    // Reads of a plain file do not block anyway; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = ::fdopen(fd, "rb");
    if (file == NULL)
    {
        outProblem = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

int FileManager::removeStaleTemporaries(const char* parFilename, long parMinAgeSeconds)
{
    const std::string target(parFilename);
    const std::string::size_type slash = target.rfind('/');
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp";
    DIR* opened = ::opendir(directoryOf(target).c_str());
    if (opened == NULL)
        return 0;
    const time_t now = ::time(NULL);
    int nbRemoved = 0;
    const struct dirent* entry;
    while ((entry = ::readdir(opened)) != NULL)
    {
        const std::string name(entry->d_name);
        // "NAME.tmp" (older versions) or "NAME.tmp.<unique part>".
        if (name.compare(0, prefix.size(), prefix) != 0 || (name.size() > prefix.size() && name[prefix.size()] != '.'))
            continue;
        const std::string path = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + name;
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
            continue;
        // A younger one may be another save still being written: its owner renames or removes it.
        if (now - status.st_mtime < parMinAgeSeconds)
            continue;
        if (::unlink(path.c_str()) == 0)
            nbRemoved++;
    }
    ::closedir(opened);
    return nbRemoved;
}

bool FileManager::writeFileAtomically(const char* parFilename, const std::string& parContent)
{
    // What an interrupted save left behind goes first; a save in progress elsewhere is younger than this.
    removeStaleTemporaries(parFilename, staleTemporaryAgeSeconds);
    // A name of its own per save: two saves of the same file at once never write into each other's temporary.
    // O_EXCL also refuses a link planted at that name, so the write cannot be redirected elsewhere.
    static std::atomic<unsigned long> counter(0);
    static std::random_device randomSource;
    std::string temporaryName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++)
    {
        char unique[64];
        std::snprintf(unique, sizeof(unique), ".tmp.%ld.%lu.%08x", static_cast<long>(::getpid()),
                      counter.fetch_add(1), static_cast<unsigned int>(randomSource()));
        temporaryName = std::string(parFilename) + unique;
        fd = ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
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
