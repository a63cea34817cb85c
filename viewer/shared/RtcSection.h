#pragma once
// The engine section of the viewer database: how the real-time clock runs.

#include <cstdint>
#include <cstdio>

class luRtc {
public:
    int16_t maxFrequency = 1;  // run the RTC without a base period
    int16_t baseRate = 30;     // RTC rate, Hz
    int16_t constrainIg = 0;   // hold the IG frame rate
    int16_t igRate = 60;       // IG frame rate, Hz
    int16_t core = 0;          // image generator the editor starts: 0 scene-graph, 1 freeglut, 2 globe
    int16_t useDiGuy = 0;      // the editor starts the character image generator

    luRtc() = default;
    virtual ~luRtc() = default;

    // Reads the section's lines present in a file of this version; 1, or 0 at the
    // first line that does not scan.
    virtual int read(FILE* file, int version);
    virtual void write(FILE* file);
};
