#pragma once
// Path arithmetic on paths written with either separator ('/' or '\'). Paths are built
// with '/'. A '/' in the very first position is the root folder ("/x" is the file x in
// "/"); a '\' there alone is not taken as a separator by the folder helpers, as stored
// paths have it. The extension is the text after the last point of the file name, a
// point at the first position of the name not counting. Results are scratch strings
// unless said otherwise.

#include <string>

// The path with every '\' turned into '/' (a copy; "" for null).
std::string pathWithSlashes(const char* path);
int pathHasDrive(const char* path);    // longer than one character, second one ':'
int pathHasNoDrive(const char* path);  // 1 for null
// 1 for a non-empty path that is neither one character long, nor begins with a
// separator, nor has a drive: the paths pathMakeAbsolute puts under a root.
int pathIsRelative(const char* path);
char* pathDrive(const char* path);  // "C:" or ""
int pathHasDir(const char* path);   // a separator after the first character or a root '/'; 1 for null/empty
int pathIsBare(const char* path);   // the negation of pathHasDir; 0 for null/empty

char* pathDir(const char* path);  // cut just after the last separator; whole path without one
// Heap copy (the caller frees it) without its `levels` last components and the
// separators before them; separators at the very end go first, uncounted.
char* pathUp(int levels, const char* path);
const char* pathFileName(const char* path);  // pointer after the last separator; "" for null
char* pathFileName(char* path);
char* pathLastName(const char* path);  // last component, trailing separators ignored
// The file name without its extension, in a buffer that the next call of this or of
// pathRelativeBaseName overwrites.
char* pathBaseName(const char* path);
// The part of path after the first occurrence of root (compared ignoring case),
// separators after it skipped, without its extension, in the same buffer; root not
// found: path itself.
const char* pathRelativeBaseName(const char* root, const char* path);

char* pathExtension(const char* path, int withPoint);
int pathHasExtension(const char* path, const char* ext);  // ext with or without its point
int pathHasAnyExtension(const char* path);
// Every occurrence of the old extension with its point is replaced by ext (a point put
// in front of ext when it has none); without an extension, ext is appended. Null ext:
// path itself.
char* pathSetExtension(const char* path, const char* ext);

// Makes a path of the database absolute under root: "$(...)" (after blanks) comes back
// unchanged; every '\' of the path becomes '/' in the caller's string; a path with a
// drive, a leading '/' or at most one character comes back as it is; otherwise the path
// (without its leading "./" components) is put under root. Null path: null; null root:
// the path.
char* pathMakeAbsolute(const char* root, char* path);

// Copies src into dst turning '\' into '/', dropping a '\' at the start of the output
// or right after a '/'; returns the length written. dst holds strlen(src) + 1.
int pathToSlashes(const char* src, char* dst);
// Copies src into dst writing each '/' as two '\'; returns the length written. dst
// holds 2 * strlen(src) + 1.
int pathEscapeSlashes(const char* src, char* dst);

// 1 when the lower-cased path holds the whole words "morvane", "orvist" and "data" (and
// the layer word, when one is given) but not "tools".
int pathIsInstalledData(const char* path, const char* layer);
