#pragma once
// The entities of an entity list by name, so that a look-up by name (every entity made
// at run time first looks whether its name is taken) does not walk the list. The
// list's own appends and removals keep it in step; any other change of the table, or a
// rename of a listed entity, makes it build itself again on the next look-up.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/Array.h"
#include "simobjects/ListStep.h"

class Ov_Entity;

class EntityNameIndex {
public:
    // The list has just appended e at its end / taken e out.
    void added(const KArray<Ov_Entity>& list, Ov_Entity* e);
    void removed(const KArray<Ov_Entity>& list, Ov_Entity* e);
    // A listed entity's name changed, or the table was written from outside.
    void invalidate() { step_.invalidate(); }

    // The first entity of the list, in list order, with that name; null when none.
    Ov_Entity* find(const KArray<Ov_Entity>& list, const char* name);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void rebuild(const KArray<Ov_Entity>& list);

    // Name -> its entities in list order.
    std::unordered_map<std::string, std::vector<Ov_Entity*>, Hash, std::equal_to<>> byName_;
    ListStep step_{true};
};
