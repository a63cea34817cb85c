#pragma once
// The events a definition handles: one code block per event, named after it,
// kept sorted by name.
#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"
#include "foundation/Array.h"

class EventList : public Root {
public:
    EventList();
    // Named as its owner names it, with no second copy of the name.
    explicit EventList(const char* name);
    ~EventList() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    virtual void copyListTo(EventList* dest) const;

    CodeBlock* find(const char* eventName) const;
    void setEvent(const char* eventName, const char* code);
    void addEvent(const char* eventName, const char* code);
    void addBlock(CodeBlock* block);
    void removeEvent(const char* eventName);
    const char* getEventCode(const char* eventName) const;
    int swap(int i, int j);
    void sortByName();

    DArray<CodeBlock> events;
};
