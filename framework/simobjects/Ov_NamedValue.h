#pragma once
// A named value: an Ov_Value with a name, an i32 and an f32 field and two pointers.
#include <cstdint>

#include "simobjects/Ov_Value.h"

class SnapshotStream;

class Ov_NamedValue {
public:
    Ov_NamedValue() = default;
    Ov_NamedValue(const Ov_NamedValue&) = delete;
    Ov_NamedValue& operator=(const Ov_NamedValue&) = delete;
    ~Ov_NamedValue() { value.clear(); }

    // The value by the rules of Ov_Value::set (an owned text is copied), the rest as is.
    void copyFrom(const Ov_NamedValue& other);
    void setName(const char* text);

    void save(SnapshotStream& s) const;
    void load(SnapshotStream& s);

    Ov_Value value;
    char name[80] = {};
    int32_t number = 0;
    void* first = nullptr;   // not owned
    void* second = nullptr;  // not owned
    float real = 0.0f;
};
