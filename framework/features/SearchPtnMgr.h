#pragma once
// The search patterns of one scenario ("Search_Patterns"), their feature file, runtime
// section and exchange files (.spn one pattern, .spx several).
#include <cstddef>
#include <cstdio>

#include "features/FeatureMgr.h"

class SearchPtn;
struct WCoord;

class SearchPtnMgr : public FeatureMgr {
public:
    SearchPtnMgr(const char* name, Database* database, EventRing* events);
    ~SearchPtnMgr() override;

    VFeature* newFeature() override;
    const char* className() const override { return "SearchPtnMgr"; }
    const char* beginCreate(const char* name, int mode) override;
    int convertFile(const char* path) override;
    int readFea(const char* fileName, const char* dir, const char* sub) override;
    int readRt(FILE* file, int level, int version) override;
    void clear() override;
    void remove(VFeature* feature) override;
    int import(const char* path, const char* dir) override { return importAt(path, dir, nullptr); }
    const char* importFilter() const override { return "*.spn;*.spx"; }
    int exportFile(const char* path, const char* dir) override;
    const char* exportFilter() const override { return "*.spx"; }
    void onGuiMessage(const FeatureMessage& message) override;
    // The GUI record: the event name first, the feature message at kMessageOffset.
    void onGuiRecord(const char* eventName, const FeatureMessage& message);

    // Imports a .spn or .spx file; a pattern of .spn is centred on at when given.
    int importAt(const char* path, const char* dir, const WCoord* at);
    // The same over bytes in memory, the extension naming the form.
    int importBytes(const void* bytes, std::size_t size, const char* extension, const WCoord* at);
    int importStream(FILE* file, const char* extension, const WCoord* at);
    // The runtime file's section records over bytes (after the section's three lines).
    int readRtBytes(const void* bytes, std::size_t size, int level, int version);
    // Writes every pattern as export writes them.
    void writeExport(FILE* file);

private:
    // Adds a read pattern, removing one of the same name first.
    void replaceWith(SearchPtn* pattern);
    // The pattern the last import added, null when it added none.
    SearchPtn* lastImported_ = nullptr;
};

// The maker of the pattern manager for the programs' feature-manager factory: a new
// manager for "Search_Patterns", null for any other name.
FeatureMgr* makeSearchPatternMgr(const char* name);
