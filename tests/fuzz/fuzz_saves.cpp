// Feeds arbitrary bytes to the best-times reader as a "saves.bin". Any bytes must give tables or a refusal,
// never a crash, a hang, or memory that grows with a count read from the file instead of the entries present. What
// is read must write back to bytes that read again to the same tables, and the file read by the game must give
// exactly what the bytes give.
#include "screens/GameSave.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
    const std::string& scratchPath()
    {
        static const std::string path = "/tmp/kelva_fuzz_saves_" + std::to_string(::getpid()) + ".bin";
        return path;
    }

    void writeScratch(const uint8_t* parData, size_t parSize)
    {
        FILE* file = std::fopen(scratchPath().c_str(), "wb");
        if (file == NULL || std::fwrite(parData, 1, parSize, file) != parSize || std::fclose(file) != 0)
            std::abort(); // the fuzzer itself cannot work without its scratch file
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<int> times;
    std::map<std::string, int> userTimes;
    const bool isWhole = GameSave::decode(bytes, times, userTimes);
    // Every entry kept was read whole from the bytes: 4 per time, at least a zero and 4 per user level.
    if (4 + times.size() * 4 + userTimes.size() * 5 > size + 4)
        std::abort();

    const std::string written = GameSave::encode(times, userTimes);
    std::vector<int> timesAgain;
    std::map<std::string, int> userTimesAgain;
    if (!GameSave::decode(written, timesAgain, userTimesAgain) || timesAgain != times ||
        userTimesAgain != userTimes || GameSave::encode(timesAgain, userTimesAgain) != written)
        std::abort();

    // The game's own way in: the file on disk, read once at start-up (small files only: the reader's limit is
    // tested apart, and the fuzzer's inputs stay far below it).
    // A file the reader does not take whole gives no time at all and is set aside beside itself.
    writeScratch(data, size);
    {
        const GameSave save(scratchPath().c_str());
        if (save.getBestTimes() != (isWhole ? times : std::vector<int>()) ||
            save.getBestTimesUserLevels() != (isWhole ? userTimes : std::map<std::string, int>()))
            std::abort();
    }
    const std::string keptAs = scratchPath() + ".damaged";
    if (!isWhole && std::remove(keptAs.c_str()) != 0)
        std::abort();
    std::remove(scratchPath().c_str()); // after each run: the fuzzer may end through _Exit, which skips exit handlers
    return 0;
}
