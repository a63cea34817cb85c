/*
 * Builds one pattern for each usable entry of a class table, creates its formations from its
 * definition, and then runs and searches them. The list hands each call to its patterns in order,
 * and a pattern hands it on to its formations. Updating, entering and printing skip disabled
 * patterns, while resetting, activating, searching and the snapshot calls reach them too. Searches
 * return the first match, so the order of building decides between equal names.
 */
#include "simobjects/Ov_Pattern.h"

#include <cstring>

#include "dbmodel/Root.h"

void Ov_Pattern::print(FILE* file)
{
    if (!file)
        return;
    fprintf(file, "    +++ Pattern %s is %s\n", defName(), disabled ? "disabled" : "enabled");
    formations.printAll(file);
}

int Ov_Pattern::cycle()
{
    formations.update();
    return 0;
}

// The kind acts as a gate: anything but the formation type gives null without a search, here and
// in the two lookups below.
Ov_Formation* Ov_Pattern::findFormationOf(int kind, const char* name) const
{
    return kind == Ov_Formation::kType ? findFormation(name) : nullptr;
}

Ov_Formation* Ov_Pattern::findFormationById(int kind, int wanted) const
{
    return kind == Ov_Formation::kType ? formations.findById(wanted) : nullptr;
}

Ov_Formation* Ov_Pattern::findFormationOfMember(int kind, const Ov_Entity* member) const
{
    return kind == Ov_Formation::kType ? formations.findByMember(member) : nullptr;
}

// The leader is matched by the object's definition name, not by its address, so another object
// with the same definition name finds the same formation.
Ov_Formation* Ov_Pattern::findByLeaderOf(Ov_Base* object) const
{
    return object ? findByLeader(object->defName()) : nullptr;
}

// Does nothing unless both the class table and the pattern factory are given. An entry for which
// the factory returns null is skipped and the rest are still built.
void Ov_PatternList::build(PatternList& definitions, const PatternHooks& hooks)
{
    if (!hooks.classes || !hooks.newPattern)
        return;
    // The table has no length; an entry whose valid field is zero ends it.
    for (const ClassEntry* entry = hooks.classes; entry->valid; ++entry) {
        Ov_Pattern* pattern = hooks.newPattern(entry->code);
        if (!pattern)
            continue;
        // The entry's name may fill its whole field with no terminator. The extra zeroed byte ends
        // the copy in that case.
        char name[sizeof entry->name + 1] = {};
        memcpy(name, entry->name, sizeof entry->name);
        // The lookup may give null. The pattern is then kept without formations, and findPattern
        // passes it by.
        pattern->definition = static_cast<PatternRep*>(definitions.find(name));
        pattern->formations.factory = hooks.newFormation;
        if (PatternRep* def = pattern->definition)
            for (int i = 0; i < def->formations.patterns.count; ++i)
                pattern->formations.createFormation(pattern,
                                                    static_cast<FormPattern*>(def->formations.patterns.items[i]));
        // An add can also fail because the factory returned a pattern already in the list.
        // Deleting it then would leave the list with a dangling pointer, so only a pattern the
        // list does not hold is deleted.
        if (!patterns.add(pattern, 1) && !patterns.contains(pattern))
            delete pattern;
    }
}

void Ov_PatternList::update()
{
    for (int i = 0; i < patterns.count; ++i)
        if (!patterns.items[i]->disabled)
            patterns.items[i]->cycle();
}

void Ov_PatternList::reset()
{
    for (int i = 0; i < patterns.count; ++i)
        patterns.items[i]->resetFormations();
}

// Each pattern is entered with its own current event, not with one shared by the list.
void Ov_PatternList::enterAll()
{
    for (int i = 0; i < patterns.count; ++i)
        if (!patterns.items[i]->disabled)
            patterns.items[i]->enter(patterns.items[i]->currentEvent);
}

// Since disabled patterns are skipped, the word "disabled" in a pattern's line appears only when
// its print is called directly.
void Ov_PatternList::printAll(FILE* file)
{
    for (int i = 0; i < patterns.count; ++i)
        if (!patterns.items[i]->disabled)
            patterns.items[i]->print(file);
}

void Ov_PatternList::activateAll()
{
    for (int i = 0; i < patterns.count; ++i)
        patterns.items[i]->activate(nullptr, nullptr);
}

Ov_Pattern* Ov_PatternList::findPattern(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < patterns.count; ++i) {
        const PatternRep* def = patterns.items[i]->definition;
        if (def && strcmp(def->name, name) == 0)
            return patterns.items[i];
    }
    return nullptr;
}

Ov_Pattern* Ov_PatternList::findById(int wanted) const
{
    for (int i = 0; i < patterns.count; ++i)
        if (patterns.items[i]->id == wanted)
            return patterns.items[i];
    return nullptr;
}

// A formation is looked for in one pattern after another, so a name used in two patterns gives the
// formation of the earlier one.
Ov_Base* Ov_PatternList::find(int kind, const char* name) const
{
    if (kind == Ov_Pattern::kType)
        return findPattern(name);
    if (kind != Ov_Formation::kType)
        return nullptr;
    for (int i = 0; i < patterns.count; ++i)
        if (Ov_Formation* formation = patterns.items[i]->findFormation(name))
            return formation;
    return nullptr;
}

Ov_Formation* Ov_PatternList::findByLeader(const char* name) const
{
    for (int i = 0; i < patterns.count; ++i)
        if (Ov_Formation* formation = patterns.items[i]->findByLeader(name))
            return formation;
    return nullptr;
}

Ov_Formation* Ov_PatternList::findByLeaderOf(Ov_Base* object) const
{
    return object ? findByLeader(object->defName()) : nullptr;
}

// Copies the named formation and adds the copy to the list it refers to as its own. The copy stays
// in that list, so the caller must not delete it.
Ov_Formation* Ov_PatternList::cloneFormation(int kind, const char* name)
{
    // A pattern is no formation to copy.
    if (kind != Ov_Formation::kType || !name)
        return nullptr;
    // Only the part after the last colon is searched for: "a:b:c" looks for "c", and a name
    // without a colon is used whole.
    const char* last = strrchr(name, ':');
    const char* wanted = last ? last + 1 : name;
    Ov_Formation* source = static_cast<Ov_Formation*>(find(Ov_Formation::kType, wanted));
    if (!source)
        return nullptr;
    auto* copy = new Ov_Formation(*source);
    Ov_FormationList* owner = copy->list;
    // The copy belongs to this method until the list accepts it, so with no list or a refused add
    // it is deleted here.
    if (!owner || !owner->formations.add(copy, 1)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// Writes neither a count nor names here, so loadAll needs the same patterns in the same order. The
// result is 1 even for an empty list.
int Ov_PatternList::saveAll(SnapshotStream& s)
{
    for (int i = 0; i < patterns.count; ++i)
        patterns.items[i]->save(s);
    return 1;
}

void Ov_PatternList::loadAll(SnapshotStream& s)
{
    for (int i = 0; i < patterns.count; ++i)
        patterns.items[i]->load(s);
}

void Ov_PatternList::relinkAll()
{
    for (int i = 0; i < patterns.count; ++i)
        patterns.items[i]->relink();
}

// Every pattern is told, disabled ones included, as the entity may be a member in several.
void Ov_PatternList::forgetMember(const Ov_Entity* member)
{
    for (int i = 0; i < patterns.count; ++i)
        patterns.items[i]->formations.forgetMember(member);
}
