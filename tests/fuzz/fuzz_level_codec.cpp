// The level codec alone, as the game, the source compiler and the editor's checks use it: any bytes are decoded or
// refused with a reason, never a crash, a hang or memory grown from a number read; what it reads it writes back
// byte for byte (but the bytes after the trailer, and a tutorial flag the game writes as 1), and reads that again
// to the same level. The game's reader decides the same: it builds exactly what the codec accepts.
#include "world/LevelCodec.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LevelContent level;
    const LevelDecoding decoding = LevelCodec::decode(bytes, level);
    if (!decoding.isRead)
    {
        if (decoding.error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    if (decoding.trailingBytes > size)
        std::abort();
    const std::string written = LevelCodec::encode(level);
    if (decoding.tutorialFlag <= 1 && written != bytes.substr(0, size - decoding.trailingBytes))
        std::abort();
    LevelContent again;
    const LevelDecoding second = LevelCodec::decode(written, again);
    if (!second.isRead || second.trailingBytes != 0 || !(again.entries == level.entries))
        std::abort();
    return 0;
}
