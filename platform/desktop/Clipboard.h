#pragma once
// Plain text on the desktop clipboard. The text is served (TARGETS, STRING, UTF8_STRING)
// from a thread on a connection of its own until another owner takes the clipboard, a
// new text replaces it or clipboardRelease is called.

// 1 when this process now owns the clipboard with a copy of text, 0 without a display
// (or when the ownership was refused).
int copyToClipboard(const char* text);

// Stops serving the clipboard (also done at exit).
void clipboardRelease();
