// Editing the database record by record: creating a record of each top-level kind with
// its keys, removing one, removing the selected one or every record that refers to one,
// and clearing the whole database. Nothing is deleted while anything still points at it:
// a removal first drops the references that other records, legs, the airports' lists,
// the selection and the watcher hold.

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>

#include "foundation/StringSearch.h"
#include "navigation/RNavDb.h"

namespace {

// A key fits a text of N when it holds at most N - 1 characters; null is the empty key.
template <std::size_t N>
bool fits(const char* key)
{
    // One byte is kept for the terminating zero: a field of 5 bytes takes a key of 4 characters
    // and refuses one of 5. copyKey has no length check of its own, so each creation calls this
    // first.
    return !key || std::strlen(key) <= N - 1;
}

template <std::size_t N>
void copyKey(char (&field)[N], const char* key)
{
    // Zeroing the whole field supplies the terminator, which the copy below leaves out, and clears
    // the bytes behind a short key. A null key leaves the field empty.
    std::memset(field, 0, N);
    if (key)
        std::memcpy(field, key, std::strlen(key));
}

// Only the linked bit goes: a state of 7 (linked, sorted, attached) becomes 6, so the other two
// bits survive a dropped target.
void clearLinked(RNavStyle& style) { style.state = static_cast<std::int16_t>(style.state & ~kStateLinked); }

// Files a new record; a list that cannot take it gives it back.
template <class T>
T* file(Array<T>& list, T* record, RNavStyle& style)
{
    if (!list.add(record)) {
        delete record;
        return nullptr;
    }
    // A record just put at the end of the list is neither linked nor sorted nor attached, so all
    // three bits go, unlike in clearLinked.
    style.state = 0;
    return record;
}

// Deletes every record of an owning list once, also one held in two slots.
template <class T>
void deleteEachOnce(Array<T>& list)
{
    // Sorting by address puts equal pointers side by side, so a look at the previous one finds
    // every repeat. Slots B, A, B with A at the lower address become A, B, B, and the third is
    // skipped. std::less orders unrelated pointers, which a plain < does not guarantee.
    std::sort(list.items, list.items + list.count, std::less<T*>());
    T* previous = nullptr;
    for (int i = 0; i < list.count; ++i) {
        T* r = list.items[i];
        list.items[i] = nullptr;
        if (r && r != previous)
            delete r;
        previous = r;
    }
    list.changes = list.count;
    list.count = 0;
}

}  // namespace

// Creation ------------------------------------------------------------------------------

GeoRefNavaid* RNavDb::newNavaid(const char* ident, const char* icao)
{
    // The keys are tested before anything is created, so a refused key leaves the database
    // untouched. The other creations keep the same order: length, section, duplicate, then the
    // record.
    if (!fits<sizeof GeoRefNavaid::ident>(ident) || !fits<sizeof GeoRefNavaid::icao>(icao))
        return nullptr;
    if (!geoRef)
        geoRef = std::make_unique<GeoRefSection>();
    // Null becomes the empty text for the search, matching what copyKey stores for it. Searching
    // before the allocation means that a refusal has nothing to free.
    if (findNavaid(ident ? ident : "", icao ? icao : ""))
        return nullptr;
    auto* n = new GeoRefNavaid;
    n->source = 1;
    copyKey(n->ident, ident);
    copyKey(n->icao, icao);
    return file(geoRef->navaids, n, styles[kStyleNavaid]);
}

GeoRefWaypoint* RNavDb::newWaypoint(const char* ident, const char* icao)
{
    if (!fits<sizeof GeoRefWaypoint::ident>(ident) || !fits<sizeof GeoRefWaypoint::icao>(icao))
        return nullptr;
    if (!geoRef)
        geoRef = std::make_unique<GeoRefSection>();
    if (findWaypoint(ident ? ident : "", icao ? icao : ""))
        return nullptr;
    auto* w = new GeoRefWaypoint;
    w->source = 1;
    copyKey(w->ident, ident);
    copyKey(w->icao, icao);
    return file(geoRef->waypoints, w, styles[kStyleWaypoint]);
}

GeoRefHolding* RNavDb::newHolding(const char* fixIdent, const char* fixIcao)
{
    if (!fits<sizeof GeoRefHolding::fixIdent>(fixIdent) || !fits<sizeof GeoRefHolding::fixIcao>(fixIcao))
        return nullptr;
    if (!geoRef)
        geoRef = std::make_unique<GeoRefSection>();
    if (findHolding(fixIdent ? fixIdent : "", fixIcao ? fixIcao : ""))
        return nullptr;
    auto* h = new GeoRefHolding;
    h->source = 1;
    copyKey(h->fixIdent, fixIdent);
    copyKey(h->fixIcao, fixIcao);
    return file(geoRef->holdings, h, styles[kStyleHolding]);
}

GndRefAirport* RNavDb::newAirport(const char* ident, const char* icao)
{
    if (!fits<sizeof GndRefAirport::ident>(ident) || !fits<sizeof GndRefAirport::icao>(icao))
        return nullptr;
    if (!gndRef)
        gndRef = std::make_unique<GndRefSection>();
    // Only ident is replaced when null. icao goes through as it came, and findAirport takes null
    // as any, so an airport created without an icao is refused when its ident is filed under
    // whatever icao.
    if (findAirport(ident ? ident : "", icao))
        return nullptr;
    auto* a = new GndRefAirport;
    a->source = 1;
    copyKey(a->ident, ident);
    copyKey(a->icao, icao);
    return file(gndRef->airports, a, styles[kStyleAirport]);
}

GndRefRunway* RNavDb::newRunway(const char* ident, const char* airport, const char* icao)
{
    if (!fits<sizeof GndRefRunway::ident>(ident) || !fits<sizeof GndRefRunway::airport>(airport) ||
        !fits<sizeof GndRefRunway::icao>(icao))
        return nullptr;
    if (!gndRef)
        gndRef = std::make_unique<GndRefSection>();
    // findRunway takes a null or an empty icao as any, so a runway without one is refused as soon
    // as its ident and airport are filed under some icao.
    if (findRunway(ident ? ident : "", airport ? airport : "", icao))
        return nullptr;
    auto* r = new GndRefRunway;
    r->source = 1;
    copyKey(r->ident, ident);
    copyKey(r->airport, airport);
    copyKey(r->icao, icao);
    return file(gndRef->runways, r, styles[kStyleRunway]);
}

AirRefEnroute* RNavDb::newAirway(const char* name, int level)
{
    if (!fits<sizeof AirRefEnroute::name>(name))
        return nullptr;
    if (!airRef)
        airRef = std::make_unique<AirRefSection>();
    if (findAirway(name ? name : "", level))
        return nullptr;
    auto* a = new AirRefEnroute;
    a->source = 1;
    copyKey(a->name, name);
    a->level = static_cast<std::int16_t>(level);
    return file(airRef->airways, a, styles[kStyleAirway]);
}

AirRefRegion* RNavDb::newRegion(const char* ident, int regionClass)
{
    if (!fits<sizeof AirRefRegion::ident>(ident))
        return nullptr;
    if (!airspace)
        airspace = std::make_unique<AirspaceSection>();
    // The class is not part of the key: an ident filed under one class cannot be created again
    // under another.
    if (findRegion(ident ? ident : ""))
        return nullptr;
    auto* r = new AirRefRegion;
    r->source = 1;
    copyKey(r->ident, ident);
    r->regionClass = static_cast<std::int16_t>(regionClass);
    return file(airspace->regions, r, styles[kStyleRegion]);
}

AirRefRestrict* RNavDb::newRestrict(const char* designation, const char* icao)
{
    if (!fits<sizeof AirRefRestrict::designation>(designation) || !fits<sizeof AirRefRestrict::icao>(icao))
        return nullptr;
    if (!airspace)
        airspace = std::make_unique<AirspaceSection>();
    if (findRestrict(designation ? designation : "", icao ? icao : ""))
        return nullptr;
    auto* r = new AirRefRestrict;
    r->source = 1;
    copyKey(r->designation, designation);
    copyKey(r->icao, icao);
    return file(airspace->restricts, r, styles[kStyleRestrict]);
}

AirRefProcedure* RNavDb::newProcedure(const char* name, const char* airport, const char* icao, int type)
{
    if (!fits<sizeof AirRefProcedure::name>(name) || !fits<sizeof AirRefProcedure::airport>(airport) ||
        !fits<sizeof AirRefProcedure::icao>(icao))
        return nullptr;
    // The code below depends on this range: it keeps type - kProcSid within 0 to 3, and with the
    // section created next it makes procedureList answer a list that can be dereferenced without a
    // check.
    if (type < kProcSid || type > kProcFinal)
        return nullptr;  // no list would hold it
    if (!airRef)
        airRef = std::make_unique<AirRefSection>();
    const char* n = name ? name : "";
    const char* a = airport ? airport : "";
    // Only the list of the given type is searched, so a SID and a STAR may share name, airport and
    // icao.
    AirRefProcedure* duplicate = type == kProcSid        ? findSid(n, a, icao)
                                 : type == kProcStar     ? findStar(n, a, icao)
                                 : type == kProcApproach ? findApproach(n, a, icao)
                                                         : findFinal(n, a, icao);
    if (duplicate)
        return nullptr;
    auto* p = new AirRefProcedure;
    p->source = 1;
    copyKey(p->name, name);
    copyKey(p->airport, airport);
    copyKey(p->icao, icao);
    p->type = static_cast<std::int16_t>(type);
    // The style index follows the type because both sets of constants run in the order SID, STAR,
    // approach, final: a final is 3 past kProcSid and gets 5 + 3 = 8, kStyleFinal. Reordering
    // either set breaks this.
    return file(*procedureList(type), p, styles[kStyleSid + (type - kProcSid)]);
}

// Answers null for a missing AirRef section as well as for an unknown type. The pointer aims into
// the section, so it must not be kept across clear, which resets airRef.
DArray<AirRefProcedure>* RNavDb::procedureList(int type) const
{
    if (!airRef)
        return nullptr;
    switch (type) {
    case kProcSid: return &airRef->sids;
    case kProcStar: return &airRef->stars;
    case kProcApproach: return &airRef->approaches;
    case kProcFinal: return &airRef->finals;
    default: return nullptr;
    }
}

// References -----------------------------------------------------------------------------

namespace {

template <class T>
void dropFrom(KArray<T>& list, const void* record)
{
    // The record arrives as a plain address and is cast back to T without adjustment, so its
    // RNavRecord base has to lie at the start of the object. The test keeps remove from being
    // called on a list that lacks the record.
    if (list.contains(static_cast<const T*>(record)))
        list.remove(static_cast<T*>(const_cast<void*>(record)), 0);
}

}  // namespace

// Walks the points of all four sections, not only the list of the record's own kind, because a
// leg, a holding or another record may have it as target. It has to run while the record is still
// alive, as an airport's own lists are emptied through it. Deleting the record is left to the
// caller.
void RNavDb::dropReferences(RNavRecord* record, int kind)
{
    // A target that is the record goes; its keys stay, and the kind is linked again.
    auto drop = [&](RNavPoint& p, int style) {
        if (p.target != record)
            return;
        p.target = nullptr;
        p.targetKind = kRNavNoSelection;
        clearLinked(styles[style]);
    };
    if (geoRef) {
        for (int i = 0; i < geoRef->navaids.count; ++i)
            drop(geoRef->navaids.items[i]->point, kStyleNavaid);
        for (int i = 0; i < geoRef->waypoints.count; ++i)
            drop(geoRef->waypoints.items[i]->point, kStyleWaypoint);
        for (int i = 0; i < geoRef->holdings.count; ++i)
            drop(geoRef->holdings.items[i]->point, kStyleHolding);
    }
    if (gndRef) {
        for (int i = 0; i < gndRef->airports.count; ++i) {
            GndRefAirport& a = *gndRef->airports.items[i];
            drop(a.point, kStyleAirport);
            if (kind == kRNavRunway)
                dropFrom(a.runways, record);
            else if (kind == kRNavSid || kind == kRNavStar || kind == kRNavApproach || kind == kRNavFinal) {
                dropFrom(a.sids, record);
                dropFrom(a.stars, record);
                dropFrom(a.approaches, record);
                dropFrom(a.finals, record);
            }
        }
        for (int i = 0; i < gndRef->runways.count; ++i)
            drop(gndRef->runways.items[i]->point, kStyleRunway);
    }
    if (kind == kRNavAirport) {
        auto* a = static_cast<GndRefAirport*>(record);
        a->runways.removeAll();
        a->sids.removeAll();
        a->stars.removeAll();
        a->approaches.removeAll();
        a->finals.removeAll();
    }
    if (airRef) {
        for (int i = 0; i < airRef->airways.count; ++i) {
            const auto& legs = airRef->airways.items[i]->legs;
            for (int j = 0; j < legs.count; ++j)
                drop(legs.items[j]->point, kStyleAirway);
        }
        const struct {
            DArray<AirRefProcedure>& list;
            int style;
        } procedures[] = {{airRef->sids, kStyleSid},
                          {airRef->stars, kStyleStar},
                          {airRef->approaches, kStyleApproach},
                          {airRef->finals, kStyleFinal}};
        for (const auto& group : procedures)
            for (int i = 0; i < group.list.count; ++i) {
                const auto& legs = group.list.items[i]->legs;
                for (int j = 0; j < legs.count; ++j)
                    drop(legs.items[j]->point, group.style);
            }
    }
    if (airspace) {
        for (int i = 0; i < airspace->regions.count; ++i)
            drop(airspace->regions.items[i]->point, kStyleRegion);
        for (int i = 0; i < airspace->restricts.count; ++i)
            drop(airspace->restricts.items[i]->point, kStyleRestrict);
    }
    if (selected == record) {
        selected = nullptr;
        selectedKind = kRNavNoSelection;
    }
    // The watcher is told after the database's own references are gone and before the caller
    // deletes the record, so the address it receives is still alive.
    if (recordWatcher)
        recordWatcher->forgetRecord(record);
}

// Legs go together with their airway, and the watcher may hold a leg without holding the airway,
// so each leg is announced by itself. This reads the legs and therefore has to run before the
// removal.
void RNavDb::forgetLegs(const AirRefEnroute& airway)
{
    if (recordWatcher)
        for (int j = 0; j < airway.legs.count; ++j)
            recordWatcher->forgetRecord(airway.legs.items[j]);
}

void RNavDb::forgetLegs(const AirRefProcedure& procedure)
{
    if (recordWatcher)
        for (int j = 0; j < procedure.legs.count; ++j)
            recordWatcher->forgetRecord(procedure.legs.items[j]);
}

template <class T>
void RNavDb::forgetPoints(const T& area)
{
    if (recordWatcher)
        for (int j = 0; j < area.points.count; ++j)
            recordWatcher->forgetRecord(area.points.items[j]);
}

// Removal ----------------------------------------------------------------------------------

template <class T>
int RNavDb::removeFrom(Array<T>& list, T* record, int kind)
{
    if (!record)
        return 0;
    // The selection goes even when the record turns out not to be in the list, so this stands
    // before the search.
    if (record == selected) {
        selected = nullptr;
        selectedKind = kRNavNoSelection;
    }
    // An unfiled record is not deleted and keeps the references to it; it remains with the caller.
    if (!list.contains(record)) {
        ++list.changes;
        return 0;
    }
    dropReferences(record, kind);
    // The choice falls at compile time because kinds without legs have no forgetLegs that takes
    // them, and an ordinary if would not compile for those.
    if constexpr (std::is_same_v<T, AirRefEnroute> || std::is_same_v<T, AirRefProcedure>)
        forgetLegs(*record);
    if constexpr (std::is_same_v<T, AirRefRegion> || std::is_same_v<T, AirRefRestrict>)
        forgetPoints(*record);
    // Every slot holding it goes, the record itself (with its legs or points) once.
    return list.remove(record, 1);
}

int RNavDb::removeNavaid(GeoRefNavaid* navaid) { return geoRef ? removeFrom(geoRef->navaids, navaid, kRNavNavaid) : 0; }

int RNavDb::removeWaypoint(GeoRefWaypoint* waypoint)
{
    return geoRef ? removeFrom(geoRef->waypoints, waypoint, kRNavWaypoint) : 0;
}

int RNavDb::removeHolding(GeoRefHolding* holding)
{
    return geoRef ? removeFrom(geoRef->holdings, holding, kRNavHolding) : 0;
}

int RNavDb::removeAirport(GndRefAirport* airport)
{
    return gndRef ? removeFrom(gndRef->airports, airport, kRNavAirport) : 0;
}

int RNavDb::removeRunway(GndRefRunway* runway) { return gndRef ? removeFrom(gndRef->runways, runway, kRNavRunway) : 0; }

int RNavDb::removeAirway(AirRefEnroute* airway)
{
    return airRef ? removeFrom(airRef->airways, airway, kRNavAirway) : 0;
}

int RNavDb::removeProcedure(AirRefProcedure* procedure)
{
    if (!airRef || !procedure)
        return 0;
    // The type stored in the record picks the list. Were it changed after filing, the search would
    // run in a list that lacks the record, and removeFrom would delete nothing.
    DArray<AirRefProcedure>* list = procedureList(procedure->type);
    if (!list) {
        if (procedure == selected) {
            selected = nullptr;
            selectedKind = kRNavNoSelection;
        }
        return 0;  // a type without a list: it stays
    }
    static constexpr int kinds[] = {kRNavSid, kRNavStar, kRNavApproach, kRNavFinal};
    // A list was found, so the type is one of the four and the index stays within 0 to 3. An
    // approach gives 2 and so kRNavApproach, provided the kProc constants keep the order of this
    // table.
    return removeFrom(*list, procedure, kinds[procedure->type - kProcSid]);
}

int RNavDb::removeRegion(AirRefRegion* region)
{
    return airspace ? removeFrom(airspace->regions, region, kRNavRegion) : 0;
}

int RNavDb::removeRestrict(AirRefRestrict* restricted)
{
    return airspace ? removeFrom(airspace->restricts, restricted, kRNavRestrict) : 0;
}

// removeFrom clears the selection on the way, so no reset follows here. The casts are unchecked
// and rely on selectedKind naming the record's real type.
void RNavDb::deleteSelected()
{
    if (!selected || selectedKind == kRNavNoSelection)
        return;
    RNavRecord* r = selected;
    switch (selectedKind) {
    case kRNavNavaid: removeNavaid(static_cast<GeoRefNavaid*>(r)); break;
    case kRNavWaypoint: removeWaypoint(static_cast<GeoRefWaypoint*>(r)); break;
    case kRNavHolding: removeHolding(static_cast<GeoRefHolding*>(r)); break;
    case kRNavAirport: removeAirport(static_cast<GndRefAirport*>(r)); break;
    case kRNavRunway: removeRunway(static_cast<GndRefRunway*>(r)); break;
    case kRNavAirway: removeAirway(static_cast<AirRefEnroute*>(r)); break;
    case kRNavSid:
    case kRNavStar:
    case kRNavApproach:
    case kRNavFinal: removeProcedure(static_cast<AirRefProcedure*>(r)); break;
    case kRNavRegion: removeRegion(static_cast<AirRefRegion*>(r)); break;
    case kRNavRestrict: removeRestrict(static_cast<AirRefRestrict*>(r)); break;
    default: break;
    }
}

// Works one level deep. If a holding targets a waypoint and the waypoint targets a navaid, a call
// for the navaid removes the waypoint; dropReferences then nulls the holding's target, so the
// later sweep over the holdings leaves it filed. The given record itself is passed over and stays
// as well.
void RNavDb::removeReferencing(RNavRecord* record)
{
    if (!record)
        return;
    // Each list from its first record; a removal closes its slot, so the index stays.
    auto sweep = [&](auto* list, auto remove) {
        if (!list)
            return;
        for (int i = 0; i < list->count;) {
            auto* r = list->items[i];
            const int before = list->count;
            if (r != record && r->point.target == record) {
                (this->*remove)(r);
                // After a removal the next record has moved into slot i: taking slot 1 out of 4
                // leaves 3, and the former slot 2 is looked at next as slot 1. Testing the count,
                // instead of assuming success, keeps the loop from repeating forever when a
                // removal did nothing.
                if (list->count < before)
                    continue;
            }
            ++i;
        }
    };
    sweep(geoRef ? &geoRef->navaids : nullptr, &RNavDb::removeNavaid);
    sweep(geoRef ? &geoRef->waypoints : nullptr, &RNavDb::removeWaypoint);
    sweep(gndRef ? &gndRef->airports : nullptr, &RNavDb::removeAirport);
    sweep(gndRef ? &gndRef->runways : nullptr, &RNavDb::removeRunway);
    sweep(geoRef ? &geoRef->holdings : nullptr, &RNavDb::removeHolding);
    auto dropLegs = [&](auto& legs) {
        for (int j = 0; j < legs.count;) {
            auto* leg = legs.items[j];
            if (leg->point.target != record) {
                ++j;
                continue;
            }
            // The next statement deletes the leg, so the watcher has to hear of it here. Only the
            // leg goes, and its airway or procedure can end up with none.
            if (recordWatcher)
                recordWatcher->forgetRecord(leg);
            legs.remove(leg, 1);
        }
    };
    if (airRef) {
        for (int i = 0; i < airRef->airways.count; ++i)
            if (airRef->airways.items[i] != record)
                dropLegs(airRef->airways.items[i]->legs);
        for (DArray<AirRefProcedure>* list : {&airRef->sids, &airRef->stars, &airRef->approaches, &airRef->finals})
            for (int i = 0; i < list->count; ++i)
                if (list->items[i] != record)
                    dropLegs(list->items[i]->legs);
    }
    sweep(airspace ? &airspace->regions : nullptr, &RNavDb::removeRegion);
    sweep(airspace ? &airspace->restricts : nullptr, &RNavDb::removeRestrict);
}

// Clearing ----------------------------------------------------------------------------------

void RNavDb::clear()
{
    // Needs both the selection and the sections: setSelectedFlag returns at once for a null
    // pointer and otherwise writes into the record, so it comes before the reset of selected and
    // before the deletions.
    if (selected)
        setSelectedFlag(0);
    selected = nullptr;
    selectedKind = kRNavNoSelection;
    // The flag is shared by all databases. Putting the former value back at the end lets a clear
    // that runs inside another one finish without switching the flag off for the outer one.
    const bool wasClearing = clearing;
    clearing = true;
    // Everything goes: nothing outside may keep a record, and no record needs its
    // references dropped one by one.
    if (recordWatcher)
        recordWatcher->forgetAllRecords();
    if (geoRef) {
        deleteEachOnce(geoRef->navaids);
        deleteEachOnce(geoRef->holdings);
        deleteEachOnce(geoRef->waypoints);
        geoRef.reset();
    }
    if (gndRef) {
        deleteEachOnce(gndRef->runways);
        deleteEachOnce(gndRef->airports);
        gndRef.reset();
    }
    if (airRef) {
        deleteEachOnce(airRef->airways);
        deleteEachOnce(airRef->sids);
        deleteEachOnce(airRef->stars);
        deleteEachOnce(airRef->approaches);
        deleteEachOnce(airRef->finals);
        airRef.reset();
    }
    if (airspace) {
        deleteEachOnce(airspace->regions);
        deleteEachOnce(airspace->restricts);
        // extra may be null, in which case delete does nothing. It is nulled before the section
        // goes, so the section is not destroyed with a dangling pointer in it.
        delete airspace->extra;
        airspace->extra = nullptr;
        airspace.reset();
    }
    freeStyleTexts();
    strings.clear(2);
    loadState = 0;
    clearing = wasClearing;
}
