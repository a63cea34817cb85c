#include "features/FeatureSection.h"

#include "dbmodel/Base.h"
#include "features/FeatureHooks.h"
#include "features/FeatureMessage.h"

int FeatureSection::read(FILE* file, int, const char*)
{
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n != 0)
        return 0;
    return 1;
}

void FeatureSection::write(FILE* file, const char*) { std::fprintf(file, "%d\n", 0); }

void FeatureSection::forget(Base* record) { set.forget(record); }

void FeatureSection::setScenario(ScnRep* scenario)
{
    set.scenario = scenario;
    for (int i = 0; i < set.managers->count; ++i)
        set.managers->items[i]->scenario = scenario;
}

DbSection* FeatureSection::clone() const
{
    auto* copy = new FeatureSection;
    set.copy(&copy->set);
    return copy;
}

void FeatureSection::addStandardManagers() { addStandardFeatureMgrs(&set); }

void FeatureSection::startManagers()
{
    // Each manager is placed on the view before it starts, so its first draw is right.
    for (int i = 0; i < set.managers->count; ++i) {
        set.managers->items[i]->projectAll();
        set.managers->items[i]->start();
    }
}

Root* FeatureSection::featureByName(const char* name) const
{
    for (int i = 0; i < set.managers->count; ++i)
        if (VFeature* found = set.managers->items[i]->findByName(name))
            return found;
    return nullptr;
}

Root* FeatureSection::featureOfKind(int kind, int id) const
{
    if (FeatureMgr* manager = set.findManager(kind))
        return manager->findById(id);
    return set.findByKindId(kind, id);
}

Root* FeatureSection::featureOfKind(int kind, const char* name) const
{
    FeatureMgr* manager = set.findManager(kind);
    return manager ? manager->findByName(name) : nullptr;
}

Root* FeatureSection::featureById(int id) const
{
    for (int i = 0; i < set.managers->count; ++i)
        if (VFeature* found = set.managers->items[i]->findById(id))
            return found;
    return nullptr;
}

Root* FeatureSection::makeFeature(int kind, const char* name)
{
    FeatureMgr* manager = set.findManager(kind);
    if (!manager)
        return nullptr;
    VFeature* feature = manager->newFeature();
    if (!feature)
        return nullptr;
    if (name && *name)
        feature->setNameIfNew(name);
    manager->add(feature);
    return feature;
}

void FeatureSection::removeFeature(int kind, const char* name)
{
    if (FeatureMgr* manager = set.findManager(kind))
        manager->removeByName(name);
}

void FeatureSection::removeAllFeatures()
{
    for (int i = 0; i < set.managers->count; ++i)
        set.managers->items[i]->removeAll();
}

void FeatureSection::removeAllOfKind(int kind)
{
    if (FeatureMgr* manager = set.findManager(kind))
        manager->removeAll();
}

Array<VFeature>* FeatureSection::featuresOf(int kind) const
{
    FeatureMgr* manager = set.findManager(kind);
    return manager ? &manager->features : nullptr;
}

void FeatureSection::updateFeature(Root* feature, const std::uint8_t* payload)
{
    if (auto* f = dynamic_cast<VFeature*>(feature))
        f->updateFromGui(FeatureMessage::decode(payload));
}

void installFeatureSection()
{
    dbSectionSetMaker(DbSectionKind::Features, [] { return static_cast<DbSection*>(new FeatureSection); });
}
