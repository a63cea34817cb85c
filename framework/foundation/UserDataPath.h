#pragma once
// User-data paths of the form name:subname.

// With a ':' in text: a scratch copy of what precedes the first ':', and text is cut
// there (the colon becomes the terminator). Without one: text itself.
const char* strCutAtColon(char* text);
// Just after the first ':', or the terminator when there is none.
const char* strAfterColon(const char* text);
