#pragma once
// Growable text that feature and sprite writers append many short pieces to;
// it grows in steps of 500 bytes.
#include <cstdint>

struct TextBuffer {
    TextBuffer() = default;
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;
    ~TextBuffer();

    int32_t used = 0;
    int32_t capacity = 0;
    char* data = nullptr;  // owned, zero-terminated
};

void initTextBuffer(TextBuffer* buffer);
void appendText(TextBuffer* buffer, const char* text);

// The constant empty text that records hand out for "no text".
const char* emptyText();
