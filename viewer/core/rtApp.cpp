/*
 * Wires the links, entities, models and scene together and drives them from a high-resolution
 * counter. The calls go in order: setCharacters if there is a list, init to hand out the database
 * and the shared pointers, start to set the periods and open the links, then tick repeatedly. A
 * tick adds the time passed to several accumulators; when the RTC one is full, rtcStep polls the
 * links and advances the entities. The same tick then paces the frames and reports the rates about
 * once a second.
 */
#include "core/rtApp.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <osg/BlendFunc>
#include <osg/Geometry>
#include <osg/Texture2D>
#include <osgDB/ReadFile>

#include "shared/ViewerDatabase.h"
#include "shared/ViewerHome.h"
#include "os/Clock.h"

bool rtClock::frequency(int64_t& countsPerSecond) { return osCounterFrequency(&countsPerSecond); }
int64_t rtClock::counter() { return osCounterNow(); }
void rtClock::sleepMs(uint32_t milliseconds) { osSleepMs(milliseconds); }
void rtClock::exitProgram(int status) { exit(status); }

namespace {
// Used until setClock gives another; the application keeps a plain pointer and does not own the
// clock.
rtClock platformClock;

// Lighting and depth test off: HUD items are drawn flat over the scene.
void makeFlat(osg::Node* node)
{
    osg::StateSet* state = node->getOrCreateStateSet();
    state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
    state->setMode(GL_DEPTH_TEST, osg::StateAttribute::OFF);
}
}  // namespace

rtApp::rtApp() : clock_(&platformClock)
{
    scene.entityList = &entities;
    printf("\n");
    printf("+--------------------------------------------+\n");
    printf("|   LUMBRA Image Generator  1.0.1  (x64)     |\n");
    printf("+--------------------------------------------+\n");
    printf("\n");
}

rtApp::~rtApp()
{
    // The links drive the entities, so they are closed before the entities are cleared.
    command.close();
    data.close();
    entities.clear();
    // The scene goes before the entity list: the entities' last release needs none.
    entities.bindPlacement(nullptr);
}

void rtApp::setCharacters(std::unique_ptr<rtCharacterLink> list)
{
    characters = std::move(list);
    // The links get a plain pointer while characters keeps ownership, so the pointer is renewed
    // whenever the list is replaced.
    links.setCharacters(characters.get());
}

void rtApp::init(luDatabase* loaded)
{
    // The database and its sections are kept by pointer, not copied, so loaded must stay alive as
    // long as the application uses it.
    database = loaded;
    if (characters)
        characters->bind(loaded);
    dis.bind(&loaded->dis, &links);
    command.bind(&loaded->lan, &links);
    data.bind(&loaded->lan, &links);
    scene.bind(loaded);
    models.bind(&loaded->models);
    entities.bind(&loaded->models);
    entities.bindDatabase(loaded);
    entities.bindCache(&models);
    entities.bindPlacement(&scene);
    // The entities get the address of runTime, so the sums made in tick reach them without another
    // call.
    entities.bindClock(&runTime);
}

void rtApp::buildHud(int h)
{
    // With a height of 1024 and a margin of 245, top is 779: the panel covers y 779 down to 759,
    // and the logo lies under it, from 759 to 717.
    const int top = h - hudTopMargin;
    osg::Switch* hud = scene.hudGroup.get();

    osg::ref_ptr<osg::Geode> panel =
        makeQuadGeode(osg::Vec3(0, top, 0), osg::Vec3(430, top, 0), osg::Vec3(430, top - 20, 0),
                      osg::Vec3(0, top - 20, 0), osg::Vec4(0, 0, 0, 0), true);
    makeFlat(panel);
    hud->addChild(panel);

    osg::ref_ptr<osgText::Text> text = new osgText::Text;
    text->setFont("fonts/courrier.ttf");
    text->setCharacterSize(12);
    text->setColor(osg::Vec4(1, 1, 1, 1));
    text->setPosition(osg::Vec3(10, top - 14, 0));
    text->setText("");
    osg::ref_ptr<osg::Geode> textGeode = new osg::Geode;
    textGeode->addDrawable(text);
    makeFlat(textGeode);
    hud->addChild(textGeode);
    // The geode under the HUD group keeps the text alive; this plain pointer lets tick change it.
    hudText = text.get();

    osg::ref_ptr<osg::Geometry> logo = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
    corners->push_back(osg::Vec3(0, top - 20, 0));
    corners->push_back(osg::Vec3(82, top - 20, 0));
    corners->push_back(osg::Vec3(82, top - 62, 0));
    corners->push_back(osg::Vec3(0, top - 62, 0));
    logo->setVertexArray(corners);
    osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
    normals->push_back(osg::Vec3(0, 0, 1));
    logo->setNormalArray(normals, osg::Array::BIND_OVERALL);
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
    colours->push_back(osg::Vec4(1, 1, 1, 1));
    logo->setColorArray(colours, osg::Array::BIND_OVERALL);
    osg::ref_ptr<osg::Vec2Array> uv = new osg::Vec2Array;
    // The texture coordinates follow the order of the corners, with v = 1 at the top edge, so the
    // image stands upright.
    uv->push_back(osg::Vec2(0, 1));
    uv->push_back(osg::Vec2(1, 1));
    uv->push_back(osg::Vec2(1, 0));
    uv->push_back(osg::Vec2(0, 0));
    logo->setTexCoordArray(0, uv);
    logo->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> logoGeode = new osg::Geode;
    logoGeode->addDrawable(logo);
    osg::StateSet* state = logoGeode->getOrCreateStateSet();
    state->setMode(GL_BLEND, osg::StateAttribute::ON);
    state->setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
    const std::string logoPath = std::string(getViewerHome()) + "/Data/oxlogo.tga";
    // Without the image the logo is still added, as a plain white rectangle.
    if (osg::ref_ptr<osg::Image> image = osgDB::readRefImageFile(logoPath)) {
        osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
        // Keeps the image at its own size instead of rescaling it to powers of two.
        texture->setResizeNonPowerOfTwoHint(false);
        state->setTextureAttributeAndModes(0, texture, osg::StateAttribute::ON);
    }
    makeFlat(logoGeode);
    hud->addChild(logoGeode);
}

int rtApp::start()
{
    if (scene.hudGroup && database)
        buildHud(database->osg.height);

    // The frequency divides the counts in tick, so zero or a negative value must not get past
    // here.
    if (!clock_->frequency(counterFrequency) || counterFrequency <= 0) {
        printf("Cannot find High Performance Frequency on this CPU!\nAborting!\n");
        fflush(stdout);
        clock_->sleepMs(5000);
        clock_->exitProgram(-1);
        // Reached only with a clock whose exitProgram returns.
        return 0;
    }

    // The first tick takes its starting count itself, so the time spent below on opening links and
    // preloading models is not counted as running time.
    firstPass = true;
    runTime = 0;
    reportAccumulator = 0;

    // Rates of 0 or below would divide by zero: the base rate falls back to 30 Hz, the IG
    // rate leaves the frames unconstrained.
    rtcPeriod = 0;
    // A period of 0 means no base rate, and tick then uses kMaxFrequencyStep. A base rate of 50
    // gives a period of 0.02 seconds.
    if (!database->maxFrequency) {
        int rate = database->baseRate;
        if (rate <= 0) {
            printf("Base rate %d hz cannot run: running at %d hz\n", rate, kFallbackBaseRate);
            rate = kFallbackBaseRate;
        }
        rtcPeriod = 1.0f / float(rate);
    }
    igPeriod = 0;
    if (database->constrainIg) {
        if (database->igRate <= 0)
            printf("IG rate %d hz cannot hold: frames unconstrained\n", database->igRate);
        else
            igPeriod = 1.0f / float(database->igRate);
    }

    data.open();
    // A DIS link left without a socket does not stop the start; its poll returns at once.
    dis.open();
    command.open();
    models.preload();
    entities.resetClocks();
    return 1;
}

void rtApp::tick()
{
    if (firstPass) {
        previousCounter = clock_->counter();
        firstPass = false;
        rtcCount = igCount = 0;
        lastRtcRate = lastIgRate = 0;
        reportAccumulator = rtcAccumulator = igAccumulator = 0;
    } else {
        const int64_t now = clock_->counter();
        // The subtraction is done in 64-bit integers before the conversion, because a float could
        // not hold large counter values exactly. At 1000000 counts per second, 20000 counts give
        // 0.02 seconds.
        passTime = float(now - previousCounter) / float(counterFrequency);
        previousCounter = clock_->counter();
    }

    reportAccumulator += passTime;
    runTime += passTime;
    rtcAccumulator += passTime;
    igAccumulator += passTime;
    rtcDue = igDue = false;

    if (reportAccumulator > 1) {
        char line[160];
        const int width = database->osg.width, height = database->osg.height;
        // Comparing with 0 exactly works because start assigns exactly 0 when there is no base
        // period.
        if (rtcPeriod == 0) {
            lastRtcRate = lastIgRate = rtcCount;
            snprintf(line, sizeof line, "[%d] RTC/IG: %d hz  | %d x %d", int(runTime), int(rtcCount), width, height);
        } else {
            lastRtcRate = rtcCount;
            lastIgRate = igCount;
            snprintf(line, sizeof line, "[%d] RTC: %d hz (%d hz) | IG: %d hz | %d x %d", int(runTime), int(rtcCount),
                     int(database->baseRate), int(igCount), width, height);
        }
        rtcCount = igCount = 0;
        reportAccumulator = 0;
        printf("%s\n", line);
        // The text is missing until buildHud has run; the console line is printed either way.
        if (hudText)
            hudText->setText(line);
    }

    // At 50 Hz, passes of 0.015 seconds are not due at 0.015 but are due at 0.03, and the step
    // then receives 0.03, not the nominal 0.02.
    rtcDue = rtcPeriod == 0 ? rtcAccumulator >= kMaxFrequencyStep : rtcAccumulator >= rtcPeriod;
    igDue = igPeriod == 0 || igAccumulator >= igPeriod;

    if (rtcDue)
        rtcStep();

    if (igDue) {
        ++igCount;
        igAccumulator = 0;
    } else {
        // The accumulator is below the period here, so the result is positive and can be cast to
        // unsigned. A period of 0.02 with 0.005 accumulated gives 15 milliseconds; a fraction of a
        // millisecond is dropped.
        const float remaining = (igPeriod - igAccumulator) * 1000;
        printf("IG sleep %f\n", double(remaining));
        clock_->sleepMs(uint32_t(remaining));
        igAccumulator = 0;
    }
}

void rtApp::rtcStep()
{
    ++rtcCount;
    // The polls that take a time all get this one value, the real time since the last step.
    const float elapsed = rtcAccumulator;
    dis.poll();
    if (probe_)
        probe_->polled(rtStepProbe::kDis, 0);
    command.poll(elapsed);
    if (probe_)
        probe_->polled(rtStepProbe::kCommand, elapsed);
    data.poll(elapsed);
    if (probe_)
        probe_->polled(rtStepProbe::kData, elapsed);
    if (characters) {
        characters->refresh(elapsed);
        if (probe_)
            probe_->polled(rtStepProbe::kCharacters, elapsed);
    }
    // The entities advance last, so that they work with what the links delivered in this same
    // step.
    entities.tick(elapsed);
    if (probe_)
        probe_->polled(rtStepProbe::kEntities, elapsed);
    // Reset to 0 rather than reduced by the period, so time beyond the period is not carried into
    // the next step.
    rtcAccumulator = 0;
}
