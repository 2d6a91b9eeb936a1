#include "FileManager.hpp"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <vector>
#include <string>
#include <sys/file.h>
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

std::string FileManager::nameForMessage(const std::string& parPath)
{
    std::string shown;
    if (parPath.size() <= maxShownNameBytes)
        shown = parPath;
    else
    {
        // Cut between characters, never inside a UTF-8 sequence.
        std::size_t head = 40;
        while (head > 0 && (static_cast<unsigned char>(parPath[head]) & 0xC0) == 0x80)
            head--;
        std::size_t tail = parPath.size() - (maxShownNameBytes - 40 - 3);
        while (tail < parPath.size() && (static_cast<unsigned char>(parPath[tail]) & 0xC0) == 0x80)
            tail++;
        shown = parPath.substr(0, head) + "..." + parPath.substr(tail);
    }
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = '?';
    return shown;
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
            outProblem = nameForMessage(parFilename) + " does not exist";
            return READ_MISSING;
        }
        outProblem = nameForMessage(parFilename) + " cannot be opened: " + std::strerror(errno);
        return READ_FAILED;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(fd);
        outProblem = nameForMessage(parFilename) + " is not a plain file";
        return READ_NOT_PLAIN;
    }
    if (static_cast<unsigned long long>(status.st_size) > parMaxBytes)
    {
        ::close(fd);
        outProblem = nameForMessage(parFilename) + " holds " + std::to_string(status.st_size) +
                     " bytes, more than the " + std::to_string(parMaxBytes) + " such a file may hold";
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
            outProblem = nameForMessage(parFilename) + " cannot be read: " + std::strerror(errno);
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
            outProblem = nameForMessage(parFilename) + " holds more than the " + std::to_string(parMaxBytes) +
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

const char* const FileManager::temporaryMarker = ".kelva-save-";

namespace
{
    const std::size_t uniqueLength = 6;      // the XXXXXX of mkstemp
    // A save locks its temporary a moment after making it: one made or written in the last seconds may be such a
    // save, the others are leftovers of a save that died (no lock) and go at once.
    const long leftoverGraceSeconds = 2;
    const std::size_t maxNameInTemporary = 200; // keeps the temporary's name within the system's 255 bytes

    std::string baseNameOf(const std::string& parPath)
    {
        const std::string::size_type slash = parPath.rfind('/');
        return slash == std::string::npos ? parPath : parPath.substr(slash + 1);
    }

    std::string temporaryPrefixFor(const std::string& parPath)
    {
        return "." + baseNameOf(parPath).substr(0, maxNameInTemporary) + FileManager::temporaryMarker;
    }

    bool isUniquePart(const std::string& parName, std::size_t parFrom)
    {
        if (parName.size() != parFrom + uniqueLength)
            return false;
        for (std::size_t i = parFrom; i < parName.size(); i++)
            if (!std::isalnum(static_cast<unsigned char>(parName[i])))
                return false;
        return true;
    }

    // The permissions a new file gets from the process's mask.
    mode_t newFileMode()
    {
        static const mode_t mask = [] {
            const mode_t current = ::umask(022);
            ::umask(current);
            return current;
        }();
        return 0666 & ~mask;
    }
}

bool FileManager::isTemporaryName(const std::string& parName)
{
    const std::string marker = temporaryMarker;
    if (parName.size() < 2 + marker.size() + uniqueLength || parName[0] != '.')
        return false;
    const std::size_t at = parName.size() - uniqueLength - marker.size();
    return parName.compare(at, marker.size(), marker) == 0 && isUniquePart(parName, at + marker.size());
}

std::string FileManager::followLinks(const std::string& parPath)
{
    std::string path = parPath;
    for (int depth = 0; depth < 40; depth++)
    {
        struct stat status;
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        std::vector<char> target(static_cast<size_t>(PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
        if (length <= 0)
            return path;
        const std::string linked(target.data(), static_cast<size_t>(length));
        path = (linked[0] == '/' || path.find('/') == std::string::npos) ? linked
                                                                           : directoryOf(path) + "/" + linked;
    }
    return path;
}

int FileManager::removeLeftoverTemporaries(const char* parFilename)
{
    const std::string target(parFilename);
    const std::string prefix = temporaryPrefixFor(target);
    const std::string folder = directoryOf(target);
    DIR* opened = ::opendir(folder.c_str());
    if (opened == NULL)
        return 0;
    const time_t now = ::time(NULL);
    int nbRemoved = 0;
    const struct dirent* entry;
    while ((entry = ::readdir(opened)) != NULL)
    {
        const std::string name(entry->d_name);
        if (name.compare(0, prefix.size(), prefix) != 0 || !isUniquePart(name, prefix.size()))
            continue;
        const std::string path = folder + "/" + name;
        // Never follows a link, never waits on a pipe: only a plain file named so is a temporary.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat openedStatus, namedStatus;
        // A save at work holds its lock until it has renamed its temporary: only a dead save's is free. The
        // lock is taken a moment after the temporary is made, so one made or written in the last seconds is
        // left alone.
        if (::fstat(fd, &openedStatus) == 0 && S_ISREG(openedStatus.st_mode) &&
            now - openedStatus.st_mtime >= leftoverGraceSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(path.c_str(), &namedStatus) == 0 &&
            namedStatus.st_ino == openedStatus.st_ino && namedStatus.st_dev == openedStatus.st_dev &&
            ::unlink(path.c_str()) == 0)
            nbRemoved++;
        ::close(fd);
    }
    ::closedir(opened);
    return nbRemoved;
}

bool FileManager::writeFileAtomically(const char* parFilename, const std::string& parContent)
{
    // A link to the player's file (kept elsewhere, in a synchronised folder...) stays a link: its target is
    // written. A link to anything but a plain file is replaced, as a damaged file would be.
    std::string destination = followLinks(parFilename);
    struct stat previous;
    const bool hasPrevious = ::stat(destination.c_str(), &previous) == 0;
    if (hasPrevious && !S_ISREG(previous.st_mode))
        destination = parFilename;
    // What an interrupted save left behind goes first; a save at work elsewhere keeps its temporary.
    removeLeftoverTemporaries(destination.c_str());
    // A name of its own per save (mkstemp: O_EXCL, so a link planted there cannot redirect the write), locked
    // while it is written so that another save knows it is not a leftover.
    std::string temporaryName = directoryOf(destination) + "/" + temporaryPrefixFor(destination) + "XXXXXX";
    const int fd = ::mkostemp(&temporaryName[0], O_CLOEXEC);
    if (fd < 0)
        return false;
    ::flock(fd, LOCK_EX);
    // The new file takes over the old one's permissions (a private settings file stays private).
    ::fchmod(fd, hasPrevious && S_ISREG(previous.st_mode) ? (previous.st_mode & 07777) : newFileMode());
    bool isWritten = writeAll(fd, parContent.data(), parContent.size());
    // The content must be on disk before the rename makes it the file: otherwise a power cut could leave an
    // empty NAME where the old one stood.
    isWritten = isWritten && ::fsync(fd) == 0;
    if (!isWritten || std::rename(temporaryName.c_str(), destination.c_str()) != 0)
    {
        ::unlink(temporaryName.c_str());
        ::close(fd);
        return false;
    }
    // Closed only now: the lock covers the temporary until it has become the file.
    ::close(fd);
    syncDirectoryOf(destination);
    return true;
}
