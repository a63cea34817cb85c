/*
 * Runs an ordered list of features: it adds, finds, renames, removes, draws and stores them,
 * mostly by asking the features in turn. List order matters, since it settles which feature
 * answers first, what is drawn on top and which id renumber gives. Removed features go to a second
 * list, while temporary ones, added during a run, are purged at stop. The feature file and the
 * runtime section share readRecords, so a change to the record order in a writer needs the same
 * change in the readers.
 */
#include "features/FeatureMgr.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/RuntimeFileMode.h"
#include "dbmodel/SimOutLog.h"
#include "features/FeatureMessage.h"
#include "foundation/FileHelpers.h"
#include "foundation/ScratchPool.h"
#include "foundation/StringSplit.h"
#include "os/MemoryStream.h"

void reportStoppedRead(const char* fileLabel, FILE* file)
{
    // Without a stream the position is reported as -1.
    const long at = file ? std::ftell(file) : -1L;
    const char* label = fileLabel && *fileLabel ? fileLabel : "the feature file";
    std::printf("Cannot read %s: reading stopped at byte %ld\n", label, at);
    if (FILE* log = simOutLog())
        std::fprintf(log, "Cannot read %s: reading stopped at byte %ld\n", label, at);
}

FeatureMgr::FeatureMgr(int kind_, const char* text, Database* db, EventRing* ring)
    : database(db), events(ring), kind(kind_)
{
    std::snprintf(name, sizeof name, "%s", text ? text : "");
    features.mode = 1;
    removed.mode = 1;
}

FeatureMgr::~FeatureMgr()
{
    extra.clear();
    features.clear();
    removed.clear();
}

void FeatureMgr::deleteAll()
{
    features.clear(1);
    features.changes++;
}

int FeatureMgr::pick(float x, float y, float tolerance)
{
    // The first feature in list order that reports a hit wins, and its own hit value is returned.
    for (int i = 0; i < features.count; ++i)
        if (int hit = features.items[i]->pick(x, y, tolerance))
            return hit;
    return 0;
}

Root* FeatureMgr::findByKindId(int wantedKind, int wantedId)
{
    // The answer comes from the feature's own search, so it need not be the feature itself.
    for (int i = 0; i < features.count; ++i)
        if (Root* found = features.items[i]->findByKindId(wantedKind, wantedId))
            return found;
    return nullptr;
}

VFeature* FeatureMgr::findByName(const char* text) const
{
    for (int i = 0; i < features.count; ++i)
        if (features.items[i]->findByName(text))
            return features.items[i];
    return nullptr;
}

VFeature* FeatureMgr::findById(int wantedId) const
{
    for (int i = 0; i < features.count; ++i)
        if (features.items[i]->findById(wantedId))
            return features.items[i];
    return nullptr;
}

const char* FeatureMgr::uniqueName(const char* text) const
{
    // A null or free name comes back as the same pointer; a taken one is answered with a new
    // string.
    if (!text || !findByName(text))
        return text;
    char* head = nullptr;
    char* number = nullptr;
    strSplitNumber(text, &head, &number);
    const std::string base = head ? head : text;
    // No trailing number counts from 0; a name of digits only from 1.
    const long long counter = number ? (*number ? strNumberValue(number) : 0) : 1;
    // With "Gate7" taken the first candidate is "Gate8"; with "Gate" taken it is "Gate1". The
    // candidates differ from each other, so with one name per feature, count + 1 of them cannot
    // all be in use.
    for (int step = 1; step <= features.count + 1; ++step) {
        const std::string candidate = base + std::to_string(counter + step);
        if (!findByName(candidate.c_str()))
            return strGetNew(static_cast<int>(candidate.size()), candidate.c_str());
    }
    return text;
}

void FeatureMgr::copyAllTo(FeatureMgr* other)
{
    // Copying into itself would lengthen the list the loop is walking, and the loop would not end.
    if (!other || other == this)
        return;
    for (int i = 0; i < features.count; ++i) {
        VFeature* copy = features.items[i]->cloneAt(0, 0);
        if (!copy)
            continue;
        // Names are checked against the receiving manager, where they have to be unique. Each copy
        // is added before the next is named, so two copies cannot be given the same new name.
        // While start is running the names are kept as they are.
        if (!starting)
            copy->setNameIfNew(other->uniqueName(copy->name));
        other->add(copy);
    }
    renumber();
}

std::string FeatureMgr::feaPath(const char* fileName, const char* dir, const char* sub) const
{
    // For a manager named "Roads", dir "d", sub "s" and file name "x" this gives
    // "d/s/Roads_x.fea". Null parts count as empty, but their slashes stay.
    return std::string(dir ? dir : "") + "/" + (sub ? sub : "") + "/" + name + "_" + (fileName ? fileName : "") +
           ".fea";
}

int FeatureMgr::writeFea(const char* fileName, const char* dir, const char* sub)
{
    // The runtime file mode is shared state outside this object. It is put back on both ways out,
    // the failed open included, or later writes would run in mode 0.
    const int before = runtimeFileMode();
    setRuntimeFileMode(0);
    FILE* file = std::fopen(feaPath(fileName, dir, sub).c_str(), "w");
    if (!file) {
        setRuntimeFileMode(before);
        return 0;
    }
    // readFeaStream takes the first three numbers and readRecords the count. The flags line is
    // always written, because version 687 lies past 581, the limit the reader tests.
    std::fprintf(file, "%d\n%d\n%d\n%d\n", fileKind(), kFeatureFileVersion, fileFlags, features.count);
    for (int i = 0; i < features.count; ++i)
        features.items[i]->write(file);
    std::fclose(file);
    setRuntimeFileMode(before);
    return 1;
}

int FeatureMgr::readRecords(FILE* file, int level, int version)
{
    int n = 0;
    if (std::fscanf(file, "%d\n", &n) != 1 || n < 0)
        return 0;
    // Each record holds at least its identity line: a count past the input's end fails
    // at the first record that is not there, and nothing is allocated from the count.
    for (int i = 0; i < n; ++i) {
        if (std::feof(file))
            return 0;
        VFeature* feature = newFeature();
        if (!feature)
            return 0;
        // The feature is not in the list yet, so it has to be deleted here. Records loaded before
        // it stay in the manager.
        if (!feature->load(file, level, version)) {
            delete feature;
            return 0;
        }
        add(feature);
        if (feature->manager != this) {
            delete feature;  // the array did not take it
            return 0;
        }
    }
    return 1;
}

int FeatureMgr::readFeaStream(FILE* file, const char* fileLabel)
{
    int fileKind_ = 0;
    int version = 0;
    int ok = std::fscanf(file, "%d\n%d\n", &fileKind_, &version) == 2;
    // A file of version 581 has no flags line; one of version 582 has. Reading it in the wrong
    // case would take the count for the flags.
    if (ok && version > kFlagsLineAfter)
        ok = std::fscanf(file, "%hd\n", &fileFlags) == 1;
    // Kind 301 gives record level 301 whatever the version, while kind 11 with version 400 gives
    // level 400.
    if (ok)
        ok = readRecords(file, featureRecordLevel(fileKind_, version), version);
    if (!ok)
        reportStoppedRead(fileLabel, file);
    return ok ? 1 : 0;
}

int FeatureMgr::readFeaBytes(const void* bytes, std::size_t size, const char* fileLabel)
{
    // Runs before the input is opened, so a failed open also leaves the manager cleared.
    clear();
    FILE* file = osOpenMemory(bytes, size);
    if (!file)
        return 0;
    const int ok = readFeaStream(file, fileLabel);
    std::fclose(file);
    return ok;
}

int FeatureMgr::readFea(const char* fileName, const char* dir, const char* sub)
{
    clear();
    const std::string path = feaPath(fileName, dir, sub);
    if (!fileExists(path.c_str()))
        return 0;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return 0;
    const int ok = readFeaStream(file, path.c_str());
    std::fclose(file);
    return ok;
}

void FeatureMgr::writeRtSection(FILE* file)
{
    // The name leads the section, unlike in the feature file, where it is part of the path.
    std::fprintf(file, "%s\n%d\n%d\n%d\n%d\n", name, fileKind(), kFeatureFileVersion, fileFlags, features.count);
    for (int i = 0; i < features.count; ++i)
        features.items[i]->write(file);
}

// Merges records into the present list instead of clearing it first. The header has three numbers
// and no flags line, matching exportRecordFile.
int FeatureMgr::importRecordFile(FILE* file, const char* fileLabel)
{
    int level = 0, version = 0, count = 0;
    if (!file || std::fscanf(file, "%d\n%d\n%d\n", &level, &version, &count) != 3 || count < 0) {
        reportStoppedRead(fileLabel, file);
        return 0;
    }
    int read = 0;
    // The count promises; the input decides: nothing is sized from it.
    for (; read < count; ++read) {
        // At the end of the input no feature is made, and the null takes the same failure path as
        // a refused load; deleting null does nothing.
        VFeature* feature = std::feof(file) ? nullptr : newFeature();
        if (!feature || !feature->load(file, level, version)) {
            delete feature;
            reportStoppedRead(fileLabel, file);
            break;
        }
        feature->afterLoad();
        // An incoming record replaces what is held under its name, so if a name occurs twice in
        // the file the later record stays. This must come before add, or the search could find the
        // new feature itself.
        if (VFeature* held = findByName(feature->name))
            remove(held);
        add(feature);
    }
    projectAll();
    // If the fourth of five records fails, the answer is 3 and those three stay in the list.
    return read;
}

int FeatureMgr::exportRecordFile(FILE* file)
{
    std::fprintf(file, "%d\n%d\n%d\n", fileKind(), kFeatureFileVersion, features.count);
    for (int i = 0; i < features.count; ++i)
        features.items[i]->write(file);
    return features.count;
}

int FeatureMgr::appendRt(const char* dir, const char* dbName)
{
    const std::string path = std::string(dir ? dir : "") + "/" + (dbName ? dbName : "") + ".rt";
    // Append mode keeps the sections already in the file and creates the file if there is none.
    FILE* file = std::fopen(path.c_str(), "ab+");
    if (!file)
        return 0;
    const int before = runtimeFileMode();
    // Feature files are written in mode 0 and runtime sections in mode 1; the former mode returns
    // once the section is written.
    setRuntimeFileMode(1);
    writeRtSection(file);
    setRuntimeFileMode(before);
    std::fflush(file);
    std::fclose(file);
    return 1;
}

int FeatureMgr::readRt(FILE* file, int level, int version)
{
    // The caller has already read the name, kind and version lines, and passes the level and
    // version on; reading resumes at the flags.
    clear();
    if (std::fscanf(file, "%hd\n", &fileFlags) != 1)
        return 0;
    return readRecords(file, level, version);
}

void FeatureMgr::start()
{
    // On a first start, running is still 0 during the onStart calls, so features added by them are
    // not marked temporary and outlive the run. The starting flag also makes copyAllTo keep names
    // unchanged.
    starting = 1;
    for (int i = 0; i < features.count; ++i)
        features.items[i]->onStart();
    running = 1;
    starting = 0;
}

void FeatureMgr::stop()
{
    // Cleared before the onStop calls, so a feature added by one of them is not marked temporary
    // and escapes the purge below.
    running = 0;
    for (int i = 0; i < features.count; ++i)
        features.items[i]->onStop();
    purgeTemporary();
}

void FeatureMgr::setColorOfSelected(int rgb)
{
    for (int i = 0; i < features.count; ++i)
        if (features.items[i]->selected)
            features.items[i]->setColor(rgb);
}

VFeature* FeatureMgr::hitTest(const Coord2D& position)
{
    // Goes backwards because drawAll draws forwards: the feature drawn last lies on top and is
    // tested first.
    for (int i = features.count - 1; i >= 0; --i)
        if (VFeature* hit = features.items[i]->hitTest(position))
            return hit;
    return nullptr;
}

int FeatureMgr::anyDrag(float x, float y)
{
    // The first feature that accepts the drag ends the search, and later ones are not asked.
    for (int i = 0; i < features.count; ++i)
        if (features.items[i]->drag(x, y))
            return 1;
    return 0;
}

int FeatureMgr::anyEndDrag(float x, float y)
{
    for (int i = 0; i < features.count; ++i)
        if (features.items[i]->endDrag(x, y))
            return 1;
    return 0;
}

int FeatureMgr::anySelected(int)
{
    for (int i = 0; i < features.count; ++i)
        if (features.items[i]->isSelected())
            return 1;
    return 0;
}

void FeatureMgr::add(VFeature* feature)
{
    if (!feature)
        return;
    // A feature already listed is not entered twice but still passes through the steps below. If
    // the array refuses a new one, nothing about the feature is changed.
    if (!features.contains(feature) && !features.add(feature, 1))
        return;
    // A feature that returns after a removal must leave the removed list, or it would stand in
    // both.
    removed.remove(feature, 0);
    feature->listed = 1;
    feature->setOwner(this);
    feature->setId(features.count);
    // The mark is what purgeTemporary looks for when the run stops.
    if (running)
        feature->temporary = 1;
}

void FeatureMgr::removeByName(const char* text)
{
    if (!text)
        return;
    // The index stays put after a removal, because packing moves the next feature into this slot.
    // The loop runs to the end, so every feature with the name is taken out.
    for (int i = 0; i < features.count;) {
        VFeature* feature = features.items[i];
        if (std::strcmp(feature->name, text) != 0) {
            ++i;
            continue;
        }
        feature->clear();
        feature->listed = 0;
        // Emptying the slot and packing takes the feature out of the list while the object lives
        // on, ready for the removed list.
        features.items[i] = nullptr;
        features.pack();
        ++features.changes;
        removed.add(feature, 1);
    }
    renumber();
}

// Works by name, so other features with the same name go too.
void FeatureMgr::remove(VFeature* feature)
{
    if (feature)
        removeByName(feature->name);
}

void FeatureMgr::removeAll()
{
    while (features.count > 0) {
        const int before = features.count;
        removeByName(features.items[features.count - 1]->name);
        // Ends the loop if a pass removed nothing; otherwise it would repeat forever. One pass can
        // remove several features that share a name.
        if (features.count >= before)
            break;
    }
}

void FeatureMgr::purgeTemporary()
{
    for (int i = 0; i < features.count;) {
        if (!features.items[i]->temporary) {
            ++i;
            continue;
        }
        // Temporary features do not pass through the removed list. The index stays, as the next
        // feature moves into this place.
        features.removeAt(i, 1);
    }
}

VFeature* FeatureMgr::pasteClone(VFeature* feature, float dx, float dy)
{
    // The feature itself can refuse; an AreaGate always does, as its canClone answers 0.
    if (!feature || !feature->canClone(dx, dy))
        return nullptr;
    VFeature* copy = feature->cloneAt(dx, dy);
    if (!copy)
        return nullptr;
    // The name is settled before add, since afterwards uniqueName would find the copy itself and
    // number it needlessly.
    copy->setNameIfNew(uniqueName(copy->name));
    add(copy);
    return copy;
}

void FeatureMgr::onGuiMessage(const FeatureMessage& message)
{
    for (int i = 0; i < features.count; ++i) {
        VFeature* feature = features.items[i];
        // Kind and name must both match. There is no early exit, so several features with the same
        // kind and name each get the message.
        if (feature->featureKind == message.featureKind && std::strcmp(feature->name, message.name) == 0)
            feature->onGuiMessage(message);
    }
}

void FeatureMgr::deselectAll()
{
    for (int i = 0; i < features.count; ++i)
        features.items[i]->deselect();
}

void FeatureMgr::renumber()
{
    // Ids are list positions counted from 1: when the first of three features goes, the other two
    // become 1 and 2.
    for (int i = 0; i < features.count; ++i)
        features.items[i]->setId(i + 1);
}

VFeature* FeatureMgr::findSelected() const
{
    for (int i = 0; i < features.count; ++i)
        if (features.items[i]->selected)
            return features.items[i];
    return nullptr;
}

void FeatureMgr::projectAll()
{
    for (int i = 0; i < features.count; ++i)
        features.items[i]->project();
}

void FeatureMgr::drawAll(GlView* view)
{
    for (int i = 0; i < features.count; ++i)
        features.items[i]->draw(view);
}

void FeatureMgr::writeKml(FILE* file, int mode)
{
    if (!file)
        return;
    // A feature that answers null adds nothing to the file.
    for (int i = 0; i < features.count; ++i)
        if (const char* text = features.items[i]->toKml(mode))
            std::fputs(text, file);
}

Array<void>* FeatureMgr::collectIn(void* a, void* b, void* c, void* d)
{
    // One array serves all managers, and each call empties it, so a caller must finish with the
    // result before anyone calls this again.
    static KArray<void> result;
    result.clear();
    for (int i = 0; i < features.count; ++i)
        features.items[i]->collectIn(a, b, c, d, &result);
    return &result;
}

void FeatureMgr::setContext(Database* db, ScnRep* scn, EventRing* ring)
{
    database = db;
    scenario = scn;
    events = ring;
    // Comes after the new context is stored, so a feature that looks at its manager here finds the
    // new values.
    for (int i = 0; i < features.count; ++i)
        features.items[i]->setOwner(this);
}

void FeatureMgr::afterLoadAll()
{
    for (int i = 0; i < features.count; ++i) {
        // The owner is set first, so afterLoad can already reach the manager. Numbering waits
        // until the loop is done.
        features.items[i]->setOwner(this);
        features.items[i]->afterLoad();
    }
    renumber();
}

int FeatureMgr::moveUp(VFeature* feature)
{
    // Starts at 1 because the first feature has nothing above it; for that one, or one not listed,
    // the answer is 0.
    for (int i = 1; i < features.count; ++i)
        if (features.items[i] == feature)
            return features.swap(i - 1, i);
    return 0;
}

int FeatureMgr::moveDown(VFeature* feature)
{
    // Stops one short of the end, as the last feature has no neighbour below to swap with.
    for (int i = 0; i + 1 < features.count; ++i)
        if (features.items[i] == feature)
            return features.swap(i, i + 1);
    return 0;
}

void FeatureMgr::copySettings(FeatureMgr* other) const
{
    // Copying onto itself would empty extra before the loop below reads it.
    if (!other || other == this)
        return;
    // Settings alone are carried over; the features and removed lists of the other manager stay as
    // they were.
    other->creating = creating;
    other->fileFlags = fileFlags;
    other->running = running;
    other->starting = starting;
    other->shown = shown;
    other->silent = silent;
    std::memcpy(other->name, name, sizeof name);
    other->database = database;
    other->scenario = scenario;
    other->events = events;
    other->drawFn = drawFn;
    other->userTag = userTag;
    other->extra.clear();
    for (int i = 0; i < extra.count; ++i)
        other->extra.add(extra.items[i]);
    other->kind = kind;
}
