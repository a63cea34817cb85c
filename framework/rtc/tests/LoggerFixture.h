#pragma once
// A recorder over a control block in plain memory, a per-test log folder, a fixed
// clock, and a scenario "Alpha" whose entities can be made from a base entity or a
// catalogue template; plus a reader of the five files of a recording.

#include "dbmodel/LogCatalog.h"
#include "dbmodel/SimOutLog.h"
#include "os/FileSystem.h"
#include "rtc/Ov_Logger.h"
#include "rtc/RtGraphics.h"
#include "LogCapture.h"
#include "simobjects/tests/EntityDoubles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

// Tells the GUI announcements apart from the other notifications.
struct RecEntity : TestEntity {
    using TestEntity::TestEntity;
    void announce(Ov_Entity*, const char*, const char* event) override
    {
        journal().push_back(std::string("announce:") + name() + ":" + event);
    }
};

// The generated scenario's factories: construct, place, list and activate.
struct RecScenario : TestScenario {
    using TestScenario::TestScenario;
    Ov_Entity* newEntity(const char* cls, int type, int id) override
    {
        return std::strcmp(cls, "Entity") == 0 ? new RecEntity(id, type) : nullptr;
    }
    Ov_Entity* newEntity(const char* cls, Ov_Entity* base, const WCoord* at, const char* name) override
    {
        if (std::strcmp(cls, "Entity") != 0 || !base)
            return nullptr;
        return adopt(new RecEntity(base, *at, name), at);
    }
    Ov_Entity* newEntity(const char* cls, const char* catalogue, const WCoord* at, const char* name) override
    {
        if (std::strcmp(cls, "Entity") != 0)
            return nullptr;
        return adopt(new RecEntity(catalogue, *at, name), at);
    }
    Ov_Entity* adopt(RecEntity* e, const WCoord* at)
    {
        if (!e->definition) {
            delete e;
            return nullptr;
        }
        e->setPosition(at->x, at->y, at->z);
        entities.add(e);
        e->activate(nullptr, this);
        return e;
    }
};

// The recorder of the test under way.
inline Ov_Logger*& fixtureLogger()
{
    static Ov_Logger* logger = nullptr;
    return logger;
}

// The controller's hand-offs of the run-time objects to its recorder.
struct RecController : FakeController {
    using FakeController::FakeController;
    void recordActivation(Root* def, Ov_Event* e, int id) override
    {
        fixtureLogger()->recordActivation(def, e, static_cast<std::uint32_t>(id));
    }
    void recordRemoval(Ov_Entity* e) override { fixtureLogger()->recordRemoval(e); }
    void recordRename(int id, const char* from, const char* to) override
    {
        fixtureLogger()->recordRename(static_cast<std::uint32_t>(id), from, to);
    }
    void recordNewEntity(Ov_Entity* base, int id, const WCoord& at, const char* n) override
    {
        fixtureLogger()->recordNewEntity(base, static_cast<std::uint32_t>(id), at, n);
    }
    void recordNewEntity(const char* catalogue, const char* cls, int id, const WCoord& at, const char* n) override
    {
        fixtureLogger()->recordNewEntity(catalogue, cls, static_cast<std::uint32_t>(id), at, n);
    }
    void updateEvent(Ov_Entity* e, Ov_Event* event) override { fixtureLogger()->updateEvent(e, event); }
};

// One run's world: controller double, a fresh definition and the scenario.
struct RecWorld {
    RecWorld() : ctl(32), scenario(29)
    {
        runContext().controller = &ctl;
        scenario.definition = &def.scn;
        ctl.currentScenario = &scenario;
        fixtureLogger()->modeCopy = &ctl.recorderMode;
        ctl.recorderMode = fixtureLogger()->mode;
    }
    ~RecWorld()
    {
        scenario.deactivate(2);
        if (fixtureLogger()->modeCopy == &ctl.recorderMode)
            fixtureLogger()->modeCopy = nullptr;
        if (runContext().controller == &ctl)
            runContext().controller = nullptr;
    }
    void start()
    {
        Ov_Event* init = new Ov_Event("INIT", 0, nullptr, nullptr);
        scenario.activate(init, nullptr);
        init->release();
    }
    Ov_Entity* find(const char* n) { return scenario.findEntity(n); }
    RecController ctl;
    AlphaDef def;
    RecScenario scenario;
};

inline constexpr std::int64_t kRecordId = 1700000000;

class LoggerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetRunContext();
        journal().clear();
        dir = osMakeTempDir("logger_test");
        rtcMem.assign(RtcBlock::kSize / 4 + 1, 0);
        rtc = RtcBlock(reinterpret_cast<unsigned char*>(rtcMem.data()));
        catalog.setProgramName("lu_test");
        catalog.setLogFolder(dir.c_str());
        logger = std::make_unique<Ov_Logger>(catalog);
        logger->clock = []() { return kRecordId; };
        logger->attach(rtc, &graphics, nullptr);
        fixtureLogger() = logger.get();
        graphics.recordTapContext = logger.get();
        graphics.recordTap = [](void* l, const unsigned char* r) { static_cast<Ov_Logger*>(l)->recordGraphics(r); };
        graphics.simTime = &runContext().simTime;
        logFile = std::tmpfile();
        setSimOutLog(logFile);
    }
    void TearDown() override
    {
        logger->close();
        fixtureLogger() = nullptr;
        logger.reset();
        setSimOutLog(nullptr);
        std::fclose(logFile);
        osRemoveTree(dir.c_str());
    }

    std::string path(const char* ext) const { return dir + "/lu_test_" + std::to_string(kRecordId) + "." + ext; }
    std::vector<unsigned char> bytes(const char* ext) const
    {
        std::ifstream in(path(ext), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeBytes(const char* ext, const std::vector<unsigned char>& b) const
    {
        std::ofstream(path(ext), std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    std::string logText() { return capturedLog(logFile); }

    static void tickTo(double t) { runContext().simTime = t; }

    // The recorded test run of 60 s at 30 Hz, unpaced (E2 moving east at 10 m/s):
    //   5 s  T1 from the catalogue template Tank      8 s  E1 renamed Leader
    //  12 s  Copy from the base entity E2             20 s  Copy removed
    //  30 s  E2 (an entity of the start) removed
    // with a drawing at 3 s and its text pair at 4 s, a scenario event at 6 s and a
    // time-line line at 7 s. Returns the tick indices whose frames were written.
    std::vector<int> recordTestRun(RecWorld& w)
    {
        rtc.setRecorderMode(125);
        rtc.setScenarioName("Alpha");
        logger->reset();
        w.start();
        logger->setScenario(&w.scenario);
        EXPECT_EQ(logger->open(), 1);
        std::vector<int> frameTicks;
        double t = 0.0;
        for (int k = 0; t < 60.0 - 1e-9; ++k, t += 1.0 / 30.0) {
            tickTo(t);
            // E2 moves east at 10 m/s: the frames carry where it was.
            if (Ov_Entity* e2 = w.scenario.findEntityById(12)) {
                e2->setPosition(10.0 * t, 0.0, 0.0);
                e2->writePositionToRecord();
            }
            const std::size_t before = logger->frames.size();
            logger->recordFrame(static_cast<float>(t));
            if (logger->frames.size() != before)
                frameTicks.push_back(k);
            const WCoord at(50.0, 60.0, 7.0, 0);
            switch (k) {
            case 90:
                graphics.drawPoint("P", 1, 2, 3, 1, 0, 0.0f);
                drawingId = graphics.counter;
                break;
            case 120: graphics.sendTextPair(drawingId, "P", "label"); break;
            case 150: w.scenario.newEntity("Entity", "Tank", &at, "T1"); break;
            case 180: {
                Ov_Event* e = new Ov_Event("Alarm", 0, nullptr, nullptr);
                logger->recordScenarioEvent(e);
                e->release();
                break;
            }
            case 210: {
                unsigned char line[LogUserRecord::kTimelineSize] = {};
                std::snprintf(reinterpret_cast<char*>(line), 80, "%s", "7.0 Alarm");
                logger->recordUser(LogUserRecord::kTimelineKind, LogUserRecord::kTimelineSize, line);
                break;
            }
            case 240: w.find("E1")->rename("Leader"); break;
            case 360: w.scenario.newEntity("Entity", w.find("E2"), &at, "Copy"); break;
            case 600: w.find("Copy")->remove(); break;
            case 900: w.find("E2")->remove(); break;
            default: break;
            }
        }
        tickTo(60.0);
        logger->close();
        return frameTicks;
    }

    std::string dir;
    std::vector<std::int32_t> rtcMem;
    RtcBlock rtc;
    LogCatalog catalog;
    RtGraphics graphics{nullptr};
    std::unique_ptr<Ov_Logger> logger;
    std::FILE* logFile = nullptr;
    int drawingId = 0;
};

// Little-endian reads over a file's bytes; a read past the end fails the test.
struct ByteReader {
    const std::vector<unsigned char>& b;
    std::size_t at = 0;
    bool ok = true;
    template <class T>
    T get()
    {
        T v{};
        if (at + sizeof v > b.size()) {
            ok = false;
            return v;
        }
        std::memcpy(&v, b.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    std::string text(std::size_t n)
    {
        if (at + n > b.size()) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(b.data() + at), n);
        at += n;
        return s.c_str();
    }
    void skip(std::size_t n) { at += n; }
    bool atEnd() const { return at == b.size(); }
};
