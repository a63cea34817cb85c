#pragma once
// An event made from a "gui" ring record, or raised from one (keyboard, mouse). It owns
// a copy of the record's payload and its value refers to that copy, so a receiver that
// keeps the event as its current event never reads a ring slot the GUI has since
// rewritten.
#include <cstddef>
#include <cstdint>

#include "simobjects/GuiPayload.h"
#include "simobjects/Ov_Event.h"

class GuiEvent : public Ov_Event {
public:
    // text: the event text (name and argument); payload: GuiPayload::kSize bytes or null;
    // kind: the value's kind (1002 for a record, 1005 keyboard, 1007 mouse).
    GuiEvent(const char* text, int kind, const void* payload, Root* source);

    // Larger than the shared event blocks: straight from the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    const uint8_t* payload() const { return copy_; }

private:
    uint8_t copy_[GuiPayload::kSize];
};
