#pragma once
// The globe section of the viewer database: the globe image generator's settings.

#include <cstdint>
#include <cstdio>

class luEarth {
public:
    char* executable;  // heap texts
    char* earthFile;
    char* viewName;
    int16_t userTime = 0, hour = 0, minute = 0, second = 0;
    int16_t x = 0, y = 0;
    int16_t width = 1920, height = 1080;
    int16_t fullScreen = 1, borderless = 1, enabled = 1;
    int16_t atmosphere = 1, stars = 0, moon = 0, sun = 1;

    luEarth();
    luEarth(const luEarth&) = delete;
    luEarth& operator=(const luEarth&) = delete;
    ~luEarth();

    int read(FILE* file);
    void write(FILE* file);
};
