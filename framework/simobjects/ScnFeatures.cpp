/*
 * Forwards feature work to the link of the bound section and activates, saves and deletes a list
 * of models beside it. bind() supplies the link; while it is null, look-ups and creation give null
 * and the manager calls do nothing. `current` follows the feature made last and is cleared when a
 * stop or removal may delete it.
 */
#include "simobjects/ScnFeatures.h"

#include <cstdio>

#include "dbmodel/FeatureLink.h"
#include "dbmodel/SimOutLog.h"
#include "simobjects/ControllerLink.h"
#include "simobjects/RunContext.h"

void ScnFeatures::bind(DbSection* features)
{
    section = features;
    link = featureLinkOf(features);
    current = nullptr;
}

void ScnFeatures::activate(Ov_Event* event, Ov_Scenario*)
{
    // Lets a missing manager be reported once more after each activation.
    errorShown = 0;
    // The managers are added first, so they exist while the models activate.
    if (link)
        link->addStandardManagers();
    models.activateAll(event, nullptr);
}

void ScnFeatures::start()
{
    if (link)
        link->startManagers();
}

void ScnFeatures::stop()
{
    if (link)
        link->stopManagers();
    // The managers' stop deletes the temporary features; the current one may be among them.
    current = nullptr;
}

void ScnFeatures::project()
{
    if (link)
        link->projectManagers();
}

void ScnFeatures::free() { models.deleteAll(); }

Root* ScnFeatures::findByName(const char* name) const { return link && name ? link->featureByName(name) : nullptr; }

Root* ScnFeatures::getFeature(int kind, int id) const { return link ? link->featureOfKind(kind, id) : nullptr; }

Root* ScnFeatures::findFeature(int kind, const char* name) const
{
    return link && name ? link->featureOfKind(kind, name) : nullptr;
}

Root* ScnFeatures::newFeature(int kind, const char* name)
{
    if (!link || !link->hasManager(kind)) {
        // Only the first failure is reported; later ones return null silently until activate()
        // runs again.
        if (!errorShown) {
            errorShown = 1;
            // No message boxes here: the log and the GUI's message ring carry it.
            const char* text = "Feature Manager Unknown.\nUncheck DbOptions::CodeGen::FeatureOptimize";
            if (std::FILE* log = simOutLog()) {
                std::fprintf(log, "Feature Error: %s\n", text);
                std::fflush(log);
            }
            if (ControllerLink* c = runContext().controller)
                c->postMessage("Feature Error", text);
        }
        return nullptr;
    }
    Root* made = link->makeFeature(kind, name);
    // A failed creation leaves the earlier feature current.
    if (made)
        current = made;
    return made;
}

void ScnFeatures::removeFeature(int kind, const char* name)
{
    if (!link || !name)
        return;
    // Compared before the removal, while the name can still be looked up.
    if (current && current == link->featureOfKind(kind, name))
        current = nullptr;
    link->removeFeature(kind, name);
}

void ScnFeatures::removeAll()
{
    if (link)
        link->removeAllFeatures();
    current = nullptr;
}

void ScnFeatures::removeAllOfKind(int kind)
{
    if (!link)
        return;
    // Cleared whatever its kind, so a surviving feature of another kind stops being current too.
    current = nullptr;
    link->removeAllOfKind(kind);
}

Root* ScnFeatures::findById(int id) const { return link ? link->featureById(id) : nullptr; }

Array<VFeature>* ScnFeatures::featureList(int kind) const { return link ? link->featuresOf(kind) : nullptr; }

void ScnFeatures::updateFeature(Root* feature, const std::uint8_t* payload)
{
    if (link && feature)
        link->updateFeature(feature, payload);
}

int ScnFeatures::save(SnapshotStream& s)
{
    // Only the models go into the snapshot; the features are not written here.
    models.saveAll(s);
    return 1;
}
