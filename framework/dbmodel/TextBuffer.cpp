/*
 * Appends text to a heap buffer that is allocated on first use and enlarged in fixed steps.
 */
#include "dbmodel/TextBuffer.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr int32_t kTextBufferStep = 500;
}

TextBuffer::~TextBuffer() { free(data); }

void initTextBuffer(TextBuffer* buffer)
{
    if (!buffer || buffer->data)
        return;
    buffer->used = 0;
    buffer->capacity = kTextBufferStep;
    buffer->data = static_cast<char*>(calloc(kTextBufferStep, 1));
}

void appendText(TextBuffer* buffer, const char* text)
{
    if (!buffer || !text)
        return;
    initTextBuffer(buffer);
    const int32_t length = static_cast<int32_t>(strlen(text));
    bool grown = false;
    // Equality also grows, which keeps a byte for the terminator: with 500 free, 499 characters
    // fit and 500 raise the capacity to 1000.
    while (length >= buffer->capacity - buffer->used) {
        buffer->capacity += kTextBufferStep;
        grown = true;
    }
    if (grown) {
        char* larger = static_cast<char*>(realloc(buffer->data, buffer->capacity));
        if (!larger)
            return;
        buffer->data = larger;
    }
    // The terminator is copied but not counted in used, so the next append overwrites it.
    memcpy(buffer->data + buffer->used, text, length + 1);
    buffer->used += length;
}

const char* emptyText() { return ""; }
