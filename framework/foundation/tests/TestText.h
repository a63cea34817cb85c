#pragma once
// Small helpers shared by the foundation tests.

#include <string>

// A result text as a test compares it: "<null>" for a null pointer.
inline std::string textOf(const char* s) { return s ? std::string(s) : std::string("<null>"); }
