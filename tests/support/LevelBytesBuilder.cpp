/*
 * Gathers the bytes of a level in memory and joins them on request. Entries are encoded as soon as
 * they are given, so their order is the order in the file, while the count and the trailer values
 * stay in plain fields until the output methods run. Those settings can therefore come in any
 * order, and the last call for one wins. The output methods are const, so one builder can give
 * both forms of the same level.
 */
#include "support/LevelBytesBuilder.hpp"

#include "support/WorldTestSupport.hpp"
#include "world/ElementType.hpp"

using namespace worldtest;

LevelBytesBuilder::LevelBytesBuilder()
    : nbEntries(0), isCountForced(false), forcedCount(0), theme(0), timeLimit(-1), isTutorial(false),
      hasInitialMana(true), initialMana(100)
{
}

LevelBytesBuilder& LevelBytesBuilder::withEntry(unsigned int parType, unsigned int parSubType, int parX, int parY,
                                                float parAngle, const std::vector<int>& parParameters)
{
    // No parameter count is written after the angle, so the number of parameters has to suit the
    // type; two of them add 8 bytes.
    appendUInt32(entries, parType);
    appendUInt32(entries, parSubType);
    appendInt32(entries, parX);
    appendInt32(entries, parY);
    appendFloat(entries, parAngle);
    for (int value : parParameters)
        appendInt32(entries, value);
    nbEntries++;
    return *this;
}

LevelBytesBuilder& LevelBytesBuilder::withHeroine()
{
    return withEntry(typeNumber(ElementType::heroine), 0, 44, -100);
}

LevelBytesBuilder& LevelBytesBuilder::withEnemy(int parX, int parY, const std::vector<int>& parParameters)
{
    return withEntry(typeNumber(ElementType::walker), 0, parX, parY, 0.f, parParameters);
}

LevelBytesBuilder& LevelBytesBuilder::withTheme(int parTheme)
{
    theme = parTheme;
    return *this;
}

LevelBytesBuilder& LevelBytesBuilder::withTimeLimit(long long parSeconds)
{
    timeLimit = parSeconds;
    return *this;
}

LevelBytesBuilder& LevelBytesBuilder::withTutorial(bool parIsTutorial)
{
    isTutorial = parIsTutorial;
    return *this;
}

LevelBytesBuilder& LevelBytesBuilder::withInitialMana(int parMana)
{
    hasInitialMana = true;
    initialMana = parMana;
    return *this;
}

LevelBytesBuilder& LevelBytesBuilder::withoutInitialMana()
{
    hasInitialMana = false;
    return *this;
}

LevelBytesBuilder& LevelBytesBuilder::withAnnouncedCount(unsigned int parCount)
{
    isCountForced = true;
    forcedCount = parCount;
    return *this;
}

std::vector<unsigned char> LevelBytesBuilder::bytesWithoutTrailer() const
{
    std::vector<unsigned char> result;
    // Forcing the count changes this number alone: one entry with a forced 5 still holds one
    // entry. The separate flag lets 0 be forced too.
    appendUInt32(result, isCountForced ? forcedCount : nbEntries);
    result.insert(result.end(), entries.begin(), entries.end());
    return result;
}

std::vector<unsigned char> LevelBytesBuilder::bytes() const
{
    std::vector<unsigned char> result = bytesWithoutTrailer();
    appendInt32(result, theme);
    appendInt64(result, timeLimit);
    result.push_back(isTutorial ? 1 : 0);
    // The trailer is 4 + 8 + 1 + 4 = 17 bytes, or 13 without the mana.
    if (hasInitialMana)
        appendInt32(result, initialMana);
    return result;
}

void LevelBytesBuilder::writeTo(const std::string& parFileName) const
{
    writeBytes(parFileName, bytes());
}
