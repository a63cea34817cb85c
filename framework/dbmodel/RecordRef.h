#pragma once
// A reference to a record by kind and id, with a value of the caller's.
#include <cstdint>

#include "dbmodel/Root.h"

struct RecordRef {
    int32_t kind = 0;
    int32_t value = 0;
    int32_t id = 0;
};

inline void makeRecordRef(RecordRef* ref, const Root* record, int value)
{
    if (!ref)
        return;
    ref->kind = record ? record->kind : 0;
    ref->id = record ? record->id : 0;
    ref->value = value;
}
