#pragma once
// An order a definition can be given: a named command with numbers, a text, a
// target, parameters and flags.
#include <cstdint>

#include "dbmodel/Root.h"
#include "foundation/WCoord.h"

class OrderRep : public Root {
public:
    explicit OrderRep(const char* text = nullptr);
    OrderRep(const OrderRep& source);
    OrderRep& operator=(const OrderRep&) = delete;
    ~OrderRep() override;

    void write(FILE* file) override;
    void read(FILE* file, int version) override;

    void setText(const char* newText);
    void set(const char* newText, int a, int b, const char* newTarget, const char* newParameters, int fa, int fb);
    int hasText() const { return text && *text; }

    int32_t numberA = 0;
    int32_t numberB = 0;
    char* text = nullptr;  // owned
    char target[128] = {};
    char parameters[200] = {};
    int32_t flagB = 1;
    int32_t flagA = 1;
    WCoord position;
    uint64_t wordA = 0;
    uint64_t wordB = 0;
    uint64_t wordC = 0;
    int32_t flagC = 1;
};
