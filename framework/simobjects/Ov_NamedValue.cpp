/*
 * Copies a named value and carries it through a snapshot, where save and load must keep one field
 * order and the two pointers are left out.
 */
#include "simobjects/Ov_NamedValue.h"

#include <cstring>

#include "simobjects/SnapshotStream.h"

void Ov_NamedValue::copyFrom(const Ov_NamedValue& other)
{
    // Without this the clear below would wipe the source of a self-copy.
    if (&other == this)
        return;
    value.clear();
    value.copyFrom(other.value);
    std::memcpy(name, other.name, sizeof name);
    number = other.number;
    first = other.first;
    second = other.second;
    real = other.real;
}

void Ov_NamedValue::setName(const char* text)
{
    std::strncpy(name, text ? text : "", sizeof name - 1);
    // strncpy writes no terminator when the text has 79 or more characters.
    name[sizeof name - 1] = '\0';
}

void Ov_NamedValue::save(SnapshotStream& s) const
{
    s.writeString(name);
    s.writeF32(real);
    s.writeI32(number);
    value.save(s);
}

void Ov_NamedValue::load(SnapshotStream& s)
{
    s.readString(name, sizeof name);
    real = s.readF32();
    number = s.readI32();
    value.load(s);
}
