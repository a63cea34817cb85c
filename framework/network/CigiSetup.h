#pragma once
// The CIGI link settings of the packet list: address and ports, ten settings words, five
// blocks of user code and one user-data variable. Of these the run time reads only the
// statistics switch w6.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/UsrVariable.h"

struct CigiSetup {
    CigiSetup();
    ~CigiSetup();
    CigiSetup(const CigiSetup&) = delete;
    CigiSetup& operator=(const CigiSetup&) = delete;

    void write(FILE* file);
    // 1 read; 0 when a number line is cut or damaged.
    int read(FILE* file, int version);
    // w3 follows the variable when the variable is linked.
    void link();
    void keepValues();
    void freeCode();
    // The message of an address that does not fit the cast mode; null when it fits.
    const char* checkAddress() const;

    char address[20] = {};
    int32_t multicast = 0;
    int32_t firstPort = 8004;
    int32_t secondPort = 8005;
    int16_t words[10] = {0, 0, 33, 0, 2, 1, 1, 0, 1, 0};
    CodeBlock code[5];
    uint64_t counters[3] = {};
    UsrVariable variable;
    char* reference = nullptr;  // owned; the variable's reference text
};
