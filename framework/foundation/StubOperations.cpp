/*
 * Each body ignores its arguments or hands one back unchanged, and none keeps state between calls.
 */
#include "foundation/StubOperations.h"

void* returnNull(void*, const char*) { return nullptr; }
const char* returnSelf(const char* text) { return text; }
const char* returnSelf2(const char* text) { return text; }
int returnThirtyTwo(const char*) { return 32; }
int returnZero2() { return 0; }
void doNothing2() {}
void doNothing3() {}
void doNothing4() {}
void doNothing5() {}
