#pragma once
// A fact base: the facts one owner knows, in the order they were first asserted. It
// owns them. The decision engines add expiry, printing and their wait lists to it.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"

class Ov_Fact;
class Root;

class Ov_FactBase {
public:
    Ov_FactBase() = default;
    Ov_FactBase(const Ov_FactBase&) = delete;
    Ov_FactBase& operator=(const Ov_FactBase&) = delete;
    ~Ov_FactBase() { clear(); }

    // A new name is appended (1); a known one refreshes the stored fact's validity,
    // source and time and the given fact is deleted (0). Null does nothing (0).
    int assertFact(Ov_Fact* fact);
    Ov_Fact* findFact(const char* name) const;
    // Removes and deletes every fact of the name; answers how many.
    int removeFacts(const char* name);
    void clear();
    int count() const { return facts.count; }

    // Once per whole second: deletes the facts that outlived their validity (0 lasts
    // for ever). Answers how many went.
    int expire(int second);
    void print(FILE* file) const;

    int32_t expirySecond = 0;  // the second of the last expiry; cleared by every reset

    KArray<Ov_Fact> facts;
};
