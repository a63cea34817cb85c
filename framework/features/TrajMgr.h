#pragma once
// The trajectories of a scenario ("Trajectories"), their files (.trj, the comma text,
// GPX tracks and CSV lists) and the functions through which user code and the
// motion-follow component edit them by name.
#include <cstddef>
#include <cstdio>

#include "features/FeatureMgr.h"
#include "features/TrajRep.h"

class TrajMgr : public FeatureMgr {
public:
    TrajMgr(const char* name, Database* database, EventRing* events);
    ~TrajMgr() override;

    VFeature* newFeature() override;
    const char* className() const override { return "TrajMgr"; }
    const char* beginCreate(const char* name, int mode) override;
    int readFea(const char* fileName, const char* dir, const char* sub) override;
    void add(VFeature* feature) override;
    void clear() override;
    VFeature* hitTest(const Coord2D&) override { return nullptr; }
    void remove(VFeature* feature) override;
    // Reads a .trj, .txt, .gpx or .csv file: the trajectories (segments for GPX, lines
    // for CSV) read; 0 when nothing could be read.
    int import(const char* path, const char* dir) override;
    const char* importFilter() const override { return "*.trj;*.txt;*.gpx;*.csv"; }
    // Writes a .trj (the default extension) or .txt file: the trajectories written.
    int exportFile(const char* path, const char* dir) override;
    const char* exportFilter() const override { return "*.trj;*.txt"; }

    // A .fea file from bytes, renaming held names as readFea does.
    int readFeaMemory(const void* bytes, std::size_t size, const char* fileLabel);
    // The four imports over any stream (a file, or bytes in memory). fileName gives the
    // CSV trajectory its name.
    int importTrj(FILE* file);
    int importText(FILE* file);
    int importGpx(FILE* file);
    int importCsv(FILE* file, const char* fileName);
    int exportTrj(FILE* file) const;
    int exportText(FILE* file) const;

    TrajRep* trajectory(const char* name) const;
    // A new trajectory of count points evenly spaced from from to to; null when the name
    // is refused.
    TrajRep* createStraight(const char* name, const WCoord& from, const WCoord& to, int count);

private:
    // Set while a feature file is read: a held name takes "_<id>".
    bool renameHeld = false;
    // Gives the trajectories made by a GPX or CSV import their ids and lengths.
    void finishImported(int firstNew);
};

// The manager a program's newFeatureMgr hook answers for "Trajectories"; null for any
// other name.
FeatureMgr* newTrajectoryMgr(const char* name);

// Functions for user code: the trajectory by name in the manager; 0 when it is missing.
int setTrajectoryPoint(TrajMgr* mgr, const char* name, int index, const WCoord* position, float speed, int arrivalTime,
                       int speedMode, float reachDistance);
int updateTrajectoryPoint(TrajMgr* mgr, const char* name, int index, const WCoord* position, float speed,
                          int arrivalTime, int speedMode, float reachDistance);
int setTrajectoryStyle(TrajMgr* mgr, const char* name, int width, int color);
int setTrajectoryVisible(TrajMgr* mgr, const char* name, short flag);
int removeTrajectoryPoint(TrajMgr* mgr, const char* name, int index);
int removeTrajectoryPointObject(TrajMgr* mgr, const char* name, TrajPoint* point);
int refreshTrajectory(TrajMgr* mgr, const char* name);
