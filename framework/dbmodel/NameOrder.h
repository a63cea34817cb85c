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
