/*
 * Records the heroine's pose over a run, finds the pose for a given time, and turns the run into a
 * compact byte string and back. sample takes a pose, add appends it in time order, and findFrame
 * relies on that order for its binary search. encode writes each frame as differences from the one
 * before, starting from a frame of zeros; decode starts from the same zeros and must read the
 * fields in the same order. decode expects damage: it checks each read and hands over the frames
 * only when the whole string has been consumed.
 */
#include "actors/GhostTrack.hpp"

#include "actors/Player.hpp"
#include "actors/PlayerHair.hpp"
#include "Sprite.hpp"

#include <algorithm>

namespace
{
    // Bits of a frame's first byte: what changed since the previous frame (the position is always written).
    const unsigned char changedPeriod = 1;
    // Covers both image numbers and both mirror flags, which are written together as two bytes.
    const unsigned char changedPose = 2;
    const unsigned char changedLean = 4;
    const unsigned char changedHair = 8;
    // Shares a byte with an image number, so image numbers must stay below 128.
    const unsigned char mirrorBit = 0x80;

    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02.
    void putVarint(std::string& parBytes, unsigned int parValue)
    {
        while (parValue >= 0x80)
        {
            parBytes += static_cast<char>((parValue & 0x7f) | 0x80);
            parValue >>= 7;
        }
        parBytes += static_cast<char>(parValue);
    }

    void putSigned(std::string& parBytes, int parValue)
    {
        // Zigzag: small values of either sign take one byte. Computed unsigned so that no shift overflows.
        const unsigned int value = static_cast<unsigned int>(parValue);
        // Turns 0, -1, 1, -2 into 0, 1, 2, 3, so -64 to 63 fit in one byte.
        putVarint(parBytes, parValue < 0 ? ~(value << 1) : value << 1);
    }

    // Reads a byte string from front to back and refuses to go past its end. It keeps a reference,
    // so the string must outlive it.
    class Reader
    {
    public:
        explicit Reader(const std::string& parBytes) : bytes(parBytes), at(0) {}

        // Leaves outByte untouched at the end of the string; decode relies on this to tell a cut
        // from unknown marks.
        bool getByte(unsigned char& outByte)
        {
            if (at >= bytes.size())
                return false;
            outByte = static_cast<unsigned char>(bytes[at++]);
            return true;
        }

        // Undoes putVarint. It fails when the bytes run out or the number needs more than 32 bits,
        // and outValue may then be half built.
        bool getVarint(unsigned int& outValue)
        {
            outValue = 0;
            for (int shift = 0; shift < 35; shift += 7)
            {
                unsigned char byte = 0;
                if (!getByte(byte))
                    return false;
                // The fifth byte holds only the top four bits of 32.
                if (shift == 28 && byte > 0x0f)
                    return false;
                outValue |= static_cast<unsigned int>(byte & 0x7f) << shift;
                if ((byte & 0x80) == 0)
                    return true;
            }
            return false;
        }

        bool getSigned(int& outValue)
        {
            unsigned int value = 0;
            if (!getVarint(value))
                return false;
            const unsigned int magnitude = value >> 1;
            // Undoes the zigzag: 3 is odd with magnitude 1, and ~1 is -2.
            outValue = static_cast<int>((value & 1) != 0 ? ~magnitude : magnitude);
            return true;
        }

        bool getDelta(int& parValue)
        {
            int delta = 0;
            if (!getSigned(delta))
                return false;
            // Positions and offsets stay far inside an int: a sum that would leave it is damage.
            const long long sum = static_cast<long long>(parValue) + delta;
            if (sum < -(1LL << 30) || sum > (1LL << 30))
                return false;
            parValue = static_cast<int>(sum);
            return true;
        }

        bool isAtEnd() const { return at == bytes.size(); }

    private:
        const std::string& bytes;
        std::size_t at;
    };

    // Works on copies so that parValue changes only when both coordinates were read.
    bool getDelta(Reader& parReader, Int2& parValue)
    {
        int x = parValue.x(), y = parValue.y();
        if (!parReader.getDelta(x) || !parReader.getDelta(y))
            return false;
        parValue = Int2(x, y);
        return true;
    }

    void putDelta(std::string& parBytes, const Int2& parValue, const Int2& parPrevious)
    {
        putSigned(parBytes, parValue.x() - parPrevious.x());
        putSigned(parBytes, parValue.y() - parPrevious.y());
    }
}

bool GhostFrame::operator==(const GhostFrame& parOther) const
{
    return time == parOther.time && position == parOther.position && legsFrame == parOther.legsFrame &&
           headFrame == parOther.headFrame && isLegsMirrored == parOther.isLegsMirrored &&
           isHeadMirrored == parOther.isHeadMirrored && lean == parOther.lean && hairAnchor == parOther.hairAnchor &&
           hairTip == parOther.hairTip;
}

GhostFrame GhostTrack::sample(const Player& parHeroine, const Int2& parOrigin, int parTime)
{
    GhostFrame frame;
    const Int2 body = parHeroine.getPosition();
    frame.time = parTime;
    // Kept from the level origin, so scrolling does not enter the track.
    frame.position = body - parOrigin;
    const Sprite* legs = parHeroine.getLegs();
    const Sprite* head = parHeroine.getHead().getSprite();
    // Held to the last image decode accepts; a larger number would make it refuse the whole track.
    frame.legsFrame = static_cast<unsigned char>(std::min<unsigned int>(legs->getAnimationCurrentImage(), nbLegsFrames - 1));
    frame.headFrame = static_cast<unsigned char>(std::min<unsigned int>(head->getAnimationCurrentImage(), nbHeadFrames - 1));
    frame.isLegsMirrored = legs->getMirrorX();
    frame.isHeadMirrored = head->getMirrorX();
    frame.lean = static_cast<int>(parHeroine.getSpeed().x()); // as she leans: truncated toward zero
    // The hair's ends are taken from the body, so a strand that merely travels with her leaves
    // them unchanged and costs no bytes.
    frame.hairAnchor = parHeroine.getHairAnchor() - body;
    frame.hairTip = parHeroine.getHair().getParticle(PlayerHair::NB_PARTICLES - 1).getPosition() - body;
    return frame;
}

bool GhostTrack::add(const GhostFrame& parFrame)
{
    // Equal times are accepted but earlier ones are not: findFrame needs sorted times, and encode
    // casts each period to unsigned.
    if (frames.size() >= maxFrames || (!frames.empty() && parFrame.time < frames.back().time))
        return false;
    frames.push_back(parFrame);
    return true;
}

// The track must not be empty. With frames at 0, 16 and 33, time 20 gives the one at 16; a time
// before the first frame gives the first, and one past the end gives the last.
const GhostFrame& GhostTrack::findFrame(int parTime) const
{
    // The first frame later than parTime; the one before it is shown.
    const std::vector<GhostFrame>::const_iterator later = std::upper_bound(
        frames.begin(), frames.end(), parTime, [](int parT, const GhostFrame& parFrame) { return parT < parFrame.time; });
    return later == frames.begin() ? frames.front() : *(later - 1);
}

std::string GhostTrack::encode() const
{
    std::string bytes;
    // Only an estimate; the string grows if the frames take more.
    bytes.reserve(frames.size() * 4);
    GhostFrame previous = {0, Int2(0, 0), 0, 0, false, false, 0, Int2(0, 0), Int2(0, 0)};
    // Differs from the period of a first frame at time 0 or later, so that frame writes its own.
    int previousPeriod = -1;
    for (const GhostFrame& frame : frames)
    {
        const int period = frame.time - previous.time;
        unsigned char flags = 0;
        if (period != previousPeriod)
            flags |= changedPeriod;
        if (frame.legsFrame != previous.legsFrame || frame.headFrame != previous.headFrame ||
            frame.isLegsMirrored != previous.isLegsMirrored || frame.isHeadMirrored != previous.isHeadMirrored)
            flags |= changedPose;
        if (frame.lean != previous.lean)
            flags |= changedLean;
        if (frame.hairAnchor != previous.hairAnchor || frame.hairTip != previous.hairTip)
            flags |= changedHair;
        bytes += static_cast<char>(flags);
        if ((flags & changedPeriod) != 0)
            putVarint(bytes, static_cast<unsigned int>(period));
        // At a steady period, a frame that only moved 3 pixels right takes three bytes in all: 0
        // for the marks, then 6 and 0.
        putDelta(bytes, frame.position, previous.position);
        if ((flags & changedPose) != 0)
        {
            bytes += static_cast<char>(frame.legsFrame | (frame.isLegsMirrored ? mirrorBit : 0));
            bytes += static_cast<char>(frame.headFrame | (frame.isHeadMirrored ? mirrorBit : 0));
        }
        if ((flags & changedLean) != 0)
            putSigned(bytes, frame.lean - previous.lean);
        if ((flags & changedHair) != 0)
        {
            putDelta(bytes, frame.hairAnchor, previous.hairAnchor);
            putDelta(bytes, frame.hairTip, previous.hairTip);
        }
        previous = frame;
        previousPeriod = period;
    }
    return bytes;
}

// The bytes do not hold the number of frames, so the caller must keep it beside them. On failure
// outTrack is left empty and outError says why.
bool GhostTrack::decode(const std::string& parBytes, std::size_t parFrameCount, GhostTrack& outTrack,
                        std::string& outError)
{
    outTrack.frames.clear();
    // Checked before the reserve below, so a damaged count cannot ask for a huge allocation.
    if (parFrameCount > maxFrames)
    {
        outError = "more frames than a run can have (" + std::to_string(parFrameCount) + ")";
        return false;
    }
    Reader reader(parBytes);
    GhostFrame frame = {0, Int2(0, 0), 0, 0, false, false, 0, Int2(0, 0), Int2(0, 0)};
    // Declared outside the loop because a frame without the period mark repeats the last period
    // read.
    unsigned int period = 0;
    std::vector<GhostFrame> frames;
    frames.reserve(parFrameCount);
    for (std::size_t i = 0; i < parFrameCount; i++)
    {
        const std::string where = "frame " + std::to_string(i + 1) + ": ";
        unsigned char flags = 0;
        if (!reader.getByte(flags) || (flags & ~(changedPeriod | changedPose | changedLean | changedHair)) != 0)
        {
            // flags is still 0 when no byte could be read.
            outError = where + (flags != 0 ? "unknown marks" : "cut short");
            return false;
        }
        if ((flags & changedPeriod) != 0 && (!reader.getVarint(period) || period > 1000000))
        {
            outError = where + "a bad period";
            return false;
        }
        // Summed as a long long, since an int could overflow before the test. The period is
        // unsigned, so times never go back, as findFrame needs.
        if (static_cast<long long>(frame.time) + period > 0x7fffffffLL)
        {
            outError = where + "time past its limit";
            return false;
        }
        frame.time += static_cast<int>(period);
        if (!getDelta(reader, frame.position))
        {
            outError = where + "a bad position";
            return false;
        }
        if ((flags & changedPose) != 0)
        {
            unsigned char legs = 0, head = 0;
            // The mirror bit is taken off before the range test: 0x83 is image 3, mirrored.
            if (!reader.getByte(legs) || !reader.getByte(head) || (legs & ~mirrorBit) >= nbLegsFrames ||
                (head & ~mirrorBit) >= nbHeadFrames)
            {
                outError = where + "a pose that does not exist";
                return false;
            }
            frame.legsFrame = static_cast<unsigned char>(legs & ~mirrorBit);
            frame.headFrame = static_cast<unsigned char>(head & ~mirrorBit);
            frame.isLegsMirrored = (legs & mirrorBit) != 0;
            frame.isHeadMirrored = (head & mirrorBit) != 0;
        }
        if ((flags & changedLean) != 0 && !reader.getDelta(frame.lean))
        {
            outError = where + "a bad lean";
            return false;
        }
        if ((flags & changedHair) != 0 && (!getDelta(reader, frame.hairAnchor) || !getDelta(reader, frame.hairTip)))
        {
            outError = where + "a bad hair";
            return false;
        }
        // frame is not reset afterwards: fields without a mark carry over into the next one.
        frames.push_back(frame);
    }
    // Leftover bytes mean that the count and the data do not belong together.
    if (!reader.isAtEnd())
    {
        outError = "bytes left after the last frame";
        return false;
    }
    // The frames are handed over only here, so a failed decode never leaves half a run in
    // outTrack.
    outTrack.frames.swap(frames);
    return true;
}
