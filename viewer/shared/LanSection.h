#pragma once
// The LAN section of the viewer database: where the LAN sockets bind.

#include <cstdint>
#include <cstdio>

class luLan {
public:
    static constexpr int kIpMax = 15;  // longer address texts are cut to fit

    int32_t mode = 1;  // 1 unicast, 2 multicast, 3 broadcast (the image generators ignore it)
    char ip[kIpMax + 1] = "127.0.0.1";
    int16_t dataPort = 2000;
    int16_t responsePort = 2002;  // no image generator uses it
    int16_t commandPort = 2001;
    int16_t maxMessages = 5;  // data messages handled per real-time step
    int16_t ghostTime = 15;   // seconds of silence before a LAN entity is removed
    int16_t disabled = 0;     // keeps the data socket closed

    // Reads the section of a file of this version; 1, or 0 at the first bad line.
    int read(FILE* file, int version);
    void write(FILE* file);
    void setIp(const char* text);
};
