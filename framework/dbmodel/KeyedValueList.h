#pragma once
// A small list of typed values addressed by an integer key, where generated code parks
// integers, reals, texts and pointers beside its owner's named data. Keys need not be
// unique: add appends, set and get work on the first entry of a key.
#include <cstdint>

#include "foundation/Array.h"

inline constexpr int kKeyedInt = 1;
inline constexpr int kKeyedFloat = 2;
inline constexpr int kKeyedDouble = 3;
inline constexpr int kKeyedText = 4;
inline constexpr int kKeyedPointer = 5;

class KeyedValue {
public:
    KeyedValue() = default;
    KeyedValue(const KeyedValue&) = delete;
    KeyedValue& operator=(const KeyedValue&) = delete;
    ~KeyedValue() { releaseOwned(); }

    // Frees an owned text or block and forgets it.
    void releaseOwned();
    void* pointerValue() const;
    void setPointerValue(const void* p);

    int32_t key = 0;
    uint16_t type = 0;
    uint16_t owned = 0;
    uint8_t value[8] = {};  // read through memcpy as the asked type
};

class KeyedValueList {
public:
    KeyedValueList() = default;
    KeyedValueList(const KeyedValueList&) = delete;
    KeyedValueList& operator=(const KeyedValueList&) = delete;

    int setInt(int key, int32_t v);
    int setFloat(int key, float v);
    int setDouble(int key, double v);
    // The stored copy (owned by the entry).
    const char* setText(int key, const char* text);
    int setPointer(int key, void* p, int owned);

    int addInt(int key, int32_t v);
    int addFloat(int key, float v);
    int addDouble(int key, double v);
    int addText(int key, const char* text);
    int addPointer(int key, void* p, int owned);

    int hasKey(int key) const { return findKey(key) ? 1 : 0; }
    int countKey(int key) const;
    void removeKey(int key);
    void clearEntries() { entries.clear(1); }

    int32_t getInt(int key, int remove);
    float getFloat(int key, int remove);
    double getDouble(int key, int remove);
    void* getPointer(int key, int remove);
    // A scratch copy of the text, null when the key is missing.
    const char* getText(int key, int remove);
    KeyedValue* findKey(int key) const;

    DArray<KeyedValue> entries;

private:
    // The first entry of the key made ready for a new value (an owned one freed), or a
    // new appended entry; index is its index when it existed, else -1.
    KeyedValue* slotFor(int key, int& index, int& appended);
    int resultOf(int index, int appended) const { return index >= 0 ? index : appended; }
    KeyedValue* append(int key);
    void removeEntry(KeyedValue* entry);
};
