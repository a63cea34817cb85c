// The two ways the running system changes records from outside the file readers: the
// GUI's "__RNav" command, which moves a navaid, waypoint or airport, and the kept copies
// of such records that can later be put back over the live ones.

#include <cstring>

#include "navigation/GuiRecordFields.h"
#include "navigation/RNavRep.h"

namespace {

// The command in the GUI event ring's record (its payload area starts at byte 120).
constexpr std::size_t kCommandKind = 120;   // i32: 2301, 2302 or 2304
constexpr std::size_t kCommandCode = 124;   // i32: 25 sets the position
constexpr std::size_t kCommandIdent = 128;  // text of 5
constexpr std::size_t kIdentSize = 5;
constexpr std::size_t kCommandIcao = 133;  // text of 3
constexpr std::size_t kIcaoSize = 3;
constexpr std::size_t kCommandLatitude = 136;   // f32 degrees
constexpr std::size_t kCommandLongitude = 140;  // f32 degrees
constexpr int kSetPosition = 25;
static_assert(kCommandCode == kCommandKind + 4 && kCommandIdent == kCommandCode + 4);
static_assert(kCommandIcao == kCommandIdent + kIdentSize && kCommandLatitude == kCommandIcao + kIcaoSize);
static_assert(kCommandLongitude == kCommandLatitude + 4);

// The record's latitude and longitude and its flat position at altitude z.
void moveTo(double& latitude, double& longitude, RNavPoint& point, double lat, double lon, double z)
{
    latitude = lat;
    longitude = lon;
    point.position.x = lat;
    point.position.y = lon;
    point.position.z = z;
    point.position.ctype = 2;
    point.position.convertTo(0);
}

template <std::size_t N>
void copyText(char (&to)[N], const char (&from)[N])
{
    std::memcpy(to, from, N);
}

// The point's own fields; the live point keeps its selection, screen fields and target.
void copyOwnPoint(RNavPoint& to, const RNavPoint& from)
{
    to.flag = from.flag;
    to.lonSign = from.lonSign;
    to.position = from.position;
}

void withoutReferences(RNavPoint& p)
{
    p.isSelected = 0;
    p.target = nullptr;
    p.targetKind = kRNavNoSelection;
}

// Navaids and waypoints hold nothing but values and a point.
template <class T>
void copyOwnFields(T& to, const T& from)
{
    const RNavPoint live = to.point;
    to = from;
    to.point = live;
    copyOwnPoint(to.point, from.point);
}

// An airport field by field: its five reference lists are the live airport's own.
void copyOwnFields(GndRefAirport& to, const GndRefAirport& from)
{
    to.source = from.source;
    copyText(to.text1, from.text1);
    copyText(to.ident, from.ident);
    copyText(to.icao, from.icao);
    to.code1 = from.code1;
    to.number1 = from.number1;
    to.value1 = from.value1;
    to.value2 = from.value2;
    to.code2 = from.code2;
    to.code3 = from.code3;
    to.latitude = from.latitude;
    to.longitude = from.longitude;
    to.value3 = from.value3;
    to.elevation = from.elevation;
    to.value4 = from.value4;
    copyText(to.text2, from.text2);
    copyText(to.text3, from.text3);
    to.value5 = from.value5;
    to.value6 = from.value6;
    to.code4 = from.code4;
    copyText(to.text4, from.text4);
    to.code5 = from.code5;
    to.code6 = from.code6;
    copyText(to.text5, from.text5);
    copyText(to.text6, from.text6);
    copyText(to.text7, from.text7);
    copyText(to.text8, from.text8);
    to.number2 = from.number2;
    to.number3 = from.number3;
    copyOwnPoint(to.point, from.point);
}

}  // namespace

void RNavDb::onGuiCommand(const unsigned char* event)
{
    if (!event || guiField<std::int32_t>(event, kCommandCode) != kSetPosition)
        return;
    char ident[kIdentSize + 1], icao[kIcaoSize + 1];
    guiTextField(event, kCommandIdent, ident);
    guiTextField(event, kCommandIcao, icao);
    const double lat = guiField<float>(event, kCommandLatitude);
    const double lon = guiField<float>(event, kCommandLongitude);
    switch (guiField<std::int32_t>(event, kCommandKind)) {
    case kRNavNavaid:
        if (GeoRefNavaid* n = findNavaid(ident, icao))
            moveTo(n->latitude, n->longitude, n->point, lat, lon, n->point.position.z);
        break;
    case kRNavWaypoint:
        if (GeoRefWaypoint* w = findWaypoint(ident, icao))
            moveTo(w->latitude, w->longitude, w->point, lat, lon, w->elevation);
        break;
    case kRNavAirport:
        if (GndRefAirport* a = findAirport(ident, icao))
            moveTo(a->latitude, a->longitude, a->point, lat, lon, a->elevation);
        break;
    default: break;
    }
}

RNavChange::~RNavChange()
{
    switch (kind) {
    case kRNavNavaid: delete static_cast<GeoRefNavaid*>(copy); break;
    case kRNavWaypoint: delete static_cast<GeoRefWaypoint*>(copy); break;
    case kRNavAirport: delete static_cast<GndRefAirport*>(copy); break;
    default: break;
    }
}

int RNavRep::recordChange(int kind, const RNavRecord* record)
{
    if (!record)
        return 0;
    auto* change = new RNavChange;
    change->kind = kind;
    switch (kind) {
    case kRNavNavaid: {
        auto* copy = new GeoRefNavaid(*static_cast<const GeoRefNavaid*>(record));
        withoutReferences(copy->point);
        change->copy = copy;
        break;
    }
    case kRNavWaypoint: {
        auto* copy = new GeoRefWaypoint(*static_cast<const GeoRefWaypoint*>(record));
        withoutReferences(copy->point);
        change->copy = copy;
        break;
    }
    case kRNavAirport: {
        auto* copy = new GndRefAirport;
        copyOwnFields(*copy, *static_cast<const GndRefAirport*>(record));
        change->copy = copy;
        break;
    }
    default: delete change; return 0;
    }
    if (!changes.add(change))
        delete change;
    return 1;
}

void RNavRep::applyChanges()
{
    for (int i = changes.count - 1; i >= 0; --i) {
        const RNavChange* change = changes.items[i];
        if (!change || !change->copy)
            continue;
        switch (change->kind) {
        case kRNavNavaid: {
            const auto& copy = *static_cast<const GeoRefNavaid*>(change->copy);
            if (GeoRefNavaid* live = findNavaid(copy.ident, copy.icao))
                copyOwnFields(*live, copy);
            break;
        }
        case kRNavWaypoint: {
            const auto& copy = *static_cast<const GeoRefWaypoint*>(change->copy);
            if (GeoRefWaypoint* live = findWaypoint(copy.ident, copy.icao))
                copyOwnFields(*live, copy);
            break;
        }
        case kRNavAirport: {
            const auto& copy = *static_cast<const GndRefAirport*>(change->copy);
            if (GndRefAirport* live = findAirport(copy.ident, copy.icao))
                copyOwnFields(*live, copy);
            break;
        }
        default: break;
        }
    }
    changes.clear(1);
}
