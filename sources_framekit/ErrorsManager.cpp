/*
 * Builds the report of a failed check and ends the program with it. The version and the quit hook
 * are kept for the whole run, so they should be set early: a failure before that reports
 * "(unknown)" and calls no hook. On a fatal error the report is built first, handed to the hook if
 * there is one, then printed on the error stream before the process exits with status 1.
 */
#include "ErrorsManager.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace
{
    std::string programVersion = "(unknown)";
    Errors::QuitHook quitHook = NULL;

    const char* const reportHeader =
        "The program stopped unexpectedly. Please send this information to the development team so that the "
        "fault can be mended:\n\n"
        "Le programme a quitté inopinément. Merci d’envoyer les informations suivantes à "
        "l’équipe de développement pour corriger le défaut\u00A0:\n\n";
}

void Errors::setProgramVersion(const char* parVersion)
{
    programVersion = parVersion;
}

// The pointer refers to the stored string, so it must not be kept across a later
// setProgramVersion.
const char* Errors::getProgramVersion()
{
    return programVersion.c_str();
}

void Errors::setQuitHook(QuitHook parHook)
{
    quitHook = parHook;
}

void Errors::printError(const std::string& errorMessage, bool /*showBox: a message box exists only on Windows*/)
{
    std::cerr << "ERROR : " << errorMessage << std::endl;
}

std::string Errors::buildReport(const char* parDate, const char* parFile, unsigned long parLine, const char* parTime,
                                const char* parConditionCanBeNull, const char* parAdditionalMessageCanBeNull)
{
    std::string report = reportHeader;
    report += "\n__DATE__ ";
    report += parDate;
    report += "\n__FILE__ ";
    report += parFile;
    report += "\n__LINE__ ";
    report += std::to_string(parLine);
    report += "\n__TIME__ ";
    report += parTime;
    report += "\nProgram version: ";
    report += programVersion;
    // A null condition or message leaves out its line; the other texts must not be null.
    if (parConditionCanBeNull != NULL)
    {
        report += "\nCondition: ";
        report += parConditionCanBeNull;
    }
    if (parAdditionalMessageCanBeNull != NULL)
    {
        report += "\nMessage: ";
        report += parAdditionalMessageCanBeNull;
    }
    report += "\n";
    return report;
}

void Errors::printErrorAndQuit(const char* parDate, const char* parFile, unsigned long parLine, const char* parTime,
                               const char* parConditionCanBeNull, const char* parAdditionalMessageCanBeNull)
{
    const std::string report =
        buildReport(parDate, parFile, parLine, parTime, parConditionCanBeNull, parAdditionalMessageCanBeNull);
    // The hook runs before anything is printed, so one that does not return replaces the output
    // and exit below.
    if (quitHook != NULL)
        quitHook(report);
    printError(report, true);
    // _Exit need not flush open streams, so pending output is written out here.
    std::fflush(NULL);
    // Nothing is freed or saved: the state that failed the check may be anything.
    std::_Exit(1);
}
