/*
 * Exercises the XML store, which keeps separate string, double, int and bool tables by key, fills
 * them from a file or through setters, and saves them in a fixed layout. The XmlFile fixture
 * supplies a scratch config.xml: a test either writes raw text there and loads it, or saves a
 * store and then compares the bytes or loads them into a second store. The flag given to loadFile
 * decides what happens when the file is missing, too large or not a plain file: true stops the
 * program with a report, false leaves an empty store. Stops run in EXPECT_EXIT children, so the
 * store in the test itself is not touched by them.
 */
#include "XML.hpp"

#include "support/FileTestSupport.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>

namespace
{
    // All four sections are written even when they hold nothing, in the order string, double, int,
    // bool.
    const char* const emptyStoreText = "<root>\n"
                                       "\t<string>\n\t</string>\n"
                                       "\t<double>\n\t</double>\n"
                                       "\t<int>\n\t</int>\n"
                                       "\t<bool>\n\t</bool>\n"
                                       "</root>\n";

    // EXPECT_EXIT searches for this within the child's stderr, so other text may stand before or
    // after it.
    const char* const unparsableReport = "\nCondition: doc != NULL\nMessage: XML::XML : could not parse xml file\n";

    // A store loaded from the given file text, written to a scratch file first.
    class XmlFile : public testing::Test
    {
    protected:
        // Returning the path lets load hand it straight to loadFile.
        std::string write(const std::string& parText)
        {
            writeBytes(path(), parText);
            return path();
        }
        // The string returned by write lives until the end of the whole expression, so the pointer
        // from c_str() stays valid during loadFile. The flag is true, so text that cannot be
        // loaded would end the test program; such text goes through write and EXPECT_EXIT instead.
        void load(XML& parStore, const std::string& parText) { parStore.loadFile(write(parText).c_str(), true); }
        std::string path() const { return directory.file("config.xml"); }

        // gtest builds a new fixture for each test, so each test works with a directory object of
        // its own.
        TemporaryDirectory directory;
    };

    // "<root><SECTION><k>CONTENT</k></SECTION></root>" with the given section and content.
    std::string oneEntry(const std::string& parSection, const std::string& parContent)
    {
        // oneEntry("int", "42") gives "<root><int><k>42</k></int></root>". The content is inserted
        // as it is, without escaping, so blanks and line breaks reach the parser unchanged.
        return "<root><" + parSection + "><k>" + parContent + "</k></" + parSection + "></root>";
    }
}

TEST_F(XmlFile, EmptyStoreSavesTheSixLinesOnly)
{
    XML store;
    ASSERT_TRUE(store.saveFile(path().c_str()));
    EXPECT_EQ(emptyStoreText, readBytes(path()));
}

// Keys are set out of order and must come out sorted by byte value: capitals precede small
// letters, so "Zeta" stands before "stretch_resolution", and '3' precedes 'f', so "is_3d" stands
// before "is_french". Doubles have six decimals and no exponent: 1e7 becomes 10000000.000000, and
// -0.0000004 rounds to zero but keeps its sign.
TEST_F(XmlFile, SavedBytesFollowTheLayoutInKeyOrder)
{
    XML store;
    store.setBoolValue("is_french", true);
    store.setBoolValue("is_3d", false);
    store.setIntValue("stretch_resolution", 2);
    store.setIntValue("Zeta", -17);
    store.setDoubleValue("volume", 0.5);
    store.setDoubleValue("big", 1e7);
    store.setDoubleValue("tiny", -0.0000004);
    store.setStringValue("description1", "A book.");
    store.setStringValue("B", "");
    ASSERT_TRUE(store.saveFile(path().c_str()));
    EXPECT_EQ("<root>\n"
              "\t<string>\n"
              "\t\t<B></B>\n"
              "\t\t<description1>A book.</description1>\n"
              "\t</string>\n"
              "\t<double>\n"
              "\t\t<big>10000000.000000</big>\n"
              "\t\t<tiny>-0.000000</tiny>\n"
              "\t\t<volume>0.500000</volume>\n"
              "\t</double>\n"
              "\t<int>\n"
              "\t\t<Zeta>-17</Zeta>\n"
              "\t\t<stretch_resolution>2</stretch_resolution>\n"
              "\t</int>\n"
              "\t<bool>\n"
              "\t\t<is_3d>0</is_3d>\n"
              "\t\t<is_french>1</is_french>\n"
              "\t</bool>\n"
              "</root>\n",
              readBytes(path()));
}

// The key "same" is set in all four tables to show that they do not share names. The strings carry
// a line break and outer blanks, which a load must not trim.
TEST_F(XmlFile, SaveThenLoadGivesBackTheSameTables)
{
    XML saved;
    saved.setStringValue("description1", "Find the three stars.\nThen the door.");
    saved.setStringValue("description1_french", "  Trouve les etoiles  ");
    saved.setStringValue("same", "text");
    saved.setDoubleValue("same", 2.25);
    saved.setDoubleValue("speed", -123.4567891);
    saved.setIntValue("same", 7);
    saved.setIntValue("min", INT_MIN);
    saved.setIntValue("max", INT_MAX);
    saved.setBoolValue("same", true);
    saved.setBoolValue("is_fullscreen", false);
    ASSERT_TRUE(saved.saveFile(path().c_str()));

    XML loaded;
    loaded.loadFile(path().c_str(), true);
    EXPECT_EQ(saved.getItemsString(), loaded.getItemsString());
    EXPECT_EQ(saved.getItemsInt(), loaded.getItemsInt());
    EXPECT_EQ(saved.getItemsBool(), loaded.getItemsBool());
    // The double tables are not compared whole, because the file rounds to six decimals:
    // -123.4567891 comes back as -123.456789 and the maps would differ.
    ASSERT_EQ(saved.getItemsDouble().size(), loaded.getItemsDouble().size());
    EXPECT_EQ(2.25, loaded.getDoubleValue("same"));
    EXPECT_EQ(-123.456789, loaded.getDoubleValue("speed")); // six decimals survive, no more
}

// The root's name is not checked, and unknown sections, comments and loose text are passed over. A
// repeated section adds to the earlier one: the second int section changes a from 1 to 5 and
// leaves b at 2. Text inside nested elements is joined, so x, y and z give "xyz", and an empty
// element gives an empty string.
TEST_F(XmlFile, AnyRootNameSectionsInAnyOrderAndRepeatedOthersIgnored)
{
    XML store;
    load(store, "<?xml version=\"1.0\"?>\n"
                "<settings>\n"
                "  <!-- written by hand -->\n"
                "  <bool><is_3d>1</is_3d></bool>\n"
                "  <int><a>1</a><!-- skipped --> text between <b>2</b></int>\n"
                "  <unknown><c>3</c></unknown>\n"
                "  <int><a>5</a></int>\n"
                "  <string><s>x<inner>y</inner>z</s><s2/></string>\n"
                "  <double><d>1.5</d></double>\n"
                "</settings>\n");
    EXPECT_EQ((std::map<std::string, int>{{"a", 5}, {"b", 2}}), store.getItemsInt());
    EXPECT_EQ((std::map<std::string, bool>{{"is_3d", true}}), store.getItemsBool());
    EXPECT_EQ((std::map<std::string, std::string>{{"s", "xyz"}, {"s2", ""}}), store.getItemsString());
    EXPECT_EQ((std::map<std::string, double>{{"d", 1.5}}), store.getItemsDouble());
}

// The file has only a bool section, yet the int entry must go as well: a load empties every table,
// not just those the file mentions.
TEST_F(XmlFile, LoadReplacesPreviousContent)
{
    XML store;
    store.setIntValue("old", 1);
    load(store, oneEntry("bool", "1"));
    EXPECT_TRUE(store.getItemsInt().empty());
    EXPECT_EQ(1u, store.getItemsBool().size());
}

// Leading blanks are skipped, the digits that follow are read and the rest is ignored, so "1abc"
// is 1. Text without a leading number counts as 0 and is therefore false, not an error.
TEST_F(XmlFile, BooleanContentFollowsTextToIntRules)
{
    const struct
    {
        const char* content;
        bool expected;
    } cases[] = {{"1", true}, {" 1", true}, {"\n\t1\n", true}, {"1abc", true}, {"01", true},
                 {"0", false}, {"", false}, {"no", false}, {"-0", false}};
    for (const auto& row : cases)
    {
        XML store;
        load(store, oneEntry("bool", row.content));
        EXPECT_EQ(row.expected, store.getBoolValue("k")) << '"' << row.content << '"';
    }
}

TEST_F(XmlFile, BooleanOtherThanZeroOrOneStops)
{
    // 4294967297 would read as 1 if the number were cut to 32 bits instead of saturating.
    for (const char* content : {"2", "-1", " 7", "4294967297", "-4294967295"})
    {
        // -4294967295 has the same purpose on the negative side: cut to 32 bits it would become
        // -4294967295 + 4294967296 = 1 and pass as true.
        write(oneEntry("bool", content));
        XML store;
        // The bars are escaped because the report is matched as a regular expression, where a bare
        // bar separates alternatives.
        EXPECT_EXIT(store.loadFile(path().c_str(), true), testing::ExitedWithCode(1),
                    "\nCondition: value == 0 \\|\\| value == 1\nMessage: Erroneous bool value in xml\n")
            << content;
    }
}

// The same content is loaded once as int and once as double, since the two stop at different
// places: "1e3" is 1 as an int, which ends at the e, but 1000 as a double. Integers out of range
// settle at INT_MAX or INT_MIN instead of wrapping round.
TEST_F(XmlFile, NumbersReadTheirNumericPrefixOrZero)
{
    const struct
    {
        const char* content;
        int integer;
        double real;
    } cases[] = {{"42", 42, 42.0},       {"  -7", -7, -7.0},        {"12abc", 12, 12.0},
                 {"abc", 0, 0.0},        {"", 0, 0.0},              {"0.75", 0, 0.75},
                 {"1e3", 1, 1000.0},     {"99999999999", INT_MAX, 99999999999.0},
                 {"-99999999999", INT_MIN, -99999999999.0}};
    for (const auto& row : cases)
    {
        XML integers;
        load(integers, oneEntry("int", row.content));
        EXPECT_EQ(row.integer, integers.getIntValue("k")) << row.content;
        XML reals;
        load(reals, oneEntry("double", row.content));
        EXPECT_EQ(row.real, reals.getDoubleValue("k")) << row.content;
    }
}

// Reading is not free of side effects: asking for a missing key inserts false, 0 or an empty text
// under it. That is why the save afterwards contains four entries although no setter was called.
TEST_F(XmlFile, GettersAddMissingKeysWithDefaults)
{
    XML store;
    EXPECT_FALSE(store.getBoolValue("is_fullscreen"));
    EXPECT_EQ(0, store.getIntValue("stretch_resolution"));
    EXPECT_EQ(0.0, store.getDoubleValue("volume"));
    EXPECT_EQ("", store.getStringValue("description1"));
    ASSERT_TRUE(store.saveFile(path().c_str()));
    EXPECT_EQ("<root>\n"
              "\t<string>\n\t\t<description1></description1>\n\t</string>\n"
              "\t<double>\n\t\t<volume>0.000000</volume>\n\t</double>\n"
              "\t<int>\n\t\t<stretch_resolution>0</stretch_resolution>\n\t</int>\n"
              "\t<bool>\n\t\t<is_fullscreen>0</is_fullscreen>\n\t</bool>\n"
              "</root>\n",
              readBytes(path()));
}

TEST_F(XmlFile, MissingFileStopsOnlyWhenAsked)
{
    XML store;
    store.setIntValue("kept", 1);
    // Even when the missing file is tolerated, the earlier entry is dropped; the store does not
    // keep its old content as a fallback.
    store.loadFile(directory.file("absent.xml").c_str(), false);
    EXPECT_TRUE(store.getItemsInt().empty());
    EXPECT_EXIT(store.loadFile(directory.file("absent.xml").c_str(), true), testing::ExitedWithCode(1),
                "\nCondition: false\nMessage: XML::XML : file missing\n");
}

TEST_F(XmlFile, MalformedOrHostileFileStops)
{
    // Entity declarations and external references are refused outright: none of these may expand, read
    // another file or hang, they stop the program like any malformed settings file.
    const struct
    {
        // Printed when a row fails, since the texts themselves would be hard to recognise.
        const char* name;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"only blanks", " \n\t\n"},
        {"not xml", "is_french=1\n"},
        {"unclosed root", "<root>\n\t<bool>\n"},
        {"mismatched tags", "<root><bool></int></root>"},
        {"two roots", "<root/><root/>"},
        {"broken utf-8", "<root><string><k>\xC3\x28</k></string></root>"},
        {"undefined entity", "<root><string><k>&nbsp;</k></string></root>"},
        {"entity bomb",
         "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
         "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
         "<r><string><k>&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;</k></string></r>"},
        {"external entity", "<!DOCTYPE r [<!ENTITY z SYSTEM \"/dev/zero\">]><r><string><k>&z;</k></string></r>"},
        {"external parameter entity", "<!DOCTYPE r [<!ENTITY % z SYSTEM \"/dev/zero\"> %z;]><r/>"},
        {"external dtd", "<!DOCTYPE r SYSTEM \"/dev/zero\"><r/>"},
        {"network dtd", "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/x.dtd\"><r/>"},
        {"harmless doctype", "<!DOCTYPE root><root/>"},
    };
    // In the entity bomb, a is 10 characters and each later entity repeats the one before it ten
    // times, so h would be 100000000 characters and the ten uses of h a thousand million.
    // /dev/zero has no end, so a parser that opened it would not come back. The last row shows
    // that even a DOCTYPE declaring nothing is refused.
    for (const auto& row : cases)
    {
        write(row.text);
        XML store;
        // Each row must give the same report, whatever the parser disliked.
        EXPECT_EXIT(store.loadFile(path().c_str(), true), testing::ExitedWithCode(1), unparsableReport) << row.name;
    }
}

TEST_F(XmlFile, AnythingButAPlainFileIsSetAsideOrStopsWithoutWaiting)
{
    const struct
    {
        const char* name;
        // Puts something other than a plain file at the path that is about to be loaded.
        void (*make)(const std::string& parPath);
    } cases[] = {
        {"folder", [](const std::string& parPath) { std::filesystem::create_directory(parPath); }},
        // Opening a pipe for reading would wait for a writer forever; the load must come back at once.
        {"named pipe", [](const std::string& parPath) { ASSERT_EQ(0, ::mkfifo(parPath.c_str(), 0600)); }},
    };
    for (const auto& row : cases)
    {
        // The previous row left its object under the same name, and neither create_directory nor
        // mkfifo could then make the new one.
        std::filesystem::remove_all(path());
        row.make(path());
        XML store;
        // Without this entry an empty table after the load would prove nothing.
        store.setIntValue("before", 1);
        testing::internal::CaptureStderr();
        store.loadFile(path().c_str(), false);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.getItemsInt().empty()) << row.name;
        EXPECT_NE(std::string::npos, said.find("config.xml is not a plain file; it is ignored and the defaults are used"))
            << said;
        // With the flag set, the same path must stop the program instead of being ignored.
        EXPECT_EXIT(store.loadFile(path().c_str(), true), testing::ExitedWithCode(1),
                    "Message: XML::XML : .*config\\.xml is not a plain file\n")
            << row.name;
    }
}

TEST_F(XmlFile, ValuesWithMarkupOrUnwritableBytesStillGiveALoadableFile)
{
    const struct
    {
        const char* value;
        const char* saved;   // between the tags in the file
        const char* readBack;
    } cases[] = {
        {"a < b && c > d", "a &lt; b &amp;&amp; c &gt; d", "a < b && c > d"},
        {"</k><bool><x>2</x></bool>", "&lt;/k&gt;&lt;bool&gt;&lt;x&gt;2&lt;/x&gt;&lt;/bool&gt;",
         "</k><bool><x>2</x></bool>"},
        {"end ]]> of cdata", "end ]]&gt; of cdata", "end ]]> of cdata"},
        {"&amp;", "&amp;amp;", "&amp;"},
        {"line\r\nend", "line&#13;\nend", "line\r\nend"},
        {"tab\there", "tab\there", "tab\there"},
        {"bell\x07 nul-free", "bell? nul-free", "bell? nul-free"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"latin1 caf\xE9", "latin1 caf?", "latin1 caf?"},
        {"cut \xE2\x82", "cut ??", "cut ??"},
        {"surrogate \xED\xA0\x80", "surrogate ???", "surrogate ???"},
        {"non-character \xEF\xBF\xBE", "non-character ???", "non-character ???"},
        {"quotes \" and '", "quotes \" and '", "quotes \" and '"},
    };
    for (const auto& row : cases)
    {
        XML store;
        store.setStringValue("k", row.value);
        ASSERT_TRUE(store.saveFile(path().c_str()));
        // The tabs, both tags and the line end are part of the search, so the escaped value has to
        // be the entire content of the element.
        EXPECT_NE(std::string::npos, readBytes(path()).find(std::string("\t\t<k>") + row.saved + "</k>\n"))
            << row.value;
        XML loaded;
        loaded.loadFile(path().c_str(), true);
        EXPECT_EQ(row.readBack, loaded.getStringValue("k")) << row.value;
    }
}

// Keys become tag names, so a single bad one would make the whole file unloadable. The save
// therefore leaves the entry out, says so on stdout and still succeeds. Digits, dashes and dots
// are refused only at the start of a key, as "good_key-2.x" shows.
TEST_F(XmlFile, KeysThatAreNotElementNamesAreLeftOutOfTheFile)
{
    XML store;
    for (const char* key : {"", "1st", "two words", "a:b", "<x>", "x>", "-dash", "\xFF"})
    {
        store.setIntValue(key, 1);
        store.setStringValue(key, "v");
    }
    store.setIntValue("good_key-2.x", 3);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(store.saveFile(path().c_str()));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("key \"1st\" left out"));
    XML loaded;
    loaded.loadFile(path().c_str(), true);
    EXPECT_EQ((std::map<std::string, int>{{"good_key-2.x", 3}}), loaded.getItemsInt());
    EXPECT_TRUE(loaded.getItemsString().empty());
}

TEST_F(XmlFile, UnwritableFileKeepsThePreviousOneAndDoesNotCrash)
{
    XML store;
    store.setBoolValue("is_french", true);
    testing::internal::CaptureStderr();
    // The folder "absent" does not exist, so no file can be created in it. The failure shows in
    // the return value and on stderr, and the program goes on.
    EXPECT_FALSE(store.saveFile(directory.file("absent/config.xml").c_str()));
    EXPECT_EQ("ERROR : XML::saveFile: could not write " + directory.file("absent/config.xml") +
                  ", the previous file is kept\n",
              testing::internal::GetCapturedStderr());

    // The name is held by a directory: the rename cannot happen and the directory stays as it was.
    std::filesystem::create_directory(path());
    // A file inside shows whether the directory was emptied or replaced.
    writeBytes(path() + "/inside", "kept");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.saveFile(path().c_str()));
    // Called only to end the capture; the message is not compared here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ("kept", readBytes(path() + "/inside"));
}

TEST_F(XmlFile, FullDiskKeepsThePreviousFile)
{
    const std::string previous = "<root>\n\t<bool>\n\t\t<is_french>1</is_french>\n\t</bool>\n</root>\n";
    write(previous);
    XML store;
    store.setStringValue("description1", std::string(100000, 'x'));
    // limitFileSizeTo4KiB is called in the child, so the test program itself goes on without that
    // limit. The child exits with 0 when saveFile reports failure and with 2 when it claims
    // success.
    EXPECT_EXIT(
        {
            limitFileSizeTo4KiB();
            std::exit(store.saveFile(path().c_str()) ? 2 : 0);
        },
        testing::ExitedWithCode(0), "could not write");
    EXPECT_EQ(previous, readBytes(path()));
    // A failed save must not leave a half-written neighbour in the folder either.
    EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));
}

// The double appears as 0.5 here, not with the six decimals used in the file, so print cannot
// stand in for the saved layout.
TEST_F(XmlFile, PrintListsEveryTable)
{
    XML store;
    store.setStringValue("s", "text");
    store.setDoubleValue("d", 0.5);
    store.setIntValue("i", -3);
    store.setBoolValue("b", true);
    testing::internal::CaptureStdout();
    store.print();
    EXPECT_EQ("string:\ns:text\ndouble:\nd:0.5\nint:\ni:-3\nbool:\nb:1\n", testing::internal::GetCapturedStdout());
}

// 50000 characters is the longest key that is written. One more and the entry is left out, while
// saveFile still returns true, so a caller learns of it only from the message.
TEST_F(XmlFile, KeyLengthUpToTheParserNameLimitIsWrittenLongerIsLeftOut)
{
    const struct
    {
        size_t length;
        bool isKept;
    } cases[] = {{50000, true}, {50001, false}};
    for (const auto& row : cases)
    {
        XML store;
        store.setIntValue(std::string(row.length, 'k'), 1);
        // Such a key takes the file past the settings limit: the larger limit of texts lets it through.
        testing::internal::CaptureStdout();
        // The key stands in both the opening and the closing tag, so 50000 characters already take
        // 100000 bytes, against 65536 for settings.
        const bool isSaved = store.saveFile(path().c_str(), XML::textsMaxBytes);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(isSaved);
        XML loaded;
        loaded.loadFile(path().c_str(), true, XML::textsMaxBytes);
        EXPECT_EQ(row.isKept ? 1u : 0u, loaded.getItemsInt().size()) << row.length;
    }
}

// The limit itself is still allowed and one byte more is not, for both named limits and for one
// chosen freely.
TEST_F(XmlFile, FilesBeyondTheirLimitAreRefusedBeforeParsingAndNeverWritten)
{
    const std::string wrapperStart = "<root><string><k>";
    const std::string wrapperEnd = "</k></string></root>";
    const struct
    {
        size_t limit;
        size_t fileBytes;
        bool isRead;
    } cases[] = {
        {XML::settingsMaxBytes, XML::settingsMaxBytes, true},
        {XML::settingsMaxBytes, XML::settingsMaxBytes + 1, false},
        {XML::textsMaxBytes, XML::textsMaxBytes, true},
        {XML::textsMaxBytes, XML::textsMaxBytes + 1, false},
        {100, 101, false},
    };
    for (const auto& row : cases)
    {
        // The filler makes the file exactly fileBytes long. The wrapper takes 17 + 20 = 37 bytes,
        // so the row with 101 bytes gets 64 filler characters.
        write(wrapperStart + std::string(row.fileBytes - wrapperStart.size() - wrapperEnd.size(), 'v') + wrapperEnd);
        XML store;
        if (row.isRead)
        {
            store.loadFile(path().c_str(), true, row.limit);
            // The full length must come back, so a file at the limit is read to its end and not
            // cut short.
            EXPECT_EQ(row.fileBytes - wrapperStart.size() - wrapperEnd.size(), store.getStringValue("k").size());
            continue;
        }
        // Both ways of refusing must name the actual size and the limit, so the text is built once
        // and looked for in the report and in the message.
        const std::string refusal = "config.xml holds " + std::to_string(row.fileBytes) + " bytes, more than the " +
                                    std::to_string(row.limit) + " such a file may hold";
        // A file that must be there stops the program; one the game can do without is set aside, and said so.
        EXPECT_EXIT(store.loadFile(path().c_str(), true, row.limit), testing::ExitedWithCode(1),
                    "Message: XML::XML : .*" + refusal + "\n")
            << row.fileBytes;
        // An entry from before the load, so that an empty store afterwards shows it was cleared
        // and not merely never filled.
        store.setIntValue("before", 1);
        testing::internal::CaptureStderr();
        store.loadFile(path().c_str(), false, row.limit);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.getItemsInt().empty() && store.getItemsString().empty()) << row.fileBytes;
        EXPECT_NE(std::string::npos, said.find(refusal + "; it is ignored and the defaults are used")) << said;
    }

    // Saving such a store would put an unreadable file where a readable one stood.
    write(emptyStoreText);
    XML store;
    // The value alone already takes the whole limit, so the tags around it push the file over.
    store.setStringValue("k", std::string(XML::settingsMaxBytes, 'v'));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.saveFile(path().c_str()));
    testing::internal::GetCapturedStderr();
    // The old file has to be byte for byte the same, which means the size is settled before the
    // target is replaced.
    EXPECT_EQ(emptyStoreText, readBytes(path()));
}

TEST_F(XmlFile, SettingsDefaultLimitIsSixtyFourKibibytes)
{
    // The two tags add 13 bytes to 65536 blanks. No limit is passed to loadFile, so the refusal
    // comes from the default one, and the number in the expected report pins its value.
    write("<root>" + std::string(XML::settingsMaxBytes, ' ') + "</root>");
    XML store;
    EXPECT_EXIT(store.loadFile(path().c_str(), true), testing::ExitedWithCode(1), "more than the 65536 such");
}

// The parser's worst shapes within the limit: many attributes on one element (its duplicate check is quadratic)
// and many tiny elements (memory per node). Each must be read or refused at once, never freeze start-up.
TEST_F(XmlFile, WorstShapesWithinTheLimitLoadQuickly)
{
    // Each attribute gets its own name, a0, a1 and so on, because a repeated one would make the
    // file malformed and end the parse early. Stopping 40 bytes short leaves room for the last
    // attribute and the 18 bytes of closing text.
    std::string attributes = "<root><string><k";
    for (int i = 0; attributes.size() + 40 < XML::settingsMaxBytes; i++)
        attributes += " a" + std::to_string(i) + "=''";
    attributes += "/></string></root>";
    // All these elements share the name a, so thousands of nodes are parsed but only one entry
    // remains in the int table.
    std::string elements = "<root><int>";
    for (int i = 0; elements.size() + 40 < XML::settingsMaxBytes; i++)
        elements += "<a/>";
    elements += "</int></root>";
    for (const std::string* text : {&attributes, &elements})
    {
        write(*text);
        XML store;
        store.loadFile(path().c_str(), true);
        // The first text gives one string entry, k, and the second one int entry, a, so the sum is
        // 1 for either.
        EXPECT_EQ(1u, store.getItemsString().size() + store.getItemsInt().size());
    }
}
