#pragma once
// A scenario's feature set as the database holds it: the runtime file's feature
// sections, the link pass, the binding to the controller, copies with the scenario, and
// the finds and KML the scenario's other parts ask for.
#include "dbmodel/DbSection.h"
#include "dbmodel/FeatureLink.h"
#include "features/FeatureSet.h"

class FeatureSection : public DbSection, public FeatureLink {
public:
    FeatureSection() : DbSection("Features") {}

    // The stream form of the database holds no features: an empty count.
    int read(FILE* file, int version, const char* folder) override;
    void write(FILE* file, const char* folder) override;
    int readRt(FILE* file) override { return set.readRt(file); }
    void writeRt(FILE* file) override { set.writeRt(file); }
    void link() override { set.relink(); }
    void clear() override { set.clearFeatures(); }
    void forget(Base* record) override;
    void setScenario(ScnRep* scenario) override;
    DbSection* clone() const override;
    void setContext(Database* db, ScnRep* scenario, EventRing* ring) override { set.setContext(db, scenario, ring); }
    int changeCount() const override { return set.changeCount(); }
    int writeManagerKml(int kind, FILE* file, int mode) const override { return set.writeManagerKml(kind, file, mode); }
    void* findFeatureManager(const char* name) override { return set.findManagerByName(name); }
    void* findFeature(int kind, int id) override { return set.findByKindId(kind, id); }

    // FeatureLink, for the scenario's feature runtime.
    void addStandardManagers() override;
    void startManagers() override;
    void stopManagers() override { set.stopAll(); }
    void projectManagers() override { set.projectAll(); }
    int hasManager(int kind) const override { return set.findManager(kind) != nullptr; }
    Root* featureByName(const char* name) const override;
    Root* featureOfKind(int kind, int id) const override;
    Root* featureOfKind(int kind, const char* name) const override;
    Root* featureById(int id) const override;
    Root* makeFeature(int kind, const char* name) override;
    void removeFeature(int kind, const char* name) override;
    void removeAllFeatures() override;
    void removeAllOfKind(int kind) override;
    Array<VFeature>* featuresOf(int kind) const override;
    void updateFeature(Root* feature, const std::uint8_t* payload) override;

    FeatureSet set;
};

// Installs the feature section's maker (every program that reads databases calls it).
void installFeatureSection();
