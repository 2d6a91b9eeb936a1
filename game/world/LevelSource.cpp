/*
 * Ties the text form of a level to the game's own elements and file format. SourcePieces is the
 * catalogue in which both directions look up names and sizes; fromRegistry fills it from real
 * elements and callers pass it along. Text goes through parse to a LevelContent and through
 * compileToBytes to file bytes; the way back is readLevelBytes and then write.
 */
#include "world/LevelSource.hpp"

#include "world/Element.hpp"
#include "world/ElementNames.hpp"
#include "world/ElementsMaker.hpp"
#include "world/LevelFile.hpp"
#include "world/LevelSourceParser.hpp"
#include "world/LevelSourceWriter.hpp"
#include "world/Scenery.hpp"

#include <memory>
#include <sstream>

// ---------------------------------------------------------------------------------------------------------------
// Pieces

SourcePieces SourcePieces::fromRegistry()
{
    SourcePieces result;
    for (const ElementName& name : ElementNames::getAll())
    {
        const unsigned int type = typeNumber(name.type);
        // The element is made just to be measured and is freed at the end of each turn, so the
        // piece takes copies of its size and parameters; sourceName stays a pointer to the text in
        // ElementNames.
        std::unique_ptr<Element> element(ElementsMaker::createElementInstance(type, name.subType));
        LevelPiece piece;
        piece.type = type;
        piece.subType = name.subType;
        piece.sourceName = name.sourceName;
        piece.width = element->getSpriteSize().x();
        piece.height = element->getSpriteSize().y();
        piece.defaultParameters = element->getParameters();
        piece.isNearlyStatic = element->isOptimizedForNearlyStaticObjects();
        result.add(piece);
    }
    return result;
}

// The result points into the vector of pieces, so a later add() can leave it dangling.
const LevelPiece* SourcePieces::find(unsigned int parType, unsigned int parSubType) const
{
    for (const LevelPiece& piece : pieces)
        if (piece.type == parType && piece.subType == parSubType)
            return &piece;
    return NULL;
}

const LevelPiece* SourcePieces::findBySourceName(const std::string& parName) const
{
    for (const LevelPiece& piece : pieces)
        if (parName == piece.sourceName)
            return &piece;
    return NULL;
}

// ---------------------------------------------------------------------------------------------------------------
// The parser, the level file's bytes and the writer

bool LevelSource::parse(const std::string& parText, const std::string& parFileName, const SourcePieces& parPieces,
                        LevelContent& parContent, std::string& parError, bool parIsCheckingLevel)
{
    return LevelSourceParser::parse(parText, parFileName, parPieces, parContent, parError, parIsCheckingLevel);
}

std::string LevelSource::write(const LevelContent& parContent, const SourcePieces& parPieces,
                               const std::string& parTitle)
{
    return LevelSourceWriter::write(parContent, parPieces, parTitle);
}

bool LevelSource::readLevelBytes(const std::string& parBytes, const SourcePieces& parPieces, LevelContent& parContent,
                                 std::string& parError, std::string& parNote)
{
    parNote.clear();
    const LevelDecoding decoding = LevelCodec::decode(parBytes, parContent);
    if (!decoding.isRead)
    {
        parError = decoding.error;
        return false;
    }
    // parContent is filled by now, so a false return can leave decoded entries in it; callers must
    // go by the return value.
    for (size_t i = 0; i < parContent.entries.size(); i++)
        if (parPieces.find(parContent.entries[i].type, parContent.entries[i].subType) == NULL)
        {
            parError = "element entry " + std::to_string(i) + ": element type " +
                       std::to_string(parContent.entries[i].type) + " subtype " +
                       std::to_string(parContent.entries[i].subType) + " has no name in a level source";
            return false;
        }
    if (decoding.tutorialFlag > 1)
        parNote += "its tutorial flag is " + std::to_string(decoding.tutorialFlag) + ", which the game writes as 1; ";
    if (decoding.trailingBytes != 0)
        parNote += std::to_string(decoding.trailingBytes) + " bytes after its trailer are ignored; ";
    // Each note ends in "; " so that two can follow one another; the last pair of characters is
    // cut off here.
    if (!parNote.empty())
        parNote.erase(parNote.size() - 2);
    return true;
}

std::vector<LevelEntry> LevelSource::inFileOrder(const std::vector<LevelEntry>& parEntries,
                                                 const SourcePieces& parPieces)
{
    std::vector<LevelEntry> dynamic, nearlyStatic;
    for (const LevelEntry& entry : parEntries)
    {
        // A piece the catalogue does not know counts as dynamic. With D for dynamic and N for
        // nearly static, D1 N1 D2 N2 comes out as D1 D2 N1 N2.
        const LevelPiece* piece = parPieces.find(entry.type, entry.subType);
        (piece != NULL && piece->isNearlyStatic ? nearlyStatic : dynamic).push_back(entry);
    }
    dynamic.insert(dynamic.end(), nearlyStatic.begin(), nearlyStatic.end());
    return dynamic;
}

void LevelSource::addToScenery(const std::vector<LevelEntry>& parEntries, Scenery& parScenery)
{
    const Int2 origin = parScenery.getOriginPosition();
    for (const LevelEntry& entry : parEntries)
    {
        Element* element = parScenery.createAndAddElement(entry.type, entry.subType, true,
                                                          origin + Int2(entry.x, entry.y), entry.angle);
        // Stops at the shorter list: of three stored values, an element with two parameters takes
        // the first two, and one with four keeps its own fourth.
        for (size_t p = 0; p < entry.parameters.size() && p < element->getParameters().size(); p++)
            element->setParameter(static_cast<unsigned int>(p), entry.parameters[p]);
    }
}

std::string LevelSource::compileToBytes(const LevelContent& parContent)
{
    std::unique_ptr<Scenery> scenery(new Scenery());
    // The scenery receives the elements alone; theme, time limit, tutorial and mana go to the
    // writer straight from the trailer.
    addToScenery(parContent.entries, *scenery);
    std::ostringstream bytes;
    LevelFile::writeLevel(bytes, *scenery, parContent.trailer, false);
    return bytes.str();
}

