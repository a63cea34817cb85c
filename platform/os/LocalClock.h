#pragma once
// The machine's clock as the C library's 24-character local time text
// ("Mon Dec 21 15:07:48 2026"), in the zone TZ names.

#include <cstdint>

// Seconds since 1970-01-01 UTC now.
std::int64_t clockNowSeconds();

// Writes the local time text of the given instant into out (at least 32 bytes);
// false when the instant cannot be shown.
bool clockLocalText(std::int64_t epochSeconds, char* out, int size);
