#pragma once
// The number lines of the database files, read as fscanf reads them but without its cost
// per call. The forms the readers use most, "%d", "%hd" and "%lld" conversions between
// blanks, tabs and line breaks, are scanned here, each character taken and put back where
// the C library's scanner takes and puts it back: a damaged line stops at the same byte,
// stores the same values (out-of-range numbers saturated to the 64-bit range, then cut to
// the field's width) and answers the same count, or EOF when the file ended before the
// first conversion. Any other format (floats, words, widths, literal characters) is
// passed to vfscanf.

#include <cstdarg>
#include <cstdio>

[[gnu::format(scanf, 2, 3)]] int dbScan(FILE* file, const char* format, ...);
// The same over a list of arguments, as vfscanf takes them.
[[gnu::format(scanf, 2, 0)]] int dbScanList(FILE* file, const char* format, va_list args);

// One decimal number of a text at `at`, after its leading blanks, as the conversions above
// read it from a file: a sign, at least one digit, saturated to the 64-bit range. True with
// `at` past its last digit; false when no digit follows.
bool dbScanDecimal(const char*& at, long long& value);
