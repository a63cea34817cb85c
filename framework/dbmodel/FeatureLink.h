#pragma once
// The run-time calls that the scenario's feature runtime makes on a scenario's feature
// section (whose managers and features belong to the features library): the section
// implements this interface beside DbSection. Features are answered as their record
// base; a kind is the kind code of a feature manager.
#include <cstdint>

template <class T>
class Array;
class DbSection;
class Root;
class VFeature;

class FeatureLink {
public:
    // Lets the database's generated code add the standard managers the set lacks.
    virtual void addStandardManagers() = 0;
    // Each manager in order recomputes its features' screen positions, then starts.
    virtual void startManagers() = 0;
    virtual void stopManagers() = 0;
    virtual void projectManagers() = 0;
    virtual int hasManager(int kind) const = 0;
    // The first feature of the name over the managers in order.
    virtual Root* featureByName(const char* name) const = 0;
    // The feature of the id in the manager of the kind; without that manager, the first
    // answer of the managers' search by kind and id.
    virtual Root* featureOfKind(int kind, int id) const = 0;
    virtual Root* featureOfKind(int kind, const char* name) const = 0;
    virtual Root* featureById(int id) const = 0;
    // A feature made by the manager of the kind, named, added; null without the manager.
    virtual Root* makeFeature(int kind, const char* name) = 0;
    virtual void removeFeature(int kind, const char* name) = 0;
    virtual void removeAllFeatures() = 0;
    virtual void removeAllOfKind(int kind) = 0;
    // The features of the manager of the kind; null without the manager.
    virtual Array<VFeature>* featuresOf(int kind) const = 0;
    // The feature updates itself from a 264-byte GUI feature payload.
    virtual void updateFeature(Root* feature, const std::uint8_t* payload) = 0;

protected:
    ~FeatureLink() = default;
};

// The section's run-time interface, or null when the section has none.
FeatureLink* featureLinkOf(DbSection* section);
