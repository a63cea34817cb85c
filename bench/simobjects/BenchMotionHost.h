#pragma once
// The owner of a motion model in the motion benchmarks: a position, record image and
// pool slot, a status, and a terrain given as a plain function.
#include "simobjects/BasicDyn.h"
#include "simobjects/MotionHost.h"
#include "simobjects/PtfStatus.h"

struct BenchMotionHost : MotionHost {
    using Terrain = double (*)(const WCoord& at);
    explicit BenchMotionHost(Terrain ground) : terrain(ground) {}

    WCoord pos{0, 0, 1000, 0};
    EntPlacement image, pool;
    EntRecordView view;
    PtfStatus ptf;
    BasicDyn* motion = nullptr;
    Terrain terrain;
    WCoord* position() override { return &pos; }
    const EntPlacement* recordImage() override { return &image; }
    EntRecordView* poolRecord() override
    {
        view.bindTo(pool.data());
        return &view;
    }
    int startsOnGround() override { return 0; }
    int isEnabled() override { return 1; }
    PtfStatus* status() override { return &ptf; }
    BasicDyn* dyn() override { return motion; }
    void raiseOnEntity(const char*) override {}
    double terrainAltitude(const WCoord& at) override { return terrain(at); }
    void remove() override {}
    void publishPosition() override
    {
        pool.setX(pos.x);
        pool.setY(pos.y);
        pool.setZ(static_cast<float>(pos.z));
    }
};
