#pragma once
// Splitting texts into fields, lists and lines, and stripping code comments.

#include "foundation/Array.h"

// Splits text at runs of sep into the static split table (256 buffers of 256 bytes,
// kept for the life of the process) and sets count to the fields filled (at most 255,
// each cut at 255 characters). Answers the table; the next call overwrites it.
char** strSplitStatic(const char* text, char sep, int& count);
void strSplitStaticInit();
char* strSplitStaticItem(int i);  // null outside 0..255
void strSplitStaticRelease();     // frees the table (the pool's release does this)

// Splits a trailing number off a text: "Tank12" gives head "Tank" and number "12";
// "Tank" gives number ""; "12" gives head "12" and number null. Both point into static
// buffers that the next call overwrites; texts are cut at 79 characters.
void strSplitNumber(const char* text, char** head, char** number);
// The value of the number strSplitNumber leaves (its leading digits; "1.5" is 1), held
// under 10^18 so that counting on from it cannot overflow; 0 for null or no digits.
long long strNumberValue(const char* number);

// A new list of heap copies of the tokens of text (the caller deletes it, which frees
// them). A tab or sep ends a token, line feeds are dropped, empty tokens vanish and a
// token of more than 511 characters is cut there and ends the split.
FArray<char>* strSplitList(const char* text, char sep, int skipLeadingBlanks);
// The same into list, which is first emptied with its own mode. Answers list.
Array<char>* strSplitInto(const char* text, char sep, Array<char>* list, int skipLeadingBlanks);
// Appends one heap copy per line (without the line feed; a CR before it stays) to list,
// then the last part when not empty. Answers the number of lines appended.
int strSplitLines(const char* text, Array<char>& list);

// Removes // line comments and nested /* */ block comments; a line that held only a
// comment leaves no empty line. With leadingOnly, only comments before the first other
// character go. The result is trimmed scratch.
char* strStripComments(const char* text, int leadingOnly);
// The same for block comments only ("//" is ordinary text), not trimmed.
char* strStripBlockComments(const char* text, int leadingOnly);

// Cuts the balanced parenthesised block that starts at the first occurrence of pattern
// at *cursor and moves *cursor past it and one further character. An unclosed block
// prints a message, leaves *cursor and answers "".
char* strGetBlock(const char* pattern, const char** cursor);
inline char* strGetBlock(const char* pattern, char** cursor)
{
    return strGetBlock(pattern, const_cast<const char**>(cursor));
}
