#pragma once
// The calendar fields of an instant in the local zone (TZ as it is now).

#include <cstdint>

struct LocalTimeFields {
    int year = 0;   // with century
    int month = 0;  // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// False when the instant cannot be shown in local time.
bool osLocalTimeFields(std::int64_t epochSeconds, LocalTimeFields* out);
