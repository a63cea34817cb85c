#pragma once
// The DIS settings of a database: the link's address and port, the values of every PDU
// header and entity id, how entity positions are converted for DIS, and four code blocks.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "foundation/WCoord.h"

// How the generated DIS handlers convert entity positions.
enum DisCoordMode : int32_t {
    kDisCoordUnchanged = 0,
    kDisCoordFlatToGeodetic = 1,
    kDisCoordFlatToGeocentric = 2,
    kDisCoordToGeodetic = 3,
    kDisCoordToGeocentric = 4,
};

struct DisSetup {
    DisSetup();
    DisSetup(const DisSetup&) = delete;
    DisSetup& operator=(const DisSetup&) = delete;

    void write(FILE* file);
    // 1 read; 0 when a line is missing. Fields a version does not hold keep their values.
    int read(FILE* file, int version);
    // The four code texts go; every other value stays.
    void freeCode();
    // The address keeps 15 characters.
    void setAddress(const char* text);

    char address[16] = {};
    int32_t port = 63000;
    int16_t modeWord = 0;
    // IEEE 1278.1 protocol version 6 and statistics off until a file says otherwise.
    int16_t protocolVersion = 6;
    int16_t site = 123;
    int16_t application = 88;
    int16_t exercise = 1;
    int16_t statsSwitch = 0;
    int32_t coordMode = kDisCoordToGeocentric;
    WCoord origin{0, 0, 0, 2};
    float spareReal = 0.0f;
    // The standard's entity timeout, dead-reckoning thresholds and heartbeat period.
    float entityTimeout = 12.0f;
    float positionThreshold = 1.0f;
    float orientationThreshold = 3.0f;
    float heartbeat = 5.0f;
    CodeBlock code1;
    CodeBlock code2;
    CodeBlock code3;
    CodeBlock code4;
};
