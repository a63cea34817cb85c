#include "features/FeatureSet.h"

#include <cstring>
#include <string>

#include "dbmodel/SimOutLog.h"
#include "features/FeatureConfig.h"
#include "features/FeatureHooks.h"
#include "features/PluginDef.h"
#include "os/MemoryStream.h"

namespace {
// One line, on the console and in the log, for a section the set cannot read.
int refuse(const char* why, const char* what)
{
    std::printf("Section <Features>: %s <%s>\n", why, what);
    if (FILE* log = simOutLog())
        std::fprintf(log, "Section <Features>: %s <%s>\n", why, what);
    return 0;
}
}  // namespace

FeatureSet::FeatureSet() : managers(new KArray<FeatureMgr>) {}

FeatureSet::~FeatureSet()
{
    deleteManagers();
    references.clear(0);
    delete managers;
}

void FeatureSet::deleteManagers()
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->clear();
    references.clear(0);
    for (int i = 0; i < managers->count; ++i)
        delete managers->items[i];
    managers->clear(0);
}

void FeatureSet::clear() { deleteManagers(); }

void FeatureSet::addManager(FeatureMgr* manager)
{
    if (manager)
        managers->add(manager, 1);
}

int FeatureSet::readRt(FILE* file)
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->clear();
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1)
        return refuse("the count is missing", "");
    if (n < 0)
        return refuse("negative count of feature managers", std::to_string(n).c_str());
    for (int i = 0; i < n; ++i) {
        char name[84] = {};
        int fileKind = 0;
        int version = 0;
        if (std::feof(file) || std::fscanf(file, "%83s\n%d\n%d\n", name, &fileKind, &version) != 3)
            return refuse("the section is cut", name);
        FeatureMgr* manager = makeFeatureMgr(name);
        if (!manager)
            return refuse("unknown feature manager", name);
        if (!manager->readRt(file, featureRecordLevel(fileKind, version), version)) {
            delete manager;
            return refuse("damaged section of feature manager", name);
        }
        // The same manager name may come twice: each section gives its own manager.
        if (!managers->add(manager)) {
            delete manager;
            return 0;
        }
    }
    return 1;
}

int FeatureSet::readRtBytes(const void* bytes, std::size_t size)
{
    FILE* file = osOpenMemory(bytes, size);
    if (!file)
        return 0;
    const int ok = readRt(file);
    std::fclose(file);
    return ok;
}

void FeatureSet::writeRt(FILE* file) const
{
    std::fprintf(file, "%d\n", managers->count);
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->writeRtSection(file);
}

void FeatureSet::relink()
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->afterLoadAll();
}

void FeatureSet::setContext(Database* db, ScnRep* scn, EventRing* ring)
{
    database = db;
    scenario = scn;
    events = ring;
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->setContext(db, scn, ring);
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->afterLoadAll();
}

void FeatureSet::copy(FeatureSet* destination) const
{
    if (!destination || destination == this)
        return;
    destination->deleteManagers();
    destination->database = database;
    destination->scenario = scenario;
    destination->events = events;
    destination->spare = spare;
    destination->plugins = plugins;
    destination->references.clear(0);
    for (int i = 0; i < references.count; ++i)
        destination->references.add(references.items[i]);
    if (!plugins) {
        // Without plug-ins every manager is twinned by name through the factory and
        // its features copied over.
        for (int i = 0; i < managers->count; ++i) {
            FeatureMgr* source = managers->items[i];
            FeatureMgr* twin = makeFeatureMgr(source->name);
            if (!twin)
                continue;
            source->copySettings(twin);
            twin->running = 0;
            twin->starting = 0;
            destination->addManager(twin);
            source->copyAllTo(twin);
        }
        return;
    }
    for (int i = 0; i < plugins->definitions.count; ++i) {
        PluginDef* def = plugins->definitions.items[i];
        if (!def->dataFactory)
            continue;
        auto* made = static_cast<FeatureMgr*>(def->dataFactory(def->name, nullptr, events));
        if (!made)
            continue;
        made->drawFn = def->draw;
        destination->addManager(made);
    }
    for (int i = 0; i < managers->count && i < destination->managers->count; ++i)
        managers->items[i]->copyAllTo(destination->managers->items[i]);
}

void FeatureSet::projectAll()
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->projectAll();
}

FeatureMgr* FeatureSet::findManager(int kind) const
{
    for (int i = 0; i < managers->count; ++i)
        if (managers->items[i]->kind == kind)
            return managers->items[i];
    return nullptr;
}

FeatureMgr* FeatureSet::findManagerByName(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < managers->count; ++i)
        if (std::strcmp(managers->items[i]->name, name) == 0)
            return managers->items[i];
    return nullptr;
}

Root* FeatureSet::findByKindId(int kind, int id) const
{
    for (int i = 0; i < managers->count; ++i)
        if (Root* found = managers->items[i]->findByKindId(kind, id))
            return found;
    return nullptr;
}

VFeature* FeatureSet::hitTest(const Coord2D& position) const
{
    for (int i = 0; i < managers->count; ++i)
        if (VFeature* hit = managers->items[i]->hitTest(position))
            return hit;
    return nullptr;
}

int FeatureSet::featureCount() const
{
    int n = 0;
    for (int i = 0; i < managers->count; ++i)
        n += managers->items[i]->features.count;
    return n;
}

void FeatureSet::forget(Root* object)
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->forget(object);
    if (!object || object->kind != kFeatureObjectKind)
        return;
    for (int i = references.count - 1; i >= 0; --i) {
        if (references.items[i] == object) {
            references.removeAt(i, 0);
            break;
        }
    }
}

void FeatureSet::stopAll()
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->stop();
}

int FeatureSet::changeCount() const
{
    int n = 0;
    for (int i = 0; i < managers->count; ++i)
        n += managers->items[i]->features.changes;
    return n;
}

void FeatureSet::draw(GlView* view)
{
    for (int i = managers->count - 1; i >= 0; --i)
        if (managers->items[i]->shown)
            managers->items[i]->drawAll(view);
}

int FeatureSet::pick(float x, float y, float tolerance) const
{
    for (int i = 0; i < managers->count; ++i)
        if (int hit = managers->items[i]->pick(x, y, tolerance))
            return hit;
    return 0;
}

int FeatureSet::anyDrag(float x, float y)
{
    for (int i = 0; i < managers->count; ++i)
        if (managers->items[i]->anyDrag(x, y))
            return 1;
    return 0;
}

int FeatureSet::anyEndDrag(float x, float y)
{
    for (int i = 0; i < managers->count; ++i)
        if (managers->items[i]->anyEndDrag(x, y))
            return 1;
    return 0;
}

int FeatureSet::anySelected(int a)
{
    for (int i = 0; i < managers->count; ++i)
        if (managers->items[i]->anySelected(a))
            return 1;
    return 0;
}

void FeatureSet::deselectAll()
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->deselectAll();
}

void FeatureSet::startAll()
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->start();
}

void FeatureSet::setColorOfSelected(int rgb)
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->setColorOfSelected(rgb);
}

int FeatureSet::collectIn(void* a, void* b, void* c, void* d, Array<void>* out)
{
    static KArray<void> list;
    int total = 0;
    for (int i = 0; i < managers->count; ++i) {
        list.clear(0);
        FeatureMgr* manager = managers->items[i];
        for (int j = 0; j < manager->features.count; ++j)
            manager->features.items[j]->collectIn(a, b, c, d, &list);
        for (int j = 0; j < list.count; ++j)
            if (out)
                out->add(list.items[j]);
        total += list.count;
    }
    list.clear(0);
    return total;
}

void FeatureSet::clearFeatures()
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->clear();
}

void FeatureSet::removeFeature(VFeature* feature)
{
    if (feature && feature->manager)
        feature->manager->remove(feature);
}

void FeatureSet::select(VFeature* feature)
{
    if (feature)
        feature->setSelected(1);
}

Array<VFeature>* FeatureSet::featuresOfKind(int kind) const
{
    static KArray<VFeature> list;
    list.clear(0);
    if (FeatureMgr* manager = findManager(kind))
        for (int i = 0; i < manager->features.count; ++i)
            list.add(manager->features.items[i]);
    return &list;
}

void FeatureSet::setShown(int kind, int flag)
{
    if (FeatureMgr* manager = findManager(kind))
        manager->shown = static_cast<int16_t>(flag);
}

FeatureMgr* FeatureSet::setShownByName(const char* name, int flag)
{
    FeatureMgr* manager = findManagerByName(name);
    if (manager)
        manager->shown = static_cast<int16_t>(flag);
    return manager;
}

void FeatureSet::setShownAll(int flag)
{
    for (int i = 0; i < managers->count; ++i)
        managers->items[i]->shown = static_cast<int16_t>(flag);
}

int FeatureSet::countNonEmpty() const
{
    int n = 0;
    for (int i = 0; i < managers->count; ++i)
        if (managers->items[i]->features.count > 0)
            ++n;
    return n;
}

int FeatureSet::writeAll(const char* name, const char* dir, const char* sub)
{
    int failed = 0;
    Array<FeatureConfig>& rows = featureList();
    for (int i = 0; i < rows.count; ++i) {
        if (!rows.items[i]->inUse)
            continue;
        FeatureMgr* manager = findManagerByName(rows.items[i]->name);
        if (manager && manager->features.count > 0 && !manager->writeFea(name, dir, sub))
            ++failed;
    }
    return failed;
}

int FeatureSet::readAll(const char* name, const char* dir, const char* sub)
{
    clearFeatures();
    int failed = 0;
    Array<FeatureConfig>& rows = featureList();
    for (int i = 0; i < rows.count; ++i) {
        if (!rows.items[i]->inUse)
            continue;
        if (FeatureMgr* manager = findManagerByName(rows.items[i]->name); manager && !manager->readFea(name, dir, sub))
            ++failed;
    }
    return failed;
}

void FeatureSet::countPluginUses()
{
    if (!plugins)
        return;
    for (int i = 0; i < managers->count; ++i)
        if (managers->items[i]->features.count > 0)
            if (PluginDef* def = plugins->findDefinition(managers->items[i]->name))
                ++def->useCount;
}

int FeatureSet::writeManagerKml(int kind, FILE* file, int mode) const
{
    FeatureMgr* manager = findManager(kind);
    if (!manager || !file)
        return 0;
    manager->writeKml(file, mode);
    return 1;
}
