#pragma once
// Record names as C identifiers (the generated code names its classes, variables and
// functions after database records), and the test for plain C type names.

// Scratch copy of name turned into an identifier: blanks, '-', '/', '.', ',', ';' and
// tabs become '_', '&' becomes 'n', '<', '>', '#', CR and LF are removed, then every
// character of extra (when given) becomes '_'. Null name: null.
char* makeIdentifier(const char* name, const char* extra);

// 1 when the text (tabs as blanks, runs of blanks as one, trimmed) is a blank-separated
// sequence of the words unsigned, signed, bool, char, short, int, long, float, double
// (exact, then ignoring case); 0 for an empty text or any other word.
int isCTypeName(const char* text);
