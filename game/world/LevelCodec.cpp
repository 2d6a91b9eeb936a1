/*
 * Converts between the bytes of a level file and a LevelContent: a count, that many entries, then
 * a trailer of level-wide settings. decode checks the count against the file size and the element
 * limit, then lets decodeEntries and readTrailer take their parts in turn from the same reader;
 * encode writes the same layout back. The format carries no entry lengths, so reading and writing
 * must agree field by field, and the registry in ElementsMaker decides which types exist and how
 * many parameters each has.
 */
#include "world/LevelCodec.hpp"

#include "LittleEndian.hpp"
#include "world/ElementsMaker.hpp"
#include "world/LevelLimits.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

// Theme 0, no time limit, no tutorial, and the standard mana marked as present, so writeTrailer
// stores it.
LevelTrailer LevelTrailer::standard()
{
    return LevelTrailer{0, -1, false, standardInitialMana, true};
}

bool LevelEntry::operator==(const LevelEntry& parOther) const
{
    // The angle is compared by its bits: 0.0 and -0.0 differ, while a NaN equals its exact copy.
    // sourceLine is left out, so entries that differ only by where they came from are equal.
    return type == parOther.type && subType == parOther.subType && x == parOther.x && y == parOther.y &&
           std::memcmp(&angle, &parOther.angle, sizeof(float)) == 0 && parameters == parOther.parameters;
}

FileManager::ReadResult LevelCodec::readFile(const char* parFileName, std::string& outBytes, std::string& outProblem)
{
    // Only the size is limited here; decode judges the content.
    return FileManager::readPlainFile(parFileName, LevelLimits::maxFileBytes, outBytes, outProblem);
}

namespace
{
    // Returns false so that a caller can set the message and give up in one statement.
    bool refuse(std::string& outError, const std::string& parWhat)
    {
        outError = parWhat;
        return false;
    }
}

bool LevelCodec::isKnown(unsigned int parType, unsigned int parSubType)
{
    // The type must be tested first: getTypeRow stops the program for an unknown one, and && keeps
    // it from being called.
    return parType < ElementsMaker::nbElementTypes &&
           parSubType < ElementsMaker::getTypeRow(parType).getNbSubTypes();
}

const std::vector<int>& LevelCodec::getDefaultParameters(unsigned int parType)
{
    return ElementsMaker::getDefaultParameters(parType);
}

// On failure outEntries keeps the entries read before the bad one, so it is to be used only when
// this returns true.
bool LevelCodec::decodeEntries(LittleEndianReader& parReader, uint32_t parCount, std::vector<LevelEntry>& outEntries,
                               std::string& outError)
{
    outEntries.clear();
    // Never more room than the bytes left could fill: the count may come from a damaged file.
    outEntries.reserve(std::min<size_t>(parCount, parReader.getLeft() / LevelLimits::minEntryBytes));
    for (uint32_t i = 0; i < parCount; i++)
    {
        const std::string where = "element entry " + std::to_string(i) + ": ";
        const std::string cut = where + "the file ends inside it";
        LevelEntry entry;
        entry.sourceLine = 0;
        if (!parReader.readUInt32(entry.type) || !parReader.readUInt32(entry.subType))
            return refuse(outError, cut);
        // Tested apart from isKnown so that an unknown type and an unknown subtype get different
        // messages.
        if (entry.type >= ElementsMaker::nbElementTypes)
            return refuse(outError, where + "unknown element type " + std::to_string(entry.type));
        if (!isKnown(entry.type, entry.subType))
            return refuse(outError, where + "element type " + std::to_string(entry.type) + " has no subtype " +
                                        std::to_string(entry.subType));
        int32_t x, y;
        if (!parReader.readInt32(x) || !parReader.readInt32(y) || !parReader.readFloat(entry.angle))
            return refuse(outError, cut);
        // A position exactly on a limit is accepted.
        if (x < -LevelLimits::maxStoredAbsoluteX || x > LevelLimits::maxStoredAbsoluteX ||
            y < -LevelLimits::maxStoredAbsoluteY || y > LevelLimits::maxStoredAbsoluteY)
        {
            std::ostringstream message;
            message << where << "position (" << x << "," << y << ") lies outside the level limits (+-"
                    << LevelLimits::maxStoredAbsoluteX << ", +-" << LevelLimits::maxStoredAbsoluteY << ")";
            return refuse(outError, message.str());
        }
        // Refuses infinities as well as NaN.
        if (!std::isfinite(entry.angle))
            return refuse(outError, where + "its rotation angle is not a number");
        entry.x = x;
        entry.y = y;
        // The file does not say how many parameters follow; the type does. An entry takes 20 bytes
        // for its five fixed fields plus 4 per parameter, so 28 for a type with two. Changing a
        // type's number of defaults changes how existing files are read.
        const size_t nbParameters = getDefaultParameters(entry.type).size();
        for (size_t p = 0; p < nbParameters; p++)
        {
            int32_t value;
            if (!parReader.readInt32(value))
                return refuse(outError, cut);
            // Unlike the position limits, the two bounds themselves are refused.
            if (value <= LevelLimits::minParameterValueExcluded || value >= LevelLimits::maxParameterValueExcluded)
            {
                std::ostringstream message;
                message << where << "parameter " << value << " lies outside the editor's range ("
                        << LevelLimits::minParameterValueExcluded << " .. " << LevelLimits::maxParameterValueExcluded
                        << ", both excluded)";
                return refuse(outError, message.str());
            }
            entry.parameters.push_back(value);
        }
        outEntries.push_back(std::move(entry));
    }
    return true;
}

// isRead is set only after every check has passed. When the trailer is refused, outLevel already
// holds the entries, so callers must look at the result before using it.
LevelDecoding LevelCodec::decode(const std::string& parBytes, LevelContent& outLevel)
{
    LevelDecoding result;
    // Drops whatever the caller's object held, so nothing of an earlier level survives a failed
    // read.
    outLevel = LevelContent();
    LittleEndianReader reader(parBytes);
    uint32_t count;
    if (!reader.readUInt32(count))
    {
        result.error = parBytes.empty() ? "the file is empty, too short to hold its element count"
                                        : "the file is too short to hold its element count";
        return result;
    }
    // Every entry takes at least minEntryBytes: a count the file cannot hold is refused before anything is made,
    // so a damaged count never makes millions of elements.
    if (static_cast<unsigned long long>(count) * LevelLimits::minEntryBytes > reader.getLeft())
    {
        // The product is computed in 64 bits because a large 32-bit count could wrap round and
        // look small. The message gives the size of the whole file, although the comparison leaves
        // out the 4 bytes of the count.
        result.error = "it announces " + std::to_string(count) + " elements, more than its " +
                       std::to_string(parBytes.size()) + " bytes can hold";
        return result;
    }
    // Comes after the size test, so this message is for files really long enough to hold so many
    // elements.
    if (count > LevelLimits::maxElements)
    {
        result.error = "it announces " + std::to_string(count) + " elements, more than the " +
                       std::to_string(LevelLimits::maxElements) + " a level may hold";
        return result;
    }
    if (!decodeEntries(reader, count, outLevel.entries, result.error))
        return result;
    switch (readTrailer(reader, outLevel.trailer, result.tutorialFlag))
    {
        case TRAILER_READ: break;
        case TRAILER_MISSING:
            result.error = "the file ends after its elements (the obsolete form without theme, time limit and "
                           "tutorial)";
            return result;
        case TRAILER_CUT: result.error = "the file ends inside its trailer (theme, time limit, tutorial)"; return result;
        case TRAILER_MANA_CUT: result.error = "the file ends inside its initial mana"; return result;
    }
    // Bytes after the initial mana are counted for the caller and do not make the level
    // unreadable.
    result.trailingBytes = reader.getLeft();
    result.isRead = true;
    return result;
}

// Must write the fields in the order decodeEntries reads them. Nothing is checked here: the entry
// needs as many parameters as its type has defaults, or the entries after it are misread.
void LevelCodec::encodeEntry(std::ostream& parStream, const LevelEntry& parEntry)
{
    LittleEndian::writeUInt32(parStream, parEntry.type);
    LittleEndian::writeUInt32(parStream, parEntry.subType);
    LittleEndian::writeInt32(parStream, parEntry.x);
    LittleEndian::writeInt32(parStream, parEntry.y);
    LittleEndian::writeFloat(parStream, parEntry.angle);
    for (int value : parEntry.parameters)
        LittleEndian::writeInt32(parStream, value);
}

std::string LevelCodec::encode(const LevelContent& parLevel)
{
    std::ostringstream out;
    LittleEndian::writeUInt32(out, static_cast<uint32_t>(parLevel.entries.size()));
    for (const LevelEntry& entry : parLevel.entries)
        encodeEntry(out, entry);
    writeTrailer(out, parLevel.trailer);
    return out.str();
}

// Takes 13 bytes (4 + 8 + 1), or 17 with the mana. A level read without a mana is written without
// one too, so it keeps its form.
void LevelCodec::writeTrailer(std::ostream& parStream, const LevelTrailer& parTrailer)
{
    LittleEndian::writeInt32(parStream, parTrailer.theme);
    LittleEndian::writeInt64(parStream, parTrailer.timeLimit);
    LittleEndian::writeByte(parStream, parTrailer.isTutorial ? 1 : 0);
    if (parTrailer.hasInitialMana)
        LittleEndian::writeInt32(parStream, parTrailer.initialMana);
}

LevelCodec::TrailerReading LevelCodec::readTrailer(LittleEndianReader& parReader, LevelTrailer& outTrailer,
                                                   uint8_t& outTutorialFlag)
{
    // Separates a file that stops cleanly after its elements from one that stops partway through
    // the trailer.
    if (parReader.getLeft() == 0)
        return TRAILER_MISSING;
    int32_t theme;
    int64_t timeLimit;
    uint8_t tutorialFlag;
    if (!parReader.readInt32(theme) || !parReader.readInt64(timeLimit) || !parReader.readByte(tutorialFlag))
        return TRAILER_CUT;
    LevelTrailer trailer = LevelTrailer::standard();
    trailer.theme = theme;
    trailer.timeLimit = timeLimit;
    // Any byte but 0 means a tutorial. The raw byte is also handed out, because writing loses it:
    // a 7 is read as true and written back as 1.
    trailer.isTutorial = tutorialFlag != 0;
    // standard() marks the mana as present; here that must wait until it has been read. Without
    // one, initialMana keeps its standard value.
    trailer.hasInitialMana = false;
    // Anything left is taken for the mana: 1 to 3 bytes count as a cut file, 4 or more are enough.
    if (parReader.getLeft() != 0)
    {
        int32_t mana;
        if (!parReader.readInt32(mana))
            return TRAILER_MANA_CUT;
        trailer.initialMana = mana;
        trailer.hasInitialMana = true;
    }
    // Both results are set only once everything has been read; in the other cases they are left as
    // they were.
    outTrailer = trailer;
    outTutorialFlag = tutorialFlag;
    return TRAILER_READ;
}
