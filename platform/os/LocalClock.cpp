#include "os/LocalClock.h"

#include <cstdio>
#include <ctime>

std::int64_t clockNowSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool clockLocalText(std::int64_t epochSeconds, char* out, int size)
{
    if (!out || size < 26)
        return false;
    ::tzset();  // follow TZ as it is now
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    if (!::localtime_r(&t, &local))
        return false;
    // The layout of asctime, with the day padded by a blank.
    return std::strftime(out, static_cast<std::size_t>(size), "%a %b %e %H:%M:%S %Y", &local) > 0;
}
