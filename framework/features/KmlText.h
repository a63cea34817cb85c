#pragma once
// Texts inside the KML that features write: names read from files may hold & < > and
// '"', which must not end an element or an attribute.
#include <string>

// The text with & < > " written as their entities; any other character unchanged.
std::string kmlEscape(const char* text);
