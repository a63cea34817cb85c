#pragma once
// The window section of the viewer database: the scene-graph window, fog and shadows.

#include <cstdint>
#include <cstdio>

class luOsg {
public:
    char* executable;  // heap text: the program the editor starts for this window
    char* title;       // heap text, stored only
    int16_t x = 0, y = 0;
    int16_t width = 1920, height = 1080;
    int16_t fullScreen = 1;
    int16_t borderless = 1;  // stored only
    int16_t enabled = 1;     // stored only
    int16_t fogMode = 0;     // 0 none, 1 linear
    float fogStart = 100;    // metres
    float fogEnd = 1000;     // metres
    int16_t terrainsCast = 0;
    int16_t modelsCast = 0;
    int32_t shadowTechnique = 0;  // 0 none, 1 minimal, 2 standard, 3 soft shadow map

    luOsg();
    luOsg(const luOsg&) = delete;
    luOsg& operator=(const luOsg&) = delete;
    ~luOsg();

    int read(FILE* file, int version);
    void write(FILE* file);
};
