#pragma once
// The scratch-string pool: a rotating set of 1024 heap buffers, one per slot, that grow
// to the longest text asked of them. Helpers that hand back new text take a buffer from
// here; callers never free it and copy it (strDup) when they keep it longer than about
// 1024 further requests. Not reentrant: a request that arrives while another is being
// served gets a fresh heap buffer instead, freed only by the release operations.

// A buffer of at least len + 1 bytes whose first byte is 0.
char* strGetNew(int len);
// A buffer of len + 1 bytes holding the first len bytes of src (fewer when src is
// shorter, the rest zero), terminated after them.
char* strGetNew(int len, const char* src);

// Adds one lock to the slot holding str; locked slots are skipped by the rotation.
void strLock(const char* str);
// Clears every lock of the slot holding str (it does not count down).
void strUnlock(const char* str);
void strUnlockAll();

// Frees the split table, every slot buffer and every nested-request buffer; the pool
// starts again from slot 0. Earlier scratch strings become invalid.
void strReleaseScratch();
// Everything strReleaseScratch frees, plus the other process-wide text caches; the
// run-time controller calls it when it closes.
void strReleaseAll();

// Inspection, for tests and diagnostics.
inline constexpr int kScratchSlots = 1024;
int strPoolIndex();                  // the next slot to try; -1 before first use
int strPoolSlotOf(const char* str);  // slot whose buffer is str, or -1
int strPoolLockCount(int slot);      // 0 for a slot out of range
int strPoolCapacity(int slot);       // recorded capacity (signed 16 bits)
int strPoolNestedCount();            // buffers handed out while the pool was busy
// Marks the pool busy, as while a request is being served, so a test can send the
// next request down the nested path.
void strPoolSetBusy(int busy);
