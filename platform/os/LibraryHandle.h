#pragma once
// Release of a dynamic library that the program loaded earlier.

// Drops one reference to the library; a null handle does nothing. 1 when released.
int osLibraryRelease(void* handle);
