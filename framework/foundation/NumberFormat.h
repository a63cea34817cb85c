#pragma once
// Number texts: integers, decimals without trailing zeros, base 2 and base 16,
// yes/no words. Texts are scratch strings.

#include <cstdint>

char* fmtInt(int value);
char* fmtChar(char ch);
// "%f" with the given decimals ("%f" itself when negative), trailing zeros after
// the point removed but the point kept.
char* fmtDouble(double value, int decimals);
char* fmtDoubleAt(const double* value, int decimals);
// Scaled by 10^n, cut, plus 1 from a fraction of 0.5 up (negatives are cut).
double roundDecimals(double value, int n);
float roundDecimalsF(float value, int n);
// The value a text of "%f" (six decimals) gives back when read: what a file written
// with "%f" holds of it.
double asPrintedF(double value);
// The value to print with "%f": one that prints as a zero is given as +0, so that no
// file holds "-0.000000", a zero whose sign a conversion after reading may drop.
double unsignedZeroF(double value);
// Two's-complement bits, most significant first, leading zeros stripped (0 gives "").
char* fmtBits(std::int32_t value);
// '1' is a one bit, anything else a zero, most significant first; at most 31 characters.
std::int32_t parseBits(const char* text);
// Lower-case hexadecimal, at least two digits; negatives as unsigned 32-bit.
char* fmtHex(std::int32_t value);
// Hexadecimal digits of either case read from the right; other characters count as
// their code minus 48. Null gives 0.
std::uint32_t parseHex(const char* text);
const char* fmtYesNo(int flag);
const char* fmtTrueFalse(int flag);
