#pragma once
// The tagged value that run-time objects, events and facts carry: an 8-byte payload
// (an i32 in its first 4 bytes or an f64), a kind and a pointer for the pointer kinds.
#include <cstdint>

class SnapshotStream;

inline constexpr int kValuePlain = 0;
inline constexpr int kValueText = 1001;      // owned heap text, freed by clear
inline constexpr int kValueBorrowed = 1002;  // pointer to data owned elsewhere
inline constexpr int kValueInt = 1003;       // the i32 that data points to, copied
inline constexpr int kValueObject = 1004;    // a run-time object
inline constexpr int kValueKeyboard = 1005;
inline constexpr int kValueMouse = 1007;
inline constexpr int kValueStream = 1008;

class Ov_Value {
public:
    // Sets kind and pointer or payload from (kind, data); the previous content is not freed.
    void set(int kind, const void* data);
    // Frees an owned text, then kind 0 and no pointer (the payload stays).
    void clear();
    void clearPointer() { pointer = nullptr; }
    // Copies by the rules of set: an owned text is copied, not shared.
    void copyFrom(const Ov_Value& other);

    int32_t asInt() const;
    double asDouble() const;
    void setInt(int32_t v);
    void setDouble(double v);
    const char* text() const { return kind == kValueText ? static_cast<const char*>(pointer) : nullptr; }

    void save(SnapshotStream& s) const;
    // Keeps the live value only when the stored kind and pointer equal it; a stored
    // pointer is never adopted, freed or followed (see the source for the rule).
    void load(SnapshotStream& s);

    uint8_t payload[8] = {};
    int32_t kind = 0;
    void* pointer = nullptr;
};

// 1 for the kinds whose meaning is in the pointer.
int valueKindHasPointer(int kind);
