/*
 * Keeps an owner's facts in arrival order and finds them by comparing names one after another.
 * Asserting or touching a name either appends a new fact and raises the work bit, or refreshes the
 * stored one with a new stamp. Age and expiry are both worked out from that stamp and the current
 * simulation time. A fact leaves by being taken out of the array and then released, so it lives on
 * if someone else still holds a reference.
 */
#include "simobjects/Ov_FactBase.h"

#include <cstdlib>
#include <cstring>

#include "dbmodel/Root.h"
#include "dbmodel/SimOutLog.h"
#include "foundation/ObjectTypes.h"
#include "simobjects/Ov_Base.h"
#include "simobjects/Ov_Event.h"
#include "simobjects/RunContext.h"

namespace {

// Stamps and the simulation time compare as 32-bit floats, as they are stored.
float now() { return static_cast<float>(runContext().simTime); }

// The cast drops the fraction: a stamp of 5.0 read at 7.9 gives 2. The result is negative when the
// stamp lies ahead of the clock.
int wholeSecondsSince(const Ov_Fact* fact) { return static_cast<int>(now() - fact->time); }

// The stored fact takes the given pointer part. A text is owned by its fact: it moves
// from the given to the stored fact only when both hold texts; a borrowed pointer never
// replaces an owned text, nor an owned text a borrowed pointer.
void takePointer(Ov_Value& stored, Ov_Value& given)
{
    const bool storedText = stored.kind == kValueText;
    const bool givenText = given.kind == kValueText;
    if (storedText && givenText) {
        // Giving back the old text is skipped when both facts share one pointer, which would
        // otherwise be freed and then kept.
        if (stored.pointer != given.pointer)
            std::free(stored.pointer);
        stored.pointer = given.pointer;
        // The given fact is emptied so that its coming release cannot free the text that now
        // belongs to the stored one.
        given.pointer = nullptr;
        given.kind = kValuePlain;
    } else if (!storedText && !givenText) {
        stored.pointer = given.pointer;
    }
}

}  // namespace

int Ov_FactBase::indexOf(const char* name) const
{
    if (!name)
        return -1;
    for (int i = 0; i < facts.count; ++i)
        if (std::strcmp(facts.items[i]->name, name) == 0)
            return i;
    return -1;
}

Ov_Fact* Ov_FactBase::findFact(const char* name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : facts.items[i];
}

// Zero is reserved for "absent", hence the added second: a stamp of 5.0 read at 7.9 gives 3, and a
// fact stamped this instant gives 1.
int Ov_FactBase::factAge(const char* name) const
{
    const Ov_Fact* fact = findFact(name);
    if (!fact)
        return 0;
    // A fact stamped ahead of the clock (a jump back in time) is still present.
    const int age = wholeSecondsSince(fact) + 1;
    return age < 1 ? 1 : age;
}

int Ov_FactBase::assertFact(Ov_Fact* fact)
{
    if (!fact)
        return 0;
    Ov_Fact* stored = findFact(fact->name);
    if (!stored) {
        if (!facts.add(fact)) {
            // The caller's reference was handed over with the call, so it is dropped here even
            // when the fact could not be stored.
            fact->release();
            return 0;
        }
        work.raise();
        return 1;
    }
    // A validity of 0 leaves the stored limit alone: a fact with validity 10 keeps it when
    // asserted again with 0.
    if (fact->validity != 0)
        stored->validity = fact->validity;
    // Only the pointer part can move over; the stored payload stays as it is. Asserting the stored
    // fact itself skips this and just renews the stamp.
    if (fact != stored && fact->value.pointer && valueKindHasPointer(fact->value.kind))
        takePointer(stored->value, fact->value);
    stored->time = now();
    if (fact != stored)
        fact->release();
    return 0;
}

// Looks up the name alone, so "speed 12" refreshes a stored "speed" without reading the 12. Text,
// source and argument matter only when a new fact is made.
Ov_Fact* Ov_FactBase::touch(const char* text, void* pointer, int validity, Root* source, int* created)
{
    char name[kEventNameSize];
    Ov_Event::parseName(text, name);
    *created = 0;
    if (Ov_Fact* stored = findFact(name)) {
        if (validity != 0)
            stored->validity = validity;
        // A stored text belongs to its fact, so a borrowed pointer must not overwrite it; the call
        // then only renews the stamp and perhaps the validity.
        if (pointer && stored->value.kind != kValueText)
            stored->value.pointer = pointer;
        stored->time = now();
        return stored;
    }
    auto* fact = new Ov_Fact(text, validity, source);
    if (pointer) {
        fact->value.clear();  // an argument text of the name gives way to the pointer
        fact->value.pointer = pointer;
    }
    if (!facts.add(fact)) {
        // The new fact has only its creator's reference, so this release destroys it.
        fact->release();
        return nullptr;
    }
    work.raise();
    *created = 1;
    return fact;
}

int Ov_FactBase::setFact(const char* text, int, void* pointer, int validity, Root* source)
{
    int created = 0;
    touch(text, pointer, validity, source, &created);
    return created;
}

Ov_Fact* Ov_FactBase::touchFact(const char* text, int validity, Root* source)
{
    int created = 0;
    return touch(text, nullptr, validity, source, &created);
}

namespace {
// Copies just the bytes of the type passed: an int16_t changes the first two and leaves the rest
// of the payload as it was. A null fact passes through, so a failed touch reaches the caller as
// null.
template <class T>
Ov_Fact* writeValue(Ov_Fact* fact, T value)
{
    if (fact)
        std::memcpy(fact->value.payload, &value, sizeof value);
    return fact;
}
}  // namespace

Ov_Fact* Ov_FactBase::setFactValue(const char* text, int16_t value, int validity, Root* source)
{
    return writeValue(touchFact(text, validity, source), value);
}

Ov_Fact* Ov_FactBase::setFactValue(const char* text, int32_t value, int validity, Root* source)
{
    return writeValue(touchFact(text, validity, source), value);
}

Ov_Fact* Ov_FactBase::setFactValue(const char* text, uint32_t value, int validity, Root* source)
{
    return writeValue(touchFact(text, validity, source), value);
}

Ov_Fact* Ov_FactBase::setFactValue(const char* text, float value, int validity, Root* source)
{
    return writeValue(touchFact(text, validity, source), value);
}

Ov_Fact* Ov_FactBase::setFactValue(const char* text, double value, int validity, Root* source)
{
    return writeValue(touchFact(text, validity, source), value);
}

// The name is read again after each release, so it must not point into a fact that is removed
// here; retract makes its own copy for that case.
int Ov_FactBase::removeFacts(const char* name)
{
    int removed = 0;
    for (int i = indexOf(name); i >= 0; i = indexOf(name)) {
        Ov_Fact* fact = facts.items[i];
        facts.removeAt(i, 0);
        fact->release();
        ++removed;
    }
    return removed;
}

int Ov_FactBase::retract(const Ov_Fact* fact)
{
    if (!fact)
        return 0;
    // The name is copied first: the given fact may be the stored one.
    char name[kEventNameSize];
    std::memcpy(name, fact->name, sizeof name);
    int removed = 0;
    // factAge is at least 1 for a stored fact, so a non-zero answer also guarantees that indexOf
    // finds it.
    while (factAge(name) != 0) {
        const int i = indexOf(name);
        Ov_Fact* stored = facts.items[i];
        facts.removeAt(i, 0);
        stored->release();
        ++removed;
    }
    return removed;
}

int Ov_FactBase::takeFact(const char* name) { return removeFacts(name) ? 1 : 0; }

// Facts stand in arrival order, so this drops the one that joined earliest, and popLast the one
// that joined latest. A refresh does not move a fact.
int Ov_FactBase::popFirst()
{
    if (!facts.count)
        return 0;
    Ov_Fact* fact = facts.items[0];
    facts.removeAt(0, 0);
    fact->release();
    return 1;
}

int Ov_FactBase::popLast()
{
    if (!facts.count)
        return 0;
    Ov_Fact* fact = facts.items[facts.count - 1];
    facts.removeAt(facts.count - 1, 0);
    fact->release();
    return 1;
}

int Ov_FactBase::expire(int cycleNumber)
{
    // A repeated call within one cycle does nothing. The remembered number starts at 0, so cycle 0
    // counts as already handled until another number has been seen.
    if (cycleNumber == lastExpiryCycle)
        return 0;
    lastExpiryCycle = cycleNumber;
    int gone = 0;
    for (int i = 0; i < facts.count;) {
        Ov_Fact* fact = facts.items[i];
        // The comparison is strict and on whole seconds: with validity 5 and stamp 10.0 the fact
        // is still there at 15.9 and goes at 16.0.
        if (fact->validity != 0 && fact->validity < wholeSecondsSince(fact)) {
            facts.removeAt(i, 0);
            fact->release();
            ++gone;
            // The next fact has moved into position i, so the index must not advance, or that fact
            // would be skipped.
            continue;
        }
        ++i;
    }
    return gone;
}

Ov_FactBase::~Ov_FactBase() { clear(); }

// Drops the base's reference to each fact before emptying the array. The destructor relies on this
// to give back what is still stored.
void Ov_FactBase::clear()
{
    for (int i = 0; i < facts.count; ++i)
        if (facts.items[i])
            facts.items[i]->release();
    facts.removeAll();
    lastExpiryCycle = 0;
}

void Ov_FactBase::write(FILE* file) const
{
    // Either the owner or its definition may be missing; the heading then shows an empty string in
    // that place.
    Root* def = owner ? owner->getDef() : nullptr;
    std::fprintf(file, "%s %s Fact Database:\n", owner ? objTypeName(owner->type) : "",
                 def && def->name ? def->name : "");
    for (int i = 0; i < facts.count; ++i) {
        const Ov_Fact* fact = facts.items[i];
        const double value = fact->value.asDouble();
        if (fact->validity != 0)
            std::fprintf(file, ".   %s (%.1f) - Brief(%d)\n", fact->name, value, fact->validity);
        else
            std::fprintf(file, ".   %s (%.1f) - Unlimited\n", fact->name, value);
    }
    std::fputs("\n", file);
}

// Without a file the log is asked for, and when there is none either, nothing is written.
void Ov_FactBase::print(FILE* file) const
{
    if (!file)
        file = simOutLog();
    if (file)
        write(file);
}

void Ov_FactBase::printToConsole() const { write(stdout); }
