// Small queries of the database: the size of each list, the number of records of each
// list that come from one source, the names of the kind codes, the geodetic position of a
// point record, the packed coordinates of ARINC 424 data and the defaults of a style.

#include <cstdlib>
#include <cstring>

#include "foundation/AngleText.h"
#include "navigation/RNavDb.h"

namespace {

// Only the low byte of source is compared, so 321 (0x141) counts the same records as 65 (0x41).
// The list must hold no null entries, since each item is read unchecked.
template <class T>
int countOf(const Array<T>& list, int source)
{
    const char wanted = static_cast<char>(source & 0xFF);
    int n = 0;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->source == wanted)
            ++n;
    return n;
}

// The source is narrowed to one byte as in countOf, while the class is compared as a full number.
int countClass(const Array<AirRefRegion>& list, int source, int regionClass)
{
    const char wanted = static_cast<char>(source & 0xFF);
    int n = 0;
    for (int i = 0; i < list.count; ++i)
        if (list.items[i]->source == wanted && list.items[i]->regionClass == regionClass)
            ++n;
    return n;
}

constexpr int kRegionClassA = 211;
constexpr int kRegionClassB = 212;

}  // namespace

// Each group of lists hangs on its own pointer, and a group that is absent counts as 0, so callers
// need no test of their own. The same holds for the counts by source further down.
int RNavDb::numNavaids() const { return geoRef ? geoRef->navaids.count : 0; }
int RNavDb::numWaypoints() const { return geoRef ? geoRef->waypoints.count : 0; }
int RNavDb::numHoldings() const { return geoRef ? geoRef->holdings.count : 0; }
int RNavDb::numAirports() const { return gndRef ? gndRef->airports.count : 0; }
int RNavDb::numRunways() const { return gndRef ? gndRef->runways.count : 0; }
int RNavDb::numAirways() const { return airRef ? airRef->airways.count : 0; }
// Finals are not part of this sum; they have their own count in numFinals.
int RNavDb::numProcedures() const { return numSids() + numStars() + numApproaches(); }
int RNavDb::numSids() const { return airRef ? airRef->sids.count : 0; }
int RNavDb::numStars() const { return airRef ? airRef->stars.count : 0; }
int RNavDb::numApproaches() const { return airRef ? airRef->approaches.count : 0; }
int RNavDb::numFinals() const { return airRef ? airRef->finals.count : 0; }
int RNavDb::numRegions() const { return airspace ? airspace->regions.count : 0; }
int RNavDb::numRestricts() const { return airspace ? airspace->restricts.count : 0; }

int RNavDb::countNavaids(int source) const { return geoRef ? countOf(geoRef->navaids, source) : 0; }
int RNavDb::countWaypoints(int source) const { return geoRef ? countOf(geoRef->waypoints, source) : 0; }
int RNavDb::countHoldings(int source) const { return geoRef ? countOf(geoRef->holdings, source) : 0; }
int RNavDb::countAirports(int source) const { return gndRef ? countOf(gndRef->airports, source) : 0; }
int RNavDb::countRunways(int source) const { return gndRef ? countOf(gndRef->runways, source) : 0; }
int RNavDb::countAirways(int source) const { return airRef ? countOf(airRef->airways, source) : 0; }
int RNavDb::countProcedures(int source) const
{
    return countSids(source) + countStars(source) + countApproaches(source);
}
int RNavDb::countSids(int source) const { return airRef ? countOf(airRef->sids, source) : 0; }
int RNavDb::countStars(int source) const { return airRef ? countOf(airRef->stars, source) : 0; }
int RNavDb::countApproaches(int source) const { return airRef ? countOf(airRef->approaches, source) : 0; }
int RNavDb::countFinals(int source) const { return airRef ? countOf(airRef->finals, source) : 0; }
// Sums the classes 211 and 212 only. With three regions of 211, two of 212 and one of another
// class from the same source this gives 5, while countAll includes all 6 and numRegions looks at
// neither class nor source.
int RNavDb::countRegions(int source) const { return countRegions211(source) + countRegions212(source); }
int RNavDb::countRegions211(int source) const
{
    return airspace ? countClass(airspace->regions, source, kRegionClassA) : 0;
}
int RNavDb::countRegions212(int source) const
{
    return airspace ? countClass(airspace->regions, source, kRegionClassB) : 0;
}
int RNavDb::countRestricts(int source) const { return airspace ? countOf(airspace->restricts, source) : 0; }

int RNavDb::countAll(int source) const
{
    // Every list once, the finals and the regions of every class included.
    return countNavaids(source) + countWaypoints(source) + countHoldings(source) + countAirports(source) +
           countRunways(source) + countAirways(source) + countProcedures(source) + countFinals(source) +
           (airspace ? countOf(airspace->regions, source) : 0) + countRestricts(source);
}

// The answers are string literals, so the caller must not free or change them. A code outside the
// list gives "undef", which stays distinct from the "NoSelection" of a known code.
const char* RNavDb::kindName(int code)
{
    switch (code) {
    case kRNavNoSelection: return "NoSelection";
    case kRNavNavaid: return "GeoRefNavaid";
    case kRNavWaypoint: return "GeoRefWaypoint";
    case kRNavHolding: return "GeoRefHolding";
    case kRNavAirport: return "GndRefAirport";
    case kRNavRunway: return "GndRefRunway";
    case kRNavAirway: return "AirRefEnroute";
    case kRNavSid: return "AirRefSid";
    case kRNavStar: return "AirRefStar";
    case kRNavApproach: return "AirRefApproach";
    case kRNavRegion: return "AirRefRegion";
    case kRNavRestrict: return "AirRefRestrict";
    case kRNavFinal: return "AirRefFinal";
    case kRNavProcLeg: return "AirProcLeg";
    case kRNavRouteLeg: return "AirRouteLeg";
    default: return "undef";
    }
}

// The kind must be the record's real type, because the casts are unchecked. A null record or a
// kind without a position of its own, such as an airway, leaves latitude and longitude at 0. As 0,
// 0 is also a real place, only found tells the two apart; it may be null when the caller does not
// care.
WCoord& RNavDb::recordPosition(WCoord& out, const RNavRecord* record, int kind, int* found)
{
    double lat = 0, lon = 0;
    int ok = 0;
    if (record) {
        ok = 1;
        switch (kind) {
        case kRNavNavaid:
            lat = static_cast<const GeoRefNavaid*>(record)->latitude;
            lon = static_cast<const GeoRefNavaid*>(record)->longitude;
            break;
        case kRNavWaypoint:
            lat = static_cast<const GeoRefWaypoint*>(record)->latitude;
            lon = static_cast<const GeoRefWaypoint*>(record)->longitude;
            break;
        case kRNavAirport:
            lat = static_cast<const GndRefAirport*>(record)->latitude;
            lon = static_cast<const GndRefAirport*>(record)->longitude;
            break;
        case kRNavRunway:
            lat = static_cast<const GndRefRunway*>(record)->latitude;
            lon = static_cast<const GndRefRunway*>(record)->longitude;
            break;
        default: ok = 0; break;
        }
    }
    // The altitude is 0 even for an airport or a waypoint, whose elevation is not looked at. The
    // zone and letter set next are constants that do not follow from the coordinates.
    out = WCoord(lat, lon, 0, 2);
    out.zone = 24;
    out.letter = 'N';
    if (found)
        *found = ok;
    return out;
}

// Puts the separators into the packed form and leaves the conversion to the global function:
// "N48214500" becomes "N48:21:45.00" and "E011471234" becomes "E011:47:12.34". Null or another
// first letter gives 0, which cannot be told from a true zero coordinate.
double RNavDb::parseLatLon(const char* text)
{
    if (!text)
        return 0;
    int degreeDigits = 0;
    switch (text[0]) {
    case 'N':
    case 'S': degreeDigits = 2; break;
    case 'E':
    case 'W': degreeDigits = 3; break;
    default: return 0;
    }
    // Hemisphere and degrees, then minutes, seconds and hundredths of two digits each,
    // as "H DD(D):MM:SS.ss"; a short text gives what it holds.
    const std::size_t length = strnlen(text, 16);
    std::size_t at = 0;
    char form[24];
    std::size_t n = 0;
    // Copying stops at the end of the text while the separators are still written, so "N4821"
    // becomes "N48:21:." here. The longest result has 13 characters and its terminator, well
    // within form.
    auto take = [&](std::size_t count) {
        for (std::size_t k = 0; k < count && at < length; ++k)
            form[n++] = text[at++];
    };
    take(1 + static_cast<std::size_t>(degreeDigits));
    form[n++] = ':';
    take(2);
    form[n++] = ':';
    take(2);
    form[n++] = '.';
    take(2);
    form[n] = '\0';
    // The leading colons are needed: without them the name would find this method again and it
    // would call itself without end.
    return ::parseLatLon(form);
}

// "E012" and "T012" give 12, "W012" gives -12, and a text without one of these letters is read
// whole with its own sign, so "-5" gives -5. Reading stops at the first character that is not a
// digit, and a text without a number gives 0.
int RNavDb::parseEastWest(const char* text)
{
    if (!text)
        return 0;
    switch (text[0]) {
    case 'E':
    case 'T': return std::atoi(text + 1);
    case 'W': return -std::atoi(text + 1);
    default: return std::atoi(text);
    }
}

// Works in two passes: everything is zeroed, then the defaults that differ from zero are set, so a
// style can be reset at any time without keeping old values. A new field belongs in the first pass
// even if its default is set later.
int RNavStyle::setDefaults(const char* iconFile)
{
    image.release();
    image.reserved1 = image.reserved2 = 0;
    image.width = image.height = 0;
    image.texture = 0;
    colour = 0;
    number1 = number2 = 0;
    secondMode = 0;
    number3 = 0;
    value1 = value2 = minScale = value3 = value4 = value5 = value6 = 0;
    number4 = 0;
    number5 = number6 = 0;
    useIcon = 0;
    displayMode = 0;
    number7 = 0;
    state = 0;
    // With a null iconFile useIcon stays 0 from the pass above. The scale is set after setPath, so
    // it ends as 1 in both cases.
    if (iconFile) {
        image.setPath(iconFile);
        useIcon = 1;
    }
    image.scale = 1.0f;
    // All three colour bytes are equal, which makes a dark grey whichever end holds the red.
    colour = 0x222222;
    number1 = 4;
    number3 = 10;
    value1 = 1.0f;
    value2 = 0.08f;
    minScale = 1.0f;
    value3 = 0.2f;
    value4 = 20.0f;
    value5 = 1.0f;
    value6 = 1.0f;
    // The same number comes back with or without an icon, so it says nothing about whether the
    // icon file could be used.
    return 10;
}
