// The kept best run: its file read back frame for frame, its size for a long run, every damaged, cut or oversized
// file refused with a reason, a run of another version of the level never used, a name that is always one plain
// file in "runs/", and a save killed at any moment that leaves a whole run.
#include "screens/BestRun.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
    // Sixty-four characters from the hex digits, the form a level's digest takes in a run: the
    // same length of 'Z' is refused further down as a damaged header.
    const std::string levelSha(64, 'a');
    // Differs from levelSha in the last character alone, so a comparison that stopped early would
    // take the two levels for one.
    const std::string otherSha = std::string(63, 'a') + "b";

    // A heroine's run as play makes it: frames of 10 to 12 ms, walking both ways with the legs cycling, jumps, her
    // hair following a wandering pointer, the occasional hit pose.
    GhostTrack makeRun(int parSeconds)
    {
        GhostTrack track;
        int time = 0, x = 100, y = 300, speed = 0;
        // A fixed seed makes each call with the same length build the same run, so a failure can
        // be repeated.
        unsigned int state = 12345;
        for (int frame = 0; time < parSeconds * 1000; frame++)
        {
            // Unsigned arithmetic wraps by definition. The step below uses the bits from 16 up,
            // because the low bits of such a generator repeat after a short cycle.
            state = state * 1103515245u + 12345u;
            // Time moves on before the frame is stored, so the last frame lands on the asked
            // length or up to 11 ms after it: from 999 ms, a step of 12 gives 1011 for a
            // one-second run.
            time += 10 + static_cast<int>((state >> 16) % 3);
            // Frames 0 to 799 go right and 800 to 1199 go left, then the pattern repeats.
            const bool isGoingLeft = (frame / 400) % 3 == 2;
            // Speed changes by one a frame, so a turn at full speed takes 20 frames to stop and 20
            // more to reach full speed the other way. That gives lean and hair many values, not
            // just two.
            speed = std::max(-20, std::min(20, speed + (isGoingLeft ? -1 : 1)));
            // Integer division drops the fraction towards zero: speeds from -3 to 3 leave x where
            // it is, and full speed moves it by 5.
            x += speed / 4;
            y = 300 - static_cast<int>(150.0 * std::abs(std::sin(frame / 45.0)));
            GhostFrame ghostFrame;
            ghostFrame.time = time;
            ghostFrame.position = Int2(x, y);
            // Poses 2 to 9, six frames each, stay within the range the decoder accepts; pose 13 is
            // refused in a test below.
            ghostFrame.legsFrame = static_cast<unsigned char>(2 + (frame / 6) % 8);
            ghostFrame.headFrame = (frame % 500) < 30 ? 3 : 2;
            ghostFrame.isLegsMirrored = ghostFrame.isHeadMirrored = isGoingLeft;
            ghostFrame.lean = speed;
            ghostFrame.hairAnchor = Int2(20 + 2 * speed, -120);
            ghostFrame.hairTip = Int2(200 + static_cast<int>(80 * std::cos(frame / 30.0)),
                                      -300 + static_cast<int>(60 * std::sin(frame / 17.0)));
            EXPECT_TRUE(track.add(ghostFrame));
        }
        return track;
    }

    // Overwrites four bytes, lowest first, in a copy, so the caller's good file can serve the next
    // case. 4000000000 is 0xEE6B2800 and is written as 00 28 6B EE. The four bytes must already
    // exist in the string.
    std::string withUint32(std::string parBytes, std::size_t parAt, unsigned int parValue)
    {
        for (int i = 0; i < 4; i++)
            parBytes[parAt + i] = static_cast<char>((parValue >> (8 * i)) & 0xff);
        return parBytes;
    }
}

TEST(BestRunFile, ARunReadsBackFrameForFrameWithItsLevelAndTime)
{
    const GhostTrack run = makeRun(20);
    // The time given is below the run's last frame, which is at 20000 ms or later, so reading
    // 19876 back shows that it is stored by itself and not taken from the track.
    const std::string bytes = BestRun::encode(run, levelSha, 19876);
    GhostTrack read;
    std::string sha, error;
    int time = 0;
    ASSERT_TRUE(BestRun::decode(bytes, read, sha, time, error)) << error;
    EXPECT_EQ(sha, levelSha);
    EXPECT_EQ(time, 19876);
    ASSERT_EQ(read.getFrames().size(), run.getFrames().size());
    EXPECT_TRUE(read.getFrames() == run.getFrames());
    EXPECT_EQ(bytes.compare(0, 8, "KELVARUN"), 0);
}

TEST(BestRunFile, AFourMinuteRunStaysUnder100KB)
{
    const GhostTrack run = makeRun(240);
    const std::string bytes = BestRun::encode(run, levelSha, 240000);
    std::cout << "a 4-minute run of " << run.getFrames().size() << " frames: " << bytes.size() << " bytes ("
              << run.encode().size() << " before zlib)" << std::endl;
    // Steps of about 11 ms make some 21,800 frames in four minutes, so the limit leaves fewer than
    // 5 bytes a frame.
    EXPECT_LT(bytes.size(), 100u * 1024u);
}

TEST(BestRunFile, FramesAreShownByTheLevelClock)
{
    GhostTrack track;
    GhostFrame frame = {0, Int2(0, 0), 0, 0, false, false, 0, Int2(0, 0), Int2(0, 0)};
    for (int time : {100, 110, 125, 140})
    {
        frame.time = time;
        // The x position repeats the time, so the x of a found frame tells which frame it was.
        frame.position = Int2(time, 0);
        ASSERT_TRUE(track.add(frame));
    }
    frame.time = 139;
    EXPECT_FALSE(track.add(frame)) << "time never goes back in a run";
    // The frame shown is the last one whose time has been reached: 109 still gives 100, and 110
    // gives 110. Before the first frame the first is given, and after the last the last stays.
    const struct
    {
        int time, shownX;
    } cases[] = {{0, 100}, {100, 100}, {109, 100}, {110, 110}, {124, 110}, {125, 125}, {140, 140}, {5000, 140}};
    for (const auto& c : cases)
        EXPECT_EQ(track.findFrame(c.time).position.x(), c.shownX) << "at " << c.time << " ms";
    // Still 140: the refused frame has not changed the track.
    EXPECT_EQ(track.getEndTime(), 140);
}

TEST(BestRunFile, DamagedCutOrOversizedFilesAreRefusedWithAReason)
{
    const std::string good = BestRun::encode(makeRun(5), levelSha, 5000);
    std::string flipped = good;
    // One bit changed halfway through the file. The run must be long enough for the middle to fall
    // in the packed track, past the header, or the reason would be a different one.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    // The offsets patched here follow the header: version at 8, digest from 12 to 75, frame count
    // at 80, track length at 84, packed length at 88. A change to that layout must be made here
    // too, or the cases damage the wrong field.
    const struct
    {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a kept run"},
        {"another file", std::string(200, 'x'), "not a kept run"},
        {"a later version", withUint32(good, 8, 2), "another version (2)"},
        {"a sha that is no digest", good.substr(0, 12) + std::string(64, 'Z') + good.substr(76), "damaged run header"},
        {"no frame", withUint32(good, 80, 0), "a run of 0 frames"},
        {"frames past the limit", withUint32(good, 80, 4000000000u), "a run of 4000000000 frames"},
        {"a track larger than its frames allow", withUint32(good, 84, 0x7fffffff), "lengths that do not match"},
        {"a packed length past the end", withUint32(good, 88, 1u << 30), "lengths that do not match"},
        {"bytes after the track", good + "x", "lengths that do not match"},
        {"a damaged track", flipped, "damaged track"},
        {"more frames than the track holds", withUint32(good, 80, 100000), "damaged track"},
    };
    for (const auto& c : cases)
    {
        GhostTrack read;
        std::string sha, error;
        int time = 0;
        EXPECT_FALSE(BestRun::decode(c.bytes, read, sha, time, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // A refusal must not hand back the frames decoded before the fault was met.
        EXPECT_TRUE(read.isEmpty()) << c.what;
    }
    // Every cut of the file is refused.
    for (std::size_t length = 0; length < good.size(); length++)
    {
        GhostTrack read;
        std::string sha, error;
        int time = 0;
        EXPECT_FALSE(BestRun::decode(good.substr(0, length), read, sha, time, error)) << "cut at " << length;
    }
}

TEST(BestRunFile, ATrackOutOfRangeIsRefusedFrameByFrame)
{
    // flags, then what they announce: a legs frame 13 does not exist; a flag bit no writer sets.
    const struct
    {
        const char* what;
        // The lengths are given because the bytes contain zeros: built from the literal alone, the
        // string would end at the first one.
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"a pose past the legs' frames", std::string("\x03\x0a\x00\x00\x0d\x00", 6), "a pose that does not exist"},
        {"a pose past the head's frames", std::string("\x03\x0a\x00\x00\x00\x05", 6), "a pose that does not exist"},
        {"unknown marks", std::string("\x10\x00\x00", 3), "unknown marks"},
        {"a varint too long", std::string("\x01\xff\xff\xff\xff\x7f\x00\x00", 8), "a bad period"},
        {"cut short", std::string("\x01\x0a", 2), "a bad position"},
    };
    for (const auto& c : cases)
    {
        GhostTrack read;
        std::string error;
        // The frame count is passed apart from the bytes; each case describes a single frame, so
        // the fault is met in the first.
        EXPECT_FALSE(GhostTrack::decode(c.bytes, 1, read, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(BestRunFile, ARunOfAnotherVersionOfTheLevelIsNeverUsed)
{
    const TemporaryDirectory folder;
    const std::string path = folder.file("runs/level.run");
    std::string error;
    ASSERT_TRUE(BestRun::save(path, BestRun::encode(makeRun(3), levelSha, 3000), error)) << error;
    GhostTrack read;
    int time = 0;
    EXPECT_TRUE(BestRun::load(path, levelSha, read, time, error)) << error;
    EXPECT_FALSE(read.isEmpty());
    // The same track object still holds the run loaded just above, so finding it empty afterwards
    // shows that a refused load clears what the caller had.
    EXPECT_FALSE(BestRun::load(path, otherSha, read, time, error));
    EXPECT_NE(error.find("another version of the level"), std::string::npos) << error;
    EXPECT_TRUE(read.isEmpty());

    EXPECT_FALSE(BestRun::load(folder.file("runs/none.run"), levelSha, read, time, error));
    // Too large to be a run: refused before it is read.
    writeBytes(folder.file("runs/huge.run"), std::string(BestRun::maxFileBytes + 1, 'x'));
    EXPECT_FALSE(BestRun::load(folder.file("runs/huge.run"), levelSha, read, time, error));
    EXPECT_FALSE(error.empty());
}

TEST(BestRunFile, ANewRunKeepsTheOneItReplacesBesideIt)
{
    const TemporaryDirectory folder;
    const std::string path = folder.file("runs/level.run");
    const std::string first = BestRun::encode(makeRun(3), levelSha, 3000);
    // Shorter than the first run, so bytes left over from the longer file would show when the two
    // are compared.
    const std::string second = BestRun::encode(makeRun(2), levelSha, 2000);
    std::string error;
    ASSERT_TRUE(BestRun::save(path, first, error)) << error;
    ASSERT_TRUE(BestRun::save(path, second, error)) << error;
    EXPECT_EQ(readBytes(path), second);
    EXPECT_EQ(readBytes(path + ".previous"), first);
}

TEST(BestRunFile, TheFileNameIsOnePlainNameInTheRunsFolderWhateverTheLevelIsCalled)
{
    const std::string shipped = BestRun::fileNameFor(3, "levels/3.lvl");
    // Five characters for the folder, 32 for the name and 4 for the extension: 41 in all.
    EXPECT_EQ(shipped.size(), std::string("runs/").size() + 32 + 4);
    EXPECT_EQ(shipped.rfind("runs/", 0), 0u);
    EXPECT_EQ(shipped.find('/', 5), std::string::npos);
    EXPECT_EQ(shipped.substr(shipped.size() - 4), ".run");
    EXPECT_EQ(shipped, BestRun::fileNameFor(3, "elsewhere/3.lvl")) << "a shipped level is known by its number";
    EXPECT_NE(shipped, BestRun::fileNameFor(4, "levels/4.lvl"));
    // A user level is known by its file name, wherever the player's folder is.
    EXPECT_EQ(BestRun::fileNameFor(0, "user_levels/castle.lvl"),
              BestRun::fileNameFor(0, "/home/someone/.local/share/kelva/user_levels/castle.lvl"));
    EXPECT_NE(BestRun::fileNameFor(0, "user_levels/castle.lvl"), BestRun::fileNameFor(0, "user_levels/tower.lvl"));
    // A path climbing out of the folder, a line break, and two paths with no file name at all must
    // still give a usable name.
    for (const char* hostile : {"user_levels/../../../etc/passwd", "user_levels/a\nb.lvl", "", "/"})
    {
        const std::string name = BestRun::fileNameFor(0, hostile);
        EXPECT_EQ(name.find('/', 5), std::string::npos) << hostile;
        EXPECT_EQ(name.find(".."), std::string::npos) << hostile;
        // The argument is a set of characters, not a prefix. It has to allow the slash and the
        // dot, which is why a second slash and a double dot are looked for separately above.
        EXPECT_EQ(name.find_first_not_of("runs/0123456789abcdef."), std::string::npos) << hostile;
    }
}

TEST(BestRunFile, ASaveKilledAtAnyMomentLeavesAWholeRun)
{
    const TemporaryDirectory folder;
    const std::string path = folder.file("runs/level.run");
    std::string error;
    // Saved before the first fork, so a whole run is already there even if a child dies before
    // finishing its first save.
    ASSERT_TRUE(BestRun::save(path, BestRun::encode(makeRun(1), levelSha, 1000), error)) << error;
    const std::string large = BestRun::encode(makeRun(60), levelSha, 60000);
    const std::string small = BestRun::encode(makeRun(2), levelSha, 2000);
    // The wait before each kill runs from 2 ms to just under 17 ms and differs each round: 2000,
    // 9919, then 2838 microseconds. The kills so fall at different points of a save.
    for (int kill = 0; kill < 20; kill++)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            std::string childError;
            // The loop has no end, so the child does not return into the test runner; the parent's
            // SIGKILL is what stops it. Alternating sizes makes each save replace a file of
            // another length.
            for (int save = 0;; save++)
                BestRun::save(path, save % 2 == 0 ? large : small, childError);
        }
        ::usleep(static_cast<useconds_t>(2000 + (kill * 7919) % 15000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child's end before reading ensures that nothing is still writing to the
        // files being checked.
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        for (const std::string& kept : {path, path + ".previous"})
        {
            GhostTrack read;
            int time = 0;
            // The previous run may be missing after a kill, but the main file may not: its absence
            // goes on to the load below and fails the test.
            if (kept != path && ::access(kept.c_str(), F_OK) != 0)
                continue;
            EXPECT_TRUE(BestRun::load(kept, levelSha, read, time, error)) << kept << " after kill " << kill << ": "
                                                                              << error;
        }
    }
}
