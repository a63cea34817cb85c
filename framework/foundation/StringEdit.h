#pragma once
// Editing texts: in-place edits that answer their argument, and edits that answer a
// scratch copy (or the argument itself where a function says so).

// In place.
char* strRemoveChar(char ch, char* str);
char* strDeleteChar(char* str, char ch);
char* strReplaceChar(char from, char to, char* str);
char* strNewlinesToBlank(char* str, char ch);  // LF, CR and ch become blanks
char* strCollapseBlanks(char* str);            // tabs to blanks, runs of blanks to one
char* strTrimLeft(char* str, char ch);         // leading blanks and ch
char* strTrimRight(char* str, char ch);        // trailing blanks and ch
char* strTrim(char* str);                      // leading and trailing blanks and tabs
char* strTrimLeadingChar(char* str, char ch);
char* strTrimTrailingChar(char* str, char ch);
char* strCutAt(char* str, char ch);     // ends the text at the first ch (ch removed)
char* strCutAfter(char* str, char ch);  // ends the text just after the first ch
// Removes every ch between the end of each occurrence of start and the next end after it.
// An empty start means the beginning and an empty end the end (one range only).
char* strRemoveCharBetween(char ch, char* str, const char* start, const char* end);
char* strRemoveBlanksAt(const char* pattern, char* str);
char* strRemoveLinesWith(const char* pattern, char* text, int atLineStart);

// Scratch copies.
char* strBlankTo(char ch, const char* str);  // blanks become ch; no blank: the argument
char* strWithoutChar(const char* str, char ch);
char* strRemoveNewlines(const char* str);
char* strRemoveFirst(const char* str, const char* pattern);
char* strRemoveBetween(const char* str, char open, char close, int dropDelims);
char* strCat(const char* a, const char* b);  // a null part counts as empty
char* strCat3(const char* a, const char* b, const char* c);
char* strCatBlank(const char* a, const char* b);
char* strAppendChar(const char* str, char ch);
char* strInsertAfter(const char* src, const char* str, const char* pattern, int atLineEnd);
char* strInsertAfterNth(const char* src, const char* str, const char* pattern, int n, int atLineEnd);
char* strInsertAfterLast(const char* src, const char* str, const char* pattern, int atLineEnd);
char* strInsertAt(const char* src, const char* str, int index);
char* strReplaceEx(const char* pattern, const char* replacement, const char* text, int firstOnly);
char* strReplace(const char* pattern, const char* replacement, const char* text);
char* strReplaceFirst(const char* pattern, const char* replacement, const char* text);
char* strReplaceRange(const char* start, const char* end, const char* replacement, const char* text);
char* strReplaceStandalone(const char* pattern, const char* replacement, const char* text, int standaloneOnly);
char* strNewlinesToBr(const char* str);
char* strScopedName(const char* scope, const char* name);  // at most 255 characters
char* strRemoveToLineEnd(const char* text, const char* marker);
char* strRemoveLineOf(const char* pattern, const char* text, const char* start);
char* strRemoveLinesOf(const char* pattern, const char* text, const char* start, const char* end);
