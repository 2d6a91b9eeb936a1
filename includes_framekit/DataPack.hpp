// The asset archive "datapack.bin": a plain run of (name, zero byte, 32-bit little-endian size, data) entries.
// A pack owns its open file; readers decode straight from it at the entry's position.
#ifndef INCLUDES_FRAMEKIT_DATAPACK_HPP
#define INCLUDES_FRAMEKIT_DATAPACK_HPP

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class DataPack
{
public:
    // Opens and indexes the archive; a missing file, or a damaged index (an entry without a name or with an
    // overlong one, a size cut short, data past the end of the file), stops the program with the report.
    DataPack(const char* parDataPackFileName, bool parVerbose);
    virtual ~DataPack();
    // One owner per open file: a copy would close it twice.
    DataPack(const DataPack&) = delete;
    DataPack& operator=(const DataPack&) = delete;

    // The pack's own file, positioned at the entry's first data byte, or NULL when the name is absent.
    // The caller reads from it and must not close it; the next call moves the same file.
    FILE* getFileDescriptor(const char* parOriginalFileName, unsigned int& outFileSize, bool parVerbose);

    // A file of its own (close it with fclose) holding exactly the entry's bytes: reading past them gives the end of
    // a file, never the next entry. NULL when the name is absent. Any number can be open at once.
    FILE* openEntry(const char* parOriginalFileName, unsigned int& outFileSize, bool parVerbose);

    // Names longer than this are refused when the pack is opened: no file name is, and a reading that slipped into
    // data would otherwise take a name as long as the file.
    static const size_t maxNameBytes = 4096;

    static void saveFilesInDataPack(const std::vector<std::string>& parFileNames,
                                    const char* parDestinationDataPackFile, bool parVerbose);

    static DataPack* getDefaultDataPack();
    static void setAsDefaultDataPackCanBeNull(DataPack* parDataPack);

    static DataPack* defaultDataPack;

private:
    FILE* fd;
    std::map<std::string, unsigned int> offsets; // name -> byte offset of the entry's size field
};

#endif
