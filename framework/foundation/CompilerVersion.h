#pragma once
// The compiler version a path or text names: 0 unsupported, 1 and 2 detected without a
// name, 3 to 8 the named versions.

int compilerFromPath(const char* text);  // the first mark found, case-blind
const char* compilerName(int code);      // "Unsupported" for 0, 1, 2 and unknown codes
