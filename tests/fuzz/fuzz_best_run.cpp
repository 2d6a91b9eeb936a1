// Feeds arbitrary bytes to the reader of kept best runs ("runs/*.run"). Any bytes must give a run or a refusal
// with a reason, never a crash, a hang, or memory beyond what the frames announced can need. A run read must write
// back to a file that reads again to the very same frames, level digest and time.
#include "screens/BestRun.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GhostTrack track;
    std::string sha, error;
    int time = 0;
    if (!BestRun::decode(bytes, track, sha, time, error))
    {
        if (error.empty() || !track.isEmpty())
            std::abort(); // a refusal must say why and keep nothing
        return 0;
    }
    if (track.isEmpty() || time < 0 || sha.size() != 64)
        std::abort();

    const std::string written = BestRun::encode(track, sha, time);
    GhostTrack again;
    std::string shaAgain;
    int timeAgain = -1;
    if (!BestRun::decode(written, again, shaAgain, timeAgain, error) || !(again.getFrames() == track.getFrames()) ||
        shaAgain != sha || timeAgain != time)
        std::abort(); // what we read is not what we would write
    return 0;
}
