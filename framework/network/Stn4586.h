#pragma once
// The STANAG 4586 link settings of the message list: the link's cycle rate, multicast
// address and port, and the texts kept for it.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CycleRate.h"

struct Stn4586 {
    Stn4586();
    void write(FILE* file) const;
    // 1 read; 0 when a number line is cut or damaged.
    int read(FILE* file, int version);

    CycleRate cycleRate;
    int32_t number1 = 0;
    char address[20] = {};
    int32_t port = 45125;
    char mainText[256] = {};
    char textsA[4][80] = {};
    char textsB[4][80] = {};
    int32_t flag = 0;
};
