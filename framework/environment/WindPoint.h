#pragma once
// One wind point: the wind direction and speed, temperature and pressure at a position,
// with its horizontal radius of influence and where the scenario map shows it.
#include <cstdio>

#include "foundation/WCoord.h"

class WindPoint {
public:
    WindPoint() = default;
    explicit WindPoint(const WCoord& at) : position(at) {}
    WindPoint(const WindPoint&) = default;
    WindPoint& operator=(const WindPoint&) = default;

    void resetValues();
    void write(FILE* file) const;
    // 1 when every field was scanned.
    int read(FILE* file, int version);

    WCoord position;
    float radius = 1000.0f;
    float direction = 0;  // heading in radians, clockwise from north
    float speed = 0;
    float temperature = 25.0f;
    float pressure = 101325.0f;
    float screenX = 0, screenY = 0, screenZ = 0;
    float arrowX = 0, arrowY = 0, arrowZ = 0;
};

// The smallest record a wind point can be written as.
inline constexpr int kMinWindPointBytes = 16;
