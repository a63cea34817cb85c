#pragma once
// Searching, comparing, counting and testing texts. Pointers returned point into the
// searched text. Characters compare as signed bytes; case-insensitive means both sides
// lower-cased with tolower first.

// The separator set of the word helpers: tab, LF, CR, blank and & ( ) * + , - . / : ; < = > [ ] |
int strIsSeparator(char ch);

char* strChr(char ch, const char* str);
// First occurrence; when none and caseSensitive is 0, the first case-insensitive one.
char* strFind(const char* pattern, const char* str, int caseSensitive);
char* strFindInLine(const char* pattern, const char* str, int caseSensitive);
char* strFindBetween(const char* pattern, const char* str, const char* start, const char* end, int caseSensitive);
char* strFindWord(const char* pattern, const char* text, int caseSensitive);
char* strFindUnquoted(const char* str, char ch);  // the terminator when outside quotes there is none
int strFindAfter(const char* str, int from, const char* pattern, int* end);

int strEqual(const char* a, const char* b);  // exact, then case-insensitive
int strSameNoCase(const char* a, const char* b);
int strCompare(const char* a, const char* b);  // -1, 0, 1
int strStartsWith(const char* str, const char* prefix);
int strEndsWith(const char* suffix, const char* text, int caseSensitive);
int strBegins(const char* pattern, const char* str, int caseSensitive);
int strEqualAt(const char* base, int offset, const char* str);
int strMatchAny(const char* pattern, const char* name);
int strMatchList(const char* list, const char* name, char sep);
int strInList(const char* list, const char* word);
int strIsLocalHost(const char* name);
int strEditDistance(const char* a, const char* b);

int strCountChar(const char* str, char ch);
int strCountChar(char ch, const char* str);
int strCountPattern(const char* str, const char* pattern);
int strCountMatches(const char* pattern, const char* str, int caseSensitive);
int strCountDigits(const char* str);
int strCountLetters(const char* str);
int strCharSum(const char* str);
int strMaxLineLength(const char* str);
int strLineCount(const char* str);
int strWordCount(const char* str);
char strLastChar(const char* str);
int strIsNumber(const char* str);
int strIsDecimal(const char* str);
int strIsTrue(const char* str);   // "1", or true/yes/ok/on in any case
int strIsFalse(const char* str);  // "0", or false/off/no in any case
int strSameTruth(const char* a, const char* b);
int strIsCommentLine(const char* str);
