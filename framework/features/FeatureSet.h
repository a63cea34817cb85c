#pragma once
// The feature managers of one scenario, one per feature kind: the door through which
// the database, the run-time controller and the KML writer reach the map features.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "features/FeatureMgr.h"
#include "foundation/Array.h"

class Database;
class EventRing;
class GlView;
class PluginDefList;
class ScnRep;

class FeatureSet {
public:
    FeatureSet();
    ~FeatureSet();
    FeatureSet(const FeatureSet&) = delete;
    FeatureSet& operator=(const FeatureSet&) = delete;

    // The scenario's feature sections of the runtime file: the count, then per section
    // the manager name, file kind and version and the manager's part. 1 read; 0 with a
    // message when a count is negative, a manager is unknown or a section is damaged.
    int readRt(FILE* file);
    // The same over bytes in memory.
    int readRtBytes(const void* bytes, std::size_t size);
    // Writes the count and the sections as readRt reads them.
    void writeRt(FILE* file) const;
    void relink();
    void setContext(Database* db, ScnRep* scn, EventRing* ring);
    // The destination gets the links and its own managers with copies of the features.
    void copy(FeatureSet* destination) const;
    void projectAll();
    FeatureMgr* findManager(int kind) const;
    FeatureMgr* findManagerByName(const char* name) const;
    Root* findByKindId(int kind, int id) const;
    VFeature* hitTest(const Coord2D& position) const;
    int featureCount() const;
    // Every manager forgets the object; a feature also leaves the references.
    void forget(Root* object);
    void stopAll();
    void noOp() {}
    // The sum of the managers' change numbers.
    int changeCount() const;
    // Appends a manager unless it is null or already held.
    void addManager(FeatureMgr* manager);

    void draw(GlView* view);
    int pick(float x, float y, float tolerance) const;
    int anyDrag(float x, float y);
    int anyEndDrag(float x, float y);
    int anySelected(int a);
    void deselectAll();
    void startAll();
    void setColorOfSelected(int rgb);
    int collectIn(void* a, void* b, void* c, void* d, Array<void>* out);
    // Clears and deletes every manager; the list stays.
    void clear();
    void clearFeatures();
    void removeFeature(VFeature* feature);
    void select(VFeature* feature);
    Array<VFeature>* featuresOfKind(int kind) const;
    void setShown(int kind, int flag);
    FeatureMgr* setShownByName(const char* name, int flag);
    void setShownAll(int flag);
    int countNonEmpty() const;
    // Every in-use catalogue row's manager writes / reads its feature file; the number
    // of failures.
    int writeAll(const char* name, const char* dir, const char* sub);
    int readAll(const char* name, const char* dir, const char* sub);
    void countPluginUses();
    // The KML of the manager of a kind into the file; 0 when the set has none.
    int writeManagerKml(int kind, FILE* file, int mode) const;

    Database* database = nullptr;  // borrowed
    ScnRep* scenario = nullptr;    // borrowed
    EventRing* events = nullptr;   // borrowed
    KArray<VFeature> references;
    KArray<FeatureMgr>* managers;  // the set deletes the managers
    uint64_t spare = 0;
    PluginDefList* plugins = nullptr;  // borrowed; nothing sets it in this system

private:
    void deleteManagers();
};
