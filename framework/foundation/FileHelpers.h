#pragma once
// Small file and folder operations on the C standard I/O functions, the line searches
// of the database readers and the hooks every database file is opened through. Failures
// are reported only through the results (0, null, "" or an empty list).

#include <cstdio>

#include "foundation/Array.h"

int fileExists(const char* path);  // 1 when a plain file opens for reading (0 for a folder)
int dirExists(const char* path);
long long fileSize(const char* path);  // 0 when not found
// Bytes between the stream's position and its end, or -1 when the stream does not seek
// (a pipe): lets a reader refuse a count the input cannot hold before it allocates.
long streamBytesLeft(FILE* file);
// Whether count items of at least leastBytes each fit in the rest of the stream: false
// for a negative count; a stream that does not seek holds any count.
bool streamHoldsCount(FILE* file, long long count, int leastBytes);
// Whether count items of eachBytes bytes (at least 1) are sure to follow in what the stream
// has already read ahead: a count that fits there needs no look at the stream's end (false
// says nothing of the rest).
bool streamReadAheadHolds(FILE* file, long long count, long long eachBytes);
int fileRemove(const char* path);  // 0 on success
void dirMake(const char* path);    // with missing parents; failures ignored
// Removes the folder with everything in it, without asking; failures ignored.
void dirRemoveTree(const char* path);
int dirCanRemove(const char* path);  // 0: feature folders are never removed

// New list (the caller deletes it) of heap strings: the plain files of dir, sorted by
// name, whose names contain one of the patterns (separated by '|' or tabs); each the
// name, or with withPath the folder, '/' and the name. Null patterns: an empty list.
FArray<char>* dirList(const char* dir, const char* patterns, int withPath);
// The same with full paths, names beginning with a point skipped; with recurse, each
// subfolder's entries are appended where the subfolder is met; without, subfolders are
// tested against the patterns like files.
FArray<char>* dirListTree(const char* dir, const char* patterns, int recurse);

int fileCountLineBreaks(const char* path);  // CR and LF bytes; 0 when not openable
// Heap copy (the caller frees it) of the whole file, the CR of each CR-LF pair dropped
// as a text-mode read does; "" for a null, empty or unopenable path. Paths that do not
// open are tried once more with every '\' turned into '/'.
char* fileReadAll(const char* path);
// The same into one shared buffer (at least 1 MiB + 1, grown to the largest file),
// valid until the next call; a null path frees the buffer and answers null.
char* fileReadShared(const char* path);
// Creates or truncates the file and writes text without its CRs; 1, or 0 when the file
// does not open. Null text: an empty file.
int fileWriteAll(const char* path, const char* text);

// Reads lines (at most size - 1 characters each, a CR before the LF dropped) into a
// scratch buffer until one contains pattern and returns it; null at the end of file.
char* fileNextLineWith(FILE* file, const char* pattern, int size);
// Searches for the next line holding any of `count` patterns (const char*, nulls and
// repeats dropped), in the shared token buffer: 1 at once when the buffer already holds
// such a text, else lines are read into it until one matches (1, the line stays there)
// or the file ends (0).
int fileFindLine(FILE* file, int count, ...);
// 1 when a line of the file contains pattern.
int fileContains(const char* path, const char* pattern);
// Heap string: on the next line holding pattern, the text from the first blank at or
// after it, leading blanks and tabs removed, cut at the first ')', without double
// quotes; null when no line holds it, "" when no blank follows.
char* fileValueAfter(FILE* file, const char* pattern);
// Reads on until name (compared ignoring case) is met, leaving the position after it;
// the characters of a false start are not examined again. 1 found, 0 at end of file,
// -1 for a null file or a null or empty name.
int fileSkipTo(FILE* file, const char* name);
// Heap text (the caller frees it) from the current position up to the first occurrence
// of name (found as fileSkipTo finds it, not included) or to the end of the file; a
// false start's characters stay in the text. Null file: null; null name: to the end.
char* fileReadUntil(FILE* file, const char* name);

// The opening of the database files: the readers of the editor's database folder and the
// runtime file open every file here, as fopen does unless a hook is installed (a program
// that serves a folder from memory). Null restores fopen; answers the hook it replaces.
using FileOpenHook = FILE* (*)(const char* path, const char* mode);
FileOpenHook fileSetOpenHook(FileOpenHook hook);
FILE* fileOpen(const char* path, const char* mode);

// Open hooks of the database files: nothing is protected or locked here.
int fileIsProtected(const char* path);
void fileUnprotect(const char* path);
int fileIsLocked(const char* path);
int fileToggleProtected(int flag);
