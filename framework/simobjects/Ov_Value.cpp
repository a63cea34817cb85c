/*
 * Implements a tagged value whose kind decides whether the payload or the pointer counts, and who
 * owns the pointer. set and copyFrom duplicate a text, and clear frees it, so a text has one
 * owner. save writes kind and pointer but no payload, and load uses them only to test whether the
 * live value is still the same.
 */
#include "simobjects/Ov_Value.h"

#include <cstdlib>
#include <cstring>

#include "foundation/StringCopy.h"
#include "simobjects/SnapshotStream.h"

// An unknown kind counts as a pointer kind too, so load drops it.
int valueKindHasPointer(int kind) { return kind != kValuePlain && kind != kValueInt; }

void Ov_Value::set(int newKind, const void* data)
{
    kind = newKind;
    switch (newKind) {
    case kValuePlain: pointer = const_cast<void*>(data); break;
    case kValueText: pointer = strDup(static_cast<const char*>(data)); break;
    case kValueInt:
        std::memset(payload, 0, sizeof payload);
        // Null data gives the integer 0.
        if (data)
            std::memcpy(payload, data, sizeof(int32_t));
        break;
    default: pointer = const_cast<void*>(data); break;
    }
}

void Ov_Value::clear()
{
    if (kind == kValueText)
        std::free(pointer);
    kind = kValuePlain;
    pointer = nullptr;
}

void Ov_Value::copyFrom(const Ov_Value& other)
{
    if (&other == this)
        return;
    std::memcpy(payload, other.payload, sizeof payload);
    // The integer already came over with the payload; set would look for it behind the pointer.
    if (other.kind == kValueInt) {
        kind = kValueInt;
        pointer = nullptr;
    } else {
        set(other.kind, other.pointer);
    }
}

int32_t Ov_Value::asInt() const
{
    int32_t v;
    std::memcpy(&v, payload, sizeof v);
    return v;
}

double Ov_Value::asDouble() const
{
    double v;
    std::memcpy(&v, payload, sizeof v);
    return v;
}

void Ov_Value::setInt(int32_t v)
{
    // Clears the upper four bytes, which an earlier double may have filled.
    std::memset(payload, 0, sizeof payload);
    std::memcpy(payload, &v, sizeof v);
}

void Ov_Value::setDouble(double v) { std::memcpy(payload, &v, sizeof v); }

void Ov_Value::save(SnapshotStream& s) const
{
    s.writeI32(kind);
    s.writePtr(pointer);
}

void Ov_Value::load(SnapshotStream& s)
{
    const int32_t storedKind = s.readI32();
    const uint64_t storedPointer = s.readPtr();
    if (storedKind == kind && storedPointer == static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer)))
        return;
    // Anything else would mean trusting an address from an earlier run (or one that
    // has been freed since): the value is dropped, an owned text freed first.
    clear();
    // A stored 1003 with a null pointer restores the kind; a stored 1001 that differs from the
    // live value ends as kind 0.
    if (!valueKindHasPointer(storedKind) && storedPointer == 0)
        kind = storedKind;
}
