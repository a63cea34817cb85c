#pragma once
// A set of plain items and of database records picked together in the editor.
#include <cstdint>

#include "dbmodel/Base.h"
#include "foundation/Array.h"

struct SelectionItem {
    int32_t firstWord = 0;
    int16_t flags = 0;
};

class SelectionSet {
public:
    void clearAll();
    void resetFirstWords();
    void resetItemFlags();
    void clearRecords() { records.removeAll(); }
    // Removes every record that is being destroyed or has the kind.
    void purge(int kind);
    void selectAll();
    void addRecord(Base* record);

    KArray<SelectionItem> items;
    KArray<Base> records;
};
