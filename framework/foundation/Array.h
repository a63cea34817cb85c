#pragma once
// The growable array of pointers that every subsystem uses.
//
// An Array holds pointers to T in a calloc'd slot buffer that grows linearly by `step`
// slots. Its ownership mode says what happens to an element when the array lets go of
// it: 0 forget it, 1 delete it, 2 free it (-1 as an argument means the array's own mode).
// Arrays are always constructed as KArray (keeps), DArray (deletes) or FArray (frees).
// Users iterate `items[0 .. count-1]` directly.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

// Slot buffers come from this allocator (calloc semantics). Tests swap in one that
// fails to reach the out-of-memory paths; null restores calloc. Returns the previous one.
using ArraySlotAllocator = void* (*)(std::size_t n, std::size_t size);
ArraySlotAllocator arraySetSlotAllocator(ArraySlotAllocator fn);
void* arrayAllocSlots(std::size_t n, std::size_t size);

inline constexpr int kArrayDefaultCapacity = 20;
inline constexpr int kArrayDefaultStep = 100;
inline constexpr int kArrayLimit = 999999999;

template <class T>
class Array {
public:
    int count = 0;
    int capacity = kArrayDefaultCapacity;
    int step = kArrayDefaultStep;
    int changes = 0;
    T** items = nullptr;
    int mode = 0;
    int limit = kArrayLimit;
    void* reserved = nullptr;

private:
    T** slotsOf = nullptr;  // the buffer bufferSlots counts
    // Both within the limit: two ints keep an array the size it was before removeFirst.
    int bufferSlots = 0;
    int front_ = 0;  // slots of the buffer before items, left by removeFirst

public:
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    ~Array() { reset(-1); }

    // Appends item; unique refuses an item already held. 1 stored, 0 refused or out of memory.
    int add(T* item, int unique = 0)
    {
        if (!item)
            return 0;
        if (unique && contains(item))
            return 0;
        return store(item);
    }

    // add(item, 1), answering the item whether stored or not.
    T* append(T* item)
    {
        add(item, 1);
        return item;
    }

    // Appends every non-null element of other. When both arrays own, other stops owning
    // (mode 0) so only this array destroys the shared elements.
    void addAll(Array& other, int unique = 0)
    {
        if (&other == this)
            return;  // would append to itself until the limit
        if (mode != 0 && other.mode != 0)
            other.mode = 0;
        for (int i = 0; i < other.count; ++i) {
            T* item = other.items[i];
            if (!item)
                continue;
            if (unique && contains(item))
                continue;
            store(item);
        }
    }

    // Inserts item before the element at index; out of range (or empty) appends.
    int insertAt(int index, T* item, int unique = 0)
    {
        if (index >= count || index < 0 || count == 0)
            return add(item, unique);
        if (unique && contains(item))
            return 0;
        if (!items && !alloc(capacity))
            return 0;
        if (count >= capacity && !grow(0))
            return 0;
        roomForOneMore();
        if (count < limit) {
            moveUp(index, count - 1);
            items[index] = item;
            ++count;
        } else {
            // Full at the limit: the last element drops out without being released.
            moveUp(index, count - 2);
            items[index] = item;
        }
        ++changes;
        return 1;
    }

    // Inserts item right after the first slot holding ref; no ref appends.
    int insertAfter(T* ref, T* item, int unique = 0)
    {
        for (int i = 0; i < count; ++i)
            if (items[i] == ref)
                return insertAt(i + 1, item, unique);
        return add(item, unique);
    }

    // Discards the content and gives the array an empty buffer of n slots.
    int alloc(int n)
    {
        if (items)
            reset(-1);
        if (n < 0)
            n = 0;
        capacity = n > limit ? limit : n;
        items = static_cast<T**>(arrayAllocSlots(static_cast<std::size_t>(capacity), sizeof(T*)));
        noteSlots(capacity);
        return items ? 1 : 0;
    }

    // Enlarges the buffer by step slots (0: the array's step), at most to the limit.
    int grow(int by = 0)
    {
        if (capacity >= limit)
            return 1;
        if (by <= 0)
            by = step;
        if (by <= 0)
            by = kArrayDefaultStep;  // a step set to 0 by hand must still grow
        long long wanted = static_cast<long long>(capacity) + by;
        if (wanted > limit)
            wanted = limit;
        if (wanted < count)
            wanted = count;
        if (!holdSlots(wanted)) {
            std::fputs("Array allocation error! No more memory!\n", stdout);
            return 0;
        }
        capacity = static_cast<int>(wanted);
        return 1;
    }

    int contains(const T* item) const
    {
        for (int i = 0; i < count; ++i)
            if (items[i] == item)
                return 1;
        return 0;
    }

    // Releases and removes the slots holding item, searched from the last slot down.
    // Answers the highest matching index with firstOnly, else the lowest; 0 for none.
    // Every null slot is closed afterwards, also ones that were there before.
    int remove(T* item, int how = -1, int firstOnly = 0)
    {
        if (!item)
            return 0;
        if (how == -1)
            how = mode;
        int result = 0;
        bool released = false;
        for (int i = count - 1; i >= 0; --i) {
            if (items[i] != item)
                continue;
            items[i] = nullptr;
            // A pointer held twice is still one object: release it once.
            if (!released)
                release(item, how);
            released = true;
            result = i;
            if (firstOnly)
                break;
        }
        pack();
        ++changes;
        return result;
    }

    // Releases and removes the element at index. 1 when the index was valid.
    int removeAt(int index, int how = -1)
    {
        if (index < 0 || index >= count)
            return 0;
        if (how == -1)
            how = mode;
        T* item = items[index];
        items[index] = nullptr;
        release(item, how);
        pack();
        ++changes;
        return 1;
    }

    // removeAt(0, how) of an array whose slots all hold an element, without moving the
    // others: the buffer's first slots are left behind until a store needs them again.
    // A list taken apart from the front goes in time linear in its count.
    int removeFirst(int how = -1)
    {
        if (count <= 0 || !items[0])
            return removeAt(0, how);
        if (how == -1)
            how = mode;
        T* item = items[0];
        items[0] = nullptr;
        release(item, how);
        if (items == slotsOf + front_) {
            ++items;
            ++front_;
            --count;
        } else {
            pack();
        }
        ++changes;
        return 1;
    }

    // Closes every null slot, keeping the order of the rest.
    void pack()
    {
        int out = 0;
        for (int i = 0; i < count; ++i)
            if (items[i])
                items[out++] = items[i];
        count = out;
    }

    // Releases every element; the buffer stays. changes becomes the old count.
    void clear(int how = -1)
    {
        if (how == -1)
            how = mode;
        changes = count;
        if (items) {
            for (int i = 0; i < count; ++i) {  // count re-read: a destructor may touch the array
                T* item = items[i];
                if (!item)
                    continue;
                items[i] = nullptr;
                release(item, how);
            }
        }
        count = 0;
    }

    // clear, free the buffer and restore the default capacity, step and limit.
    void reset(int how = -1)
    {
        if (items) {
            clear(how);
            std::free(buffer());
            items = nullptr;
        }
        slotsOf = nullptr;
        front_ = 0;
        count = 0;
        step = kArrayDefaultStep;
        changes = 0;
        capacity = kArrayDefaultCapacity;
        limit = kArrayLimit;
    }

    // clear(0), written without a release: it never destroys an element, so an array of
    // a type only declared may be emptied (and a KArray destroyed) where it is not complete.
    void removeAll()
    {
        changes = count;
        for (int i = 0; items && i < count; ++i)
            items[i] = nullptr;
        count = 0;
    }
    void deleteItems() { clear(1); }

    int swap(int i, int j)
    {
        if (i == j || i < 0 || j < 0 || i >= count || j >= count)
            return 0;
        T* t = items[i];
        items[i] = items[j];
        items[j] = t;
        return 1;
    }

protected:
    // name is accepted for the callers' sake and ignored; 0 capacity/step mean the defaults.
    constexpr Array(const char* name = nullptr, int cap = 0, int stp = 0)
        : capacity(cap > 0 ? cap : kArrayDefaultCapacity), step(stp > 0 ? stp : kArrayDefaultStep)
    {
        (void)name;
    }

    // Out of line: which branch runs is only known at run time, and inlined into a
    // caller holding stack objects under mode 0 it draws false heap warnings.
    [[gnu::noinline]] static void release(T* item, int how)
    {
        if (!item)
            return;
        if (how == 1) {
            if constexpr (std::is_void_v<T>)
                std::free(item);
            else
                delete item;
        } else if (how == 2) {
            std::free(const_cast<void*>(static_cast<const void*>(item)));
        }
    }

private:
    // add's storing steps: first buffer, growth, limit, store.
    int store(T* item)
    {
        if (!items) {
            if (capacity > limit)
                capacity = limit;
            if (capacity < 0)
                capacity = 0;
            items = static_cast<T**>(arrayAllocSlots(static_cast<std::size_t>(capacity), sizeof(T*)));
            if (!items)
                return 0;
            noteSlots(capacity);
        }
        if (count >= capacity && capacity < limit && !grow(0))
            return 0;
        if (count >= limit || count >= capacity)
            return 0;
        roomForOneMore();
        items[count++] = item;
        ++changes;
        return 1;
    }

    // The buffer may hold more slots than capacity says: capacity keeps its linear steps,
    // while the buffer underneath grows by half again at least, so a long run of adds
    // copies each pointer a bounded number of times. Slots past capacity stay zero.
    // A buffer set from outside (items assigned by hand) is taken to hold capacity slots.
    // The slots left behind by removeFirst are not counted: they lie before items.
    long long slotsHeld() const { return items && items == slotsOf + front_ ? bufferSlots - front_ : capacity; }

    // What the buffer was allocated as, whatever removeFirst left behind.
    T** buffer() const { return items && items == slotsOf + front_ ? slotsOf : items; }

    void noteSlots(long long n)
    {
        slotsOf = items;
        bufferSlots = static_cast<int>(n);
        front_ = 0;
    }

    // Capacity counts the slots left behind by removeFirst: before a store fills the
    // buffer's last slot, the elements move back to its start.
    void roomForOneMore()
    {
        if (front_ == 0 || items != slotsOf + front_ || count < bufferSlots - front_)
            return;
        for (int i = 0; i < count; ++i)
            slotsOf[i] = items[i];
        for (int i = count; i < count + front_; ++i)
            slotsOf[i] = nullptr;
        items = slotsOf;
        front_ = 0;
    }

    // Makes the buffer hold at least wanted slots, the pointers kept. 0 out of memory.
    int holdSlots(long long wanted)
    {
        const long long held = slotsHeld();
        if (items && wanted <= held)
            return 1;
        long long size = held + held / 2;
        if (size < wanted)
            size = wanted;
        if (size > limit)
            size = limit;
        T** bigger = static_cast<T**>(arrayAllocSlots(static_cast<std::size_t>(size), sizeof(T*)));
        if (!bigger && size > wanted) {
            size = wanted;
            bigger = static_cast<T**>(arrayAllocSlots(static_cast<std::size_t>(size), sizeof(T*)));
        }
        if (!bigger)
            return 0;
        for (int i = 0; i < count; ++i)
            bigger[i] = items[i];
        std::free(buffer());
        items = bigger;
        noteSlots(size);
        return 1;
    }

    void moveUp(int from, int last)
    {
        for (int i = last; i >= from; --i)
            items[i + 1] = items[i];
    }
};

// Keeps its elements: destroying it never releases them, whatever its mode.
template <class T>
class KArray : public Array<T> {
public:
    constexpr KArray(const char* name = nullptr, int cap = 0, int stp = 0) : Array<T>(name, cap, stp)
    {
        this->mode = 0;
    }
    ~KArray() { this->removeAll(); }
};

// Deletes its elements: destroying it deletes every element still held, whatever its mode.
template <class T>
class DArray : public Array<T> {
public:
    constexpr DArray(const char* name = nullptr, int cap = 0, int stp = 0) : Array<T>(name, cap, stp)
    {
        this->mode = 1;
    }
    ~DArray() { this->clear(1); }
    void deleteAll() { this->reset(1); }
};

// Frees its elements (malloc'd memory, above all C strings) through its mode.
template <class T>
class FArray : public Array<T> {
public:
    constexpr FArray(const char* name = nullptr, int cap = 0, int stp = 0) : Array<T>(name, cap, stp)
    {
        this->mode = 2;
    }
};
