/*
 * Keeps two points and a set count for each pair of keys, found by a linear search that compares
 * pointers only. The setters create a missing entry, while the getters and the count functions
 * leave the table's size alone.
 */
#include "display/PairTable.h"

namespace {

PairEntry* findOrAdd(PairTable& table, const void* keyA, const void* keyB)
{
    if (PairEntry* e = pairFind(table, keyA, keyB))
        return e;
    auto* e = new PairEntry;
    e->keyA = keyA;
    e->keyB = keyB;
    // When the table refuses the entry it is freed here, and the setters then store nothing.
    if (!table.add(e)) {
        delete e;
        return nullptr;
    }
    return e;
}

}  // namespace

PairEntry* pairFind(PairTable& table, const void* keyA, const void* keyB)
{
    for (int i = 0; i < table.count; ++i) {
        PairEntry* e = table.items[i];
        // A null keyB matches whatever second key the entry has, but an entry stored with a null
        // keyB is not found by a search with a non-null one.
        if (e && e->keyA == keyA && (!keyB || e->keyB == keyB))
            return e;
    }
    return nullptr;
}

void pairSetFirst(PairTable& table, const void* keyA, const void* keyB, int x, int y)
{
    if (PairEntry* e = findOrAdd(table, keyA, keyB)) {
        ++e->count;
        e->x1 = x;
        e->y1 = y;
    }
}

void pairSetSecond(PairTable& table, const void* keyA, const void* keyB, int x, int y)
{
    if (PairEntry* e = findOrAdd(table, keyA, keyB)) {
        ++e->count;
        e->x2 = x;
        e->y2 = y;
    }
}

void pairSetBoth(PairTable& table, const void* keyA, const void* keyB, int x1, int y1, int x2, int y2)
{
    pairSetFirst(table, keyA, keyB, x1, y1);
    pairSetSecond(table, keyA, keyB, x2, y2);
}

// The result tells only that the entry exists, not that this point was set: after pairSetFirst
// alone on a new pair, pairGetSecond returns 1 with 0, 0. Without an entry the outputs stay
// untouched.
int pairGetFirst(PairTable& table, const void* keyA, const void* keyB, int* x, int* y)
{
    const PairEntry* e = pairFind(table, keyA, keyB);
    if (!e)
        return 0;
    *x = e->x1;
    *y = e->y1;
    return 1;
}

int pairGetSecond(PairTable& table, const void* keyA, const void* keyB, int* x, int* y)
{
    const PairEntry* e = pairFind(table, keyA, keyB);
    if (!e)
        return 0;
    *x = e->x2;
    *y = e->y2;
    return 1;
}

int pairGetBoth(PairTable& table, const void* keyA, const void* keyB, int* x1, int* y1, int* x2, int* y2)
{
    return pairGetFirst(table, keyA, keyB, x1, y1) && pairGetSecond(table, keyA, keyB, x2, y2) ? 1 : 0;
}

int pairCount(PairTable& table, const void* keyA, const void* keyB)
{
    const PairEntry* e = pairFind(table, keyA, keyB);
    return e ? e->count : 0;
}

void pairResetCount(PairTable& table, const void* keyA, const void* keyB)
{
    if (PairEntry* e = pairFind(table, keyA, keyB))
        e->count = 0;
}
