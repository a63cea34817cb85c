#pragma once
// The real-number text of the editor's fields.

// The value with `precision` decimals, or with "%f"'s six and the trailing zeros cut
// back to the point when the precision is negative ("7."); a text ending in ".0" loses
// it ("10"). Decimals beyond the 20th character are cut; the integer part stays whole.
// A scratch string.
char* fmtReal(double value, int precision);

#include <cstdint>

// The number at the start of a text, read as a decimal ("08080" is 8080, never octal)
// after leading blanks and a sign, up to the first other character; 0 without digits.
// A value beyond 64 bits wraps, so a narrower field keeps the low bits of the number.
int64_t decimalOf(const char* text);

// The real number at the start of a text, read as a decimal after leading blanks and a
// sign: digits with an optional point and decimals, then an optional exponent, up to the
// first other character. 0 when the text starts with no decimal number, as a field of
// words ("nan", "inf") or of hexadecimal ("0x10" is 0) does, and when the number is
// beyond the range of a double: a field never takes a value that is not a number.
double decimalRealOf(const char* text);
