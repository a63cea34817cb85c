#include "os/LocalTimeFields.h"

#include <ctime>

bool osLocalTimeFields(std::int64_t epochSeconds, LocalTimeFields* out)
{
    if (!out)
        return false;
    ::tzset();
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    if (!::localtime_r(&t, &local))
        return false;
    out->year = local.tm_year + 1900;
    out->month = local.tm_mon + 1;
    out->day = local.tm_mday;
    out->hour = local.tm_hour;
    out->minute = local.tm_min;
    out->second = local.tm_sec;
    return true;
}
