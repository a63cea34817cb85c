#pragma once
// Segment keys: a default, or the hexadecimal text of an environment variable.

// The key named by variable (hexadecimal, optional 0x), else fallback; a text
// that is not a whole hexadecimal number is ignored.
int shmKeyFromEnv(const char* variable, int fallback);

// Opens the segment of key when one exists (mapped at its real size, never
// beyond), else creates it with size bytes; registers it under name for the
// segment list. Null on failure; created tells which happened, size the bytes
// now usable.
unsigned char* shmOpenOrCreate(int key, unsigned long* size, const char* name, bool* created);
