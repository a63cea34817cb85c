#pragma once
// Wide copies of byte texts, each byte becoming the wide character of the same
// value (as the Windows C locale maps them), in one process-wide buffer.

// The wide copy, valid until the next call or wideTextRelease; null for null.
const wchar_t* toWide(const char* text);
// Frees the buffer (strReleaseAll does so too).
void wideTextRelease();
