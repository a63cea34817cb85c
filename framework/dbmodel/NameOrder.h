#pragma once
// The order of the lists kept sorted by name: by strcoll, names that compare equal kept in
// the order they came. A stable merge sort: the lists a file holds may be long and in any
// order, and an exchange of neighbours takes the square of their length.
#include <algorithm>
#include <cstring>

#include "foundation/Array.h"

template <class T, class NameOf>
void sortStableByName(Array<T>& list, NameOf nameOf)
{
    if (list.count < 2)
        return;
    std::stable_sort(list.items, list.items + list.count,
                     [&nameOf](const T* a, const T* b) { return std::strcoll(nameOf(a), nameOf(b)) < 0; });
}

// The same order for lists that may hold empty slots: each run of records between empty
// slots is sorted on its own, and no record crosses an empty slot. Answers whether any
// record moved. A list already in order is only read: nothing is allocated for it.
template <class T>
bool sortRunsByName(Array<T>& list)
{
    const auto before = [](const T* a, const T* b) { return std::strcoll(a->name, b->name) < 0; };
    bool moved = false;
    int start = 0;
    while (start < list.count) {
        if (!list.items[start]) {
            ++start;
            continue;
        }
        int end = start + 1;
        while (end < list.count && list.items[end])
            ++end;
        if (!std::is_sorted(list.items + start, list.items + end, before)) {
            std::stable_sort(list.items + start, list.items + end, before);
            moved = true;
        }
        start = end;
    }
    return moved;
}
