#pragma once
// A line-oriented reader and an indenting writer for simple XML-like tagged
// text (value-with-unit records, GPX tracks). Not an XML parser: it looks at
// one line at a time, finds tags by their '<' and takes attribute values from
// double quotes. Results are scratch strings, except the attributes of the last parse,
// which the parser keeps until the next one; all state is process-wide.

#include <cstdio>

// Writer. Element writers add indentDelta to the indentation first (the change stays).
void tagOpen(std::FILE* file, const char* name);
void tagClose(std::FILE* file, const char* name);
void tagWriteLong(std::FILE* file, const char* name, long value, int indentDelta);
void tagWriteDouble(std::FILE* file, const char* name, double value, int indentDelta);
void tagWriteString(std::FILE* file, const char* name, const char* value, int indentDelta);
void tagWriteLongAttr(std::FILE* file, const char* name, long value, int indentDelta);
void tagWriteDoubleAttr(std::FILE* file, const char* name, double value, int indentDelta);
void tagWriteStringAttr(std::FILE* file, const char* name, const char* value, int indentDelta);
int tagIndent();
// Frees the line buffer and the open-tag stack and sets the indentation to 0.
void tagWriterReset();
// Names opened by tagOpen and not closed yet, the most recent first.
int tagOpenCount();
const char* tagOpenName(int index);

// Readers of the next line of a file.
int tagNextIs(std::FILE* file, const char* name);  // rewinds the line only on a match
int tagSeek(std::FILE* file, const char* name);    // leaves the file at the matching line
char* tagPeekName(std::FILE* file);                // rewinds the line
char* tagReadName(std::FILE* file);
int tagNextNameIs(std::FILE* file, const char* name);
char* tagReadAttrs(std::FILE* file, const char* name);
int tagSkipToNext(std::FILE* file);
// With heapResult the text is malloc'd and the caller frees it.
char* tagReadContent(std::FILE* file, int keepBrackets, int heapResult);
// Reads lines up to the end of the element opened on the current line. Each
// line is copied into line (at most lineSize - 1 characters) when one is given.
int tagSkipElement(const char* name, std::FILE* file, char* line, int lineSize);

// Readers of a line given as text.
int tagInLine(const char* text, const char* name);
char* tagParse(const char* line);
int tagAttrCount();
// Valid until the next tagParse, however many scratch texts are taken meanwhile.
char* tagAttrName(int index);
char* tagAttrValue(int index);
char* tagAttr(const char* text, const char* attr);
char* tagAttrAfter(const char* text, const char* pattern, const char* attr);
char* tagLineAttrs(const char* text, const char* name);
char* tagValueText(const char* text);
