#include "os/LocalClock.h"

#include <cstdio>
#include <ctime>

// The fine clock: time() reads the coarse one, which can trail a just-begun second by a
// tick, so a reading right after another program's could name the second before.
std::int64_t clockNowSeconds()
{
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return static_cast<std::int64_t>(std::time(nullptr));
    return static_cast<std::int64_t>(now.tv_sec);
}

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
