// Feeds arbitrary bytes to the reader of the secrets found ("secrets.txt"). Any bytes must give a table or a
// refusal, never a crash or a hang; a table read writes back to a text that reads again to the same table.
#include "screens/FoundSecrets.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    FoundSecrets::Table table;
    std::string problem;
    if (!FoundSecrets::decode(text, table, problem))
    {
        if (!table.empty() || problem.empty())
            std::abort(); // a refusal keeps nothing and says why
        return 0;
    }
    FoundSecrets::Table again;
    if (!FoundSecrets::decode(FoundSecrets::encode(table), again, problem) || again != table)
        std::abort();
    return 0;
}
