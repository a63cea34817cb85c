#pragma once
// Extracting parts of texts: fields, delimited parts, numbers, words and lines. Results
// are scratch unless a function answers a pointer into its argument.

char* strSub(const char* src, int start, int n);
char* strField(const char* str, int n, char sep);  // 1-based; no such field: ""
char* strBetween(const char* str, char open, char close, int keepDelims);
// After the first start (null: from the beginning) up to the next end (null or absent:
// to the end). When start does not occur the copy begins strlen(start) characters in.
char* strBetweenPatterns(const char* str, const char* start, const char* end);
char* strAfter(const char* str, const char* pattern);
char* strHead(const char* str, char ch);    // before the first ch; no ch: ""
char* strTail(const char* str, char ch);    // after the first ch; no ch: ""
char* strBefore(const char* str, char ch);  // before the first ch; no ch: null
char* strBeforePattern(const char* str, const char* pattern);
char* strBeforeLastPattern(const char* str, const char* pattern);
char* strBeforeLast(const char* str, char ch);
char* strAfterLast(const char* str, char ch);     // pointer into str
char* strAfterCharPtr(const char* str, char ch);  // pointer into str, or null
char* strBetweenChars(const char* str, char open, char close);
char* strArgument(const char* pattern, const char* str);
char* strParenHead(const char* src);

char* strLeadingNumber(const char* src, const char** rest);
inline char* strLeadingNumber(char* src, char** rest) { return strLeadingNumber(src, const_cast<const char**>(rest)); }
char* strNumberAt(int n, const char* text);
char* strNthNumber(const char* text, int n);
char* strNumber(const char* text);
// Digits and points into number, letters into unit (each at most 15 characters).
void strSplitValueUnit(const char* text, char** number, char** unit);

char* strWord(const char* text, const char** rest);
inline char* strWord(char* text, char** rest) { return strWord(text, const_cast<const char**>(rest)); }
char* strNthWord(int n, const char* text);
char* strFirstWord(const char* text);
char* strLastWord(const char* text);
char* strIdentifier(const char* text);
char* strWordBefore(const char* str, const char* pattern);
char* strWordBeforeLast(const char* str, const char* pattern);

char* strLine(const char* text, int n);  // 1-based; a run of CR and LF is one break
// Start of the line holding at: a position inside text, or else a pattern sought in it.
char* strLineStart(const char* text, const char* at);
char* strLineOf(const char* text, const char* at);
char* strAfterCommonPrefix(const char* a, const char* b);
