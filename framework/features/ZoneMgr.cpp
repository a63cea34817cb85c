/*
 * Keeps the list of special zones and routes work to them: creation, hit tests, GUI records, file
 * imports and exports, and runtime data held in memory. GUI messages are first turned into an
 * event name, then the record handler finds the zone by name and updates it, removes one of its
 * shapes or drops the whole zone. Zones enter the list through add, which preserves the owner and
 * temporary flag they came with, so those must be set beforehand.
 */
#include "features/ZoneMgr.h"

#include <cstring>
#include <string>

#include "features/FeatureMessage.h"
#include "features/ShapeRep.h"
#include "features/ZoneFiles.h"
#include "features/ZoneRep.h"
#include "os/MemoryStream.h"

ZoneMgr::ZoneMgr(EventRing* ring) : FeatureMgr(FT_SZone, "", nullptr, ring) {}

ZoneMgr::ZoneMgr(const char* text, Database* db, EventRing* ring) : FeatureMgr(FT_SZone, text, db, ring) {}

// The zones are cleared here, while this object is still a whole ZoneMgr; once this body ends,
// virtual calls reach only the base versions.
ZoneMgr::~ZoneMgr()
{
    clear();
    freeLineBuffer();
}

VFeature* ZoneMgr::newFeature() { return new ZoneRep("", this); }

// Returns null on success and otherwise a text for the user. The new zone becomes the only
// selected one, and both it and the manager are marked as creating.
const char* ZoneMgr::beginCreate(const char* text, int mode)
{
    if (!text || !*text)
        return "Name the Special-Zone!";
    if (findByName(text))
        return "Already exist with this name!";
    auto* zone = new ZoneRep(text, this);
    deselectAll();
    zone->setSelected(1);
    zone->creating = 1;
    creating = 1;
    zone->createMode = mode;
    add(zone);
    return nullptr;
}

void ZoneMgr::clear()
{
    for (int i = 0; i < features.count; ++i)
        features.items[i]->clear();
    deleteAll();
}

VFeature* ZoneMgr::hitTest(const Coord2D& position)
{
    // Searched from the back, so of two overlapping zones the one later in the list is hit.
    for (int i = features.count - 1; i >= 0; --i)
        if (VFeature* hit = features.items[i]->hitTest(position))
            return hit;
    return nullptr;
}

void ZoneMgr::add(VFeature* feature)
{
    if (!feature || feature->featureKind != FT_SZone)
        return;
    // The base keeps the list and its bookkeeping; zones keep their owner and flag.
    FeatureMgr* owner = feature->manager;
    // Both values are saved before the base add, since it may overwrite them.
    const int16_t wasTemporary = feature->temporary;
    FeatureMgr::add(feature);
    if (feature->manager != owner)
        feature->setOwner(owner);
    feature->temporary = wasTemporary;
}

void ZoneMgr::remove(VFeature* feature)
{
    if (!feature)
        return;
    // A shape is not in this list, so its removal goes to the zone that holds it. A shape without
    // a zone is left alone.
    if (feature->featureKind == FT_Shape) {
        auto* shape = static_cast<ShapeRep*>(feature);
        if (shape->zone)
            shape->zone->removeShape(shape);
        return;
    }
    FeatureMgr::remove(feature);
}

int ZoneMgr::import(const char* path, const char* dir) { return importZones(*this, path, dir, nullptr); }

int ZoneMgr::exportFile(const char* path, const char* dir) { return exportZones(*this, path, dir); }

void ZoneMgr::onGuiMessage(const FeatureMessage& message)
{
    const char* eventName = "_UpdateFea";
    if (message.code == FeatureMessage::Deleted)
        eventName = "_DeleteFea";
    else if (message.code == FeatureMessage::MemberRemoved || message.code == FeatureMessage::PolygonPointRemoved)
        eventName = "_RemoveFea";
    onGuiRecord(eventName, message);
}

void ZoneMgr::onGuiRecord(const char* eventName, const FeatureMessage& m)
{
    // A record from another kind of manager goes to the features of the matching kind, whatever
    // the event name says.
    if (m.managerKind != FT_SZone) {
        for (int i = 0; i < features.count; ++i)
            if (features.items[i]->featureKind == m.featureKind)
                features.items[i]->onGuiMessage(m);
        return;
    }
    if (!eventName)
        return;
    auto* zone = static_cast<ZoneRep*>(findByName(m.name));
    if (std::strcmp(eventName, "_UpdateFea") == 0) {
        if (!zone) {
            zone = new ZoneRep(m.name, this);
            // Set before add, which carries the flag over. An update for an unknown name thus
            // creates a temporary zone.
            zone->temporary = 1;
            add(zone);
        }
        zone->updateFromGui(m);
        // Applying the update can add a shape, and addShape selects what it adds, so the selection
        // is cleared afterwards.
        zone->deselect();
    }
    if (std::strcmp(eventName, "_RemoveFea") == 0 && zone) {
        // Ids follow list positions only after renumbering, so the id names the shape.
        if (auto* shape = static_cast<ShapeRep*>(zone->findByKindId(FT_Shape, m.id)))
            zone->removeShape(shape);
    }
    if (std::strcmp(eventName, "_DeleteFea") == 0 && zone)
        remove(zone);
}

int ZoneMgr::readRtBytes(const void* bytes, std::size_t size, int level, int version)
{
    FILE* file = osOpenMemory(bytes, size);
    if (!file)
        return 0;
    const int ok = readRt(file, level, version);
    std::fclose(file);
    return ok;
}

void ZoneMgr::freeLineBuffer()
{
    delete[] lineBuffer;
    lineBuffer = nullptr;
}

FeatureMgr* makeZoneMgr(const char* text)
{
    return text && std::strcmp(text, "Special_Zones") == 0 ? new ZoneMgr(text, nullptr, nullptr) : nullptr;
}
