/*
 * Turns a duration into text by integer division alone, with both public methods clamping
 * negatives to zero before they share minutesAndSeconds.
 */
#include "screens/TimeText.hpp"

#include <algorithm>

namespace
{
    std::string twoDigits(long long parValue)
    {
        return (parValue < 10 ? "0" : "") + std::to_string(parValue);
    }

    // 45'' or 1'05'': the seconds take two digits only after minutes.
    std::string minutesAndSeconds(long long parSeconds)
    {
        const long long minutes = parSeconds / 60;
        const long long seconds = parSeconds % 60;
        if (minutes == 0)
            return std::to_string(seconds) + "''";
        return std::to_string(minutes) + "'" + twoDigits(seconds) + "''";
    }
}

std::string TimeText::format(long long parMilliseconds)
{
    const long long ms = std::max(0LL, parMilliseconds);
    // 65409 ms gives 65 s, written 1'05'', then 409 / 10 = 40, so 1'05''40.
    return minutesAndSeconds(ms / 1000) + twoDigits((ms % 1000) / 10);
}

std::string TimeText::formatSeconds(long long parSeconds)
{
    return minutesAndSeconds(std::max(0LL, parSeconds));
}
