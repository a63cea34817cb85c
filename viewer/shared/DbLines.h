#pragma once
// Checked reads of the viewer database's lines. The file is a sequence of formatted
// lines; every line that a version puts in the file must scan whole, so a short or
// damaged file is refused instead of running on defaults.
//
// On failure each reader leaves the file positioned at the start of the line that did
// not scan (or at its end when it ended early), so `dbLineNumber` names that line.

#include <cstdio>

struct WCoord;

// Scans one line (blank lines skipped) with a scanf format made of conversions
// ("%hd", "%d", "%f", "%lf") separated by white space: every conversion must take one
// whole word of the line and no word may be left over. Returns 1, or 0 with the file
// back at the line's start.
int dbScanLine(FILE* file, const char* format, ...);

// A count line ("%d"): 1 when it scans and is not negative.
int dbScanCount(FILE* file, int* count);

// One token line; null when the file ends before it (never sized from anything read).
const char* dbScanToken(FILE* file);

// One token line into a heap text, replacing (and freeing) what it held; 0 when the
// file ends before it.
int dbScanText(FILE* file, char*& text);

// The three-line point record; 1 when all three lines scan, then read into the point.
int dbScanPoint(FILE* file, WCoord& point);

// The 1-based number of the line at the file's position.
int dbLineNumber(FILE* file);
