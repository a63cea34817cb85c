#pragma once
// The bytes a read stream has taken into its buffer and not yet handed out. A scanner that
// meets long runs of one line compares them where they lie instead of asking for them a
// byte at a time; skipping n of them is n getc calls, as getc_unlocked itself steps through
// the buffer (the C library's own pointers; ungetc's pushed-back bytes are among them).
#include <cstddef>
#include <cstdio>
#include <string_view>

// Empty when nothing is buffered: the next getc fills the buffer.
inline std::string_view streamBuffered(std::FILE* file)
{
    const char* at = file->_IO_read_ptr;
    const char* end = file->_IO_read_end;
    return at && end > at ? std::string_view(at, static_cast<std::size_t>(end - at)) : std::string_view();
}

// Takes count bytes of those streamBuffered shows, as count getc calls would.
inline void streamSkipBuffered(std::FILE* file, std::size_t count) { file->_IO_read_ptr += count; }
