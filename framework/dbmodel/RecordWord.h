#pragma once
// Plain one-word fields of the database text files (descriptions, markers, old
// record names). The old readers scanned them with an unbounded "%s"; here the
// whole word is always consumed, so a word longer than its field neither runs
// past a buffer nor leaves its tail in the stream for the next scan.
#include <cstdio>
#include <string>

// Skips white space, reads the word up to the next white space and consumes the
// white space that follows (the behaviour of "%s\n"). A '\r' of a CR LF line end
// counts as white space, so it never becomes part of the word.
std::string readRecordWord(FILE* file);

// The same word, cut to at most maxLen characters.
std::string readRecordWord(FILE* file, size_t maxLen);

// Whether a marker word announces the part that follows: only "NULL" means
// absent, and so does the end of the file.
inline bool markerPresent(const std::string& word) { return !word.empty() && word != "NULL"; }

// Whether a record read moved the stream on from `before`. A list whose record
// could not read a byte is stuck on bytes it cannot read: it stops there instead
// of building records for the rest of a hostile count.
inline bool streamMovedOn(FILE* file, long before) { return ftell(file) != before; }
