#pragma once
// A scripted owner for the motion models and the exporter: a position, a record
// image and a pool slot, a terrain callback, and the events raised on it.
#include <functional>
#include <string>
#include <vector>

#include "dbmodel/UsrInterface.h"
#include "foundation/UserData.h"
#include "simobjects/BasicDyn.h"
#include "simobjects/HeloDyn.h"
#include "simobjects/LandDyn.h"
#include "simobjects/LinearDyn.h"
#include "simobjects/MotionHost.h"
#include "simobjects/PtfStatus.h"
#include "simobjects/RunContext.h"
#include "simobjects/UsrMessage.h"
#include "simobjects/WingDyn.h"

struct FakeHost : MotionHost {
    WCoord pos{0, 0, 0, 0};
    EntPlacement image;
    EntPlacement pool;  // the slot's bytes, read by the tests
    EntRecordView view;
    int hasPool = 1;
    int grounded = 0;
    int enabled = 1;
    PtfStatus* ptf = nullptr;
    PtfBody* bodyData = nullptr;
    BasicDyn* motion = nullptr;
    std::vector<std::string> events;
    std::function<double(const WCoord&)> terrain = [](const WCoord&) { return 0.0; };
    int removed = 0;
    int releaseOnRemove = 0;  // the removal takes the pool slot away, as the entity list does
    int published = 0;

    WCoord* position() override { return &pos; }
    const EntPlacement* recordImage() override { return &image; }
    EntRecordView* poolRecord() override
    {
        view.bindTo(pool.data());
        return hasPool ? &view : nullptr;
    }
    int startsOnGround() override { return grounded; }
    int isEnabled() override { return enabled; }
    PtfStatus* status() override { return ptf; }
    PtfBody* body() override { return bodyData; }
    BasicDyn* dyn() override { return motion; }
    void raiseOnEntity(const char* name) override { events.emplace_back(name); }
    double terrainAltitude(const WCoord& at) override { return terrain(at); }
    void remove() override
    {
        ++removed;
        if (releaseOnRemove)
            hasPool = 0;
    }
    void publishPosition() override
    {
        ++published;
        pool.setX(pos.x);
        pool.setY(pos.y);
        pool.setZ(static_cast<float>(pos.z));
    }
    int count(const char* name) const
    {
        int n = 0;
        for (const std::string& e : events)
            n += e == name;
        return n;
    }
};

// Advances the clock by dt and runs the cycle; the model manager stamps lastRun after it.
template <class Model>
int runOnce(Model& m, double dt)
{
    runContext().simTime += dt;
    int r = m.cycle();
    m.lastRun = runContext().simTime;
    return r;
}

// The process-wide user-data sink while alive: the reports sent in its scope.
struct ReportCapture : UsrRecordQueue {
    ReportCapture() : previous(userDataSink()) { setUserDataSink(this); }
    ~ReportCapture() { setUserDataSink(previous); }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;
    UserDataSink* previous;
};

// A one-group interface from key/value pairs.
inline UsrInterface* makeInterface(const char* group, std::initializer_list<std::pair<const char*, const char*>> kv)
{
    auto* ui = new UsrInterface(nullptr, "probe");
    auto* g = new CInterface(group);
    for (const auto& [k, v] : kv)
        g->setVariable(k, v);
    ui->addGroup(g);
    return ui;
}

// Rebuilds interfaces from a getUserData report: 82 opens a group, 84 adds a value,
// 83 opens a nested interface under a variable of the current group, 0 closes.
inline void parseReport(UsrRecordQueue& q, UsrInterface* into, bool nested)
{
    CInterface* group = nullptr;
    UsrRecord r;
    char a[kUsrRecTextSize], b[kUsrRecTextSize];
    while (q.next(r)) {
        switch (r.code()) {
        case 82:
            group = new CInterface(r.value(a));
            into->addGroup(group);
            break;
        case 84:
            if (group)
                group->setVariable(r.name(b), r.value(a));
            break;
        case 83:
            if (group) {
                UsrVariable* v = group->setVariable(r.value(a), "");
                v->nested = new UsrInterface(nullptr, r.value(a));
                parseReport(q, v->nested, true);
            }
            break;
        case 0:
            if (nested)
                return;
            group = nullptr;
            break;
        default: break;
        }
    }
}

// One motion model of each kind built on the linear one, each named for a trace.
struct LinearFamily {
    LinearDyn linear{1};
    HeloDyn helo{2};
    LandDyn land{3};
    WingDyn wing{4};
    struct Member {
        const char* name;
        LinearDyn* dyn;
    };
    const Member members[4] = {{"linear", &linear}, {"helicopter", &helo}, {"land", &land}, {"wing", &wing}};
};
