/*
 * Builds an event whose value points into its own payload copy, which stays zeroed when no payload
 * is given.
 */
#include "simobjects/GuiEvent.h"

#include <cstring>
#include <new>

GuiEvent::GuiEvent(const char* text, int kind, const void* payload, Root* source_)
{
    source = source_;
    std::memset(copy_, 0, sizeof copy_);
    // The caller's block must hold all GuiPayload::kSize bytes, since the full size is copied.
    if (payload)
        std::memcpy(copy_, payload, sizeof copy_);
    parse(text);
    // The payload replaces whatever the argument gave the value.
    value.clear();
    value.set(kind, copy_);
}

void* GuiEvent::operator new(std::size_t size) { return ::operator new(size); }

void GuiEvent::operator delete(void* block) { ::operator delete(block); }
