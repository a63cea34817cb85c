#pragma once
// A table of two screen points per pair of keys (two pointers used only as
// identities), each entry counting how often its points were set.
#include "foundation/Array.h"

struct PairEntry {
    int reserved = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int count = 0;
    const void* keyA = nullptr;
    const void* keyB = nullptr;
};

using PairTable = DArray<PairEntry>;

// The entry of (keyA, keyB), or of keyA alone when keyB is null; the first in table
// order wins. Null when absent.
PairEntry* pairFind(PairTable& table, const void* keyA, const void* keyB);
// Find or append the entry, add 1 (2 for both) to its count and store the point(s).
void pairSetFirst(PairTable& table, const void* keyA, const void* keyB, int x, int y);
void pairSetSecond(PairTable& table, const void* keyA, const void* keyB, int x, int y);
void pairSetBoth(PairTable& table, const void* keyA, const void* keyB, int x1, int y1, int x2, int y2);
// Copy the point(s) out: 1, or 0 when there is no such entry.
int pairGetFirst(PairTable& table, const void* keyA, const void* keyB, int* x, int* y);
int pairGetSecond(PairTable& table, const void* keyA, const void* keyB, int* x, int* y);
int pairGetBoth(PairTable& table, const void* keyA, const void* keyB, int* x1, int* y1, int* x2, int* y2);
int pairCount(PairTable& table, const void* keyA, const void* keyB);
void pairResetCount(PairTable& table, const void* keyA, const void* keyB);
