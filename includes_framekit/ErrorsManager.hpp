// The assertion report: the one way the program stops on a broken condition or a missing resource.
// Checks are always compiled in; the report goes to the error stream and the process exits with status 1.
#ifndef INCLUDES_FRAMEKIT_ERRORSMANAGER_HPP
#define INCLUDES_FRAMEKIT_ERRORSMANAGER_HPP

#include <string>

namespace Errors
{
    void setProgramVersion(const char* parVersion);
    const char* getProgramVersion();

    // Writes "ERROR : " + the message on the error stream (the Windows build also shows a message box).
    void printError(const std::string& errorMessage, bool showBox);

    // The full report text, as printErrorAndQuit shows it; exposed so tests can compare it exactly.
    std::string buildReport(const char* parDate, const char* parFile, unsigned long parLine, const char* parTime,
                            const char* parConditionCanBeNull, const char* parAdditionalMessageCanBeNull);

    // A hook run with the report before the process ends. Fuzz targets install one that throws, so a refused
    // input ends one run instead of the fuzzer. If the hook returns, the process ends as usual.
    typedef void (*QuitHook)(const std::string& parReport);
    void setQuitHook(QuitHook parHook);

    [[noreturn]] void printErrorAndQuit(const char* parDate, const char* parFile, unsigned long parLine,
                                        const char* parTime, const char* parConditionCanBeNull,
                                        const char* parAdditionalMessageCanBeNull);
}

// Always-on check. The message may be null, a C string, or built on the spot with .c_str().
#define ASSERT(condition, messageCanBeNull)                                                                  \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
            Errors::printErrorAndQuit(__DATE__, __FILE__, __LINE__, __TIME__, #condition, (messageCanBeNull)); \
    } while (0)

// A failure that is not a broken condition (a missing file): the report has a message and no condition line.
#define ERROR_AND_QUIT(message) Errors::printErrorAndQuit(__DATE__, __FILE__, __LINE__, __TIME__, NULL, (message))

#endif
