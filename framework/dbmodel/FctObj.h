#pragma once
// Named reference to a fact: an event reference with a value.
#include "dbmodel/EvtObj.h"

class FctObj : public EvtObj {
public:
    FctObj() = default;
    explicit FctObj(const char* text) : EvtObj(text) {}

    void write(FILE* file) const;
    void read(FILE* file, int version);

    int32_t value = 0;
};
