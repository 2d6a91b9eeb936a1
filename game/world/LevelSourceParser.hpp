// The parser of level sources: a text's lines, maps and settings to the plain level the codec writes, or the first
// fault as "FILE:LINE:COLUMN: what is wrong, what was expected". Static only; LevelSource is its front.
#ifndef GAME_WORLD_LEVEL_SOURCE_PARSER_HPP
#define GAME_WORLD_LEVEL_SOURCE_PARSER_HPP

#include "world/LevelCodec.hpp"

#include <string>

class SourcePieces;

class LevelSourceParser
{
public:
    // As LevelSource::parse.
    static bool parse(const std::string& parText, const std::string& parFileName, const SourcePieces& parPieces,
                      LevelContent& parContent, std::string& parError, bool parIsCheckingLevel);
    // An angle as a source writes it: a finite decimal number and nothing else.
    static bool readAngle(const std::string& parText, float& outAngle);
};

#endif
