#pragma once
// The IDL types of DDS type-definition fields: twenty codes with their keywords, in the
// order the type choice of the editor lists them.

// The keyword of a code; "???" for any other.
const char* idlTypeName(int code);
// The position (0-19) of a code in the list; -1 for any other.
int idlTypeIndex(int code);
// The code at a position; -1 outside 0-19.
int idlTypeCode(int position);
