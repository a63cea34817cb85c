#pragma once
// The base of the feature managers: the features of one kind of one scenario, with
// their numbering, adding and removing, cloning, start and stop, hit tests and
// selection, GUI messages, the feature file (.fea) and the manager's section of the
// runtime file (.rt).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "features/VFeature.h"
#include "foundation/Array.h"
#include "foundation/Coord2D.h"

class Database;
class EventRing;
class GlView;
class ScnRep;
struct FeatureMessage;

class FeatureMgr {
public:
    // A plug-in object's drawing entry.
    using DrawFn = void (*)(void*);

    FeatureMgr(int kind, const char* name, Database* database, EventRing* events);
    virtual ~FeatureMgr();
    FeatureMgr(const FeatureMgr&) = delete;
    FeatureMgr& operator=(const FeatureMgr&) = delete;

    // A new default feature of the manager's kind owned by the manager, not added.
    virtual VFeature* newFeature() = 0;
    virtual int pick(float x, float y, float tolerance);
    virtual Root* findByKindId(int wantedKind, int wantedId);
    virtual const char* className() const = 0;
    // Checks a new name and starts an interactive creation: an error text, or null.
    virtual const char* beginCreate(const char* name, int mode) = 0;
    virtual void copyAllTo(FeatureMgr* other);
    virtual int convertFile(const char*) { return 0; }
    virtual int fileKind() const { return kFeatureFileKind; }
    // "<dir>/<sub>/<name>_<fileName>.fea"; 1 written, 0 when it does not open.
    virtual int writeFea(const char* fileName, const char* dir, const char* sub);
    // 1 read; 0 when the file does not open or is damaged.
    virtual int readFea(const char* fileName, const char* dir, const char* sub);
    // Appends the manager's section to "<dir>/<dbName>.rt"; 0 when it does not open.
    virtual int appendRt(const char* dir, const char* dbName);
    // The rest of a section after its name, kind and version lines. 1 read, 0 damaged.
    virtual int readRt(FILE* file, int level, int version);
    virtual void start();
    virtual void stop();
    virtual void setColorOfSelected(int rgb);
    virtual void forget(void*) {}
    // Deletes every feature (derived managers; the base holds on to them).
    virtual void clear() {}
    virtual VFeature* hitTest(const Coord2D& position);
    virtual int anyDrag(float x, float y);
    virtual int anyEndDrag(float x, float y);
    virtual int anySelected(int a);
    virtual void add(VFeature* feature);
    virtual void removeByName(const char* text);
    virtual void remove(VFeature* feature);
    virtual void removeAll();
    virtual void removeAllAgain() { removeAll(); }
    virtual void purgeTemporary();
    virtual void purgeAgain() { purgeTemporary(); }
    virtual VFeature* pasteClone(VFeature* feature, float dx, float dy);
    virtual int import(const char*, const char*) { return 0; }
    virtual const char* importFilter() const { return nullptr; }
    virtual int exportFile(const char*, const char*) { return 0; }
    virtual const char* exportFilter() const { return nullptr; }
    virtual void onGuiMessage(const FeatureMessage& message);

    VFeature* findByName(const char* text) const;
    VFeature* findById(int wantedId) const;
    // The text itself when no feature knows it, else the first free numbered form.
    const char* uniqueName(const char* text) const;
    void deselectAll();
    void renumber();
    VFeature* findSelected() const;
    void projectAll();
    void drawAll(GlView* view);
    void writeKml(FILE* file, int mode);
    Array<void>* collectIn(void* a, void* b, void* c, void* d);
    void setContext(Database* db, ScnRep* scn, EventRing* ring);
    void afterLoadAll();
    int moveUp(VFeature* feature);
    int moveDown(VFeature* feature);
    void copySettings(FeatureMgr* other) const;
    void setUserTag(uint64_t value) { userTag = value; }
    // The feature file's path for a file name, folder and sub-folder.
    std::string feaPath(const char* fileName, const char* dir, const char* sub) const;
    // The .fea content from any stream (a file, or bytes in memory); file names the
    // input in the message when reading stops. 1 read, 0 damaged.
    int readFeaStream(FILE* file, const char* fileLabel);
    // The same over bytes in memory.
    int readFeaBytes(const void* bytes, std::size_t size, const char* fileLabel);
    // The section header and records, as readRt and the runtime file's reader read them.
    void writeRtSection(FILE* file);

    int16_t creating = 0;
    int16_t fileFlags = 1;
    int16_t running = 0;
    int16_t starting = 0;
    int16_t shown = 1;
    int16_t silent = 0;
    char name[84] = {};
    Database* database = nullptr;  // borrowed
    ScnRep* scenario = nullptr;    // borrowed
    EventRing* events = nullptr;   // borrowed: the outgoing "sim" ring
    DArray<VFeature> features;
    DrawFn drawFn = nullptr;
    uint64_t userTag = 0;
    KArray<void> extra;
    int32_t kind = 0;

protected:
    // Deletes every feature held and every one removed earlier (derived managers' clear).
    void deleteAll();
    // The records after the count line: count features loaded and added. 1 read, 0 when
    // the count is negative, past what the input holds, or a record is damaged.
    int readRecords(FILE* file, int level, int version);

private:
    // Removed features stay allocated for whoever still refers to them; the manager
    // keeps them and deletes them with itself.
    DArray<VFeature> removed;
};

// Prints "Cannot read <file>: reading stopped at byte N" on the console and in the log.
void reportStoppedRead(const char* fileLabel, FILE* file);
