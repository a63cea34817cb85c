#include "dbmodel/KeyedValueList.h"

#include <cstdlib>
#include <cstring>

#include "foundation/StringCopy.h"

void KeyedValue::releaseOwned()
{
    if ((type == kKeyedText || type == kKeyedPointer) && owned)
        std::free(pointerValue());
    owned = 0;
    std::memset(value, 0, sizeof value);
}

void* KeyedValue::pointerValue() const
{
    void* p;
    std::memcpy(&p, value, sizeof p);
    return p;
}

void KeyedValue::setPointerValue(const void* p) { std::memcpy(value, &p, sizeof p); }

KeyedValue* KeyedValueList::findKey(int key) const
{
    for (int i = 0; i < entries.count; ++i)
        if (entries.items[i]->key == key)
            return entries.items[i];
    return nullptr;
}

int KeyedValueList::countKey(int key) const
{
    int n = 0;
    for (int i = 0; i < entries.count; ++i)
        n += entries.items[i]->key == key ? 1 : 0;
    return n;
}

KeyedValue* KeyedValueList::append(int key)
{
    auto* entry = new KeyedValue;
    entry->key = key;
    if (!entries.add(entry)) {
        delete entry;
        return nullptr;
    }
    return entry;
}

KeyedValue* KeyedValueList::slotFor(int key, int& index, int& appended)
{
    index = -1;
    appended = 0;
    for (int i = 0; i < entries.count; ++i) {
        if (entries.items[i]->key == key) {
            index = i;
            entries.items[i]->releaseOwned();
            return entries.items[i];
        }
    }
    KeyedValue* entry = append(key);
    appended = entry ? 1 : 0;
    return entry;
}

namespace {
template <class T>
void store(KeyedValue* e, uint16_t type, T v)
{
    e->type = type;
    e->owned = 0;
    std::memset(e->value, 0, sizeof e->value);
    std::memcpy(e->value, &v, sizeof v);
}
}  // namespace

int KeyedValueList::setInt(int key, int32_t v)
{
    int index, appended;
    if (KeyedValue* e = slotFor(key, index, appended))
        store(e, kKeyedInt, v);
    return resultOf(index, appended);
}

int KeyedValueList::setFloat(int key, float v)
{
    int index, appended;
    if (KeyedValue* e = slotFor(key, index, appended))
        store(e, kKeyedFloat, v);
    return resultOf(index, appended);
}

int KeyedValueList::setDouble(int key, double v)
{
    int index, appended;
    if (KeyedValue* e = slotFor(key, index, appended))
        store(e, kKeyedDouble, v);
    return resultOf(index, appended);
}

const char* KeyedValueList::setText(int key, const char* text)
{
    int index, appended;
    KeyedValue* e = slotFor(key, index, appended);
    if (!e)
        return nullptr;
    char* copy = strDup(text ? text : "");
    store(e, kKeyedText, copy);
    e->owned = 1;
    return copy;
}

int KeyedValueList::setPointer(int key, void* p, int owned)
{
    int index, appended;
    if (KeyedValue* e = slotFor(key, index, appended)) {
        store(e, kKeyedPointer, p);
        e->owned = owned ? 1 : 0;
    }
    return resultOf(index, appended);
}

int KeyedValueList::addInt(int key, int32_t v)
{
    KeyedValue* e = append(key);
    if (e)
        store(e, kKeyedInt, v);
    return e ? 1 : 0;
}

int KeyedValueList::addFloat(int key, float v)
{
    KeyedValue* e = append(key);
    if (e)
        store(e, kKeyedFloat, v);
    return e ? 1 : 0;
}

int KeyedValueList::addDouble(int key, double v)
{
    KeyedValue* e = append(key);
    if (e)
        store(e, kKeyedDouble, v);
    return e ? 1 : 0;
}

int KeyedValueList::addText(int key, const char* text)
{
    KeyedValue* e = append(key);
    if (!e)
        return 0;
    store(e, kKeyedText, strDup(text ? text : ""));
    e->owned = 1;
    return 1;
}

int KeyedValueList::addPointer(int key, void* p, int owned)
{
    KeyedValue* e = append(key);
    if (!e)
        return 0;
    store(e, kKeyedPointer, p);
    e->owned = owned ? 1 : 0;
    return 1;
}

void KeyedValueList::removeEntry(KeyedValue* entry) { entries.remove(entry, 1, 1); }

void KeyedValueList::removeKey(int key)
{
    for (int i = 0; i < entries.count; ++i) {
        if (entries.items[i]->key != key)
            continue;
        delete entries.items[i];
        entries.items[i] = nullptr;
    }
    entries.pack();
}

namespace {
template <class T>
T readAs(const KeyedValue* e)
{
    T v;
    std::memcpy(&v, e->value, sizeof v);
    return v;
}
}  // namespace

int32_t KeyedValueList::getInt(int key, int remove)
{
    KeyedValue* e = findKey(key);
    if (!e)
        return 0;
    const int32_t v = readAs<int32_t>(e);
    if (remove)
        removeEntry(e);
    return v;
}

float KeyedValueList::getFloat(int key, int remove)
{
    KeyedValue* e = findKey(key);
    if (!e)
        return 0.0f;
    const float v = readAs<float>(e);
    if (remove)
        removeEntry(e);
    return v;
}

double KeyedValueList::getDouble(int key, int remove)
{
    KeyedValue* e = findKey(key);
    if (!e)
        return 0.0;
    const double v = readAs<double>(e);
    if (remove)
        removeEntry(e);
    return v;
}

void* KeyedValueList::getPointer(int key, int remove)
{
    KeyedValue* e = findKey(key);
    if (!e)
        return nullptr;
    void* v = e->pointerValue();
    if (remove) {
        // The caller takes the block: it is not freed with the entry.
        e->owned = 0;
        removeEntry(e);
    }
    return v;
}

const char* KeyedValueList::getText(int key, int remove)
{
    KeyedValue* e = findKey(key);
    if (!e)
        return nullptr;
    const char* copy = strGetCopy(static_cast<const char*>(e->pointerValue()));
    if (remove)
        removeEntry(e);
    return copy;
}
