#pragma once
// Copies, lengths, numbers to text and case changes. Results are scratch strings from
// the pool unless a function says otherwise; a null text gives null.

#include <cstdlib>

char* strGetCopy(const char* str);
char* strGetCopy(int ignored, const char* str);  // the first argument is ignored
char* strGetCopyN(const char* src, int n);       // first n bytes (fewer when shorter)
char* strDup(const char* str);                   // heap copy; the caller frees it
// Frees a heap text; a null one makes no call (the sanitizers walk the stack at every
// freeing call, a null pointer's too, and records free many fields that were never set).
inline void strFree(void* str)
{
    if (str)
        std::free(str);
}
char* strAlloc(int size);  // heap buffer holding ""; size <= 0: null
// Zero-fills dst[0..n), then copies src with its terminator when shorter than n, else
// exactly n bytes without one.
char* strCopyN(char* dst, const char* src, int n);
int strLenN(const char* str, int n);

char* strFromInt(int n);
char* strFromLong(long n);
char* strFromFloat(float x);  // "%f" without trailing zeros or a trailing point
char* strFromBool(int flag);  // "true" / "false"
char* strFromChar(char ch);
char* strRepeatChar(int n, char ch);
char* strBlanks(int n);                     // at most 256 blanks
char* strEllipsis(const char* str, int n);  // str itself when shorter than n

char* strLower(const char* str);
char* strUpper(const char* str);
// The next four give the argument itself for a null or empty text.
char* strLowerFirst(const char* str);
char* strUpperFirst(const char* str);
char* strCapitalizeWords(const char* str);
char* strToggleFirst(const char* str);  // also the argument when it starts with a non-letter
