#include "DataPack.hpp"

#include "ErrorsManager.hpp"
#include "FileManager.hpp"
#include "LittleEndian.hpp"

#include <cerrno>
#include <climits>
#include <unistd.h>
#include <iostream>

DataPack* DataPack::defaultDataPack = NULL;

namespace
{
    // A window on one entry of the pack's file: reads stop at the entry's end, so a decoder that reads on (a
    // damaged picture, a greedy library) sees the end of a file instead of the next entry.
    struct EntryWindow
    {
        int fd;
        off_t start;
        off_t size;
        off_t position;
    };

    ssize_t readEntryWindow(void* parCookie, char* parBuffer, size_t parSize)
    {
        EntryWindow* window = static_cast<EntryWindow*>(parCookie);
        const off_t left = window->size - window->position;
        if (left <= 0)
            return 0;
        const size_t wanted = parSize < static_cast<size_t>(left) ? parSize : static_cast<size_t>(left);
        ssize_t count;
        do
            count = ::pread(window->fd, parBuffer, wanted, window->start + window->position);
        while (count < 0 && errno == EINTR);
        if (count > 0)
            window->position += count;
        return count;
    }

    int seekEntryWindow(void* parCookie, off64_t* parOffset, int parWhence)
    {
        EntryWindow* window = static_cast<EntryWindow*>(parCookie);
        off_t base = 0;
        if (parWhence == SEEK_CUR)
            base = window->position;
        else if (parWhence == SEEK_END)
            base = window->size;
        else if (parWhence != SEEK_SET)
            return -1;
        const off_t target = base + static_cast<off_t>(*parOffset);
        if (target < 0)
            return -1;
        window->position = target;
        *parOffset = target;
        return 0;
    }

    int closeEntryWindow(void* parCookie)
    {
        delete static_cast<EntryWindow*>(parCookie);
        return 0;
    }

    // -1 when the file has no length to find (a directory, a pipe).
    long fileLength(FILE* parFile)
    {
        if (std::fseek(parFile, 0, SEEK_END) != 0)
            return -1;
        const long length = std::ftell(parFile);
        if (std::fseek(parFile, 0, SEEK_SET) != 0)
            return -1;
        return length;
    }
}

DataPack::DataPack(const char* parDataPackFileName, bool parVerbose) : fd(NULL)
{
    if (parVerbose)
        std::cout << "Parsing dataPack " << parDataPackFileName << " ... " << std::endl;
    // Never a named pipe or a device: opening one would block start-up, and it has no index to read anyway.
    std::string problem;
    fd = FileManager::openPlainFile(parDataPackFileName, problem);
    if (fd == NULL && problem == "missing")
        ERROR_AND_QUIT((std::string("Datapack file missing: ") + parDataPackFileName).c_str());
    if (fd == NULL)
        ERROR_AND_QUIT((std::string("Datapack file unreadable (") + problem + "): " + parDataPackFileName).c_str());

    const long sizeDataPack = fileLength(fd);
    if (sizeDataPack < 0)
    {
        std::fclose(fd);
        fd = NULL;
        ERROR_AND_QUIT((std::string("Datapack file unreadable: ") + parDataPackFileName).c_str());
    }
    while (std::ftell(fd) < sizeDataPack)
    {
        std::string name;
        int character;
        const long nameOffset = std::ftell(fd);
        while ((character = std::fgetc(fd)) != 0)
        {
            // No file name is this long: the reading has slipped into data, and the name would grow with the file.
            if (name.size() >= maxNameBytes)
            {
                std::fclose(fd);
                fd = NULL;
                ERROR_AND_QUIT((std::string("Datapack file damaged (entry name longer than ") +
                                std::to_string(maxNameBytes) + " bytes at offset " + std::to_string(nameOffset) +
                                "): " + parDataPackFileName).c_str());
            }
            // A name that runs into the end of the file is a damaged pack, not a name.
            if (character == EOF)
            {
                std::fclose(fd);
                fd = NULL;
                ERROR_AND_QUIT((std::string("Datapack file damaged (entry name without its end): ") +
                                parDataPackFileName).c_str());
            }
            name += static_cast<char>(character);
        }
        if (name.empty())
        {
            std::fclose(fd);
            fd = NULL;
            ERROR_AND_QUIT((std::string("Datapack file damaged (entry without a name at offset ") +
                            std::to_string(nameOffset) + "): " + parDataPackFileName).c_str());
        }
        const long offset = std::ftell(fd);
        unsigned int size = 0;
        if (!LittleEndian::readUInt32(fd, size))
        {
            std::fclose(fd);
            fd = NULL;
            ERROR_AND_QUIT((std::string("Datapack file damaged (entry size cut short): ") + parDataPackFileName +
                            " at offset " + std::to_string(offset)).c_str());
        }
        if (parVerbose)
            std::cout << "  Found file " << name << " (" << size << " bytes; offset " << offset << ")." << std::endl;
        // The index keeps 32-bit offsets: a pack past 4 GiB would hand out wrong entries.
        if (offset > static_cast<long>(UINT_MAX))
        {
            std::fclose(fd);
            fd = NULL;
            ERROR_AND_QUIT((std::string("Datapack file too large (entries past 4 GiB): ") + parDataPackFileName).c_str());
        }
        offsets[name] = static_cast<unsigned int>(offset);
        // A last entry whose data runs past the end of the file: the pack is inconsistent.
        const long dataEnd = std::ftell(fd) + static_cast<long>(size);
        if (dataEnd > sizeDataPack)
        {
            std::fclose(fd);
            fd = NULL;
            Errors::printErrorAndQuit(__DATE__, __FILE__, __LINE__, __TIME__, "ftell(fd) == sizeDataPack",
                                      (std::string("Datapack file damaged (") + name +
                                       " runs past the end of the file): " + parDataPackFileName).c_str());
        }
        std::fseek(fd, dataEnd, SEEK_SET);
    }
    if (parVerbose)
        std::cout << "... end parsing dataPack." << std::endl;
}

DataPack::~DataPack()
{
    if (fd != NULL)
        std::fclose(fd);
    offsets.clear();
}

FILE* DataPack::getFileDescriptor(const char* parOriginalFileName, unsigned int& outFileSize, bool parVerbose)
{
    const std::map<std::string, unsigned int>::const_iterator found = offsets.find(parOriginalFileName);
    if (found == offsets.end())
    {
        if (parVerbose)
            std::cout << "DataPack::getFileDescriptor: Didn't found file " << parOriginalFileName
                      << ", returning null." << std::endl;
        return NULL;
    }
    // The file was whole when indexed; if it has since been cut short, the entry is as good as absent.
    if (std::fseek(fd, found->second, SEEK_SET) != 0 || !LittleEndian::readUInt32(fd, outFileSize))
        return NULL;
    if (parVerbose)
        std::cout << "DataPack::getFileDescriptor: Found file " << parOriginalFileName << " with size " << outFileSize
                  << " at offset " << found->second << std::endl;
    return fd;
}

FILE* DataPack::openEntry(const char* parOriginalFileName, unsigned int& outFileSize, bool parVerbose)
{
    FILE* const packFile = getFileDescriptor(parOriginalFileName, outFileSize, parVerbose);
    if (packFile == NULL)
        return NULL;
    EntryWindow* window = new EntryWindow();
    window->fd = ::fileno(packFile);
    window->start = static_cast<off_t>(std::ftell(packFile));
    window->size = static_cast<off_t>(outFileSize);
    window->position = 0;
    cookie_io_functions_t functions;
    functions.read = readEntryWindow;
    functions.write = NULL;
    functions.seek = seekEntryWindow;
    functions.close = closeEntryWindow;
    FILE* const entry = ::fopencookie(window, "rb", functions);
    if (entry == NULL)
        delete window;
    return entry;
}

void DataPack::saveFilesInDataPack(const std::vector<std::string>& parFileNames, const char* parDestinationDataPackFile,
                                   bool parVerbose)
{
    FILE* destination = std::fopen(parDestinationDataPackFile, "wb");
    ASSERT(destination != NULL, (std::string("saveFilesInDataPack: cannot create ") + parDestinationDataPackFile).c_str());
    for (std::vector<std::string>::const_iterator it = parFileNames.begin(); it != parFileNames.end(); ++it)
    {
        if (parVerbose)
            std::cout << "Adding file " << *it << " ... " << std::flush;
        bool isWritten = std::fwrite(it->c_str(), 1, it->size() + 1, destination) == it->size() + 1;
        FILE* tmpFd = std::fopen(it->c_str(), "rb");
        ASSERT(tmpFd != NULL, "saveFilesInDataPack problem");
        const long length = fileLength(tmpFd);
        // The size field has 32 bits; a directory or an unseekable file has no usable length at all.
        ASSERT(length >= 0 && length <= static_cast<long>(UINT_MAX),
               (std::string("saveFilesInDataPack: no size that fits the pack for ") + *it).c_str());
        isWritten = LittleEndian::writeUInt32(destination, static_cast<unsigned int>(length)) && isWritten;
        char buffer[65536];
        size_t count;
        long copied = 0;
        while ((count = std::fread(buffer, 1, sizeof(buffer), tmpFd)) > 0)
        {
            isWritten = std::fwrite(buffer, 1, count, destination) == count && isWritten;
            copied += static_cast<long>(count);
        }
        const bool isRead = std::ferror(tmpFd) == 0 && copied == length;
        std::fclose(tmpFd);
        // A size field that disagrees with the data would shift every later entry.
        ASSERT(isRead, (std::string("saveFilesInDataPack: could not read all of ") + *it).c_str());
        ASSERT(isWritten, (std::string("saveFilesInDataPack: could not write ") + parDestinationDataPackFile).c_str());
        if (parVerbose)
            std::cout << "done." << std::endl;
    }
    const bool isClosed = std::fclose(destination) == 0;
    ASSERT(isClosed, (std::string("saveFilesInDataPack: could not write ") + parDestinationDataPackFile).c_str());
}

DataPack* DataPack::getDefaultDataPack()
{
    return defaultDataPack;
}

void DataPack::setAsDefaultDataPackCanBeNull(DataPack* parDataPack)
{
    defaultDataPack = parDataPack;
}
