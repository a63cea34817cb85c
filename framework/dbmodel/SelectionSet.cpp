/*
 * Collects picked items and records in two separate arrays; purging and selecting touch the
 * records alone.
 */
#include "dbmodel/SelectionSet.h"

void SelectionSet::clearAll()
{
    items.removeAll();
    records.removeAll();
}

void SelectionSet::resetFirstWords()
{
    for (int i = 0; i < items.count; ++i)
        items.items[i]->firstWord = 0;
}

void SelectionSet::resetItemFlags()
{
    for (int i = 0; i < items.count; ++i)
        items.items[i]->flags = 0;
}

void SelectionSet::purge(int kind)
{
    // Runs from the end, so a removal does not move an entry still to be visited.
    for (int i = records.count - 1; i >= 0; --i) {
        Base* record = records.items[i];
        if (record && (record->deleted || record->kind == kind))
            records.removeAt(i, 0);
    }
}

void SelectionSet::selectAll()
{
    for (int i = 0; i < records.count; ++i)
        records.items[i]->select(1);
}

void SelectionSet::addRecord(Base* record)
{
    // Null is dropped here because selectAll calls each record unchecked.
    if (record)
        records.add(record);
}
