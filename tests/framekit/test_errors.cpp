/*
 * Checks the text of a fatal error report and the two ways it leaves the program: printed on the
 * error stream before exit code 1, or handed to a quit hook. Exits run as death tests in a child
 * process, so the test program itself goes on. The version and the hook are shared by the whole
 * process, so tests that name a version set it first, and the hook is removed after use.
 */
#include "ErrorsManager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
    // Compared byte for byte, including the accents and the no-break space before the French
    // colon.
    const std::string reportHeader =
        "The program stopped unexpectedly. Please send this information to the development team so that the "
        "fault can be mended:\n\n"
        "Le programme a quitt\u00e9 inopin\u00e9ment. Merci d\u2019envoyer les informations suivantes \u00e0 "
        "l\u2019\u00e9quipe de d\u00e9veloppement pour corriger le d\u00e9faut\u00a0:\n\n";

    struct ReportCase
    {
        const char* condition; // NULL: no condition line
        const char* message;   // NULL: no message line
        const char* expectedEnd;
    };

    // NULL and an empty string differ: NULL leaves the line out, while "" keeps its label with
    // nothing after it.
    const ReportCase reportCases[] = {
        {"n > -100000 && n < 1000000", "itoaConst problem",
         "\nCondition: n > -100000 && n < 1000000\nMessage: itoaConst problem\n"},
        {"beginning < end", NULL, "\nCondition: beginning < end\n"},
        {NULL, "should not be here", "\nMessage: should not be here\n"},
        {NULL, NULL, "\n"},
        {"false", "", "\nCondition: false\nMessage: \n"},
    };

    struct ReportThrown
    {
        std::string report;
    };

    void throwReport(const std::string& parReport)
    {
        // Throwing carries the report out of ASSERT before the process can exit.
        throw ReportThrown{parReport};
    }
}

TEST(ErrorsReport, HasHeaderBuildFieldsVersionAndOnlyTheGivenLines)
{
    Errors::setProgramVersion("1.6");
    for (const ReportCase& row : reportCases)
    {
        const std::string report =
            Errors::buildReport("Jan  2 2024", "sources_framekit/Utils.cpp", 64, "12:34:56", row.condition, row.message);
        EXPECT_EQ(reportHeader +
                      "\n__DATE__ Jan  2 2024\n__FILE__ sources_framekit/Utils.cpp\n__LINE__ 64\n__TIME__ 12:34:56"
                      "\nProgram version: 1.6" +
                      row.expectedEnd,
                  report)
            << "condition " << (row.condition ? row.condition : "(null)") << ", message "
            << (row.message ? row.message : "(null)");
    }
}

TEST(ErrorsReport, VersionIsUnknownUntilSet)
{
    // A fresh process, so no other test has set the version yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child turns the comparison into its exit code, 0 for a match and 2 otherwise, as that is
    // what the parent can see.
    EXPECT_EXIT(std::exit(std::string(Errors::getProgramVersion()) == "(unknown)" ? 0 : 2),
                testing::ExitedWithCode(0), "");
}

TEST(ErrorsReport, FailedAssertionPrintsReportOnErrorStreamAndExitsWithOne)
{
    Errors::setProgramVersion("1.6");
    // The line number is matched as digits only, so moving this test does not break it.
    EXPECT_EXIT(ASSERT(1 + 1 == 3, "arithmetic"), testing::ExitedWithCode(1),
                "^ERROR : The program stopped unexpectedly\\..*\n__FILE__ tests/framekit/test_errors\\.cpp\n__LINE__ [0-9]+\n"
                ".*\nProgram version: 1\\.6\nCondition: 1 \\+ 1 == 3\nMessage: arithmetic\n");
}

TEST(ErrorsReport, ErrorAndQuitHasMessageButNoConditionLine)
{
    // Version and message must be on neighbouring lines, so a condition line between them would
    // fail the match.
    EXPECT_EXIT(ERROR_AND_QUIT("Datapack file missing: x"), testing::ExitedWithCode(1),
                "Program version: [^\n]*\nMessage: Datapack file missing: x\n");
}

TEST(ErrorsReport, QuitHookReceivesTheFullReport)
{
    Errors::setProgramVersion("1.6");
    Errors::setQuitHook(throwReport);
    std::string received;
    unsigned long line = 0;
    try
    {
        // Both statements must stay on one line, or the saved number would differ from the one
        // ASSERT reports.
        line = __LINE__; ASSERT(false, "hooked");
    }
    catch (const ReportThrown& thrown)
    {
        received = thrown.report;
    }
    // Removed before the comparison, as a later error in this process would otherwise throw
    // instead of exiting.
    Errors::setQuitHook(NULL);
    EXPECT_EQ(Errors::buildReport(__DATE__, "tests/framekit/test_errors.cpp", line, __TIME__, "false", "hooked"), received);
}

TEST(ErrorsReport, PrintErrorWritesPrefixedLine)
{
    testing::internal::CaptureStderr();
    Errors::printError("disk full", false);
    EXPECT_EQ("ERROR : disk full\n", testing::internal::GetCapturedStderr());
}
