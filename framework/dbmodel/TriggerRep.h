#pragma once
// The switches, times, condition and two pieces of code that decide when an
// entry point, a link or a delay fires.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"

class TriggerRep {
public:
    TriggerRep();
    TriggerRep(const TriggerRep&) = delete;
    TriggerRep& operator=(const TriggerRep&) = delete;
    virtual ~TriggerRep();

    virtual const char* defaultCode1(const char*) { return nullptr; }
    virtual const char* defaultCode2(const char*) { return nullptr; }

    void write(FILE* file);
    void read(FILE* file, int version);
    void setCondition(const char* text);
    void setCode1(const char* text);
    void setCode2(const char* text);
    void reset();
    void clear();
    static void assign(TriggerRep* dest, const TriggerRep* source);
    void copyTo(TriggerRep* dest);
    // Untimed when no switch is set.
    int isUntimed() const { return switchA == 0 && switchB == 0 && switchC == 0; }

    char name[80] = {};
    int32_t switchA = 0;
    char timeA[10] = "00:00:00";
    char timeB[10] = "00:00:00";
    char timeC[10] = "00:00:00";
    int32_t selector = 0;
    int32_t option = 0;
    int32_t switchB = 0;
    int32_t switchC = 0;
    CodeBlock code1;
    CodeBlock code2;
    int32_t kind = 78;
    char* condition = nullptr;  // owned, without blanks
    void* link = nullptr;       // not owned
};
