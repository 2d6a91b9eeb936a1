// The writer of level sources: a plain level to a text that parses back to it, decor on a grid as maps where the
// maps give back the same order, every other element on a line of its own. Static only; LevelSource is its front.
#ifndef GAME_WORLD_LEVEL_SOURCE_WRITER_HPP
#define GAME_WORLD_LEVEL_SOURCE_WRITER_HPP

#include "world/LevelCodec.hpp"

#include <string>

class SourcePieces;

class LevelSourceWriter
{
public:
    // As LevelSource::write.
    static std::string write(const LevelContent& parContent, const SourcePieces& parPieces,
                             const std::string& parTitle);
};

#endif
