#pragma once
// A fact base: the facts one owner (an entity, a scenario, a logic, a knowledge base, a
// context or a group) knows, in the order they arrived, one per name. It holds one
// counted reference to each, answers whether a fact is present and how old it is, and
// drops the facts whose validity ran out. Facts are not part of a snapshot.
#include <cstdint>
#include <cstdio>

#include "foundation/Array.h"
#include "simobjects/EntityWork.h"

class Ov_Base;
class Ov_Fact;
class Root;
class SnapshotStream;

class Ov_FactBase {
public:
    Ov_FactBase() = default;
    Ov_FactBase(const Ov_FactBase&) = delete;
    Ov_FactBase& operator=(const Ov_FactBase&) = delete;
    ~Ov_FactBase();

    // Takes over the caller's reference. A new name is appended (1). A stored name is
    // refreshed (0): a non-zero validity and a pointer part replace the stored ones, the
    // stamp becomes now, and the given fact is released unless it is the stored one.
    int assertFact(Ov_Fact* fact);
    // Creates (1) or refreshes (0) the fact of the name a text gives ("name value"); the
    // kind argument is not used. A new fact keeps the text's value and the validity.
    int setFact(const char* text, int kind, void* pointer, int validity, Root* source);
    // setFact without a pointer; the stored or new fact (null when it could not be stored).
    Ov_Fact* touchFact(const char* text, int validity, Root* source);
    // touchFact, then the value at the start of the payload; the kind word stays.
    Ov_Fact* setFactValue(const char* text, int16_t value, int validity, Root* source);
    Ov_Fact* setFactValue(const char* text, int32_t value, int validity, Root* source);
    Ov_Fact* setFactValue(const char* text, uint32_t value, int validity, Root* source);
    Ov_Fact* setFactValue(const char* text, float value, int validity, Root* source);
    Ov_Fact* setFactValue(const char* text, double value, int validity, Root* source);

    // The first fact of the name, or null.
    Ov_Fact* findFact(const char* name) const;
    // Whole seconds since the stamp plus 1 for a stored fact, at least 1; 0 when absent.
    int factAge(const char* name) const;
    // Remove every fact of the name; answer how many (removeFacts, retract) or whether
    // there was one (takeFact).
    int removeFacts(const char* name);
    int retract(const Ov_Fact* fact);
    int takeFact(const char* name);
    int popFirst();
    int popLast();
    // Once per cycle number: removes the facts whose validity is below the whole
    // seconds elapsed since their stamp (0 lasts for ever). Answers how many went.
    int expire(int cycleNumber);
    // Releases every fact; the last expiry cycle goes back to 0.
    void clear();
    int count() const { return facts.count; }

    // The dump, to the file or, without one, to the runtime log.
    void print(FILE* file) const;
    void printToConsole() const;

    int save(SnapshotStream&) const { return 1; }
    void load(SnapshotStream&) {}
    void relink() {}

    Ov_Base* owner = nullptr;  // not owned; names the dump
    WorkBit work;              // raised by every fact that joins
    KArray<Ov_Fact> facts;
    int32_t lastExpiryCycle = 0;

private:
    int indexOf(const char* name) const;
    Ov_Fact* touch(const char* text, void* pointer, int validity, Root* source, int* created);
    void write(FILE* file) const;
};
