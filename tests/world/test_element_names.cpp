/*
 * Checks the table of element names against the element registry by walking both in step: types in
 * order, subtypes within each type, one table row per pair. Each row must carry the numbers of its
 * pair, and both lookups must lead back to that very row. Names are collected in sets as the walk
 * goes on, so a repeated name is caught at the row that repeats it. The second test covers what
 * the lookups answer for pieces that do not exist.
 */
#include "world/ElementNames.hpp"
#include "world/ElementsMaker.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
    // Accepts lower-case letters, digits and inner hyphens only. The empty check comes first
    // because front() and back() may not be called on an empty string.
    bool isSourceName(const std::string& parName)
    {
        if (parName.empty() || parName.front() == '-' || parName.back() == '-')
            return false;
        for (char c : parName)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
                return false;
        return true;
    }
}

// One row for every type and subtype the registry makes, in its order, so the level sources and the palette can name
// every piece, and no name stands for two pieces.
TEST(ElementNamesTest, EveryRegistryEntryHasOneRowWithDistinctWellFormedNames)
{
    // Runs on across all types and is not reset per type, since the table is one flat list.
    std::size_t row = 0;
    std::set<std::string> sourceNames, english, french;
    for (unsigned int type = 0; type < ElementsMaker::nbElementTypes; ++type)
        for (unsigned int subType = 0; subType < ElementsMaker::getNbSubTypesFromElementType(type); ++subType)
        {
            // An assertion, not an expectation: the test must stop here when the table is too
            // short, or the next line would read past its end.
            ASSERT_LT(row, ElementNames::getAll().size()) << "no row for type " << type << " subtype " << subType;
            const ElementName& name = ElementNames::getAll()[row++];
            EXPECT_EQ(type, typeNumber(name.type));
            EXPECT_EQ(subType, name.subType);
            EXPECT_TRUE(isSourceName(name.sourceName)) << name.sourceName;
            // insert().second is false when the name is already in the set, that is, when an
            // earlier row used it.
            EXPECT_TRUE(sourceNames.insert(name.sourceName).second) << name.sourceName;
            EXPECT_TRUE(english.insert(name.english).second) << name.english;
            EXPECT_TRUE(french.insert(name.french).second) << name.french;
            // Addresses are compared, so the lookup must return the row stored in the table and
            // not an equal copy.
            EXPECT_EQ(&name, ElementNames::find(type, subType));
            EXPECT_EQ(&name, ElementNames::findBySourceName(name.sourceName));
        }
    // The loop alone would not notice rows left over after the last registry entry.
    EXPECT_EQ(row, ElementNames::getAll().size());
}

TEST(ElementNamesTest, UnknownPiecesAreNotFound)
{
    EXPECT_EQ(NULL, ElementNames::find(nbElementTypeNumbers, 0));
    // Decor has 28 subtypes, numbered 0 to 27, so 28 is the first one that does not exist.
    EXPECT_EQ(NULL, ElementNames::find(typeNumber(ElementType::decor), 28));
    // A source name never holds a capital, as isSourceName demands, so this spelling must find
    // nothing.
    EXPECT_EQ(NULL, ElementNames::findBySourceName("Grass"));
    EXPECT_EQ(NULL, ElementNames::findBySourceName(""));
    // The heroine has only subtype 0. An unknown piece is displayed as a question mark, never as a
    // null pointer, so callers can print the result directly.
    EXPECT_STREQ("?", ElementNames::getDisplayName(typeNumber(ElementType::heroine), 1, false));
    EXPECT_STREQ("Star", ElementNames::getDisplayName(typeNumber(ElementType::star), 0, false));
    // The last argument chooses the French name over the English one.
    EXPECT_STREQ("Étoile", ElementNames::getDisplayName(typeNumber(ElementType::star), 0, true));
}
