/*
 * Sets up and tears down the database, copies its display settings to another one, marks the
 * selected record and hands the records over to the file. Settings travel style by style through
 * RNavStyle::copyTo, which duplicates the texts so that each database frees its own. The
 * destructor detaches the watcher before it calls clear, since clear would otherwise report to it.
 * The selection is a bare pointer with a kind beside it, and the kind alone decides the type it is
 * cast to, so a non-null pointer needs its matching kind.
 */
#include "navigation/RNavDb.h"

#include <cstdlib>

#include "foundation/StringCopy.h"

namespace {

// The kinds the map shows unless the display block says otherwise.
constexpr int kShownByDefault[] = {0, 1, 2, 4, 9, 10, 14, 15, 17, 18};

char* dupOrNull(const char* text) { return text ? strDup(text) : nullptr; }

}  // namespace

void RNavStyle::copyTo(RNavStyle& other) const
{
    // Without this test a copy onto itself would release the texts and then try to duplicate them.
    if (&other == this)
        return;
    other.image.release();
    other.image.reserved1 = image.reserved1;
    other.image.reserved2 = image.reserved2;
    other.image.width = image.width;
    other.image.height = image.height;
    other.image.texture = image.texture;
    other.image.scale = image.scale;
    other.image.type = dupOrNull(image.type);
    other.image.name = dupOrNull(image.name);
    other.image.path = dupOrNull(image.path);
    other.colour = colour;
    other.number1 = number1;
    other.number2 = number2;
    other.secondMode = secondMode;
    other.number3 = number3;
    other.value1 = value1;
    other.value2 = value2;
    other.minScale = minScale;
    other.value3 = value3;
    other.value4 = value4;
    other.value5 = value5;
    other.value6 = value6;
    other.number4 = number4;
    other.number5 = number5;
    other.number6 = number6;
    other.useIcon = useIcon;
    other.displayMode = displayMode;
    other.number7 = number7;
    other.state = state;
}

RNavDb::RNavDb()
{
    for (int k : kShownByDefault)
        switches[k] = 1;
    styles[kStyleNavaid].useIcon = 1;
    styles[kStyleNavaid].image.setPath("ndb.tga");
    styles[kStyleWaypoint].useIcon = 1;
    styles[kStyleWaypoint].image.setPath("wpt.tga");
}

RNavDb::~RNavDb()
{
    // The watcher's owner goes first: it holds no record once the database is gone.
    recordWatcher = nullptr;
    clear();
    strings.clear(2);
    freeStyleTexts();
}

void RNavDb::freeStyleTexts()
{
    for (RNavStyle& style : styles)
        style.image.release();
}

int RNavDb::copySettingsTo(RNavDb& other) const
{
    if (&other == this)
        return 0;
    // The target gives up what it held, so nothing of it leaks and nothing is shared.
    other.clear();
    other.flag1 = flag1;
    other.flag2 = flag2;
    other.flag3 = flag3;
    other.flag4 = flag4;
    for (int k = 0; k < kRNavSwitchCount; ++k)
        other.switches[k] = switches[k];
    for (int k = 0; k < kRNavStyleCount; ++k)
        styles[k].copyTo(other.styles[k]);
    // A copy that add refuses has no owner and is freed here. A null copy is skipped, so other can
    // end up with fewer strings than this database.
    for (int i = 0; i < strings.count; ++i)
        if (char* copy = strDup(strings.items[i]); copy && !other.strings.add(copy))
            std::free(copy);
    other.flag5 = flag5;
    other.symbolSize = symbolSize;
    other.autoSize = autoSize;
    other.scaleA = scaleA;
    other.scaleB = scaleB;
    other.sizeA = sizeA;
    other.sizeB = sizeB;
    other.loadState = loadState;
    // The kind is copied although selected ends up null, so whether something is selected is read
    // from the pointer, as setSelectedFlag and deleteSelected do.
    other.selectedKind = selectedKind;
    other.geoRef.reset();
    other.airRef.reset();
    other.gndRef.reset();
    other.airspace.reset();
    other.selected = nullptr;
    return 0;
}

void RNavDb::setSelectedFlag(std::int16_t value)
{
    if (!selected)
        return;
    // The flag is written only while the section that holds the kind exists. Airways and
    // procedures carry it on the record itself, the other kinds where rnavPointOf finds it.
    switch (selectedKind) {
    case kRNavNavaid:
    case kRNavWaypoint:
    case kRNavHolding:
        if (geoRef)
            rnavPointOf(selected, selectedKind)->isSelected = value;
        break;
    case kRNavAirport:
    case kRNavRunway:
        if (gndRef)
            rnavPointOf(selected, selectedKind)->isSelected = value;
        break;
    case kRNavRegion:
    case kRNavRestrict:
        if (airspace)
            rnavPointOf(selected, selectedKind)->isSelected = value;
        break;
    case kRNavAirway:
        if (airRef)
            static_cast<AirRefEnroute*>(selected)->isSelected = value;
        break;
    case kRNavSid:
    case kRNavStar:
    case kRNavApproach:
    case kRNavFinal:
        if (airRef)
            static_cast<AirRefProcedure*>(selected)->isSelected = value;
        break;
    default: break;
    }
}

namespace {

template <class T>
void takeOver(Array<T>& list)
{
    // Records created in the editor start with source 1. Setting 0 counts them among the file's
    // own, which are the ones writeFile writes.
    for (int i = 0; i < list.count; ++i)
        list.items[i]->source = 0;
}

}  // namespace

void RNavDb::takeOverRecords()
{
    if (geoRef) {
        takeOver(geoRef->navaids);
        takeOver(geoRef->waypoints);
        takeOver(geoRef->holdings);
    }
    if (gndRef) {
        takeOver(gndRef->airports);
        takeOver(gndRef->runways);
    }
    if (airRef) {
        takeOver(airRef->airways);
        takeOver(airRef->sids);
        takeOver(airRef->stars);
        takeOver(airRef->approaches);
        takeOver(airRef->finals);
    }
    if (airspace) {
        takeOver(airspace->regions);
        takeOver(airspace->restricts);
    }
}
