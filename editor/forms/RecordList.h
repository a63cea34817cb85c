#pragma once
// The list boxes of the terrain, model and part lists: one line per record in list
// order, each line holding its record.

#include <QListWidget>

#include "foundation/Array.h"
#include "forms/FrameControls.h"

inline constexpr int kRecordRole = Qt::UserRole;

// Refills the list with the records' names and selects the line of `current`.
template <class T>
void fillRecordList(QListWidget* list, const DArray<T>& records, const T* current)
{
    list->clear();
    for (int i = 0; i < records.count; ++i) {
        auto* line = new QListWidgetItem(heapText(records.items[i]->name), list);
        line->setData(kRecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(records.items[i])));
        if (records.items[i] == current)
            list->setCurrentItem(line);
    }
    if (!current)
        list->setCurrentRow(-1);
}

// The position of the selected line; -1 when none is.
inline int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// The selected line, or null. A line made current without being selected (the list
// taking the focus) is not the user's choice.
inline QListWidgetItem* selectedLine(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Whether the record is still one of the records.
template <class T>
bool holds(const DArray<T>& records, const T* record)
{
    for (int i = 0; i < records.count; ++i)
        if (records.items[i] == record)
            return true;
    return false;
}

// The record a line holds, while it is still one of the records; else null.
template <class T>
T* recordOf(const QListWidgetItem* line, const DArray<T>& records)
{
    if (!line)
        return nullptr;
    auto* record = reinterpret_cast<T*>(line->data(kRecordRole).value<quintptr>());
    return holds(records, record) ? record : nullptr;
}

// Moves the selected record one place up (step -1) or down (step 1); false when there is
// no selection or it is at that end already.
template <class T>
bool moveSelected(const QListWidget* list, DArray<T>& records, int step)
{
    const int at = selectedRow(list);
    const int to = at + step;
    if (at < 0 || at >= records.count || to < 0 || to >= records.count)
        return false;
    records.swap(at < to ? at : to, at < to ? to : at);
    return true;
}
