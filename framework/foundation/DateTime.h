#pragma once
// A universal date and time with the sun's position for it, and the rough
// sunrise and sunset hours of a latitude.

#include <cstdint>

struct DateTime {
    std::int32_t year = 2000;
    std::int32_t month = 1;  // 1..12
    std::int32_t day = 1;
    double hours = 0;
    double minutes = 0;
    double seconds = 0;

    // Zenith angle and azimuth (from north through east, -180..180) of the sun in
    // degrees, seen from a place in degrees; a static pair overwritten by the next call.
    const double* sunPosition(double latitude, double longitude) const;
};

// Hour of sunrise and of sunset at a latitude from a table of 5-degree bands;
// 99 and -99 beyond the polar circles.
float sunriseHour(float latitude);
float sunsetHour(float latitude);
