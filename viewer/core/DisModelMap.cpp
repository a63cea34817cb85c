/*
 * Formats a PDU's type and marking, and looks a type up in one pass over the map, holding the
 * first wildcard entry until an exact match or the end of the list decides.
 */
#include "core/DisModelMap.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "shared/DisSection.h"
#include "foundation/ScratchPool.h"

const char* pduText(const DIS::EntityStatePdu& pdu)
{
    // Seven numbers of at most five digits and eleven marking characters fit.
    constexpr std::size_t kSize = 51;
    char* text = strGetNew(static_cast<int>(kSize));
    const DIS::EntityType& t = pdu.getEntityType();
    const std::string_view marking = pdu.getMarking().text();
    // The precision limits the marking to its own length, as a string_view need not end in a zero.
    snprintf(text, kSize, "%d-%d-%d-%d-%d-%d-%d : %.*s", t.getEntityKind(), t.getDomain(), t.getCountry(),
             t.getCategory(), t.getSubcategory(), t.getSpecific(), t.getExtra(), static_cast<int>(marking.size()),
             marking.data());
    return text;
}

luModel* findDisModel(const luDis& dis, const DIS::EntityType& type)
{
    const int want[6] = {type.getDomain(),      type.getCountry(),  type.getCategory(),
                         type.getSubcategory(), type.getSpecific(), type.getExtra()};
    auto fields = [](const EntityType& e) {
        return std::array<int, 6>{e.domain, e.country, e.category, e.subcategory, e.specific, e.extra};
    };
    // Only entries of the PDU's kind take part; an exact one wins over an earlier wildcard.
    const EntityType* wildcard = nullptr;
    for (int i = 0; i < dis.map.count; ++i) {
        const EntityType* e = dis.map.items[i];
        if (e == nullptr || e->kind != static_cast<int>(type.getEntityKind()))
            continue;
        const auto have = fields(*e);
        bool exact = true, matches = true;
        for (int f = 0; f < 6; ++f) {
            if (have[f] != want[f]) {
                exact = false;
                // A differing value above 0 rules the entry out. For 1-225-1-1-0-0, the entry
                // 1-225-0-0-0-0 matches as a wildcard and 1-222-0-0-0-0 does not.
                if (have[f] > 0)
                    matches = false;
            }
        }
        // An exact entry ends the search even when unbound, so it hides a wildcard that has a
        // model.
        if (exact)
            return e->model;
        if (matches && wildcard == nullptr)
            wildcard = e;
    }
    return wildcard ? wildcard->model : nullptr;
}
