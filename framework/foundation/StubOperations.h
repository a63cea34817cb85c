#pragma once
// Trivial bodies that other parts of the library install where a real operation is
// absent; each is shared by every caller that installs it.

void* returnNull(void* first, const char* second);  // null (catalogues are never written)
const char* returnSelf(const char* text);           // its argument
const char* returnSelf2(const char* text);          // its argument
int returnThirtyTwo(const char* text);              // 32
int returnZero2();                                  // 0
void doNothing2();
void doNothing3();
void doNothing4();
void doNothing5();
