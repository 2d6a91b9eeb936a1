// The journal file: writing and reading back, runs of identical frames, and every malformed case refused with the
// file and line named.
#include "app/InputJournal.hpp"

#include "FileManager.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // 64 lower-case hexadecimal digits, the form the parser demands; the tests here do not compare
    // it with a level file.
    const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

    // Builds a journal from values at the edges of the format. Its frames fall into four runs of
    // 1, 41, 1 and 1, which makes the 44 frames the round-trip test counts.
    InputJournal sampleJournal()
    {
        InputJournal journal;
        journal.levelPath = "user_levels/my level.lvl";
        journal.levelSha256 = digest;
        journal.levelNumber = 3;
        // The largest 64-bit unsigned value. One more, 18446744073709551616, is among the refused
        // seeds below.
        journal.seed = 18446744073709551615ULL;
        journal.clock = 1000000000;
        journal.options[0] = true;
        journal.options[4] = true;
        // The longest period a frame may have, as 200001 is refused below. The negative mouse
        // position checks that a sign survives the round trip.
        journal.start.period = 200000;
        journal.start.input.mouseX = -5;
        journal.start.input.mouseY = 700;
        JournalFrame frame;
        frame.period = 10000;
        // The keys mix letters, which are written as they are, with bytes that need a code: 0,
        // space and 255 become %00, %20 and %FF. Upper and lower case are separate keys.
        frame.input.keys[static_cast<unsigned char>('d')] = true;
        frame.input.keys[static_cast<unsigned char>('D')] = true;
        frame.input.keys[static_cast<unsigned char>(' ')] = true;
        frame.input.keys[0] = true;
        frame.input.keys[255] = true;
        frame.input.keyRight = true;
        frame.input.keyPageDown = true;
        frame.input.mouseButtons[0] = true;
        frame.input.mouseButtons[2] = true;
        frame.input.mouseX = 512;
        frame.input.mouseY = 384;
        // The NUL is appended as a character because a C string literal would end at it. The
        // percent sign is there since it also starts a code and so must itself be written as %25.
        frame.keyEvents = std::string("d%\x1b\x1e") + '\0';
        journal.addFrame(frame);
        // Without its events this frame differs from the first, so the 41 copies form a run of
        // their own.
        frame.keyEvents.clear();
        journal.addFrames(frame, 41);
        // The window size is not part of a frame line. A change of size puts a "window" line
        // before the frame and also starts a new run.
        frame.windowWidth = 800;
        frame.windowHeight = 600;
        journal.addFrame(frame);
        // Zero is a valid period, and the change alone keeps this frame from joining the run
        // before it.
        frame.period = 0;
        journal.addFrame(frame);
        return journal;
    }

    // Fifteen lines, in the fixed order the parser expects. The table of malformed journals counts
    // on this number: a line added here would shift its line numbers.
    const char* const goodHeader = "kelva-journal 1\n"
                                   "level levels/1.lvl\n"
                                   "sha256 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"
                                   "number 1\n"
                                   "seed 7\n"
                                   "clock 1000000000\n"
                                   "option is_french 0\n"
                                   "option is_help_for_drop 0\n"
                                   "option is_hair_rendering 1\n"
                                   "option is_showing_selection 0\n"
                                   "option is_inertia 0\n"
                                   "option is_selecting_all_screen 0\n"
                                   "option is_enemy_collision 0\n"
                                   "window 1024 768\n"
                                   "start 0 keys= arrows= mouse=0,0 buttons= events=\n";

    // Replaces line parLine (1-based) of the good journal by parReplacement ("" removes it).
    std::string goodJournalWith(int parLine, const std::string& parReplacement)
    {
        const std::string good = std::string(goodHeader) + "frame 10000 keys=a arrows=r mouse=1,2 buttons=l events=a\n"
                                                           "frame 10000 keys=a arrows=r mouse=1,2 buttons=l events= *3\n"
                                                           "end\n";
        std::string result;
        int line = 1;
        std::size_t start = 0;
        while (start < good.size())
        {
            // Each line of the good journal ends in a line feed, so find succeeds and the step to
            // end + 1 reaches the next line or the end of the text.
            const std::size_t end = good.find('\n', start);
            const std::string text = good.substr(start, end - start);
            if (line == parLine)
            {
                // An empty replacement drops the line feed too, so the lines after it move up by
                // one instead of leaving a blank line.
                if (!parReplacement.empty())
                    result += parReplacement + "\n";
            }
            else
                result += text + "\n";
            start = end + 1;
            line++;
        }
        return result;
    }
}

TEST(InputJournal, WrittenThenReadGivesTheSameJournal)
{
    const InputJournal written = sampleJournal();
    InputJournal read;
    std::string error;
    ASSERT_TRUE(InputJournal::parse(written.toText(), "j.txt", read, error)) << error << "\n" << written.toText();
    EXPECT_EQ(read.levelPath, written.levelPath);
    EXPECT_EQ(read.levelSha256, written.levelSha256);
    EXPECT_EQ(read.levelNumber, 3);
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.clock, written.clock);
    for (int i = 0; i < InputJournal::optionCount; i++)
        EXPECT_EQ(read.options[i], written.options[i]) << InputJournal::optionNames[i];
    EXPECT_EQ(read.start, written.start);
    // Asserted before the loop, which reads both journals with the same index.
    ASSERT_EQ(read.getRunCount(), written.getRunCount());
    for (std::size_t i = 0; i < read.getRunCount(); i++)
    {
        EXPECT_EQ(read.getRun(i).frame, written.getRun(i).frame) << "run " << i;
        EXPECT_EQ(read.getRun(i).count, written.getRun(i).count) << "run " << i;
    }
    EXPECT_EQ(read.getFrameCount(), 44);
    // Comparing the two texts also covers what has no check of its own above, such as the order of
    // the lines.
    EXPECT_EQ(read.toText(), written.toText());
}

TEST(InputJournal, IdenticalFramesInARowAreWrittenOnceWithTheirCount)
{
    const std::string text = sampleJournal().toText();
    // Keys are written in ascending byte order: 0, 32, 68 for D, 100 for d, 255. Arrows "rn"
    // stands for right and page down, and the events keep the order in which they were added.
    EXPECT_NE(text.find("\nframe 10000 keys=%00%20Dd%FF arrows=rn mouse=512,384 buttons=lr events=d%25%1B%1E%00\n"),
              std::string::npos)
        << text;
    // The count follows the empty events after a space. The window line comes after the whole run
    // of 41 and before the first frame of the new size.
    EXPECT_NE(text.find("\nframe 10000 keys=%00%20Dd%FF arrows=rn mouse=512,384 buttons=lr events= *41\n"
                        "window 800 600\n"
                        "frame 10000 "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nframe 0 keys=%00%20Dd%FF"), std::string::npos) << text;
}

// Five frames give four runs: the plain frame, the one with the moved mouse, two equal ones with
// the event "x", and the one with another window height. The pair is run 2, counted from zero.
TEST(InputJournal, FramesDifferingInAnythingAreNotMerged)
{
    InputJournal journal;
    JournalFrame frame;
    journal.addFrame(frame);
    JournalFrame changed = frame;
    changed.input.mouseY = 1;
    journal.addFrame(changed);
    changed.keyEvents = "x";
    journal.addFrame(changed);
    journal.addFrame(changed);
    changed.windowHeight = 700;
    journal.addFrame(changed);
    ASSERT_EQ(journal.getRunCount(), 4u);
    EXPECT_EQ(journal.getRun(2).count, 2);
    EXPECT_EQ(journal.getFrameCount(), 5);
}

TEST(InputJournal, StopsTakingFramesAtItsLimit)
{
    InputJournal journal;
    JournalFrame frame;
    // The limit is approached with one run, so the test needs no million calls. The next frame
    // just fits, and the one after it is refused without changing the count.
    EXPECT_TRUE(journal.addFrames(frame, InputJournal::maxFrames - 1));
    EXPECT_TRUE(journal.addFrame(frame));
    EXPECT_FALSE(journal.addFrame(frame));
    EXPECT_EQ(journal.getFrameCount(), InputJournal::maxFrames);
}

TEST(InputJournal, GoodJournalIsRead)
{
    InputJournal journal;
    std::string error;
    ASSERT_TRUE(InputJournal::parse(goodJournalWith(0, ""), "good.txt", journal, error)) << error;
    EXPECT_EQ(journal.levelPath, "levels/1.lvl");
    EXPECT_TRUE(journal.options[2]);
    EXPECT_EQ(journal.getFrameCount(), 4);
    ASSERT_EQ(journal.getRunCount(), 2u);
    EXPECT_EQ(journal.getRun(0).frame.keyEvents, "a");
    EXPECT_TRUE(journal.getRun(1).frame.input.keys[static_cast<unsigned char>('a')]);
    EXPECT_TRUE(journal.getRun(1).frame.input.keyRight);
    EXPECT_TRUE(journal.getRun(1).frame.input.mouseButtons[0]);
}

// Each row spoils one line of the good journal, and the parser must refuse it with a message that
// starts with the file and line and contains the given words.
TEST(InputJournal, MalformedJournalsAreRefusedNamingFileAndLine)
{
    struct Case
    {
        int line;                // line of the good journal replaced
        std::string replacement; // "" removes the line
        int reportedLine;
        const char* says;
    };
    const Case cases[] = {
        {1, "kelva-journal 2", 1, "unknown journal version"},
        {1, "something else", 1, "expected a \"kelva-journal\" line"},
        {2, "level ", 2, "names no file"},
        {2, "level a\tb", 2, "control character"},
        {3, "sha256 BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD", 3, "lower-case"},
        {3, "sha256 abc", 3, "64 lower-case"},
        {4, "number -1", 4, "bad level number"},
        {4, "number 01", 4, "bad level number"},
        {4, "number 99999999999999999999999", 4, "out of range"},
        {5, "seed 18446744073709551616", 5, "seed out of range"},
        {5, "seed x", 5, "bad seed"},
        {6, "clock 12 13", 6, "needs 1 value"},
        {7, "option is_french 2", 7, "out of range"},
        {7, "option is_3d 0", 7, "expected the option \"is_french\""},
        {13, "", 13, "expected a \"option\" line"},
        {14, "window 0 768", 14, "window width out of range"},
        {14, "window 1024 768000", 14, "window height out of range"},
        {15, "start 0 keys= arrows= mouse=0,0 buttons= events=a", 15, "no key events"},
        {15, "start 0 keys= arrows= mouse=0,0 buttons=", 15, "needs 6 value"},
        {16, "frame 200001 keys= arrows= mouse=0,0 buttons= events=", 16, "frame period out of range"},
        {16, "frame -1 keys= arrows= mouse=0,0 buttons= events=", 16, "bad frame period"},
        {16, "frame 10 keys=ba arrows= mouse=0,0 buttons= events=", 16, "ascending order"},
        {16, "frame 10 keys=aa arrows= mouse=0,0 buttons= events=", 16, "ascending order"},
        {16, "frame 10 keys=%4 arrows= mouse=0,0 buttons= events=", 16, "bad code in keys"},
        {16, "frame 10 keys=%zz arrows= mouse=0,0 buttons= events=", 16, "bad code in keys"},
        {16, "frame 10 keys=%61 arrows= mouse=0,0 buttons= events=", 16, "letter or digit written as a code"},
        {16, "frame 10 keys=! arrows= mouse=0,0 buttons= events=", 16, "bad character in keys"},
        {16, "frame 10 keys= arrows=rl mouse=0,0 buttons= events=", 16, "bad arrows"},
        {16, "frame 10 keys= arrows=x mouse=0,0 buttons= events=", 16, "bad arrows"},
        {16, "frame 10 keys= arrows= mouse=0 buttons= events=", 16, "x,y"},
        {16, "frame 10 keys= arrows= mouse=0,9999999 buttons= events=", 16, "mouse y out of range"},
        {16, "frame 10 keys= arrows= mouse=0,0 buttons=ll events=", 16, "bad buttons"},
        {16, "frame 10 keys= arrows= mouse=0,0 buttons= events=%1", 16, "bad code in events"},
        {16, "frame 10 keys= arrows= mouse=0,0 buttons= evens=", 16, "expected events="},
        {16, "frame 10 arrows= keys= mouse=0,0 buttons= events=", 16, "expected keys="},
        {16, "frame 10 keys= arrows= mouse=0,0 buttons= events= 3", 16, "written *N"},
        {16, "frame 10 keys= arrows= mouse=0,0 buttons= events= *1", 16, "frame count out of range"},
        {16, "frame 10 keys= arrows= mouse=0,0 buttons= events= *1440001", 16, "frame count out of range"},
        {16, "frame 10  keys= arrows= mouse=0,0 buttons= events=", 16, "expected keys="},
        {16, "frame 10 keys= arrows= mouse=0,0 buttons= events= *2 x", 16, "optional *count"},
        {16, "", 18, "nothing may follow"},
        {17, "frame 10 keys= arrows= mouse=0,0 buttons= events= *1440000", 17, "more than 1440000 frames"},
        {17, "step 10", 17, "expected a \"frame\", \"window\" or \"end\" line"},
        {18, "", 18, "ends without its \"end\" line"},
        {18, "end now", 18, "expected a \"frame\""},
    };
    for (const Case& c : cases)
    {
        std::string text = goodJournalWith(c.line, c.replacement);
        if (c.line == 16 && c.replacement.empty())
            text += "end\n"; // the frame gone, the end is followed by another end
        InputJournal journal;
        std::string error;
        EXPECT_FALSE(InputJournal::parse(text, "run.journal", journal, error)) << c.replacement;
        const std::string where = "run.journal:" + std::to_string(c.reportedLine) + ": ";
        EXPECT_EQ(error.compare(0, where.size(), where), 0) << error << "  (for \"" << c.replacement << "\")";
        EXPECT_NE(error.find(c.says), std::string::npos) << error << "  (for \"" << c.replacement << "\")";
        EXPECT_EQ(journal.getFrameCount(), 0) << "a refused journal keeps nothing";
    }
}

TEST(InputJournal, EmptyTruncatedAndGiantInputsAreRefused)
{
    struct Case
    {
        // A std::string and not a C string, since one of the inputs consists of NUL bytes.
        std::string text;
        const char* says;
    };
    const std::string good = goodJournalWith(0, "");
    const Case cases[] = {
        {"", "good.j:1: the journal ends before its \"kelva-journal\" line"},
        {good.substr(0, 35), "good.j:3: the journal ends before its \"sha256\" line"},
        {good.substr(0, good.size() - 4), "good.j:18: the journal ends without its \"end\" line"},
        {std::string(70000, 'x'), "good.j:1: line longer than 65536 bytes"},
        {std::string(goodHeader) + std::string(70000, 'a') + "\nend\n", "good.j:16: line longer than"},
        {std::string("kelva-journal 1\r\n"), "good.j:2: the journal ends before its \"level\" line"},
        {std::string("kelva-journal 1\r\r\n"), "good.j:1: unknown journal version \"1?\""},
        {std::string("\0\0\0", 3), "good.j:1: expected a \"kelva-journal\" line"},
    };
    for (const Case& c : cases)
    {
        InputJournal journal;
        std::string error;
        EXPECT_FALSE(InputJournal::parse(c.text, "good.j", journal, error));
        // Compares just the beginning, as long as the expected text, so some rows can leave out
        // the rest of the message.
        EXPECT_EQ(error.substr(0, std::string(c.says).size()), c.says);
    }
}

TEST(InputJournal, FileIsWrittenWholeAndReadBackAndAMissingFileIsNamed)
{
    TemporaryDirectory folder;
    const std::string path = folder.file("run.journal");
    const InputJournal written = sampleJournal();
    ASSERT_TRUE(written.writeToFile(path));
    // The file holds the same bytes as toText, with nothing added before or after.
    EXPECT_EQ(readBytes(path), written.toText());
    InputJournal read;
    std::string error;
    ASSERT_TRUE(InputJournal::readFromFile(path, read, error)) << error;
    EXPECT_EQ(read.getFrameCount(), written.getFrameCount());
    EXPECT_FALSE(InputJournal::readFromFile(folder.file("none.journal"), read, error));
    // The whole message is compared here: the path as given and then the reason, with no line
    // number because no line was read.
    EXPECT_EQ(error, folder.file("none.journal") + ": cannot open the journal");
}

TEST(InputJournal, LinesEndingInCarriageReturnAndLineFeedReadAsTheSameJournal)
{
    const InputJournal written = sampleJournal();
    std::string crlf;
    // Rewrites each line feed as a carriage return and a line feed, as an editor on Windows may do
    // when it saves the file.
    for (char c : written.toText())
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    InputJournal read;
    std::string error;
    ASSERT_TRUE(InputJournal::parse(crlf, "windows.journal", read, error)) << error;
    EXPECT_EQ(read.levelPath, written.levelPath);
    // The journal read is written with plain line feeds again, so no carriage return has got into
    // a value such as the level path.
    EXPECT_EQ(read.toText(), written.toText());
}

TEST(InputJournal, FramesAreHeldPackedWhateverTheirText)
{
    // Every frame different from the one before: one run per frame, the worst case for memory.
    InputJournal journal;
    journal.levelPath = "many.lvl";
    journal.levelSha256 = digest;
    JournalFrame frame;
    const long long frames = 100000;
    for (long long i = 0; i < frames; i++)
    {
        // The remainder changes from each frame to the next, also where it wraps from 999 to 0, so
        // no two neighbours are equal and none can be merged.
        frame.input.mouseX = static_cast<int>(i % 1000);
        // Flips one letter a frame: after 26 frames all the letters are down and after 52 they are
        // all up again. The packed frames therefore hold key sets of many sizes.
        frame.input.keys['a' + i % 26] = !frame.input.keys['a' + i % 26];
        frame.keyEvents = (i % 3 == 0) ? "ab" : "";
        ASSERT_TRUE(journal.addFrame(frame));
    }
    // As many runs as frames proves that nothing was merged; otherwise the limit on bytes would be
    // measured on fewer runs than intended.
    ASSERT_EQ(journal.getRunCount(), static_cast<std::size_t>(frames));
    // At most 100 bytes a frame (a frame held as read would take over 300), growth included.
    EXPECT_LE(journal.getHeldBytes(), static_cast<std::size_t>(frames) * 100);
    // Read from its text, the runs are reserved once: no more than 80 bytes a frame.
    InputJournal read;
    std::string error;
    ASSERT_TRUE(InputJournal::parse(journal.toText(), "many.journal", read, error)) << error;
    EXPECT_EQ(read.toText(), journal.toText());
    EXPECT_LE(read.getHeldBytes(), static_cast<std::size_t>(frames) * 80);
    // The variable frame still holds the last frame added, so this checks that unpacking a run
    // gives back all its parts.
    const JournalRun last = read.getRun(read.getRunCount() - 1);
    EXPECT_EQ(last.frame, frame);
}

TEST(InputJournal, OnlyAPlainFileWithinTheLimitIsReadAndAtOnce)
{
    // A pipe or a device would block or never end; SIGALRM ends the test if one does.
    TemporaryDirectory folder;
    // Opening a pipe for reading normally waits until somebody opens it for writing, which nobody
    // does here.
    ASSERT_EQ(0, ::mkfifo(folder.file("pipe.journal").c_str(), 0600));
    // The link leads to a device that delivers zeros without end. It must be judged by what it
    // points to, not by its own name.
    std::filesystem::create_symlink("/dev/zero", folder.file("zero.journal"));
    // Starts with a valid first line, so the refusal has to come from the size. The resize below
    // then makes the file one byte longer than the limit: 67108865 bytes against 67108864.
    writeBytes(folder.file("huge.journal"), "kelva-journal 1\n");
    std::filesystem::resize_file(folder.file("huge.journal"), InputJournal::maxFileSize + 1);
    // No file of this name is created, so opening it fails. The name is long and holds an escape
    // character, which could control a terminal if the message printed it as it is.
    const std::string longName = folder.file(std::string(200, 'n') + "\x1b[2J.journal");
    const struct
    {
        std::string path;
        std::string says;
    } cases[] = {
        {folder.file("pipe.journal"), folder.file("pipe.journal") + ": cannot open the journal (is not a plain file)"},
        {folder.file("zero.journal"), folder.file("zero.journal") + ": cannot open the journal (is not a plain file)"},
        {folder.file("huge.journal"), folder.file("huge.journal") + ": cannot open the journal (holds 67108865 bytes"},
        {longName, FileManager::nameForMessage(longName) + ": cannot open the journal"},
    };
    // The alarm is set just around the read and cancelled with 0 straight after it, so a read that
    // returns in time leaves no signal pending for the checks or for later tests.
    for (const auto& c : cases)
    {
        InputJournal journal;
        std::string error;
        ::alarm(10);
        EXPECT_FALSE(InputJournal::readFromFile(c.path, journal, error)) << c.path;
        ::alarm(0);
        EXPECT_EQ(error.substr(0, c.says.size()), c.says);
        // The long name has 212 bytes before the folder is counted, so the bound shows that a
        // message shortens a name instead of repeating it in full.
        EXPECT_LE(error.size(), 250u) << error;
        // The escape character must not reach the message in raw form, whichever file is refused.
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
    }
}
