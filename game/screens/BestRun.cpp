/*
 * Turns a ghost track, its level's digest and its time into one checked block of bytes, and back.
 * A caller gets a path from fileNameFor, passes the result of encode to save, and later has load
 * read the file, run decode on it and compare digests. The helpers share no changing state.
 * Failures in decode, save and load come back as false with a reason in outError, while encode has
 * no way to report one.
 */
#include "screens/BestRun.hpp"

#include "FileManager.hpp"
#include "LittleEndian.hpp"
#include "Sha256.hpp"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

const char* const BestRun::folderName = "runs";

namespace
{
    const char magic[8] = {'K', 'E', 'L', 'V', 'A', 'R', 'U', 'N'};
    const std::size_t shaDigits = 64;

    void putUint32(std::string& parBytes, unsigned int parValue) { LittleEndian::appendUInt32(parBytes, parValue); }

    // The caller has checked that four bytes are there.
    unsigned int getUint32(const std::string& parBytes, std::size_t parAt)
    {
        return static_cast<unsigned int>(
            LittleEndian::decode(reinterpret_cast<const unsigned char*>(parBytes.data()) + parAt, 4));
    }

    // Upper-case digits are refused too, since load compares digests as plain text.
    bool isLowerHex(const std::string& parText)
    {
        return parText.size() == shaDigits && parText.find_first_not_of("0123456789abcdef") == std::string::npos;
    }

    std::string baseName(const std::string& parPath)
    {
        const std::size_t slash = parPath.rfind('/');
        return slash == std::string::npos ? parPath : parPath.substr(slash + 1);
    }
}

// The prefixes keep shipped level 3 ("shipped 3") apart from a user level whose file is named "3"
// ("user 3"). User levels with the same file name in different folders share one run file; the
// digest check in load tells them apart.
std::string BestRun::fileNameFor(int parLevelNumber, const std::string& parLevelFileName)
{
    // Hashed, so that whatever a level is called, the name is one plain file inside the runs' folder.
    const std::string key =
        parLevelNumber > 0 ? "shipped " + std::to_string(parLevelNumber) : "user " + baseName(parLevelFileName);
    return std::string(folderName) + "/" + Sha256::hexDigestOf(key).substr(0, 32) + ".run";
}

std::string BestRun::encode(const GhostTrack& parTrack, const std::string& parLevelSha256, int parTimeMs)
{
    const std::string track = parTrack.encode();
    uLongf packedSize = compressBound(static_cast<uLong>(track.size()));
    std::string packed(packedSize, '\0');
    // packedSize goes in as the room available, the worst case from compressBound, and comes out
    // as the length really used, to which the string is then cut. After a failure the payload is
    // empty, and decode refuses it because it does not unpack.
    const int status = compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                                 reinterpret_cast<const Bytef*>(track.data()), static_cast<uLong>(track.size()), 9);
    packed.resize(status == Z_OK ? packedSize : 0);
    std::string bytes(magic, sizeof(magic));
    putUint32(bytes, version);
    // The field must stay 64 characters wide whatever is passed, or the integers after it would
    // move from the offsets decode reads.
    bytes += isLowerHex(parLevelSha256) ? parLevelSha256 : std::string(shaDigits, '0');
    // A negative time becomes a value above 0x7fffffff (-1 gives 0xffffffff), which decode
    // rejects.
    putUint32(bytes, static_cast<unsigned int>(parTimeMs));
    putUint32(bytes, static_cast<unsigned int>(parTrack.getFrames().size()));
    putUint32(bytes, static_cast<unsigned int>(track.size()));
    putUint32(bytes, static_cast<unsigned int>(packed.size()));
    return bytes + packed;
}

bool BestRun::decode(const std::string& parBytes, GhostTrack& outTrack, std::string& outLevelSha256, int& outTimeMs,
                     std::string& outError)
{
    outTrack.clear();
    // The size test comes first: it keeps the comparison and every fixed-offset read below inside
    // the buffer.
    if (parBytes.size() < headerBytes || std::memcmp(parBytes.data(), magic, sizeof(magic)) != 0)
    {
        outError = "not a kept run (no run header)";
        return false;
    }
    if (getUint32(parBytes, 8) != version)
    {
        outError = "a kept run of another version (" + std::to_string(getUint32(parBytes, 8)) + ")";
        return false;
    }
    // Offsets follow the order encode writes: 8 bytes of magic and 4 of version put the digest at
    // 12, its 64 digits end at 76, and four 4-byte integers end at 92, which is headerBytes.
    const std::string sha = parBytes.substr(12, shaDigits);
    const unsigned int time = getUint32(parBytes, 76);
    const unsigned int frameCount = getUint32(parBytes, 80);
    const unsigned int trackSize = getUint32(parBytes, 84);
    const unsigned int packedSize = getUint32(parBytes, 88);
    if (!isLowerHex(sha) || time > 0x7fffffffU)
    {
        outError = "a damaged run header";
        return false;
    }
    if (frameCount == 0 || frameCount > GhostTrack::maxFrames)
    {
        outError = "a run of " + std::to_string(frameCount) + " frames (1 to " +
                   std::to_string(GhostTrack::maxFrames) + " expected)";
        return false;
    }
    // The unpacked size is bounded by the frames announced, before anything is allocated for it.
    if (trackSize > static_cast<unsigned long long>(frameCount) * GhostTrack::maxFrameBytes ||
        packedSize != parBytes.size() - headerBytes)
    {
        // The packed data must fill the rest of the file exactly: a 1092-byte file must announce
        // 1000, so a cut file or a trailing byte is refused. The product is computed in 64 bits so
        // that it cannot wrap.
        outError = "lengths that do not match the file (" + std::to_string(parBytes.size()) + " bytes)";
        return false;
    }
    std::string track(trackSize, '\0');
    uLongf unpackedSize = trackSize;
    const int status = uncompress(reinterpret_cast<Bytef*>(&track[0]), &unpackedSize,
                                  reinterpret_cast<const Bytef*>(parBytes.data() + headerBytes), packedSize);
    // A track longer than announced makes uncompress fail for lack of room; a shorter one
    // succeeds, so its length is compared as well.
    if (status != Z_OK || unpackedSize != trackSize)
    {
        outError = "a damaged track (it does not unpack to its length)";
        return false;
    }
    std::string trackError;
    if (!GhostTrack::decode(track, frameCount, outTrack, trackError))
    {
        outError = "a damaged track (" + trackError + ")";
        return false;
    }
    // Digest and time are written only once everything has passed, so a failed decode leaves the
    // caller's values as they were.
    outLevelSha256 = sha;
    outTimeMs = static_cast<int>(time);
    return true;
}

bool BestRun::save(const std::string& parPath, const std::string& parBytes, std::string& outError)
{
    const std::size_t slash = parPath.rfind('/');
    // Only the last folder of the path is made, so its parent must exist already; one that is
    // already there is no error.
    if (slash != std::string::npos && ::mkdir(parPath.substr(0, slash).c_str(), 0755) != 0 && errno != EEXIST)
    {
        outError = std::string("cannot make its folder: ") + std::strerror(errno);
        return false;
    }
    // The run it replaces stays one save longer, whole, beside it.
    std::string previous, problem;
    // With no readable earlier run, as on a first save, the copy is skipped and saving goes on. A
    // copy that cannot be written stops here, before the current run is touched.
    if (FileManager::readPlainFile(parPath.c_str(), maxFileBytes, previous, problem) == FileManager::READ_OK &&
        !FileManager::writeFileAtomically((parPath + ".previous").c_str(), previous))
    {
        outError = "cannot keep the previous run (is the disk full?)";
        return false;
    }
    if (!FileManager::writeFileAtomically(parPath.c_str(), parBytes))
    {
        outError = "cannot write it (is the disk full?)";
        return false;
    }
    return true;
}

bool BestRun::load(const std::string& parPath, const std::string& parLevelSha256, GhostTrack& outTrack,
                   int& outTimeMs, std::string& outError)
{
    outTrack.clear();
    std::string bytes, problem;
    if (FileManager::readPlainFile(parPath.c_str(), maxFileBytes, bytes, problem) != FileManager::READ_OK)
    {
        outError = problem;
        return false;
    }
    std::string sha;
    if (!decode(bytes, outTrack, sha, outTimeMs, outError))
        return false;
    // By now decode has filled both outputs. The track is cleared again on a mismatch but
    // outTimeMs keeps the refused run's time, so use it only when load returns true.
    if (sha != parLevelSha256)
    {
        outTrack.clear();
        outError = "it was made on another version of the level";
        return false;
    }
    return true;
}
