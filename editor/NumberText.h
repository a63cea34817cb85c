#pragma once
// The real-number text of the editor's fields.

// The value with `precision` decimals, or with "%f"'s six and the trailing zeros cut
// back to the point when the precision is negative ("7."); a text ending in ".0" loses
// it ("10"). Decimals beyond the 20th character are cut; the integer part stays whole.
// A scratch string.
char* fmtReal(double value, int precision);
