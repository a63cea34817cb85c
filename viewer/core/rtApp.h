#pragma once
// The image generator's application: it owns the links, the entities, the model cache
// and the scene, starts them, and runs the real-time clock that polls the links once
// per RTC period and paces the frames.

#include <cstdint>
#include <memory>

#include <osg/ref_ptr>
#include <osgText/Text>

#include "core/CharacterLink.h"
#include "core/EntityManager.h"
#include "core/LinkTargets.h"
#include "core/ModelCache.h"
#include "core/rtDis.h"
#include "core/rtLan.h"
#include "core/rtLanCmd.h"
#include "core/rtOsg.h"

class luDatabase;

// The high-resolution counter and the sleep the clock uses; tests give their own.
class rtClock {
public:
    virtual ~rtClock() = default;
    // Counts per second; false when there is no high-resolution counter.
    virtual bool frequency(int64_t& countsPerSecond);
    virtual int64_t counter();
    virtual void sleepMs(uint32_t milliseconds);
    // Ends the program (after the message for a missing counter).
    virtual void exitProgram(int status);
};

// What one RTC step polled, in order, for tests that watch the step.
class rtStepProbe {
public:
    enum Link { kDis, kCommand, kData, kCharacters, kEntities };
    virtual ~rtStepProbe() = default;
    virtual void polled(Link link, float elapsed) = 0;
};

class rtApp {
public:
    static constexpr float kMaxFrequencyStep = 0.0333333f;  // RTC step without a base period
    static constexpr int kFallbackBaseRate = 30;

    luDatabase* database = nullptr;
    rtLanCmd command;
    rtDis dis;
    rtLan data;
    rtModelCache models;
    rtEntityMgr entities;
    rtOsg scene;
    // The character list of the character image generator (null in the others); it goes
    // with the application, its records with it.
    std::unique_ptr<rtCharacterLink> characters;
    osgText::Text* hudText = nullptr;  // owned by the HUD group
    float runTime = 0;
    float passTime = 0;
    uint32_t lastRtcRate = 0, lastIgRate = 0;
    uint32_t rtcCount = 0, igCount = 0;
    bool firstPass = true;
    bool rtcDue = false, igDue = false;
    float reportAccumulator = 0;
    float rtcPeriod = 0;
    float rtcAccumulator = 0;
    float igPeriod = 0;
    float igAccumulator = 0;
    // What the links drive: the entities and the scene above.
    rtLinkTargets links{entities, scene};
    int64_t counterFrequency = 0;
    int64_t previousCounter = 0;

    rtApp();
    rtApp(const rtApp&) = delete;
    rtApp& operator=(const rtApp&) = delete;
    ~rtApp();

    void init(luDatabase* loaded);
    // HUD, counter check, periods, links, preloaded models, entity clocks; 1.
    int start();
    // One pass of the real-time clock.
    void tick();
    // The panel, the rate text and the logo under the scene's HUD group, for a window of
    // that height (pixels, origin bottom left).
    void buildHud(int height);
    // How far below the window's top the HUD starts: 245 pixels in the freeglut window,
    // 0 in the scene library's own viewer window.
    int hudTopMargin = 245;

    // Installs the character list before `init`; kind 50 and the step's refresh reach it.
    void setCharacters(std::unique_ptr<rtCharacterLink> list);
    // What a front-end shuts down at exit, after the closing line and before the viewer
    // goes (the character SDK); none by default.
    void (*exitHook)() = nullptr;

    void setClock(rtClock* clock) { clock_ = clock; }
    void setProbe(rtStepProbe* probe) { probe_ = probe; }

private:
    void rtcStep();
    rtClock* clock_;
    rtStepProbe* probe_ = nullptr;
};
