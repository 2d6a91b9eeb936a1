#include "DataPack.hpp"

#include "ErrorsManager.hpp"

#include <climits>
#include <iostream>

DataPack* DataPack::defaultDataPack = NULL;

namespace
{
    bool readLittleEndian32(FILE* parFile, unsigned int& outValue)
    {
        unsigned char bytes[4];
        if (std::fread(bytes, 1, 4, parFile) != 4)
            return false;
        outValue = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<unsigned int>(bytes[3]) << 24);
        return true;
    }

    bool writeLittleEndian32(FILE* parFile, unsigned int parValue)
    {
        const unsigned char bytes[4] = {static_cast<unsigned char>(parValue), static_cast<unsigned char>(parValue >> 8),
                                        static_cast<unsigned char>(parValue >> 16),
                                        static_cast<unsigned char>(parValue >> 24)};
        return std::fwrite(bytes, 1, 4, parFile) == 4;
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
    fd = std::fopen(parDataPackFileName, "rb");
    if (fd == NULL)
        ERROR_AND_QUIT((std::string("Datapack file missing: ") + parDataPackFileName).c_str());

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
        while ((character = std::fgetc(fd)) != 0)
        {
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
        const long offset = std::ftell(fd);
        unsigned int size = 0;
        if (!readLittleEndian32(fd, size))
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
    if (std::fseek(fd, found->second, SEEK_SET) != 0 || !readLittleEndian32(fd, outFileSize))
        return NULL;
    if (parVerbose)
        std::cout << "DataPack::getFileDescriptor: Found file " << parOriginalFileName << " with size " << outFileSize
                  << " at offset " << found->second << std::endl;
    return fd;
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
        isWritten = writeLittleEndian32(destination, static_cast<unsigned int>(length)) && isWritten;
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
