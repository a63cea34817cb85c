#pragma once
// Dynamic libraries that the program loads at run time: load, look-up, release.

// Loads the library at path; null when it does not load, with the loader's text in
// error (at most errorSize bytes, may be null).
void* osLibraryLoad(const char* path, char* error, int errorSize);
// The address of an exported symbol, or null when the library has none of that name.
void* osLibrarySymbol(void* handle, const char* name);
// Drops one reference to the library; a null handle does nothing. 1 when released.
int osLibraryRelease(void* handle);
