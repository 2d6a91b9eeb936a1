// Journals come from players and bug reports: any bytes must be read or refused with a message naming the file
// and line, never crash, hang, or make memory grow with a count read from the file. An accepted journal must
// write back to the same text and read again to the same frames.
#include "app/InputJournal.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputJournal journal;
    std::string error;
    if (!InputJournal::parse(text, "fuzz.journal", journal, error))
    {
        if (error.compare(0, 13, "fuzz.journal:") != 0 || journal.getFrameCount() != 0)
            std::abort();
        return 0;
    }
    const std::string written = journal.toText();
    InputJournal again;
    if (!InputJournal::parse(written, "again.journal", again, error) || again.toText() != written ||
        again.getFrameCount() != journal.getFrameCount())
        std::abort();
    return 0;
}
