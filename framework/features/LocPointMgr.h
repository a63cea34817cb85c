#pragma once
// The map points of a scenario ("Points"): their interactive creation, the feature
// and runtime files, the imports (".pnt" records, comma-separated ".txt" text, ".stt"
// pass data) and exports (".pnt", ".txt"), and the operations by name for user code.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "features/FeatureMgr.h"
#include "features/LocPoint.h"

class LocPointMgr : public FeatureMgr {
public:
    LocPointMgr(const char* name, Database* database, EventRing* events);
    ~LocPointMgr() override;

    VFeature* newFeature() override { return new LocPoint(0, 0, 0, this); }
    const char* className() const override { return "LocPointMgr"; }
    // "Name the Point!" or "Already exist with this name!", else null.
    const char* beginCreate(const char* name, int mode) override;
    int convertFile(const char*) override { return 0; }
    void clear() override { deleteAll(); }
    VFeature* hitTest(const Coord2D&) override { return nullptr; }
    // The number of points read or written; 0 for another extension or a file that
    // does not open.
    int import(const char* path, const char* dir) override;
    const char* importFilter() const override { return "*.pnt;*.txt;*.stt"; }
    int exportFile(const char* path, const char* dir) override;
    const char* exportFilter() const override { return "*.pnt;*.txt"; }

    // The import of an open stream of a file of that extension (without the point);
    // label names the input in the message when reading stops.
    int importStream(FILE* file, const char* extension, const char* label);
    // The same over bytes in memory.
    int importBytes(const void* bytes, std::size_t size, const char* extension);
    int exportStream(FILE* file, const char* extension);

    LocPoint* findPoint(const char* text) const;

    char pendingName[80] = {};
    int32_t pendingMode = 0;

private:
    int importText(FILE* file);
    int importPassData(FILE* file);
};

// Operations by name for user code: 1 done, 0 when no point has the name (addPoint:
// when one already has it).
int addPoint(LocPointMgr* mgr, const char* name, const WCoord* position, const char* iconPath);
int movePoint(LocPointMgr* mgr, const char* name, const WCoord* position, const char* iconPath);
int setPointParams(LocPointMgr* mgr, const char* name, float speed, int arrivalTime, int speedMode,
                   float reachDistance);
int setPointStyle(LocPointMgr* mgr, const char* name, int lineWidth, int color);
int setPointVisible(LocPointMgr* mgr, const char* name, int16_t flag);
int removePoint(LocPointMgr* mgr, const char* name);
