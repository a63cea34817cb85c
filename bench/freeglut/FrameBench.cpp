// Frames of the freeglut image generator on the demo database, with 1,000 and 10,000
// labelled entities driving circles by dead reckoning, against the same window with
// none, in one run. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/release/bench/freeglut_bench
// BM_Frame's "vs_none" counter is its frame time over the baseline's of the same run;
// FRAME_BENCH_MODEL=box (or car, helo) shows another model of the demo database, and
// FRAME_BENCH_PNG=<prefix> writes each run's last frame to <prefix><entities>.png.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <osg/ArgumentParser>
#include <osg/Image>
#include <osgDB/FileUtils>
#include <osgDB/WriteFile>

#include "common/QuietOutput.h"
#include "core/GlutCallbacks.h"
#include "core/ImageGenerator.h"
#include "core/rtApp.h"
#include "shared/LanMessages.h"
#include "shared/ViewerDatabase.h"

namespace {

constexpr int kColumns = 40;  // rows of 40 over the middle of the board
constexpr double kSpacing = 6;
// The middle of the rows, ahead of the camera's home so that the nearest rows stay in view.
constexpr double kMiddleX = 40, kMiddleY = 60;
constexpr float kStep = 1.0f / 30;
constexpr int kWarmFrames = 10;  // GL objects of new nodes are made on their first draws

// The demo database's model the entities show; FRAME_BENCH_MODEL names another of its
// models (box, car, helo).
const char* modelName()
{
    const char* name = std::getenv("FRAME_BENCH_MODEL");
    return name && *name ? name : "tank";
}

struct Viewer {
    bool ready = false;
    float clock = 0;

    Viewer()
    {
        bench::QuietOutput quiet;
        // The build's viewer home, unless the caller names another.
        setenv("LUMBRA_DIR", LU_BENCH_HOME, 0);
        if (!std::getenv("OSG_FILE_PATH"))
            osgDB::getDataFilePathList().push_front(LU_BENCH_HOME);
        luDatabase& db = theDatabase();
        db.setPath((std::string(LU_BENCH_HOME) + "/Data/Db/demo.lmb").c_str());
        if (!db.load())
            return;
        rtApp& app = theApp();
        app.init(&db);
        int argc = 1;
        char name[] = "freeglut_bench";
        char* argv[] = {name, nullptr};
        osg::ArgumentParser arguments(&argc, argv);
        app.scene.buildRoot(&db, arguments);
        osg::ArgumentParser windowArguments(arguments);
        if (!app.scene.setupWindow(&db, windowArguments))
            return;
        app.scene.viewer->addSlave(app.scene.hudCamera.get(), false);
        // The start-up without the links: nothing from a network reaches the frames.
        app.buildHud(db.osg.height);
        app.models.preload();
        registerCallbacks();
        for (int i = 0; i < 5; ++i)
            glutMainLoopEvent();  // the window is mapped
        ready = true;
    }

    // Exactly n entities of the model in rows over the board, each
    // dead-reckoning a circle of 2 m radius so that they stay in view.
    void populate(int n)
    {
        rtEntityMgr& mgr = theApp().entities;
        if (mgr.entities.count == n)
            return;
        bench::QuietOutput quiet;
        while (mgr.entities.count > 0)
            mgr.remove(mgr.entities.items[mgr.entities.count - 1]);
        for (int i = 0; i < n; ++i) {
            std::uint8_t bytes[LanEntityMsg::kSize] = {};
            LanEntityMsgWriter w(bytes);
            w.setEntity(static_cast<std::uint16_t>(i + 1));
            w.setName("t");
            w.setModelName(modelName());
            rtEntity* e = mgr.createFromLan(LanEntityMsg(bytes));
            if (!e)
                continue;
            const double x = kMiddleX + (i % kColumns - kColumns / 2) * kSpacing;
            const double y = kMiddleY + (i / kColumns - n / kColumns / 2) * kSpacing;
            const double v[3] = {1, 0, 0}, a[3] = {0, 0, 0}, w3[3] = {0, 0, 0.5}, o[3] = {0.01 * i, 0, 0};
            e->drAlgorithm = 7;
            e->deadReckoning = std::make_unique<DeadReckoning>();
            e->deadReckoning->restart(e->drAlgorithm, v, a, w3, WCoord(x, y, 0, 0), o);
        }
        for (int i = 0; i < kWarmFrames; ++i)
            frame();
    }

    // One pass of the image generator: the RTC step's move of every entity, then the
    // frame, drawn to the end.
    void frame()
    {
        rtApp& app = theApp();
        clock += kStep;
        app.entities.tick(kStep);
        app.scene.viewer->frame(clock);
        glutSwapBuffers();
        glFinish();
    }
};

Viewer& viewer()
{
    static Viewer* v = new Viewer;  // kept to the end: the GL driver stays loaded
    return *v;
}

// CPU time of every thread of the process (the rasteriser's too), in seconds.
double processSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The baseline's frame time of this run, for BM_Frame's ratio.
double baselineFrameSeconds = 0;

double frames(benchmark::State& state, int n)
{
    Viewer& v = viewer();
    if (!v.ready) {
        state.SkipWithError("no window: run under Xvfb with the build's viewer home");
        return 0;
    }
    v.populate(n);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processSeconds();
    for (auto _ : state)
        v.frame();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    state.counters["entities"] = theApp().entities.entities.count;
    // What a frame costs every thread together, the rasteriser's included: less moved by
    // a loaded machine than the frame time.
    if (state.iterations() > 0)
        state.counters["all_threads_ms"] =
            1e3 * (processSeconds() - cpuStart) / static_cast<double>(state.iterations());
    if (const char* shot = std::getenv("FRAME_BENCH_PNG")) {
        osg::ref_ptr<osg::Image> image = new osg::Image;
        glReadBuffer(GL_BACK);
        image->readPixels(0, 0, theDatabase().osg.width, theDatabase().osg.height, GL_RGB, GL_UNSIGNED_BYTE);
        osgDB::writeImageFile(*image, std::string(shot) + std::to_string(n) + ".png");
    }
    v.populate(0);  // none are left to print their release at exit
    return state.iterations() > 0 ? spent.count() / static_cast<double>(state.iterations()) : 0;
}

void BM_Frame_Baseline(benchmark::State& state) { baselineFrameSeconds = frames(state, 0); }
BENCHMARK(BM_Frame_Baseline)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state)
{
    const double seconds = frames(state, static_cast<int>(state.range(0)));
    if (baselineFrameSeconds > 0)
        state.counters["vs_none"] = seconds / baselineFrameSeconds;
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
